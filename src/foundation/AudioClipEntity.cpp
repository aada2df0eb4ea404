/*
 * Resolves the identifier to a clip once, at construction, and then hands out that same clip or
 * null.
 */
#include "foundation/AudioClipEntity.h"

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace Quillbase::Sounds::Impl {

// _id is declared before _clip, so it is already filled when the path is built: "shot" loads
// "Sounds/shot".
AudioClipEntity::AudioClipEntity(std::string id)
    : _id(std::move(id)), _clip(Resources::Load<AudioClip>(ResourcePrefix + _id)) {
  if (!_clip) {
    Debug::LogWarning("Sound '" + _id + "' cannot be loaded from " + ResourcePrefix + _id +
                      " (.wav or .ogg); it plays nothing");
  }
}

std::shared_ptr<Asset> AudioClipEntity::Source() const { return _clip; }

}  // namespace Quillbase::Sounds::Impl
