#pragma once
// Registers the video components for data files.
void RegisterVideoTypes();
