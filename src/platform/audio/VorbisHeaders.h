#pragma once
// A look at an Ogg Vorbis stream's comment header before the decoder opens it. stb_vorbis trusts
// the lengths the header states: a count of millions of comments makes it read a list it could not
// reserve, and a length past the packet's end (or above 2^31) corrupts its memory. Its codebook
// sizes overflow the decoder's integer arithmetic just as easily. Such a stream is refused here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VorbisHeaders {

// What is wrong with the comment header (a length past its end, or more than `maxBytes` of
// decoder memory for its texts), or nothing; a stream without a comment header is left to the
// decoder to refuse.
std::optional<std::string> CommentProblem(const std::vector<uint8_t>& bytes, std::size_t maxBytes);

// What is wrong with the setup header's codebooks (a book running past the packet, or sizes the
// decoder cannot compute without overflowing), or nothing; a stream without a setup header is
// left to the decoder to refuse.
std::optional<std::string> SetupProblem(const std::vector<uint8_t>& bytes);

}  // namespace VorbisHeaders
