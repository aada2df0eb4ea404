/*
 * Feeds raw RGBA pictures and mono float samples through two FFmpeg encoders into one muxer. Open
 * picks the container from the path's extension, creates the encoders and their streams, then
 * writes the header, so both streams must exist by that point. AddFrame and AddSound stamp their
 * input with running counters and pass it to Send, which hands it to an encoder and lets Drain
 * move the finished packets to the file. Finish flushes both encoders, writes the trailer and
 * renames the file, and until it succeeds the destructor treats the output as disposable.
 */
#include "platform/video/VideoEncoder.h"

#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/video/AvError.h"

// Owns the FFmpeg objects, so Open can return early at any stage and the destructor releases
// whatever was built so far. The two frames and the packet are allocated once and reused for the
// whole recording.
struct VideoEncoder::Impl {
  std::string path;
  std::string partPath;
  Settings settings;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scale = nullptr;
  AVFrame* picture = av_frame_alloc();
  AVFrame* sound = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // Samples not yet encoded: after AddSound succeeds, fewer than one encoder frame of them remain.
  std::vector<float> pendingSound;
  // Both counters are also the next timestamps, in units of their encoder's time base: picture 80
  // at 40 frames per second plays at 2 s.
  int64_t framesOut = 0;
  int64_t soundOut = 0;
  bool finished = false;

  // The file is closed before it is removed, and before the format context goes, because
  // avformat_free_context does not close pb. An empty partPath means no file was opened, so there
  // is nothing to delete.
  ~Impl() {
    if (format && format->pb) avio_closep(&format->pb);
    if (!finished && !partPath.empty()) std::remove(partPath.c_str());
    av_packet_free(&packet);
    av_frame_free(&sound);
    av_frame_free(&picture);
    sws_freeContext(scale);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_free_context(format);
  }

  bool OpenVideo(std::string& error);
  bool OpenAudio(std::string& error);
  bool Drain(AVCodecContext* codec, AVStream* stream, std::string& error);
  bool Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, std::string& error);
  bool EncodeSound(int count, std::string& error);
};

bool VideoEncoder::Impl::OpenVideo(std::string& error) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) {
    error = "this FFmpeg has neither an H.264 nor an MPEG-4 encoder";
    return false;
  }
  video = avcodec_alloc_context3(codec);
  // Clearing the lowest bit rounds down to an even side, 641 to 640, since YUV420P stores colour
  // at half resolution both ways.
  video->width = settings.width & ~1;
  video->height = settings.height & ~1;
  video->time_base = AVRational{1, settings.frameRate};
  video->framerate = AVRational{settings.frameRate, 1};
  // At most one second of pictures between keyframes, which bounds how far a player must decode
  // after a seek.
  video->gop_size = settings.frameRate;
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->thread_count = 2;
  if (codec->id == AV_CODEC_ID_H264) {
    // These are options private to the encoder and their result is ignored, so an H.264 encoder
    // without them still opens with its own defaults. The MPEG-4 fallback gets a fixed bit rate
    // instead.
    av_opt_set(video->priv_data, "preset", "veryfast", 0);
    av_opt_set(video->priv_data, "crf", "26", 0);
  } else {
    video->bit_rate = 4'000'000;
  }
  // Containers such as MP4 keep the codec headers once in the file header. The flag must be set
  // before avcodec_open2, which produces those headers; the stream copies them afterwards.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(video, codec, nullptr); code < 0) {
    error = std::string("the ") + codec->name + " encoder cannot start: " + AvErrorText(code);
    return false;
  }
  videoStream = avformat_new_stream(format, nullptr);
  avcodec_parameters_from_context(videoStream->codecpar, video);
  videoStream->time_base = video->time_base;
  videoStream->avg_frame_rate = video->framerate;
  picture->format = video->pix_fmt;
  picture->width = video->width;
  picture->height = video->height;
  return av_frame_get_buffer(picture, 0) >= 0;
}

bool VideoEncoder::Impl::OpenAudio(std::string& error) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) {
    error = "this FFmpeg has no AAC encoder";
    return false;
  }
  audio = avcodec_alloc_context3(codec);
  audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audio->sample_rate = settings.soundRate;
  // One channel makes planar float a single plane, which is why EncodeSound writes to data[0]
  // alone.
  av_channel_layout_default(&audio->ch_layout, 1);
  audio->bit_rate = 96'000;
  audio->time_base = AVRational{1, settings.soundRate};
  if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(audio, codec, nullptr); code < 0) {
    error = "the AAC encoder cannot start: " + AvErrorText(code);
    return false;
  }
  audioStream = avformat_new_stream(format, nullptr);
  avcodec_parameters_from_context(audioStream->codecpar, audio);
  audioStream->time_base = audio->time_base;
  sound->format = audio->sample_fmt;
  // The encoder dictates how many samples a frame holds; 1024 is used when it reports no fixed
  // size. AddSound and EncodeSound take their block length from here.
  sound->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
  av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
  sound->sample_rate = audio->sample_rate;
  return av_frame_get_buffer(sound, 0) >= 0;
}

// Writes out the packets the encoder has ready. EAGAIN means it wants more input and EOF that a
// flush is complete; both are normal ends.
bool VideoEncoder::Impl::Drain(AVCodecContext* codec, AVStream* stream, std::string& error) {
  for (;;) {
    const int code = avcodec_receive_packet(codec, packet);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) {
      error = "encoding failed: " + AvErrorText(code);
      return false;
    }
    // The muxer may replace the stream's time base when the header is written, so timestamps are
    // converted per packet: with 1/40 in the encoder and 1/10240 in the stream, 1 becomes 256.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // The muxer orders packets of both streams by time and takes over the packet's data, leaving
    // the packet blank for the next round.
    if (const int written = av_interleaved_write_frame(format, packet); written < 0) {
      error = "cannot write " + partPath + ": " + AvErrorText(written);
      return false;
    }
  }
}

// A null frame starts the flush, after which the encoder accepts no more input. Draining after
// each frame leaves room for the next, so avcodec_send_frame has no reason to answer EAGAIN.
bool VideoEncoder::Impl::Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, std::string& error) {
  if (const int code = avcodec_send_frame(codec, frame); code < 0) {
    error = "encoding failed: " + AvErrorText(code);
    return false;
  }
  return Drain(codec, stream, error);
}

// Encodes one full frame from the first `count` pending samples, filling the rest with silence.
// `count` must not exceed pendingSound.size() or the frame length.
bool VideoEncoder::Impl::EncodeSound(int count, std::string& error) {
  if (av_frame_make_writable(sound) < 0) return false;
  auto* out = reinterpret_cast<float*>(sound->data[0]);
  for (int i = 0; i < sound->nb_samples; ++i) out[i] = i < count ? pendingSound[static_cast<size_t>(i)] : 0.0f;
  pendingSound.erase(pendingSound.begin(), pendingSound.begin() + count);
  sound->pts = soundOut;
  soundOut += sound->nb_samples;
  return Send(audio, audioStream, sound, error);
}

VideoEncoder::VideoEncoder(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const std::string& path, const Settings& settings, std::string& error) {
  av_log_set_level(AV_LOG_QUIET);  // our own messages name what went wrong
  if (settings.width < 2 || settings.height < 2 || settings.frameRate <= 0 || settings.soundRate < 0) {
    error = "a video needs a picture of at least 2 x 2 pixels and a positive frame rate";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->settings = settings;
  // The format is chosen from the final name, since the ".part" name used for writing would hide
  // the extension.
  if (const int code = avformat_alloc_output_context2(&impl->format, nullptr, nullptr, path.c_str()); code < 0) {
    error = "no video format matches the name " + path + " (use .mp4): " + AvErrorText(code);
    return nullptr;
  }
  if (!impl->OpenVideo(error) || (settings.soundRate > 0 && !impl->OpenAudio(error))) return nullptr;
  impl->partPath = path + ".part";
  if (const int code = avio_open(&impl->format->pb, impl->partPath.c_str(), AVIO_FLAG_WRITE); code < 0) {
    error = "cannot write " + impl->partPath + ": " + AvErrorText(code);
    // Nothing was created under this name, so the destructor must not remove a file there.
    impl->partPath.clear();
    return nullptr;
  }
  if (const int code = avformat_write_header(impl->format, nullptr); code < 0) {
    error = "cannot start " + path + ": " + AvErrorText(code);
    return nullptr;
  }
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(impl)));
}

bool VideoEncoder::AddFrame(const uint8_t* rgba, int width, int height, std::string& error) {
  Impl& e = *_impl;
  // Compared with the size asked for, not the even size encoded, so callers keep passing full
  // odd-sized pictures.
  if (width != e.settings.width || height != e.settings.height) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels in a video of " +
            std::to_string(e.settings.width) + " x " + std::to_string(e.settings.height);
    return false;
  }
  e.scale = sws_getCachedContext(e.scale, e.video->width, e.video->height, AV_PIX_FMT_RGBA, e.video->width,
                                 e.video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  // The encoder may still hold the previous picture's buffer; this gives the frame its own copy in
  // that case, so overwriting it cannot alter a picture waiting to be encoded.
  if (!e.scale || av_frame_make_writable(e.picture) < 0) {
    error = "cannot convert the picture for the encoder";
    return false;
  }
  const uint8_t* planes[1] = {rgba};
  // The stride spans the full source row even when the encoder is a column narrower: a 641-pixel
  // row is 2564 bytes, of which the last 4 are skipped.
  const int strides[1] = {width * 4};
  sws_scale(e.scale, planes, strides, 0, e.video->height, e.picture->data, e.picture->linesize);
  e.picture->pts = e.framesOut++;
  return e.Send(e.video, e.videoStream, e.picture, error);
}

bool VideoEncoder::AddSound(const float* samples, size_t count, std::string& error) {
  Impl& e = *_impl;
  // A video opened with sound rate 0 has no audio encoder, and samples for it are accepted and
  // dropped.
  if (!e.audio) return true;
  e.pendingSound.insert(e.pendingSound.end(), samples, samples + count);
  // With 1024-sample frames, 1500 pending samples encode one frame and leave 476 for the next call
  // or for Finish.
  while (e.pendingSound.size() >= static_cast<size_t>(e.sound->nb_samples)) {
    if (!e.EncodeSound(e.sound->nb_samples, error)) return false;
  }
  return true;
}

bool VideoEncoder::Finish(std::string& error) {
  Impl& e = *_impl;
  // The leftover is shorter than a frame and is padded: 476 samples gain 548 of silence. It has to
  // go in before the flushes below, and the trailer must follow the last packet.
  if (e.audio && !e.pendingSound.empty() && !e.EncodeSound(static_cast<int>(e.pendingSound.size()), error)) return false;
  if (!e.Send(e.video, e.videoStream, nullptr, error)) return false;
  if (e.audio && !e.Send(e.audio, e.audioStream, nullptr, error)) return false;
  if (const int code = av_write_trailer(e.format); code < 0) {
    error = "cannot finish " + e.path + ": " + AvErrorText(code);
    return false;
  }
  // Closing writes out buffered bytes before the rename and sets pb to null, so the destructor
  // does not close it again.
  avio_closep(&e.format->pb);
  if (std::rename(e.partPath.c_str(), e.path.c_str()) != 0) {
    error = "cannot move " + e.partPath + " to " + e.path;
    return false;
  }
  // Set only after the rename, so a failure at an earlier step still lets the destructor remove
  // the partial file.
  e.finished = true;
  return true;
}

std::string VideoEncoder::videoCodec() const { return _impl->video->codec->name; }
// Counts pictures handed to the encoder, some of which it may still be holding until Finish.
int64_t VideoEncoder::framesWritten() const { return _impl->framesOut; }
