/*
 * Checks how a table joins its header with its rows into one record per row, mapping column names
 * to optional values. Walk gathers the records so that tests can compare the full sequence,
 * including its length. Without a header there are no names and so no records, though the rows
 * stay readable.
 */
#include "foundation/CsvTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/CsvParser.h"

namespace {

using Quillbase::Parsers::Csv::CsvParser;
using Quillbase::Parsers::Csv::CsvTable;
using Record = CsvTable::Record;

// A forward iterator promises that a range can be walked repeatedly; the last test relies on that
// at run time.
static_assert(std::forward_iterator<CsvTable::Records::Iterator>);

std::vector<Record> Walk(const CsvTable& table) {
  std::vector<Record> records;
  for (const Record& record : table.Enumerate()) records.push_back(record);
  return records;
}

TEST(CsvTableTest, RecordsNameFieldsByColumn) {
  const CsvTable table = CsvParser::Parse("id,name,score\n1,a,10\n2,b\n3,c,30,extra\n\n", true);
  // Row "2,b" is one field short, so its score is nullopt, while "extra" has no column and is
  // dropped. The blank last line still gives a record, with nothing in its three columns.
  const std::vector<Record> expected = {
      {{"id", "1"}, {"name", "a"}, {"score", "10"}},
      {{"id", "2"}, {"name", "b"}, {"score", std::nullopt}},
      {{"id", "3"}, {"name", "c"}, {"score", "30"}},
      {{"id", std::nullopt}, {"name", std::nullopt}, {"score", std::nullopt}},
  };
  EXPECT_EQ(Walk(table), expected);
}

TEST(CsvTableTest, LaterColumnOfTheSameNameWins) {
  const CsvTable table({"k", "v", "k"}, {{"1", "x", "2"}, {"3", "y"}});
  // In the second row the later k has no field, and that missing value still replaces the 3 found
  // under the first k.
  const std::vector<Record> expected = {
      {{"k", "2"}, {"v", "x"}},
      {{"k", std::nullopt}, {"v", "y"}},
  };
  EXPECT_EQ(Walk(table), expected);
}

TEST(CsvTableTest, NoHeaderGivesNoRecords) {
  const CsvTable withoutHeader({{"1", "2"}, {"3"}});
  EXPECT_FALSE(withoutHeader.Header().has_value());
  EXPECT_EQ(withoutHeader.Rows().size(), 2u);
  EXPECT_TRUE(Walk(withoutHeader).empty());
  EXPECT_TRUE(Walk(CsvTable()).empty());
}

TEST(CsvTableTest, RecordsAreMadeAgainOnEveryWalk) {
  const CsvTable table({"a"}, {{"1"}, {"2"}});
  const auto records = table.Enumerate();
  std::vector<std::string> seen;
  for (int pass = 0; pass < 2; ++pass) {
    // Both passes use one Records object, so the second has to begin again at the first row.
    for (const Record& record : records) seen.push_back(record.at("a").value());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "1", "2"}));
}

}  // namespace
