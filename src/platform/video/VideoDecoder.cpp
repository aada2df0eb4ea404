/*
 * Opens a video from a path or from bytes in memory with FFmpeg, and gives out its pictures as
 * RGBA and its sound as interleaved 16-bit samples. Open and OpenMemory prepare an Impl, and
 * Finish opens its streams and wraps it. NextFrame and DecodeAllAudio read packets from the same
 * input and drop those of other streams, so each moves the position of the other; Rewind is needed
 * between reading the sound and showing the pictures. Failures are reported as text in `error`.
 */
#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/video/AvError.h"

namespace {

constexpr int kIoBufferSize = 32 * 1024;
// A damaged stream is given this many undecodable packets in a row before it counts as broken.
constexpr int kMaxBadPackets = 64;

// The bytes and read position behind FFmpeg's callbacks. The position never passes the size, which
// the subtraction in ReadMemory depends on.
struct MemorySource {
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

int ReadMemory(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<MemorySource*>(opaque);
  const size_t left = source->bytes.size() - source->position;
  // FFmpeg expects this code at the end, not a count of 0.
  if (left == 0) return AVERROR_EOF;
  const size_t count = std::min(left, static_cast<size_t>(size));
  std::memcpy(buffer, source->bytes.data() + source->position, count);
  source->position += count;
  return static_cast<int>(count);
}

int64_t SeekMemory(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<MemorySource*>(opaque);
  const auto size = static_cast<int64_t>(source->bytes.size());
  // A question about the size, not a move: the position stays.
  if (whence & AVSEEK_SIZE) return size;
  int64_t base = 0;
  // AVSEEK_FORCE is a flag that may be combined with the origin, so it is masked off.
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(source->position); break;
    case SEEK_END: base = size; break;
    default: return AVERROR(EINVAL);
  }
  // Compared by subtraction so that a huge offset cannot overflow. With 100 bytes and the position
  // at 60, offsets -60 to 40 pass; landing on 100 is allowed, and the next read reports the end.
  if (offset > size - base || offset < -base) return AVERROR(EINVAL);
  source->position = static_cast<size_t>(base + offset);
  return static_cast<int64_t>(source->position);
}

bool SideFits(int side) { return side > 0 && side <= VideoDecoder::kMaxSide; }

}  // namespace

// Owns everything FFmpeg allocates for one video. The pointers filled while opening start as null,
// so the destructor can run after a failure at any stage.
struct VideoDecoder::Impl {
  std::string name;
  std::unique_ptr<MemorySource> memory;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoStream = -1;
  int audioStream = -1;
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* audioFrame = av_frame_alloc();
  std::vector<int16_t> audioOut;
  bool draining = false;
  int64_t framesOut = 0;

  ~Impl() {
    av_frame_free(&audioFrame);
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resample);
    sws_freeContext(scale);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_close_input(&format);
    // With AVFMT_FLAG_CUSTOM_IO, closing the input leaves `io` alone. Its buffer is freed through
    // the context because FFmpeg may have replaced the one first given, and avio_context_free does
    // not release it. `memory` outlives this body, so the callbacks' source is still there while
    // the input closes.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  bool OpenInput(const std::string& path, std::string& error);
  AVCodecContext* OpenCodec(int stream, std::string& error) const;
  bool OpenAudio();
  bool ReadPacket(std::string& error);
  void DecodeAudio(const AVPacket* from);
  std::optional<VideoFrame> Convert(std::string& error);
  double FrameTime() const;
};

bool VideoDecoder::Impl::OpenInput(const std::string& path, std::string& error) {
  format = avformat_alloc_context();
  if (memory) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    // The 0 makes it read-only, so there is no write callback.
    io = avio_alloc_context(buffer, kIoBufferSize, 0, memory.get(), ReadMemory, nullptr, SeekMemory);
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
  }
  // On failure FFmpeg frees the context and sets `format` to null, leaving the destructor nothing
  // to close.
  if (const int code = avformat_open_input(&format, memory ? nullptr : path.c_str(), nullptr, nullptr); code < 0) {
    error = name + " cannot be opened as a video: " + AvErrorText(code);
    return false;
  }
  if (const int code = avformat_find_stream_info(format, nullptr); code < 0) {
    error = name + " has no readable streams: " + AvErrorText(code);
    return false;
  }
  videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoStream < 0) {
    error = name + " has no video stream";
    return false;
  }
  video = OpenCodec(videoStream, error);
  if (!video) return false;
  // This is only the size the file declares; Convert checks each frame again, as a stream can
  // change size midway.
  if (!SideFits(video->width) || !SideFits(video->height)) {
    error = name + " claims a picture of " + std::to_string(video->width) + " x " + std::to_string(video->height) +
            " pixels (each side must be 1 to " + std::to_string(kMaxSide) + ")";
    return false;
  }
  return true;
}

AVCodecContext* VideoDecoder::Impl::OpenCodec(int stream, std::string& error) const {
  const AVCodecParameters* parameters = format->streams[stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) {
    error = name + " uses a codec this build cannot decode (" + avcodec_get_name(parameters->codec_id) + ")";
    return nullptr;
  }
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->thread_count = 1;  // decoding already runs beside the game; one core is enough for it
  int code = avcodec_parameters_to_context(context, parameters);
  if (code >= 0) code = avcodec_open2(context, codec, nullptr);
  if (code < 0) {
    error = name + ": the " + codec->name + " decoder cannot start: " + AvErrorText(code);
    // This also sets `context` to null, so the return below reports the failure.
    avcodec_free_context(&context);
  }
  return context;
}

// Sound is optional: a clip whose sound cannot be decoded plays silently.
bool VideoDecoder::Impl::OpenAudio() {
  // Passing the video stream makes FFmpeg prefer sound that belongs to the same programme.
  audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
  if (audioStream < 0) return false;
  std::string ignored;
  audio = OpenCodec(audioStream, ignored);
  if (!audio) return false;
  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, kAudioChannels);
  // A stream that does not state its channels is taken as mono, since the resampler needs a
  // layout.
  if (audio->ch_layout.nb_channels <= 0) av_channel_layout_default(&audio->ch_layout, 1);
  const int code = swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &audio->ch_layout,
                                       audio->sample_fmt, audio->sample_rate, 0, nullptr);
  if (code < 0 || audio->sample_rate <= 0 || swr_init(resample) < 0) {
    // A null `audio` is how the decoding methods know that there is no sound. The resampler is
    // left to the destructor.
    avcodec_free_context(&audio);
    return false;
  }
  return true;
}

// One packet of the file; false at the end (error empty) or on a read error.
bool VideoDecoder::Impl::ReadPacket(std::string& error) {
  const int code = av_read_frame(format, packet);
  if (code == AVERROR_EOF) return false;
  if (code < 0) {
    error = name + " cannot be read further: " + AvErrorText(code);
    return false;
  }
  return true;
}

// Decodes one packet and appends its resampled sound to audioOut. A null packet drains the
// decoder, which then takes no more until Rewind flushes it.
void VideoDecoder::Impl::DecodeAudio(const AVPacket* from) {
  if (!audio || avcodec_send_packet(audio, from) < 0) return;
  while (avcodec_receive_frame(audio, audioFrame) == 0) {
    // An upper bound, as the resampler may hold samples back. The buffer grows by it and is then
    // cut to what was made: room for 1100 with 1024 made leaves 1024 per channel. A failed
    // conversion adds nothing.
    const int capacity = swr_get_out_samples(resample, audioFrame->nb_samples);
    if (capacity <= 0) continue;
    const size_t start = audioOut.size();
    audioOut.resize(start + static_cast<size_t>(capacity) * kAudioChannels);
    auto* out = reinterpret_cast<uint8_t*>(audioOut.data() + start);
    const int made = swr_convert(resample, &out, capacity, const_cast<const uint8_t**>(audioFrame->extended_data),
                                 audioFrame->nb_samples);
    audioOut.resize(start + static_cast<size_t>(std::max(made, 0)) * kAudioChannels);
  }
}

double VideoDecoder::Impl::FrameTime() const {
  const AVStream* stream = format->streams[videoStream];
  // Without a timestamp the time comes from the count of frames given out: after 50 frames at 25
  // per second it is 2.0 s.
  if (frame->best_effort_timestamp == AV_NOPTS_VALUE) {
    const double rate = av_q2d(stream->avg_frame_rate);
    return rate > 0.0 ? static_cast<double>(framesOut) / rate : 0.0;
  }
  // Streams need not start at 0. With a start of 9000, a timestamp of 18000 and a time base of
  // 1/90000, the frame is at 0.1 s.
  const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  return std::max(0.0, static_cast<double>(frame->best_effort_timestamp - start) * av_q2d(stream->time_base));
}

std::optional<VideoFrame> VideoDecoder::Impl::Convert(std::string& error) {
  if (!SideFits(frame->width) || !SideFits(frame->height)) {
    error = name + " has a frame of " + std::to_string(frame->width) + " x " + std::to_string(frame->height) + " pixels";
    return std::nullopt;
  }
  // Reuses the converter while size and format stay the same, otherwise frees it and makes
  // another, so the result must replace `scale`.
  scale = sws_getCachedContext(scale, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                               frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scale) {
    error = name + " has frames in a pixel format that cannot be converted";
    return std::nullopt;
  }
  VideoFrame out;
  // Before framesOut goes up, so that a first frame without a timestamp gets time 0.
  out.time = FrameTime();
  out.width = frame->width;
  out.height = frame->height;
  // The cast comes first so that the product is not computed as an int. Rows are packed without
  // padding: 640 pixels take 2560 bytes.
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  uint8_t* planes[1] = {out.rgba.data()};
  const int strides[1] = {out.width * 4};
  sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
  ++framesOut;
  return out;
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Finish(std::unique_ptr<Impl> impl, std::string& error) {
  // This level holds for the whole process, not only for this video.
  av_log_set_level(AV_LOG_QUIET);  // our own messages name what went wrong
  if (!impl->OpenInput(impl->name, error)) return nullptr;
  const bool hasAudio = impl->OpenAudio();
  std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(std::move(impl)));
  const Impl& d = *decoder->_impl;
  const AVStream* stream = d.format->streams[d.videoStream];
  decoder->_info.width = d.video->width;
  decoder->_info.height = d.video->height;
  // An unknown rate of 0/0 becomes NaN, and std::max returns its first argument then, so 0.0 must
  // stay first.
  decoder->_info.frameRate = std::max(0.0, av_q2d(stream->avg_frame_rate));
  // FFmpeg counts this in millionths of a second, so 2500000 is 2.5 s; an unknown length is
  // negative and becomes 0.
  decoder->_info.duration = d.format->duration > 0 ? static_cast<double>(d.format->duration) / AV_TIME_BASE : 0.0;
  decoder->_info.hasAudio = hasAudio;
  return decoder;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->name = path;
  return Finish(std::move(impl), error);
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenMemory(std::vector<uint8_t> bytes, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->name = "the video in memory";
  impl->memory = std::make_unique<MemorySource>();
  impl->memory->bytes = std::move(bytes);
  return Finish(std::move(impl), error);
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more, since one
// packet may yield no picture or several. The end is an empty result with `error` empty, so the
// caller must pass `error` in empty: old text would look like a read failure and skip the
// draining.
std::optional<VideoFrame> VideoDecoder::NextFrame(std::string& error) {
  Impl& d = *_impl;
  int badPackets = 0;
  for (;;) {
    const int received = avcodec_receive_frame(d.video, d.frame);
    if (received == 0) return d.Convert(error);
    if (received == AVERROR_EOF) return std::nullopt;
    if (received != AVERROR(EAGAIN)) {
      error = d.name + " cannot be decoded: " + AvErrorText(received);
      return std::nullopt;
    }
    if (d.draining) return std::nullopt;
    if (!d.ReadPacket(error)) {
      if (!error.empty()) return std::nullopt;
      avcodec_send_packet(d.video, nullptr);  // the end: let the decoder give out what it holds
      d.draining = true;
      continue;
    }
    if (d.packet->stream_index == d.videoStream) {
      const int sent = avcodec_send_packet(d.video, d.packet);
      // The count begins again with each call, so a picture given out clears it; the 65th refused
      // packet in one call ends the decoding.
      if (sent < 0 && sent != AVERROR(EAGAIN) && ++badPackets > kMaxBadPackets) {
        error = d.name + " cannot be decoded: " + AvErrorText(sent);
        av_packet_unref(d.packet);
        return std::nullopt;
      }
    }
    av_packet_unref(d.packet);
  }
}

bool VideoDecoder::Rewind(std::string& error) {
  Impl& d = *_impl;
  // Stream -1 means that the times are not tied to one stream; the range asks for a point no later
  // than 0.
  if (const int code = avformat_seek_file(d.format, -1, INT64_MIN, 0, 0, 0); code < 0) {
    error = d.name + " cannot go back to its start: " + AvErrorText(code);
    return false;
  }
  // Drops pictures and sound from the old position, and lets a drained decoder accept packets
  // again.
  avcodec_flush_buffers(d.video);
  if (d.audio) avcodec_flush_buffers(d.audio);
  d.draining = false;
  d.framesOut = 0;
  return true;
}

std::vector<int16_t> VideoDecoder::DecodeAllAudio(double maxSeconds, std::string& error) {
  Impl& d = *_impl;
  if (!d.audio) return {};
  // Cast before multiplying by the channels, so the limit never splits a group of samples that
  // sound together. A negative time counts as 0.
  const auto limit = static_cast<size_t>(std::max(0.0, maxSeconds) * kAudioRate) * kAudioChannels;
  // A read error ends the loop as the end of the file does: the sound decoded so far is still
  // returned, with `error` set.
  while (d.audioOut.size() < limit && d.ReadPacket(error)) {
    if (d.packet->stream_index == d.audioStream) d.DecodeAudio(d.packet);
    av_packet_unref(d.packet);
  }
  d.DecodeAudio(nullptr);  // what the decoder still holds
  // The last packet may overshoot the limit, and so may the drained rest.
  if (d.audioOut.size() > limit) d.audioOut.resize(limit);
  // Moving leaves audioOut empty, so another call after Rewind starts afresh.
  return std::move(d.audioOut);
}
