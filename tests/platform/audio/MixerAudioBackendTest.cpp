/*
 * Runs audio sources against the SDL_mixer backend, checking channels, volume and the decoding of
 * Ogg Vorbis. The suite picks the SDL driver first, then each test builds a runtime, its asset
 * system and its audio system. Loop starts an endless sound, so playing states do not depend on
 * how fast the driver consumes audio.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "WavBytes.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

// The real SDL_mixer backend on SDL's dummy driver: no sound card needed, nothing heard. Looping
// sounds keep these checks free of the driver's real-time pace.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before a fixture opens the audio device, since SDL reads the variable when its
    // audio starts. The 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterAudioTypes();
  }

  MixerAudioBackendTest() { folder.Write("Sounds/Beep.wav", WavBytes::Tone(0.5f, 22050)); }

  AudioSource* Loop(const std::string& clip) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>(clip));
    source->SetLoop(true);
    source->Play();
    return source;
  }

  AssetFolder folder;
  // The asset and audio systems below take this runtime, so it is declared before them and
  // destroyed after them.
  Runtime runtime;
  AssetSystem assets{runtime, folder.root()};
  AudioSystem audio{runtime, AudioSystem::Backend::Mixer};
};

TEST_F(MixerAudioBackendTest, EachPlayingSourceGetsItsOwnChannel) {
  ASSERT_EQ(audio.backend(), AudioSystem::Backend::Mixer);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 12; ++i) sources.push_back(Loop("Sounds/Beep"));  // more than the mixer starts with
  EXPECT_GE(audio.VoiceCount(), 12);
  for (AudioSource* source : sources) EXPECT_TRUE(source->isPlaying());

  // A neighbour is checked as well, to see that the stop reaches one channel only.
  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->isPlaying());
  EXPECT_TRUE(sources[4]->isPlaying());
  runtime.RunFrame(0.025);
  EXPECT_TRUE(sources[4]->isPlaying());
}

TEST_F(MixerAudioBackendTest, VolumeAndMuteReachTheChannel) {
  AudioSource* source = Loop("Sounds/Beep");
  source->SetVolume(0.5f);
  // SDL_mixer keeps volumes as whole steps from 0 to 128, so the gain read back may be off by one
  // step.
  EXPECT_NEAR(audio.GainOf(*source), 0.5f, 1.0f / 128);
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio.GainOf(*source), 0.0f);
}

TEST_F(MixerAudioBackendTest, PlaysOggVorbis) {
  // Replaces the temporary folder as the root, so it must precede the load inside Loop.
  Resources::SetRoot(NOZZLE_TEST_DATA_DIR);
  AudioSource* source = Loop("Sounds/Tone");
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
