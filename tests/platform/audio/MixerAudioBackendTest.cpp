#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "WavBytes.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/PeakLimiter.h"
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

// The same backend on SDL's disk driver, which writes what the device would play to a file: the
// mix of every channel at full volume at once, each a tone in phase with the others (eight times
// a quarter of full scale), is limited, never clipped.
class MixerDiskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAudioTypes(); }
  MixerDiskTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.root() + "/played.raw").c_str(), 1);
    folder.Write("Sounds/Beep.wav", WavBytes::Tone(0.5f, 22050));
    audio = std::make_unique<AudioSystem>(runtime, AudioSystem::Backend::Mixer);
  }
  ~MixerDiskTest() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // What the device played: float stereo frames, the format the backend opens.
  std::vector<float> Played() {
    audio.reset();  // closes the device, which flushes the file
    std::ifstream in(folder.root() + "/played.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  AssetFolder folder;
  Runtime runtime;
  AssetSystem assets{runtime, folder.root()};
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(MixerDiskTest, EveryChannelAtFullVolumeAtOnceIsLimitedUnderFullScale) {
  ASSERT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
  float heardPeak = 0.0f;
  audio->SetMixListener([&](const float* mono, size_t count, int) {
    for (size_t i = 0; i < count; ++i) heardPeak = std::max(heardPeak, std::fabs(mono[i]));
  });
  SDL_LockAudio();  // every channel starts in the same block
  for (int i = 0; i < 8; ++i) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/Beep"));
    source->SetLoop(true);
    source->Play();
  }
  SDL_UnlockAudio();
  SDL_Delay(400);  // the disk driver plays in real time
  audio->SetMixListener(nullptr);
  const std::vector<float> played = Played();
  ASSERT_GT(played.size(), 2u * 4410) << "a tenth of a second at least";
  float peak = 0.0f;
  for (const float s : played) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, PeakLimiter::Ceiling);
  EXPECT_GT(peak, 0.8f) << "loud: the limiter brings it down, it does not mute it";
  EXPECT_LE(heardPeak, PeakLimiter::Ceiling) << "the listener (the F12 recorder) hears the limited mix";
}

}  // namespace
