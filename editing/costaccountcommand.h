#pragma once
// The cost account dialog's change as one step: a new cost account tree and
// the activities whose account changed with it.
//
//   document.submit(std::make_unique<CostAccountManipCommand>(schedule, newRoot, std::move(changed), &messages));
//
// Undo gives back the tree and every activity as they were when the command
// was made.

#include "schedulecommand.h"

#include "activity.h"
#include "costaccount.h"

#include <memory>
#include <vector>

namespace editing {

class CostAccountManipCommand : public ScheduleCommand {
 public:
  // Keeps `schedule`'s (the active one's) tree and a copy of each of its
  // activities; `changed` are the activities with their new accounts.
  CostAccountManipCommand(const schedule::ActivityManager& schedule, std::shared_ptr<schedule::CostAccount> newRoot,
                          std::vector<schedule::Activity> changed, CommandMessages* view);

  // Refused, logged by the schedule, for a tree it does not take.
  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  CommandMessages* view_;
  std::shared_ptr<schedule::CostAccount> oldRoot_;
  std::shared_ptr<schedule::CostAccount> newRoot_;
  std::vector<schedule::Activity> before_;
  std::vector<schedule::Activity> changed_;
};

}  // namespace editing
