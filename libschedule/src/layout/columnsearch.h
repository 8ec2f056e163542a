#pragma once
// Finding columns by words typed into a search field, and the entry a column
// gets when the planner adds it to a table: the Columns page of the Format
// window and the sort dialog pick columns this way.
//
//   const auto shown = schedule::columnsMatching(available, "start EARLY");   // "Early Start", ...
//   table.addColumn(schedule::newTableColumn(shown.front()));                   // label and width of its own
//
// Case is folded for ASCII letters only, as the column names are English.

#include "columns/column.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {

// The words of a search text, split at blanks, tabs, carriage returns and
// line feeds, lower-cased; empty words are dropped.
std::vector<std::string> columnSearchWords(std::string_view search);

// Whether the column's lower-cased name contains `lowerWord`, which the
// caller has lower-cased already (columnSearchWords does). A null column
// contains nothing; an empty word is in every name.
bool columnNameContains(const Column& column, std::string_view lowerWord);

// The columns of `available` whose names contain every word of `search`, in
// any order and any case, in the order of `available`. An empty search keeps
// them all.
std::vector<std::shared_ptr<Column>> columnsMatching(const std::vector<std::shared_ptr<Column>>& available,
                                                     std::string_view search);

// The header label of a column newly shown: its name, broken onto two lines
// before the first of " Variance", " Calendar Ordinal" and " Working Ordinal"
// that the name contains (the first of the three that occurs at all decides).
std::string newColumnLabel(std::string_view name);

// The width of a new column with that label: max(75, floor(n × 5.5)), with n
// the character count of the label's longer line (the break counted with the
// second line).
std::int32_t newColumnWidth(std::string_view label);

// The entry a column gets when the planner adds it: the label and width above,
// flag false.
TableColumn newTableColumn(const std::shared_ptr<Column>& column);

}  // namespace schedule
