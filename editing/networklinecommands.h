#pragma once
// Activities moved to other lines of the network diagram, in the active
// layout: all to one line (the view's commands on the selection), or each to
// its own line (boxes or a code heading dragged, the line gutter).
//
//   document.submit(std::make_unique<ChangeNetworkLineCommand>(selectedUuids, 4, &edited));
//
// The lines the activities stand on are read when the command is made; an
// activity without a line is given the line below the lowest, which the
// layout keeps from then on. The command stays with the layout its first
// perform changed.

#include "schedulecommand.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace editing {

class ChangeNetworkLineCommand : public ScheduleCommand {
 public:
  // All activities to `line`; a line below -1 makes the command invalid, and
  // -1 one that changes no line (the layout ignores negative lines).
  ChangeNetworkLineCommand(std::vector<schedule::Uuid> activities, std::int32_t line, EditedProject* document);
  // Each activity to its own line: invalid when no line changes.
  ChangeNetworkLineCommand(const std::vector<std::pair<schedule::Uuid, std::int32_t>>& moves, EditedProject* document);

  // Whether a perform would move any box: a drag that ends where it began
  // has nothing to submit.
  bool movesAnyBox() const { return isValid(); }

  // Refused, logged, when invalid or made for another document.
  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  // Records each activity's line in the active layout of the document.
  void readOldLines();

  std::vector<schedule::Uuid> activities_;
  // One per activity, in the same order.
  std::vector<std::int32_t> newLines_;
  std::vector<std::int32_t> oldLines_;
  EditedProject* document_;
};

}  // namespace editing
