#pragma once
// The commands that change activity codes: code values given to several
// activities at once, creating the values the planner typed that a code does
// not have yet (the activity code pane), and the whole code library replaced
// (the code library dialog).
//
//   document.submit(std::make_unique<MultiActivityCodeAssignCommand>(
//       selectedUuids, schedule::CodeAssignmentMap{{phase, design}}, {{area, "NewVal"}}));
//
// Both find activities, codes and values by uuid at every perform and undo.

#include "editpanes.h"
#include "schedulecommand.h"

#include "activitycode.h"
#include "activitymanager.h"

#include <string>
#include <utility>
#include <vector>

namespace editing {

// Gives every listed activity the same code values. A typed value name the
// code holds already is taken as that value; one it lacks is created, and
// undo deletes exactly the values its perform created (each perform creates
// them anew, with new uuids), giving every activity back the value it held
// of each code the command wrote; its other codes it never touches.
class MultiActivityCodeAssignCommand : public ScheduleCommand {
 public:
  // `valuesToCreate`: (code, value name), in the order to create them.
  MultiActivityCodeAssignCommand(std::vector<schedule::Uuid> activities, schedule::CodeAssignmentMap assignments,
                                 std::vector<std::pair<schedule::Uuid, std::string>> valuesToCreate);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  const std::vector<schedule::Uuid> activities_;
  const schedule::CodeAssignmentMap assignments_;
  const std::vector<std::pair<schedule::Uuid, std::string>> valuesToCreate_;
  // Taken by each perform: for each code it writes, the listed activities
  // whose value it changed, grouped by the value they held (nil: none), and
  // the values it created as (code, value). A Select All of a large schedule
  // keeps a few lists, not a map per activity.
  std::vector<schedule::CodeValueHolders> saved_;
  std::vector<std::pair<schedule::Uuid, schedule::Uuid>> created_;
};

// Installs a new code library. Assignments to codes or values the new library
// lacks are dropped; undo puts back the old library and those assignments.
class ActivityCodesManipCommand : public ScheduleCommand {
 public:
  ActivityCodesManipCommand(std::vector<schedule::ActivityCode> library, EditPanes* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  void refreshPanes() const;

  const std::vector<schedule::ActivityCode> new_;
  // Taken by each perform: the holders are kept by value, sized exactly, for
  // as long as the history keeps the command.
  std::vector<schedule::ActivityCode> old_;
  std::vector<schedule::CodeValueHolders> dropped_;
  EditPanes* view_;
};

}  // namespace editing
