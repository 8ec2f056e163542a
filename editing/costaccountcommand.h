#pragma once
// The cost account dialog's change as one step: a new cost account tree and
// the activities whose account changed with it.
//
//   document.submit(std::make_unique<CostAccountManipCommand>(schedule, newRoot, std::move(changed), &messages));
//
// Undo gives back the tree and the accounts the activities had. The command
// keeps accounts by activity uuid, not copies of activities: it changes
// nothing else, and on a large schedule copies would fill the history.

#include "schedulecommand.h"

#include "activity.h"
#include "activitymanager.h"
#include "costaccount.h"
#include "uuid.h"

#include <memory>
#include <vector>

namespace editing {

class CostAccountManipCommand : public ScheduleCommand {
 public:
  // Keeps `schedule`'s (the active one's) tree; `changed` are the activities
  // with their new accounts, of which only the accounts are written.
  CostAccountManipCommand(const schedule::ActivityManager& schedule, std::shared_ptr<schedule::CostAccount> newRoot,
                          const std::vector<schedule::Activity>& changed, CommandMessages* view);

  // Refused, logged by the schedule, for a tree it does not take.
  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  using Charge = schedule::ActivityManager::AccountCharge;

  CommandMessages* view_;
  std::shared_ptr<schedule::CostAccount> oldRoot_;
  std::shared_ptr<schedule::CostAccount> newRoot_;
  std::vector<Charge> changed_;
  // Taken by each perform: the account each changed activity had before,
  // last change first, as undo writes them back.
  std::vector<Charge> before_;
};

}  // namespace editing
