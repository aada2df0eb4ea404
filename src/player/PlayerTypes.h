#pragma once
// Registers the player's component types that data files name.
void RegisterPlayerTypes();
