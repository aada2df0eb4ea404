/*
 * Connects audio to the asset system: AudioClipReader::Load serves both file extensions, and
 * AudioSource becomes a registered type.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipReader.h"
#include "platform/audio/AudioSource.h"

void RegisterAudioTypes() {
  Resources::RegisterLoader(AudioClip::kAssetKind, {".wav", ".ogg"}, AudioClipReader::Load);
  TypeRegistry::Instance().Add<AudioSource>("AudioSource");
}
