/*
 * Turns CSV bytes into rows of strings in one forward pass, with one byte of look-back. Parse
 * skips a byte order mark, then calls ReadToLineEnd until the stream is exhausted; that picks the
 * quoted or the plain reader by a field's first byte. A plain field's reader puts back the
 * delimiter it ran into so that ReadToLineEnd can take it. Faults do not stop the parse: the
 * stream counts the damaged fields and gives one warning at the end.
 */
#include "foundation/CsvParser.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Debug.h"

namespace Quillbase::Parsers::Csv {
namespace {

// Outside 0..255, so the end of input cannot be confused with a byte.
constexpr int kEnd = -1;
constexpr int kQuote = '"';
constexpr int kComma = ',';

bool EndsRow(int b) { return b == CsvParser::LF || b == 0 || b == kEnd; }
bool EndsChunk(int b) { return b == kComma || EndsRow(b); }

// Length of the well-formed sequence led by `lead` and the range its second byte must lie in
// (which rules out overlong forms, surrogates and anything above U+10FFFF); 0 for a bad lead.
size_t SequenceLength(uint8_t lead, uint8_t& low, uint8_t& high) {
  low = 0x80;
  high = 0xBF;
  if (lead < 0x80) return 1;
  // 0x80 to 0xC1 fall through to 0: they are continuation bytes or could only lead an overlong
  // two-byte form.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsValidUtf8(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    uint8_t low;
    uint8_t high;
    const size_t length = SequenceLength(bytes[i], low, high);
    // Checked before the later bytes are indexed, so a sequence cut off by the end of the field is
    // rejected, not read past.
    if (length == 0 || bytes.size() - i < length) return false;
    if (length > 1 && (bytes[i + 1] < low || bytes[i + 1] > high)) return false;
    for (size_t k = 2; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// One field's bytes, in a buffer that grows by a fixed step when full.
class FieldBuffer {
 public:
  FieldBuffer() : _bytes(CsvParser::InitialBufferSize) {}

  void Add(int b) {
    // Grows before the write; the step must be above zero or the index would lie past the end.
    if (_count == _bytes.size()) _bytes.resize(_bytes.size() + CsvParser::ExpandingBufferSize);
    _bytes[_count++] = static_cast<uint8_t>(b);
  }

  std::optional<std::string> Decode() const {
    const std::span<const uint8_t> used(_bytes.data(), _count);
    if (!IsValidUtf8(used)) return std::nullopt;
    return std::string(used.begin(), used.end());
  }

 private:
  std::vector<uint8_t> _bytes;
  size_t _count = 0;
};

}  // namespace

// The input with a one-byte look-back, and a note of the damaged fields met on the way.
class CsvParser::ByteStream {
 public:
  explicit ByteStream(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  bool IsExhausted() const { return _position >= _bytes.size(); }
  bool StartsWith(std::span<const uint8_t> prefix) const {
    return _bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), _bytes.begin());
  }
  void Skip(size_t count) { _position = std::min(_position + count, _bytes.size()); }
  int Peek() const { return IsExhausted() ? kEnd : _bytes[_position]; }

  // Raw byte; remembers where it started so that StepBack can return there.
  int Take() {
    // Marked before the move, so StepBack undoes just the latest Take, and calling it twice
    // changes nothing more.
    _mark = _position;
    const int b = Peek();
    Skip(1);
    return b;
  }
  void StepBack() { _position = _mark; }

  void BeginRow() {
    ++_row;
    _field = 0;
  }
  void BeginField() {
    ++_field;
    _fieldDamaged = false;
  }
  // Counts each field once, however many faults it has.
  void Damaged(std::string_view what) {
    if (_fieldDamaged) return;
    _fieldDamaged = true;
    // The first fault goes on to record its place; later ones are only counted.
    if (_damaged++ > 0) return;
    _firstDamage = "row " + std::to_string(_row) + ", field " + std::to_string(_field) + ": ";
    _firstDamage += what;
  }
  std::string DecodeField(const FieldBuffer& buffer) {
    std::optional<std::string> text = buffer.Decode();
    if (!text) Damaged("not valid UTF-8");
    return text ? std::move(*text) : std::string();
  }
  void ReportDamage() const {
    if (_damaged == 0) return;
    Debug::LogWarning("CSV: " + std::to_string(_damaged) +
                      " damaged field(s) read as empty or cut short; first at " + _firstDamage);
  }

 private:
  std::span<const uint8_t> _bytes;
  size_t _position = 0;
  size_t _mark = 0;
  size_t _row = 0;
  size_t _field = 0;
  size_t _damaged = 0;
  bool _fieldDamaged = false;
  std::string _firstDamage;
};

CsvTable CsvParser::Parse(std::string_view csv, bool hasHeader) {
  // Unsigned bytes keep 0xFF at 255; as a signed char it would read as -1, which is kEnd.
  return Parse(std::span(reinterpret_cast<const uint8_t*>(csv.data()), csv.size()), hasHeader);
}

CsvTable CsvParser::Parse(std::span<const uint8_t> csv, bool hasHeader) {
  ByteStream stream(csv);
  SkipBom(stream);
  std::vector<CsvTable::Row> rows;
  // A line break at the very end adds no row: "a\n" gives one row, "a\n\n" a second one without
  // fields.
  while (!stream.IsExhausted()) {
    stream.BeginRow();
    rows.push_back(ReadToLineEnd(stream));
  }
  stream.ReportDamage();
  if (!hasHeader) return CsvTable(std::move(rows));
  if (rows.empty()) return CsvTable();
  std::vector<std::string> header = std::move(rows.front());
  rows.erase(rows.begin());
  return CsvTable(std::move(header), std::move(rows));
}

void CsvParser::SkipBom(ByteStream& stream) {
  if (stream.StartsWith(Utf8Bom)) stream.Skip(Utf8Bom.size());
}

int CsvParser::ReadByte(ByteStream& stream) {
  const int b = stream.Take();
  if (b != CR) return b;
  // CRLF and a lone CR both come back as one LF, inside quotes too. The mark still points at the
  // CR, so stepping back returns the whole pair.
  if (stream.Peek() == LF) stream.Skip(1);
  return LF;
}

std::vector<std::string> CsvParser::ReadToLineEnd(ByteStream& stream) {
  std::vector<std::string> row;
  int b = ReadByte(stream);
  if (EndsRow(b)) return row;
  for (;;) {
    stream.BeginField();
    // b is already taken. In ",x" it is the comma itself, and ReadChunk returns an empty string
    // and puts the comma back.
    row.push_back(b == kQuote ? ReadQuatedChunk(stream) : ReadChunk(stream, b));
    const int after = ReadByte(stream);
    if (after != kComma) {
      if (!EndsRow(after)) stream.Damaged("text after the closing quote is dropped");
      return row;
    }
    b = ReadByte(stream);
    // A comma right before the row's end opens one last empty field: "a," gives two fields, the
    // second empty.
    if (EndsRow(b)) {
      row.emplace_back();
      return row;
    }
  }
}

std::string CsvParser::ReadQuatedChunk(ByteStream& stream) {
  FieldBuffer buffer;
  for (;;) {
    const int b = ReadByte(stream);
    if (b == kEnd || b == 0) {
      stream.Damaged("quote not closed");
      return {};
    }
    if (b != kQuote) {
      buffer.Add(b);
      continue;
    }
    const int next = ReadByte(stream);
    // A doubled quote inside quotes stands for one: "a""b" reads as a"b.
    if (next == kQuote) {
      buffer.Add(kQuote);
      continue;
    }
    // The byte after the closing quote goes back, for ReadToLineEnd to see whether another field
    // follows.
    if (next != kEnd && next != 0) stream.StepBack();
    return stream.DecodeField(buffer);
  }
}

std::string CsvParser::ReadChunk(ByteStream& stream, int first) {
  FieldBuffer buffer;
  for (int b = first; !EndsChunk(b); b = ReadByte(stream)) {
    if (b == kQuote) {
      stream.Damaged("quote inside an unquoted field");
      return {};
    }
    buffer.Add(b);
  }
  // The loop ends on a comma or row end already taken; it must go back, or ReadToLineEnd would
  // read past it.
  stream.StepBack();
  return stream.DecodeField(buffer);
}

}  // namespace Quillbase::Parsers::Csv
