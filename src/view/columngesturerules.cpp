/*
 * Turns pointer positions from header drags into clamped column widths and one-place moves in the
 * column order. A single walk over the columns finds the dragged entry with its two neighbours and
 * their left edges, and a separate decision compares x with the neighbours' middles. The query and
 * the call that changes the table share both steps, so they agree for the same columns and x.
 */
#include "view/columngesturerules.h"

#include "layout/tablemanager.h"

#include <cmath>
#include <cstddef>

namespace orvanto {

// The limits are compared before the cast, so a huge move cannot overflow the int. A press width
// of 100 moved by 37.8 gives 137; moved by -95 it gives 10.
int stretchedColumnWidth(int pressWidth, double moved) {
  const double width = pressWidth + moved;
  if (width <= kNarrowestColumn) return kNarrowestColumn;
  if (width >= kWidestColumn) return kWidestColumn;
  return static_cast<int>(std::trunc(width));
}

namespace {

// A null entry means there is no neighbour on that side, so middle() may be called only after
// entry was tested.
struct PlacedColumn {
  const schedule::TableColumn* entry = nullptr;
  double left = 0.0;

  double middle() const { return left + entry->width / 2.0; }
};

struct DraggedPlace {
  bool found = false;
  PlacedColumn previous;
  PlacedColumn next;
};

// With widths 100, 50, 80 and the second dragged, the previous middle is 50; the next column
// starts at 101 + 50 + 1 = 152, so its middle is 192.
DraggedPlace placeDragged(const std::vector<schedule::TableColumn>& columns, const schedule::TableColumn& dragged) {
  DraggedPlace place;
  double left = 0.0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const schedule::TableColumn& entry = columns[k];
    if (entry == dragged) {
      place.found = true;
      if (k + 1 < columns.size()) place.next = {&columns[k + 1], left + entry.width + 1.0};
      return place;
    }
    place.previous = {&entry, left};
    left += entry.width + 1.0;
  }
  return place;
}

ColumnMove decide(const DraggedPlace& place, double x) {
  if (!place.found) return ColumnMove::Lost;
  if (place.previous.entry && x < place.previous.middle()) return ColumnMove::Before;
  if (place.next.entry && x > place.next.middle()) return ColumnMove::After;
  return ColumnMove::Stay;
}

}  // namespace

ColumnMove columnMoveAt(const std::vector<schedule::TableColumn>& columns, const schedule::TableColumn& dragged,
                        double x) {
  return decide(placeDragged(columns, dragged), x);
}

ColumnMove moveDraggedColumn(schedule::TableManager& table, const schedule::TableColumn& dragged, double x) {
  const DraggedPlace place = placeDragged(table.getColumns(), dragged);
  const ColumnMove move = decide(place, x);
  // Copies: removing an entry moves the ones behind it.
  if (move == ColumnMove::Before) {
    const schedule::TableColumn previous = *place.previous.entry;
    table.removeColumn(dragged);
    table.insertColumnBefore(dragged, previous);
  } else if (move == ColumnMove::After) {
    // Moving right is done by taking the next column out and putting it before the dragged one,
    // which gives the same order using insertColumnBefore alone.
    const schedule::TableColumn next = *place.next.entry;
    table.removeColumn(next);
    table.insertColumnBefore(next, dragged);
  }
  return move;
}

}  // namespace orvanto
