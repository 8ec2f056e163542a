#pragma once
// One activity changed: any of its values, its ID, its type and its calendar,
// as one undoable step. Built from the activity as it is, given the values it
// is to have, and submitted:
//
//   auto change = std::make_unique<ActivityManipCommand>(*activity, &messages);
//   schedule::Activity edited(*activity);
//   edited.setDescription("Piled foundation");
//   change->setNewValues(edited);
//   document.submit(std::move(change));
//
// A type change that leaves a relationship of the activity with a type the
// two activity types do not allow gives it the nearest allowed type, or
// removes it when none is; undo puts it back. A rename onto an ID another
// activity holds is refused (logged) and changes nothing.

#include "schedulecommand.h"
#include "typechangerelationships.h"

#include "activity.h"
#include "calendar.h"

#include <memory>

namespace schedule {
class Layout;
class ProjectManager;
}  // namespace schedule

namespace editing {

class ActivityManipCommand : public ScheduleCommand {
 public:
  ActivityManipCommand(const schedule::Activity& activity, CommandMessages* view);

  // The values the activity is to have; another ID renames it.
  void setNewValues(const schedule::Activity& activity) { newValues_ = activity; }
  // With `useDefault` the activity is to follow the schedule's default
  // calendar; else, with a calendar, to have that one; with neither the
  // calendar stays.
  void setCalendar(bool useDefault, std::shared_ptr<schedule::Calendar> calendar);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // Whether a value the schedule is computed from differs between the two:
  // current start or finish, original, remaining or at-completion duration
  // (as the activities report them, so a milestone's zero counts), or the
  // constraint.
  static bool activityChangedForSchedule(const schedule::Activity& before, const schedule::Activity& after);
  // Whether the rows of the views must be laid out again: another ID or
  // type, a field the layout sorts by, or relationships this command removed
  // or retyped. Filters and grouping are not consulted.
  bool activityChangedForLayout(const schedule::ProjectManager& project) const;

 private:
  bool sameId() const { return oldValues_.getId() == newValues_.getId(); }
  void restoreCalendar(schedule::ActivityManager& schedule, const schedule::Activity& activity) const;
  bool sortedByChangedField(const schedule::Layout& layout, const schedule::ProjectManager& project) const;
  ProjectViewUpdateHints hints(const EditedProject& project, std::string reason) const;

  const schedule::Activity oldValues_;
  schedule::Activity newValues_;
  // How the activity's calendar was before the last perform.
  bool usedDefaultCalendar_ = true;
  std::shared_ptr<schedule::Calendar> calendarBefore_;
  // The calendar change asked for.
  bool useDefaultCalendar_ = false;
  std::shared_ptr<schedule::Calendar> calendar_;
  // What the last perform removed or retyped.
  TypeChangeRelationships relationships_;
  CommandMessages* view_;
};

}  // namespace editing
