/*
 * Makes VideoPlayer usable in data files and adds a check for the clips under Videos, which
 * reports a clip that cannot be opened or decoded through to its end.
 */
#include "platform/video/VideoTypes.h"

#include "platform/assets/FileRules.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"

namespace {

// A video is checked as the player reads it: opened, and every picture decoded to the end.
void CheckVideo(const std::filesystem::path& file, const std::string& relative, LoadErrors& problems) {
  std::string error;
  const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file.string(), error);
  int pictures = 0;
  while (decoder && error.empty() && decoder->NextFrame(error)) ++pictures;
  // A clip that ended without an error and without a picture is still a problem; an error already
  // set keeps its own message.
  if (error.empty() && pictures == 0) error = "has no pictures";
  if (!error.empty()) problems.Add(relative, "", error);
}

}  // namespace

void RegisterVideoTypes() {
  RegisterRenderTypes();
  RegisterAudioTypes();
  TypeRegistry::Instance().Add<VideoPlayer>("VideoPlayer");
  FileRules::Add("Videos/*.mp4", CheckVideo);
}
