#pragma once
// Registers the stage types that data files name.
void RegisterStageTypes();
// The hint types alone: every folder whose templates carry a Hint registers them with its own.
void RegisterHintTypes();
