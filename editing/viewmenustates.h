#pragma once
// Which menu items of a project window the view enables, and when: a plain
// answer the window applies to its menu bar.
//
//   const SelectionMenuStates states = selectionMenuStates(selection.size(), layout.getViewKind());
//   apply(FillCell, states.fillCell);   // the window maps each field to its item

#include <cstddef>
#include <cstdint>

namespace editing {

enum class MenuItemState {
  Enable,
  Disable,
  // Left as the item is.
  Unchanged,
};

// The items that follow the number of selected activities.
struct SelectionMenuStates {
  // Edit > Fill Cell (1046).
  MenuItemState fillCell;
  // Edit > Copy Cells To, the submenu's item (1). Enable also asks for its
  // list of target columns to be rebuilt for the focused column.
  MenuItemState copyCellsTo;
  // Edit > Link Selection (1055) and Unlink Selection (1060).
  MenuItemState linkSelection;
  MenuItemState unlinkSelection;
  // Insert > Related Activity (1092).
  MenuItemState relatedActivity;
  // Edit > Delete (1047).
  MenuItemState deleteSelection;

  friend bool operator==(const SelectionMenuStates&, const SelectionMenuStates&) = default;
};

// For `selected` activities in the view of kind `viewKind` (schedule::Layout's
// view kind: 0 bar chart, anything else counts as not the bar chart). The
// cell items belong to the table, which only the bar chart shows: elsewhere a
// selection that could use them leaves them alone.
SelectionMenuStates selectionMenuStates(std::size_t selected, std::int32_t viewKind);

// Schedule > Begin Update (1134), End Update (1135), Cancel Update (1136) and
// Update on Schedule (1137): whether each is enabled.
struct UpdateMenuStates {
  bool beginUpdate;
  bool endUpdate;
  bool cancelUpdate;
  bool updateOnSchedule;

  friend bool operator==(const UpdateMenuStates&, const UpdateMenuStates&) = default;
};

// During an update only ending or cancelling it makes sense; outside one only
// beginning one or updating on schedule.
UpdateMenuStates updateMenuStates(bool updateInProgress);

}  // namespace editing
