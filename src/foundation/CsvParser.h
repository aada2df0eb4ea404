#pragma once
// Comma-separated text to a CsvTable. Works on the UTF-8 bytes one at a time with a single byte of
// look-back and decodes each field on its own. CR LF, a lone CR and LF all end a row; a field that
// is not valid UTF-8 or is malformed reads as empty, and one warning per parse names the first such
// field and how many there were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CsvTable.h"

namespace Quillbase::Parsers::Csv {

class CsvParser {
 public:
  static constexpr size_t InitialBufferSize = 384;
  static constexpr size_t ExpandingBufferSize = 192;
  static constexpr uint8_t CR = 13;
  static constexpr uint8_t LF = 10;
  static constexpr std::array<uint8_t, 3> Utf8Bom{0xEF, 0xBB, 0xBF};

  CsvParser() = delete;

  // With hasHeader the first row becomes the header (none for an empty input).
  static CsvTable Parse(std::string_view csv, bool hasHeader);
  static CsvTable Parse(std::span<const uint8_t> csv, bool hasHeader);

 private:
  class ByteStream;

  static void SkipBom(ByteStream& stream);
  // The next byte with line ends folded to one LF, or -1 at the end.
  static int ReadByte(ByteStream& stream);
  static std::vector<std::string> ReadToLineEnd(ByteStream& stream);
  // The opening quote is already read.
  static std::string ReadQuatedChunk(ByteStream& stream);
  // first is the field's first byte; the terminator after the field is left unread.
  static std::string ReadChunk(ByteStream& stream, int first);
};

}  // namespace Quillbase::Parsers::Csv
