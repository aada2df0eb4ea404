#pragma once
// Registers every component and data-asset type that the game's files name: the runtime's and
// the game's. The launcher and the scene tests call it once.
void RegisterGameTypes();
