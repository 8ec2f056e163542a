#pragma once
// The base of the commands that change one storepoint's schedule. Storepoint
// copies share their activities' IDs and uuids, so a command undone after
// the planner switched to a baseline would find its activities there and
// rewrite the baseline: a command stays with the storepoint its first perform
// ran on, and refuses (logged) to run on another until that one is active
// again. A refused undo keeps its place in the history, so Undo works again
// after switching back.
//
//   schedule::ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
//   if (schedule == nullptr) return CommandResult::failed();   // logged

#include "command.h"
#include "commandfacts.h"
#include "commandmessages.h"
#include "editedproject.h"
#include "uuid.h"

#include <optional>

namespace editing {

class ScheduleCommand : public Command {
 public:
  const CommandFacts& getFacts() const { return facts_; }

 protected:
  // The label is the class's fixed one.
  explicit ScheduleCommand(CommandClass commandClass);
  ScheduleCommand(CommandClass commandClass, std::string label);

  // The schedule a perform (an undo) changes, when the command is valid and
  // `ready` (its view is there, say); otherwise null, with the class's
  // refusal sentence logged and, where the class says so, the validity flag
  // cleared for good. Null as well, logged "<class> refused: the active
  // storepoint is not the one it changed", when the active schedule is not
  // the one the command's first perform ran on.
  schedule::ActivityManager* scheduleForPerform(EditedProject& project, bool ready = true);
  schedule::ActivityManager* scheduleForUndo(EditedProject& project, bool ready = true);
  // For the commands that change a layout (network lines, loose items): the
  // active layout, by the same rules, kept to the layout the first perform
  // ran on ("<class> refused: the active layout is not the one it changed").
  schedule::Layout* layoutForPerform(EditedProject& project, bool ready = true);
  schedule::Layout* layoutForUndo(EditedProject& project, bool ready = true);

  // Logs the class's refusal sentence of perform or undo and fails.
  CommandResult refusePerform() const;
  CommandResult refuseUndo() const;

  bool isValid() const { return valid_; }
  void invalidate() { valid_ = false; }

  // One update, with the class's reason of perform or undo.
  ProjectViewUpdateHints performHints(unsigned flags) const { return {flags, facts_.doReason}; }
  ProjectViewUpdateHints undoHints(unsigned flags) const { return {flags, facts_.undoReason}; }

 private:
  // The active schedule, when it is the one this command works on; the first
  // call decides which one that is.
  schedule::ActivityManager* scheduleToChange(EditedProject& project);
  schedule::ActivityManager* checkedSchedule(EditedProject& project, bool ready, const char* refusal);
  schedule::Layout* layoutToChange(EditedProject& project);
  bool passesCheck(bool ready, const char* refusal);

  const CommandFacts& facts_;
  // Stays true in the classes that keep no validity flag.
  bool valid_ = true;
  std::optional<schedule::Uuid> storepoint_;
  std::optional<schedule::Uuid> layout_;
};

}  // namespace editing
