#pragma once
// Registers the props' component types that data files name.
void RegisterPropTypes();
