/*
 * Pins how a typed search narrows the list of columns and how a chosen column becomes a table
 * entry. Search text is split by columnSearchWords into lower-cased words, and columnsMatching
 * keeps the columns whose names hold them all. A picked column gets its label from newColumnLabel
 * and its width from that label, and newTableColumn puts the two together.
 */
#include "layout/columnsearch.h"

#include "layout/availablecolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using Columns = std::vector<std::shared_ptr<Column>>;

// Tests compare names rather than pointers so that a failed comparison prints readable text.
std::vector<std::string> namesOf(const Columns& columns) {
  std::vector<std::string> names;
  for (const auto& column : columns) names.emplace_back(column->name());
  return names;
}

Columns catalogue() { return makeAvailableColumns(nullptr, nullptr, true, false); }

}  // namespace

TEST(ColumnSearch, WordsSplitAtEveryKindOfBlankAndAreLowerCased) {
  struct Case {
    const char* search;
    std::vector<std::string> words;
  };
  // Blanks alone give no words at all, not one empty word. In the last case only the G changes,
  // since ö and ß are lower case already.
  for (const Case& c : {Case{"", {}}, Case{" \t\r\n", {}}, Case{"Early", {"early"}},
                        Case{"  EARLY\tstart\r\nFloat ", {"early", "start", "float"}}, Case{"Größe", {"größe"}}}) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(columnSearchWords(c.search), c.words);
  }
}

TEST(ColumnSearch, AColumnStaysWhenItsNameHoldsEveryWordInAnyOrderAndCase) {
  const Columns available = catalogue();
  const std::vector<std::string> found = namesOf(columnsMatching(available, "start early"));
  EXPECT_EQ(namesOf(columnsMatching(available, "EARLY   Start")), found);
  EXPECT_NE(std::find(found.begin(), found.end(), "Early Start"), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), "Late Start"), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), "Early Finish"), found.end());
  // The catalogue's order, not the order of the words or of relevance.
  std::vector<std::string> inCatalogue;
  // Filtering the catalogue by membership in found yields the same names in catalogue order, so
  // the comparison below fails if columnsMatching sorts or regroups its result.
  for (const std::string& name : namesOf(available)) {
    if (std::find(found.begin(), found.end(), name) != found.end()) inCatalogue.push_back(name);
  }
  EXPECT_EQ(found, inCatalogue);
  // A list of one would pass the order check whatever the search did.
  EXPECT_GT(found.size(), 1u) << "the variance columns of Early Start hold both words too";

  EXPECT_EQ(namesOf(columnsMatching(available, "")), namesOf(available));
  EXPECT_EQ(namesOf(columnsMatching(available, " \t")), namesOf(available));
  // One word without a match drops a column even though it holds the other word.
  EXPECT_TRUE(columnsMatching(available, "early nothing-like-this").empty());
}

TEST(ColumnSearch, TheWordIsComparedWithTheLowerCasedName) {
  const Columns available = catalogue();
  const auto start = std::find_if(available.begin(), available.end(),
                                  [](const auto& column) { return std::string(column->name()) == "Early Start"; });
  ASSERT_NE(start, available.end());
  // The text spans the blank between the two words, so matching runs over the whole name and not
  // word by word.
  EXPECT_TRUE(columnNameContains(**start, "rly st"));
  EXPECT_TRUE(columnNameContains(**start, ""));
  EXPECT_FALSE(columnNameContains(**start, "finish"));
  // The caller lower-cases: a word with capitals is in no lower-cased name.
  EXPECT_FALSE(columnNameContains(**start, "Start"));
}

TEST(ColumnSearch, ANewColumnBreaksBeforeTheFirstListedWordAndIsWideEnoughForItsLongerLine) {
  struct Case {
    const char* name;
    const char* label;
    std::int32_t width;
  };
  // The widths fit 5.5 per character, rounded down, with a floor of 75: thirteen characters give
  // 71 and so 75, fourteen give 77. A second line counts one character more than it shows, so the
  // 18 of "Variance Ascending" count as 19 and give 104, while a first line of 26 gives exactly
  // 143.
  for (const Case& c : {
           Case{"Description", "Description", 75},
           Case{"Thirteen char", "Thirteen char", 75},
           Case{"Fourteen chars", "Fourteen chars", 77},
           Case{"Early Start Calendar Ordinal", "Early Start\nCalendar Ordinal", 93},
           Case{"Early Start Variance Ascending", "Early Start\nVariance Ascending", 104},
           Case{"Early Start Working Ordinal", "Early Start\nWorking Ordinal", 88},
           // " Variance" decides even where another of the words comes first.
           Case{"Late Start Working Ordinal Variance Descending", "Late Start Working Ordinal\nVariance Descending",
                143},
           // Only the first occurrence breaks.
           Case{"A Variance B Variance", "A\nVariance B Variance", 110},
           // Characters, not bytes: 19 characters in 20 bytes.
           Case{"Überschriftenzeilen", "Überschriftenzeilen", 104},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newColumnLabel(c.name), c.label);
    EXPECT_EQ(newColumnWidth(c.label), c.width);
  }
}

TEST(ColumnSearch, ANewEntryHoldsTheColumnItselfWithItsLabelAndWidth) {
  const Columns available = catalogue();
  const std::shared_ptr<Column>& first = available.front();
  const TableColumn entry = newTableColumn(first);
  EXPECT_EQ(entry.column, first);
  EXPECT_EQ(entry.label, newColumnLabel(first->name()));
  EXPECT_EQ(entry.width, newColumnWidth(entry.label));
  EXPECT_FALSE(entry.flag);
}
