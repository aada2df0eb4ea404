// Any bytes must parse without a fault, and every record must name each header column once.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "foundation/CsvParser.h"
#include "platform/core/Debug.h"

using Quillbase::Parsers::Csv::CsvParser;
using Quillbase::Parsers::Csv::CsvTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silent = (Debug::SetSilent(true), true);  // a warning per damaged input slows the run
  (void)silent;
  if (size == 0) return 0;
  const bool hasHeader = (data[0] & 1) != 0;
  const CsvTable table = CsvParser::Parse(std::span(data + 1, size - 1), hasHeader);
  if (!table.Header()) return 0;
  const std::set<std::string> columns(table.Header()->begin(), table.Header()->end());
  size_t records = 0;
  for (const CsvTable::Record& record : table.Enumerate()) {
    if (record.size() != columns.size()) __builtin_trap();
    ++records;
  }
  if (records != table.Rows().size()) __builtin_trap();
  return 0;
}
