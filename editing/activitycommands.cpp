/*
 * Creates and deletes activities so that each change can be undone and done again. The commands
 * keep copies of activities, not pointers, because the schedule's objects come and go between
 * runs, and find them again by uuid each time. A run first gets the schedule from the base class
 * and fails without one, then changes schedule and selection and returns hints for the views. Undo
 * works from what perform recorded, so perform has to save or correct its data before the schedule
 * forgets it.
 */
#include "activitycommands.h"

#include <glog/logging.h>

#include <algorithm>
#include <iterator>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Relationship;
using schedule::RelationshipStatus;

namespace {

// The ID "-1" stands for no ID. The create commands also store an activity with it when their
// arguments are unusable, so one test finds both cases.
bool hasId(const Activity& activity) { return activity.getId() != "-1"; }

// Clears the selection and selects the activity alone.
void selectOnly(EditedProject& project, const Activity* activity) {
  project.getSelection().clear();
  project.getSelection().addActivity(activity);
}

// The new activity, selected alone; null when the schedule holds its ID or
// uuid already, and then the planner's activity and the selection stay as
// they are.
const Activity* addAndSelect(EditedProject& project, ActivityManager& schedule, const Activity& values) {
  // The selection gets the pointer the schedule returns, not `values`, which is only the command's
  // copy.
  const Activity* added = schedule.addActivity(values);
  if (added != nullptr) selectOnly(project, added);
  return added;
}

// Before `leaving` goes: the selection moves to the activity stored just
// before it, stays when it is the first, and is cleared when nothing else
// stays.
void moveSelectionAway(EditedProject& project, const ActivityManager& schedule, const Activity* leaving) {
  if (schedule.getActivityCount() < 2) {
    project.getSelection().clear();
    return;
  }
  // With A, B and C stored, B leaving selects A, and A leaving changes nothing. The test for the
  // first position also keeps std::prev from stepping in front of the beginning.
  const auto at = schedule.findActivity(leaving);
  if (at == schedule.activitiesEnd() || at == schedule.activitiesBegin()) return;
  selectOnly(project, *std::prev(at));
}

// The activity a create command made, found by its uuid (its ID may have
// gone to another activity since), with the selection moved off it; null,
// logged with `failure`, when it is gone.
const Activity* leaving(EditedProject& project, const ActivityManager& schedule, const Activity& values,
                        const char* failure) {
  const Activity* created = schedule.findActivityByUuid(values.getUuid());
  if (created == nullptr) {
    LOG(ERROR) << failure;
    return nullptr;
  }
  // Done while the activity is still stored, because its neighbour is found from its position.
  moveSelectionAway(project, schedule, created);
  return created;
}

}  // namespace

// ---- ActivityCreateCommand ----

ActivityCreateCommand::ActivityCreateCommand(const Activity& activity, EditedProject* document, CommandMessages* view,
                                             schedule::CodeAssignmentMap codeValues)
    : ScheduleCommand(CommandClass::ActivityCreate),
      values_(document != nullptr && hasId(activity) ? activity : Activity("-1", schedule::BaseUnit::Days)),
      document_(document),
      view_(view),
      codeValues_(std::move(codeValues)) {
  // Covers a missing document as well as an activity without an ID, since either one left the
  // placeholder in values_.
  if (!hasId(values_)) invalidate();
}

CommandResult ActivityCreateCommand::perform(EditedProject& project) {
  // The second argument tells the base whether this is the document the command was made for.
  ActivityManager* schedule = scheduleForPerform(project, document_ == &project);
  if (schedule == nullptr) return CommandResult::failed();
  if (addAndSelect(project, *schedule, values_) == nullptr) return refusePerform();
  // Code values are kept by the schedule under the uuid, so adding the activity does not bring
  // them along.
  if (!codeValues_.empty()) schedule->assignActivityCodes(values_.getUuid(), codeValues_);
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAllToSelection));
}

CommandResult ActivityCreateCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, document_ == &project);
  if (schedule == nullptr) return CommandResult::failed();
  const Activity* created =
      leaving(project, *schedule, values_, "Could not delete activity in activity create command Undo");
  // The activity this command made is gone, so there is nothing it could take back, now or later;
  // it marks itself invalid.
  if (created == nullptr) {
    invalidate();
    return CommandResult::failed();
  }
  schedule->deleteActivity(created);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::ReorganizedAll));
}

// ---- CreateRelatedActivityCommand ----

CreateRelatedActivityCommand::CreateRelatedActivityCommand(const Activity& activity,
                                                           std::vector<RelationshipSpec> relationships,
                                                           schedule::CodeAssignmentMap codeValues,
                                                           CommandMessages* view)
    : ScheduleCommand(CommandClass::CreateRelatedActivity,
                      relationships.empty() ? commandFacts(CommandClass::CreateRelatedActivity).label
                                            : commandFacts(CommandClass::CreateRelatedActivity).otherLabel),
      values_(view != nullptr && hasId(activity) ? activity : Activity("-1", schedule::BaseUnit::Days)),
      relationships_(std::move(relationships)),
      codeValues_(std::move(codeValues)),
      view_(view) {
  // The placeholder here means a missing view or an activity without an ID. The label in the
  // initialiser list can still look at `relationships`, because the base is initialised before the
  // member that moves it away.
  if (hasId(values_)) return;
  invalidate();
  LOG(ERROR) << "Invalid data in create related activity command constructor";
}

CommandResult CreateRelatedActivityCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  if (addAndSelect(project, *schedule, values_) == nullptr) return refusePerform();
  // On screen before any box below opens.
  project.updateAllViews(performHints(ProjectViewUpdateHints::ReorganizedAllToSelection));

  // The iterator is advanced by hand, since a refused relationship is erased on the way. One that
  // breaks a rule is reported and stays in the list, one the schedule does not add is dropped, and
  // one it adds is replaced by its stored form.
  for (auto spec = relationships_.begin(); spec != relationships_.end();) {
    const Relationship relationship = spec->toRelationship(*schedule);
    // The rules are checked only when both ends were found; otherwise the answer of
    // addRelationship decides whether the entry stays.
    if (relationship.getPredecessor() != nullptr && relationship.getSuccessor() != nullptr) {
      if (const RelationshipRule rule = checkRelationship(relationship); rule != RelationshipRule::Allowed) {
        view_->show({relationshipRuleMessage(rule, relationship, false), "Cannot create relationship",
                     MessagePresentation::Plain});
        ++spec;
        continue;
      }
    }
    // The form given to the schedule may differ from the one asked for, so the add and the saved
    // entry both use this one.
    const Relationship stored = hammockAsSuccessor(relationship, true);
    if (schedule->addRelationship(stored, true) != RelationshipStatus::RelationshipAdded) {
      spec = relationships_.erase(spec);
      continue;
    }
    // As the schedule holds it, so that undo finds it.
    *spec++ = RelationshipSpec(stored);
  }
  if (!codeValues_.empty()) schedule->assignActivityCodes(values_.getUuid(), codeValues_);
  // The views were already told of the new activity above; this second set of hints covers what
  // the relationships and codes changed. Undo reports in the same two stages.
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult CreateRelatedActivityCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  const Activity* created =
      leaving(project, *schedule, values_, "Could not delete activity in create related activity command Undo");
  if (created == nullptr) {
    invalidate();
    return CommandResult::failed();
  }
  // Before the activity goes: toRelationship looks up both ends in the schedule and could not find
  // this one afterwards.
  for (const RelationshipSpec& spec : relationships_) schedule->deleteRelationship(spec.toRelationship(*schedule));
  schedule->deleteActivity(created);
  project.updateAllViews(undoHints(ProjectViewUpdateHints::ReorganizedAll));
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

// ---- ActivityDeleteCommand ----

ActivityDeleteCommand::ActivityDeleteCommand(const std::vector<const Activity*>& activities, CommandMessages* view)
    : ScheduleCommand(CommandClass::ActivityDelete), view_(view) {
  // Copies, because the objects behind the pointers are gone once perform has deleted them, and
  // undo needs their values.
  activities_.reserve(activities.size());
  for (const Activity* activity : activities) activities_.push_back(*activity);
}

CommandResult ActivityDeleteCommand::perform(EditedProject& project) {
  // Perform runs again on a redo, and what an earlier run saved would otherwise be restored twice.
  // Clearing before the schedule is fetched also leaves nothing to restore after a failed run.
  deleted_.clear();
  relationships_.clear();
  codeAssignments_.clear();
  resourceAssignments_.clear();
  calendars_.clear();
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();

  std::vector<const Activity*> found;
  found.reserve(activities_.size());
  // Activities that are no longer in the schedule are passed over, and deleted_ notes the
  // positions of the others. If the second of three is gone it holds 0 and 2, and undo adds back
  // just those two.
  for (std::size_t at = 0; at < activities_.size(); ++at) {
    if (const Activity* activity = schedule->findActivityByUuid(activities_[at].getUuid())) {
      deleted_.push_back(at);
      found.push_back(activity);
    }
  }
  // Each once: undo adds back what it saved, and a second add of one is
  // refused, logged as a fault.
  relationships_ = specsOf(schedule->getRelationshipsTouching(found));
  codeAssignments_ = schedule->getCodeAssignmentsFor(found);
  const schedule::ResourceLibrary& resources = schedule->getResourceLibrary();
  for (const Activity* activity : found) {
    // The calendar assignment lives in the schedule, not in the activity.
    if (!schedule->usesDefaultCalendar(activity)) {
      calendars_.push_back({activity->getUuid(), schedule->getCalendar(activity)});
    }
    for (const schedule::ResourceAssignment& assignment : resources.getAssignments(activity)) {
      resourceAssignments_.emplace_back(assignment);
    }
  }
  // Comes last, because everything above reads the schedule through the pointers in `found`.
  schedule->deleteActivities(found);
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult ActivityDeleteCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();

  // Activities come back first, since the assignments, codes, calendars and relationships below
  // all refer to them. One the schedule refuses is not selected, and the others are added to the
  // selection as it stands.
  for (const std::size_t at : deleted_) {
    if (const Activity* restored = schedule->addActivity(activities_[at])) project.getSelection().addActivity(restored);
  }
  schedule::ResourceLibrary& resources = schedule->getResourceLibrary();
  for (const AssignmentSpec& saved : resourceAssignments_) {
    // An assignment that no longer resolves is left out, and the rest are still restored.
    if (auto assignment = saved.resolve(*schedule, "activity delete command Undo"))
      resources.addAssignment(*assignment);
  }
  for (const auto& [activity, values] : codeAssignments_) {
    // Cleared first, so that the saved values replace whatever the activity has now instead of
    // mixing with it.
    schedule->unassignAllActivityCodes(activity);
    schedule->assignActivityCodes(activity, values);
  }
  const auto& calendars = schedule->getCalendars();
  for (const SavedCalendar& saved : calendars_) {
    std::shared_ptr<schedule::Calendar> calendar = saved.calendar;
    // The saved pointer keeps the calendar object alive, but the schedule may have dropped or
    // replaced it since. Then a calendar of the same name takes its place, and if there is none
    // the activity is left without an assignment of its own.
    if (std::find(calendars.begin(), calendars.end(), calendar) == calendars.end()) {
      calendar = schedule->getCalendarByName(saved.calendar->getName());
    }
    const Activity* activity = schedule->findActivityByUuid(saved.activity);
    if (calendar && activity != nullptr) schedule->assignCalendar(activity, calendar);
  }
  // Put back at the end, when the activities at both ends can be found again.
  addRelationships(*schedule, relationships_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

}  // namespace editing
