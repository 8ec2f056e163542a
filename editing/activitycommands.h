#pragma once
// The commands that add and remove whole activities: a new activity, a new
// activity related to existing ones (drawn in the network), and the deletion
// of a set of activities with everything that hangs on them. Each finds its
// activities again by uuid, so that undo removes only the activity it made
// and brings back the very activities it deleted.
//
//   document.submit(std::make_unique<ActivityCreateCommand>(fresh, &edited, &messages));
//   document.submit(std::make_unique<ActivityDeleteCommand>(selection.getActivities(), &messages));

#include "assignmentspec.h"
#include "relationshipspec.h"
#include "schedulecommand.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "resources.h"

#include <memory>
#include <vector>

namespace editing {

// Adds one activity, with the code values given, and selects it; undo
// selects the activity before it. The code values belong to the step, so
// that redo gives them back with the activity.
class ActivityCreateCommand : public ScheduleCommand {
 public:
  // Valid with a document and an activity whose ID is not "-1". The
  // submitting code gives an ID no activity has.
  ActivityCreateCommand(const schedule::Activity& activity, EditedProject* document, CommandMessages* view,
                        schedule::CodeAssignmentMap codeValues = {});

  // Refused, logged, when the schedule holds the ID or uuid already.
  CommandResult perform(EditedProject& project) override;
  // Refused, logged, when the activity it made is gone.
  CommandResult undo(EditedProject& project) override;

 private:
  const schedule::Activity values_;
  EditedProject* document_;
  CommandMessages* view_;
  const schedule::CodeAssignmentMap codeValues_;
};

// Adds one activity with relationships to existing activities and activity
// code values. A relationship the activity types forbid is shown to the
// planner and left out; one the schedule refuses is dropped silently. The
// views see the new activity before any message box opens.
class CreateRelatedActivityCommand : public ScheduleCommand {
 public:
  // Valid with a view and an activity whose ID is not "-1"; the label says
  // "Create Activity" when relationships come with it.
  CreateRelatedActivityCommand(const schedule::Activity& activity, std::vector<RelationshipSpec> relationships,
                               schedule::CodeAssignmentMap codeValues, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // After a perform: those the schedule added, as it holds them, and those the
  // rules refused.
  const std::vector<RelationshipSpec>& getRelationships() const { return relationships_; }

 private:
  const schedule::Activity values_;
  std::vector<RelationshipSpec> relationships_;
  const schedule::CodeAssignmentMap codeValues_;
  CommandMessages* view_;
};

// Deletes activities with their relationships, code values, resource
// assignments and own calendars; undo brings all of it back and adds the
// activities to the selection. Activities already gone are skipped.
class ActivityDeleteCommand : public ScheduleCommand {
 public:
  ActivityDeleteCommand(const std::vector<const schedule::Activity*>& activities, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  struct SavedCalendar {
    schedule::Uuid activity;
    std::shared_ptr<schedule::Calendar> calendar;
  };

  // In the order given.
  std::vector<schedule::Activity> activities_;
  CommandMessages* view_;
  // What the last perform deleted and took with them: the positions in
  // activities_ of those it found.
  std::vector<std::size_t> deleted_;
  std::vector<RelationshipSpec> relationships_;
  schedule::ActivityCodeAssignments codeAssignments_;
  std::vector<AssignmentSpec> resourceAssignments_;
  // Only the activities with a calendar of their own.
  std::vector<SavedCalendar> calendars_;
};

}  // namespace editing
