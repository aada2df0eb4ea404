#pragma once
// A parsed comma-separated table: string rows, optionally named by a header row.
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quillbase::Parsers::Csv {

class CsvTable {
 public:
  using Row = std::vector<std::string>;
  // Column name to value; a column the row is too short for maps to nullopt.
  using Record = std::map<std::string, std::optional<std::string>>;

  // The rows as records, each made when the walk reaches it. It reads the table, so it may be
  // walked again as long as the table lives.
  class Records {
   public:
    class Iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using iterator_concept = std::forward_iterator_tag;
      using value_type = Record;
      using difference_type = std::ptrdiff_t;

      Iterator() = default;
      Iterator(const std::vector<std::string>* header, const Row* row)
          : _header(header), _row(row) {}

      Record operator*() const;
      Iterator& operator++() {
        ++_row;
        return *this;
      }
      Iterator operator++(int) {
        const Iterator before = *this;
        ++_row;
        return before;
      }
      bool operator==(const Iterator& other) const { return _row == other._row; }

     private:
      const std::vector<std::string>* _header = nullptr;
      const Row* _row = nullptr;
    };

    Records(const std::vector<std::string>* header, std::span<const Row> rows)
        : _header(header), _rows(rows) {}

    Iterator begin() const { return {_header, _rows.data()}; }
    Iterator end() const { return {_header, _rows.data() + _rows.size()}; }
    bool empty() const { return _rows.empty(); }

   private:
    const std::vector<std::string>* _header;
    std::span<const Row> _rows;
  };

  CsvTable() = default;
  explicit CsvTable(std::vector<Row> rows);
  CsvTable(std::vector<std::string> header, std::vector<Row> rows);

  const std::optional<std::vector<std::string>>& Header() const { return _header; }
  const std::vector<Row>& Rows() const { return _rows; }

  // One record per row; none without a header. Fields beyond the header are left out, and of two
  // equal column names the later one wins. Not on a temporary table: the records read from it.
  Records Enumerate() const&;
  Records Enumerate() const&& = delete;

 private:
  std::optional<std::vector<std::string>> _header;
  std::vector<Row> _rows;
};

}  // namespace Quillbase::Parsers::Csv
