#include "foundation/CsvTable.h"

#include <utility>

namespace Quillbase::Parsers::Csv {
namespace {
const std::vector<CsvTable::Row> kNoRows;
}  // namespace

CsvTable::CsvTable(std::vector<Row> rows) : _rows(std::move(rows)) {}

CsvTable::CsvTable(std::vector<std::string> header, std::vector<Row> rows)
    : _header(std::move(header)), _rows(std::move(rows)) {}

CsvTable::Record CsvTable::RecordMaker::operator()(const Row& row) const {
  Record record;
  for (size_t i = 0; i < header->size(); ++i) {
    std::optional<std::string> value;
    if (i < row.size()) value = row[i];
    record.insert_or_assign((*header)[i], std::move(value));
  }
  return record;
}

CsvTable::Records CsvTable::Enumerate() const& {
  if (!_header) return Records(std::views::all(kNoRows), RecordMaker{});
  return Records(std::views::all(_rows), RecordMaker{&*_header});
}

}  // namespace Quillbase::Parsers::Csv
