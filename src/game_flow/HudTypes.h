#pragma once
// Registers the HUD's components for data files.
void RegisterHudTypes();
