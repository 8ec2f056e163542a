#pragma once
// The commands that status a whole schedule: Update on Schedule progresses
// every activity as scheduled up to a date; Begin Update and End Update open
// and close a schedule update (scheduleupdatestate.h), in which the planner
// statuses the schedule, or a new copy of it, with a copy of the schedule as
// it was kept for Cancel Update.
//
//   document.submit(std::make_unique<UpdateOnSchedCommand>(schedule, date, &messages));
//   document.submit(std::make_unique<BeginUpdateCommand>(&messages, document.getCommandHistory(), date, true, "Update
//   1")); document.submit(std::make_unique<EndUpdateCommand>(&messages));
//
// Begin Update sets the proposed data date, End Update moves the data date
// to it. Undoing End Update gives the update back as it was, kept copy
// included, so that a later Cancel Update restores the schedule before the
// update. Undoing Begin Update ends the update discarding its work, empties
// the selection, and drops the commands that could be redone.

#include "commandhistory.h"
#include "schedulecommand.h"

#include "activity.h"
#include "activityprogress.h"
#include "projectmanager.h"
#include "timebase.h"

#include <optional>
#include <string>
#include <vector>

namespace editing {

class UpdateOnSchedCommand : public ScheduleCommand {
 public:
  // Keeps the progress (dates, durations, floats, billed cost) of the
  // activities of the active schedule of `project` that the update can
  // progress (those starting by `date`), and the active storepoint's data
  // date. Activities that start later stay as they are: on a large schedule
  // most of them.
  UpdateOnSchedCommand(const schedule::ProjectManager& project, const schedule::Instant& date, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  // Every progressed activity as it was; the data date and the proposed data
  // date both the data date there was.
  CommandResult undo(EditedProject& project) override;

 private:
  CommandMessages* view_;
  schedule::Instant date_;
  schedule::Instant dataDate_;
  std::vector<schedule::ActivityProgress> progress_;
};

class BeginUpdateCommand : public Command {
 public:
  // `history` may be null: nothing is then dropped on undo.
  BeginUpdateCommand(CommandMessages* view, CommandHistory* history, const schedule::Instant& dataDate,
                     bool newStorepoint, std::string name);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  // The active storepoint, when it is `expected` (once one is known);
  // otherwise null, logged.
  schedule::Storepoint* storepointToChange(EditedProject& project, const std::optional<schedule::Uuid>& expected);

  CommandMessages* view_;
  CommandHistory* history_;
  std::string name_;
  bool newStorepoint_;
  schedule::Instant dataDate_;
  schedule::Instant proposedDataDate_;
  bool dataDateLineShown_ = false;
  // The storepoint a perform starts on, and the one it leaves active, which
  // an undo starts on.
  std::optional<schedule::Uuid> before_;
  std::optional<schedule::Uuid> after_;
};

class EndUpdateCommand : public ScheduleCommand {
 public:
  explicit EndUpdateCommand(CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  CommandMessages* view_;
  schedule::Instant dataDate_;
  // What Cancel Update needs, held while the command is done.
  schedule::ProjectManager::UpdateState update_;
};

}  // namespace editing
