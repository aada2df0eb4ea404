#pragma once
// UTF-8 text as code points; a malformed sequence becomes one U+FFFD and decoding goes on.
#include <string>
#include <string_view>

namespace Utf8 {

std::u32string Decode(std::string_view text);

}  // namespace Utf8
