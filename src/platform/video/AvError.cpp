/*
 * Has FFmpeg describe an error code in a buffer of its recommended size.
 */
#include "platform/video/AvError.h"

extern "C" {
#include <libavutil/error.h>
}

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
