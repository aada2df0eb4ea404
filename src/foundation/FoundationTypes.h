#pragma once
// Registers the foundation's components, with the audio types the sound manager plays through.
void RegisterFoundationTypes();
