#pragma once
// Where the keyboard moves the selection over the rows a view shows: a row up
// (Up, Select Previous) or down (Down and Enter, Select Next). The view
// applies the answer; the walk itself needs no window.
//
//   const SelectionStep step = stepNext(organization.getActivities(), focused, qualifies, true);
//   if (step.kind == SelectionStep::Insert) insertActivity();
//
// There is no wrap-around: stepping past either end changes nothing. During a
// schedule update only the rows `qualifies` accepts (those touching the update
// window) are stepped onto; an empty `qualifies` accepts every row.

#include "activity.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace editing {

struct SelectionStep {
  enum Kind {
    // Nothing happens.
    Stay,
    // `row` becomes the selection (or, extending, is toggled).
    MoveTo,
    // Nothing was anchored: `row` becomes the only selected activity whatever
    // the extend flag, and the focused column goes back to the table's first.
    Start,
    // The anchor is on the last row: a new activity is inserted instead.
    Insert,
  };

  Kind kind = Stay;
  std::size_t row = 0;

  friend bool operator==(const SelectionStep&, const SelectionStep&) = default;
};

using RowFilter = std::function<bool(const schedule::Activity*)>;

// From the focused activity (null: none) one qualifying row up; with nothing
// focused, the last qualifying row.
SelectionStep stepPrevious(const std::vector<schedule::Activity*>& rows, const schedule::Activity* focused,
                           const RowFilter& qualifies);

// From the anchor (null: none) one qualifying row down; with no anchor, the
// first qualifying row. Outside an update, an anchor on the last row gives
// Insert with `createAtEnd`, else the anchor's own row, which shrinks a wider
// selection to it, unless it is the only row.
SelectionStep stepNext(const std::vector<schedule::Activity*>& rows, const schedule::Activity* anchor,
                       const RowFilter& qualifies, bool createAtEnd);

// The first row whose activity is selected, by `isSelected`; null when none
// is.
const schedule::Activity* firstSelectedRow(const std::vector<schedule::Activity*>& rows, const RowFilter& isSelected);

}  // namespace editing
