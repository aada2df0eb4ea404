#pragma once

namespace Quillbase::Sounds {

// Ambient has no channel: playing it does nothing.
enum class SoundKind { Bgm = 0, Se = 1, Voice = 2, Ambient = 3 };

}  // namespace Quillbase::Sounds
