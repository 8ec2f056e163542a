/*
 * Answers from the arguments alone, so the same count and view kind, or the same update flag, give
 * the same states on each call; the window has to ask again when one of them changes.
 */
#include "viewmenustates.h"

namespace editing {

namespace {

MenuItemState enabledWhen(bool condition) { return condition ? MenuItemState::Enable : MenuItemState::Disable; }

}  // namespace

SelectionMenuStates selectionMenuStates(std::size_t selected, std::int32_t viewKind) {
  const bool barChart = viewKind == 0;
  SelectionMenuStates states{};
  // The count is tested before the view: one selected activity gives Disable in whatever view, two
  // give Enable in the bar chart and Unchanged elsewhere.
  if (selected < 2) {
    states.fillCell = MenuItemState::Disable;
  } else {
    states.fillCell = barChart ? MenuItemState::Enable : MenuItemState::Unchanged;
  }
  if (selected == 0) {
    states.copyCellsTo = MenuItemState::Disable;
  } else {
    states.copyCellsTo = barChart ? MenuItemState::Enable : MenuItemState::Unchanged;
  }
  states.linkSelection = enabledWhen(selected >= 2);
  states.unlinkSelection = enabledWhen(selected >= 2);
  states.relatedActivity = enabledWhen(selected == 1);
  states.deleteSelection = enabledWhen(selected >= 1);
  return states;
}

UpdateMenuStates updateMenuStates(bool updateInProgress) {
  return {!updateInProgress, updateInProgress, updateInProgress, !updateInProgress};
}

}  // namespace editing
