#pragma once
// FFmpeg's words for one of its error codes.
#include <string>

std::string AvErrorText(int code);
