/*
 * Holds parsed rows and builds a name-to-value record for one only when an iterator is
 * dereferenced, reading header and row through pointers into the table.
 */
#include "foundation/CsvTable.h"

#include <utility>

namespace Quillbase::Parsers::Csv {

CsvTable::CsvTable(std::vector<Row> rows) : _rows(std::move(rows)) {}

CsvTable::CsvTable(std::vector<std::string> header, std::vector<Row> rows)
    : _header(std::move(header)), _rows(std::move(rows)) {}

CsvTable::Record CsvTable::Records::Iterator::operator*() const {
  Record record;
  for (size_t i = 0; i < _header->size(); ++i) {
    std::optional<std::string> value;
    if (i < _row->size()) value = (*_row)[i];
    record.insert_or_assign((*_header)[i], std::move(value));
  }
  return record;
}

CsvTable::Records CsvTable::Enumerate() const& {
  // The null header is never dereferenced, because the empty span makes begin equal to end.
  if (!_header) return Records(nullptr, {});
  return Records(&*_header, _rows);
}

}  // namespace Quillbase::Parsers::Csv
