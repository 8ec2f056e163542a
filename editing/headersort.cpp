/*
 * Works out the sort list that follows a header double click in a new vector, so the caller's list
 * stays as it was until the caller applies the answer.
 */
#include "headersort.h"

#include <cstring>

namespace editing {

namespace {

bool isSameColumn(const std::shared_ptr<schedule::Column>& a, const std::shared_ptr<schedule::Column>& b) {
  return a == b || (a && b && std::strcmp(a->name(), b->name()) == 0);
}

}  // namespace

std::optional<std::vector<schedule::SortColumn>> sortAfterHeaderDoubleClick(
    const std::vector<schedule::SortColumn>& sortColumns, const std::shared_ptr<schedule::Column>& column) {
  if (!column || !column->isSortable()) return std::nullopt;
  // With two or more sort columns nothing flips: for Name descending then Start, a double click on
  // Name gives Name ascending alone.
  if (sortColumns.size() == 1 && isSameColumn(sortColumns.front().column, column)) {
    std::vector<schedule::SortColumn> flipped = sortColumns;
    flipped.front().ascending = !flipped.front().ascending;
    return flipped;
  }
  return std::vector<schedule::SortColumn>{schedule::SortColumn{column, true}};
}

}  // namespace editing
