#pragma once
// The arithmetic of the two column header gestures, apart from any window:
// how wide a stretched column becomes and where a dragged header goes.
//
//   int width = stretchedColumnWidth(100, pointerX - pressX);     // 10 .. 500
//   moveDraggedColumn(layout.getTableManager(), dragged, canvasX);
//
// Column left edges lie one pixel apart beyond the previous column's width,
// as the headers are painted.

#include "columns/column.h"

#include <optional>
#include <vector>

namespace schedule {
class TableManager;
}

namespace orvanto {

// The narrowest and the widest a stretched column may be.
inline constexpr int kNarrowestColumn = 10;
inline constexpr int kWidestColumn = 500;

// The width of a column that was `pressWidth` wide when the pointer moved
// `moved` pixels from the press: at most 10 becomes 10, at least 500 becomes
// 500, anything between loses its fraction.
int stretchedColumnWidth(int pressWidth, double moved);

// Where a header dragged to canvas x `x` goes among `columns`.
enum class ColumnMove {
  Lost,    // the dragged entry is no longer in the table
  Stay,    // x lies between the neighbours' middles
  Before,  // x is left of the previous column's middle
  After,   // x is right of the next column's middle
};
ColumnMove columnMoveAt(const std::vector<schedule::TableColumn>& columns, const schedule::TableColumn& dragged,
                        double x);

// Moves the dragged entry one place as columnMoveAt says and answers what it
// did; the table is unchanged for Lost and Stay.
ColumnMove moveDraggedColumn(schedule::TableManager& table, const schedule::TableColumn& dragged, double x);

}  // namespace orvanto
