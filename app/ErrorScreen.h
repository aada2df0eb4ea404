#pragma once
// What the window shows when nothing can be played: the reason, in light text on a dark screen
// above everything else (the fader included), until the player closes the window.
class Runtime;

namespace ErrorScreen {

// Call after each frame: shows the screen once the runtime has reported that nothing can be
// played; later calls do nothing.
void ShowIfFatal(Runtime& runtime);

}  // namespace ErrorScreen
