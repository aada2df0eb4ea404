#pragma once
// Registers the component types of the app's windows (settings, consent, text).
void RegisterServiceTypes();
