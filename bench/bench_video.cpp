// The video layer's per-frame costs: decoding a picture of the sample clip (RGBA out, as the player
// uploads it), and encoding one captured frame of the game's window size with its 1/40 s of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoEncoder.h"

namespace {

const std::string kSample = std::string(NOZZLE_ASSETS_DIR) + "/Videos/ToolkitSample.mp4";

void BM_DecodeSampleFrame(benchmark::State& state) {
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(kSample, error);
  if (!decoder) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    std::optional<VideoFrame> frame = decoder->NextFrame(error);
    if (!frame) {
      state.PauseTiming();
      decoder->Rewind(error);
      frame = decoder->NextFrame(error);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frame);
  }
  state.counters["width"] = decoder->info().width;
  state.counters["height"] = decoder->info().height;
}
BENCHMARK(BM_DecodeSampleFrame)->Unit(benchmark::kMillisecond);

// A moving gradient, so the encoder has motion to code like a game's frames.
void Paint(std::vector<uint8_t>& rgba, int width, int height, int frame) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x + frame * 3);
      p[1] = static_cast<uint8_t>(y - frame * 2);
      p[2] = static_cast<uint8_t>((x ^ y) + frame);
      p[3] = 255;
    }
  }
}

void BM_CaptureFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string path = (std::filesystem::temp_directory_path() / "bench_capture.mp4").string();
  std::string error;
  std::unique_ptr<VideoEncoder> encoder =
      VideoEncoder::Open(path, {.width = width, .height = height, .frameRate = 40, .soundRate = 22050}, error);
  if (!encoder) {
    state.SkipWithError(error.c_str());
    return;
  }
  constexpr int kPictures = 16;  // painted ahead, so the loop measures the encoder alone
  std::vector<std::vector<uint8_t>> pictures(kPictures, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4));
  for (int i = 0; i < kPictures; ++i) Paint(pictures[static_cast<size_t>(i)], width, height, i);
  std::vector<float> sound(22050 / 40);
  for (size_t i = 0; i < sound.size(); ++i) sound[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
  int64_t frame = 0;
  for (auto _ : state) {
    const auto& picture = pictures[static_cast<size_t>(frame++ % kPictures)];
    if (!encoder->AddFrame(picture.data(), width, height, error) || !encoder->AddSound(sound.data(), sound.size(), error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  encoder->Finish(error);  // after the timed loop: the file's end is not a per-frame cost
  std::filesystem::remove(path);
  state.SetLabel(encoder->videoCodec());
}
BENCHMARK(BM_CaptureFrame)->Args({540, 960})->Args({270, 480})->Unit(benchmark::kMillisecond);

}  // namespace
