#pragma once
// Registers the stage types that data files name.
void RegisterStageTypes();
