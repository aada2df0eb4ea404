#pragma once
// --map N --out FILE.png: layout N seen from above, drawn on the CPU (no display or GPU needed):
// the ground in its colours, the navigation mesh, trigger boxes, each zone outlined and numbered,
// enemies by kind (a dark ring: standing), props by kind, set pieces, the goal, the start arrow and
// the route the bot follows. Exit code 0, or 1 with one line naming what is wrong.
#include <string>

class Runtime;

// `out` is the PNG file to write; `assets` the assets folder.
int RunMap(int map, const std::string& out, const std::string& assets, Runtime& runtime);
