#pragma once
// The one type of game_common that templates name: every folder whose templates carry a Hint
// registers it with its own.
void RegisterHintTypes();
