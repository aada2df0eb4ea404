#pragma once
// Registers the game-flow types that data files name.
void RegisterGameFlowTypes();
