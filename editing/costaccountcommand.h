#pragma once
// The cost account dialog's change as one step: a new cost account tree and
// the activities whose account changed with it.
//
//   document.submit(std::make_unique<CostAccountManipCommand>(schedule, newRoot, std::move(changed), &messages));
//
// Undo gives back the tree and the accounts the activities had. The command
// keeps accounts by activity uuid, not copies of activities: it changes
// nothing else, and on a large schedule copies would fill the history.
// The tree set aside keeps the members it had. An activity added while it
// was away (an undone deletion adds a new object) joins only the tree then
// in place, so a tree brought back after the schedule took activities in
// is gathered again from the accounts the activities name.

#include "schedulecommand.h"

#include "activity.h"
#include "activitymanager.h"
#include "costaccount.h"
#include "uuid.h"

#include <cstdint>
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
  // ActivityManager::getActivitiesTakenIn when each tree was last set aside
  // (the new one, as given, when the command was made).
  std::uint64_t oldRootLeftAt_ = 0;
  std::uint64_t newRootLeftAt_ = 0;
};

}  // namespace editing
