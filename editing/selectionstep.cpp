/*
 * Works out keyboard steps over a list of rows and returns them as a kind and a row index, leaving
 * the selection itself to the caller. An activity counts as standing on its first row when it has
 * several. A focused or anchor activity that is not among the rows gives Stay, as do empty rows.
 */
#include "selectionstep.h"

#include <algorithm>

namespace editing {

namespace {

using Rows = std::vector<schedule::Activity*>;

SelectionStep at(SelectionStep::Kind kind, std::size_t row) { return {kind, row}; }

bool accepted(const RowFilter& qualifies, const schedule::Activity* activity) {
  return !qualifies || qualifies(activity);
}

// The position of the activity's first row; rows.size() when it has none.
std::size_t rowOf(const Rows& rows, const schedule::Activity* activity) {
  return static_cast<std::size_t>(std::find(rows.begin(), rows.end(), activity) - rows.begin());
}

}  // namespace

SelectionStep stepPrevious(const Rows& rows, const schedule::Activity* focused, const RowFilter& qualifies) {
  if (rows.empty()) return {};
  const std::size_t from = focused != nullptr ? rowOf(rows, focused) : rows.size();
  if (focused != nullptr && from == rows.size()) return {};
  // The test reads `row` before lowering it, so the walk starts just above `from` and ends after
  // row 0 without the unsigned index wrapping into the body. From row 0 the body never runs; with
  // nothing focused it starts at the last row.
  for (std::size_t row = from; row-- > 0;) {
    if (accepted(qualifies, rows[row]))
      return at(focused != nullptr ? SelectionStep::MoveTo : SelectionStep::Start, row);
  }
  return {};
}

SelectionStep stepNext(const Rows& rows, const schedule::Activity* anchor, const RowFilter& qualifies,
                       bool createAtEnd) {
  if (rows.empty()) return {};
  if (anchor == nullptr) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (accepted(qualifies, rows[row])) return at(SelectionStep::Start, row);
    }
    return {};
  }
  const std::size_t from = rowOf(rows, anchor);
  if (from == rows.size()) return {};
  // With a filter the walk ends in Stay at the bottom, so `createAtEnd` has no effect there.
  if (qualifies) {
    for (std::size_t row = from + 1; row < rows.size(); ++row) {
      if (qualifies(rows[row])) return at(SelectionStep::MoveTo, row);
    }
    return {};
  }
  if (from + 1 < rows.size()) return at(SelectionStep::MoveTo, from + 1);
  if (createAtEnd) return at(SelectionStep::Insert, from);
  // With three rows and the anchor on row 2, this answers MoveTo 2.
  if (from > 0) return at(SelectionStep::MoveTo, from);
  return {};
}

const schedule::Activity* firstSelectedRow(const Rows& rows, const RowFilter& isSelected) {
  const auto found = std::find_if(rows.begin(), rows.end(), isSelected);
  return found != rows.end() ? *found : nullptr;
}

}  // namespace editing
