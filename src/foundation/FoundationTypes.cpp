#include "foundation/FoundationTypes.h"

#include "foundation/SoundManager.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioTypes.h"

void RegisterFoundationTypes() {
  RegisterAudioTypes();  // the .wav/.ogg loader the sounds come through
  TypeRegistry::Instance().Add<Quillbase::Sounds::SoundManager>("SoundManager");
}
