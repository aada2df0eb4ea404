#pragma once
// A parsed comma-separated table: string rows, optionally named by a header row.
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace Quillbase::Parsers::Csv {

class CsvTable {
 public:
  using Row = std::vector<std::string>;
  // Column name to value; a column the row is too short for maps to nullopt.
  using Record = std::map<std::string, std::optional<std::string>>;

  struct RecordMaker {
    const std::vector<std::string>* header = nullptr;
    Record operator()(const Row& row) const;
  };
  using Records =
      std::ranges::transform_view<std::ranges::ref_view<const std::vector<Row>>, RecordMaker>;

  CsvTable() = default;
  explicit CsvTable(std::vector<Row> rows);
  CsvTable(std::vector<std::string> header, std::vector<Row> rows);

  const std::optional<std::vector<std::string>>& Header() const { return _header; }
  const std::vector<Row>& Rows() const { return _rows; }

  // One record per row, made as the range is walked; empty without a header. Fields beyond the
  // header are left out, and of two equal column names the later one wins. The range reads the
  // table, so it may be walked again as long as the table lives (hence no call on a temporary).
  Records Enumerate() const&;
  Records Enumerate() const&& = delete;

 private:
  std::optional<std::vector<std::string>> _header;
  std::vector<Row> _rows;
};

}  // namespace Quillbase::Parsers::Csv
