#include "udfcommands.h"

#include "largepages.h"

#include <glog/logging.h>

#include <utility>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::UserDefinedValue;

namespace {

constexpr unsigned kDefault = ProjectViewUpdateHints::DefaultFlags;

void rebuildRows(EditPanes* view) {
  if (view != nullptr) view->rebuildUserDefinedFieldRows();
}

}  // namespace

// ---- ActivityUDFManipCommand ----

ActivityUDFManipCommand::ActivityUDFManipCommand(const std::vector<const Activity*>& activities,
                                                 const schedule::Uuid& field, const UserDefinedValue& value)
    : ScheduleCommand(CommandClass::ActivityUDFManip), field_(field), value_(value) {
  entries_.reserve(activities.size());
  for (const Activity* activity : activities)
    entries_.push_back({activity->getUuid(), activity->getUserDefinedData(field)});
}

ActivityUDFManipCommand::ActivityUDFManipCommand(const std::vector<const Activity*>& activities,
                                                 const schedule::Uuid& field)
    : ScheduleCommand(CommandClass::ActivityUDFManip, commandFacts(CommandClass::ActivityUDFManip).otherLabel),
      field_(field) {
  entries_.reserve(activities.size());
  for (const Activity* activity : activities)
    entries_.push_back({activity->getUuid(), activity->getUserDefinedData(field)});
}

bool ActivityUDFManipCommand::write(ActivityManager& schedule, const Entry& entry,
                                    const std::optional<UserDefinedValue>& value) const {
  Activity* activity = schedule.findActivityByUuid(entry.activity);
  if (activity == nullptr) {
    LOG(ERROR) << "Activity " << schedule::uuidToString(entry.activity)
               << " not found in activity udf manipulation command";
    return false;
  }
  // The values are no key of the schedule's look-ups: written in place.
  if (value) {
    activity->setUserDefinedData(field_, *value);
  } else {
    activity->removeUserDefinedData(field_);
  }
  return true;
}

CommandResult ActivityUDFManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  for (const Entry& entry : entries_) write(*schedule, entry, value_);
  return CommandResult::done(performHints(kDefault));
}

CommandResult ActivityUDFManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  for (const Entry& entry : entries_) write(*schedule, entry, entry.before);
  return CommandResult::done(undoHints(kDefault));
}

// ---- UdfLibraryManipCommand ----

UdfLibraryManipCommand::UdfLibraryManipCommand(schedule::UserDefinedFieldLibrary library, EditPanes* view)
    : ScheduleCommand(CommandClass::UdfLibraryManip), new_(std::move(library)), view_(view) {}

CommandResult UdfLibraryManipCommand::perform(EditedProject& project) {
  dropped_ = {};
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  // Counted first: the command keeps exactly the values it drops, with no
  // spare room, for as long as the history keeps it. Growing the list instead
  // would interleave large allocations with the values' frees, which costs
  // more than this walk.
  dropped_.reserve(schedule->countUserDefinedValuesOutside(new_));
  base::adviseLargePages(dropped_.data(), dropped_.capacity() * sizeof(DroppedValue));
  old_ = schedule->getUserDefinedFields();
  // The values are taken as the library drops them, in the same walk.
  schedule->setUserDefinedFields(
      new_,
      [this](const Activity& activity, const schedule::Uuid& field, UserDefinedValue&& value) {
        dropped_.push_back({activity.getUuid(), field, std::move(value)});
      },
      {});
  rebuildRows(view_);
  return CommandResult::done(performHints(kDefault));
}

CommandResult UdfLibraryManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  // The old library drops the values of fields only the new one had; each
  // activity's dropped values, orphans among them, come back right after, in
  // the same walk. They were taken in the activities' order: while it is
  // unchanged each one is met in turn, and the rest is looked up.
  std::size_t next = 0;
  // The kept values are let go below: each is moved back.
  const auto putBack = [](Activity& activity, DroppedValue& dropped) {
    activity.setUserDefinedData(dropped.field, std::move(dropped.value));
  };
  schedule->setUserDefinedFields(old_, {}, [&](Activity& activity) {
    for (; next < dropped_.size() && dropped_[next].activity == activity.getUuid(); ++next)
      putBack(activity, dropped_[next]);
  });
  for (; next < dropped_.size(); ++next) {
    if (Activity* activity = schedule->findActivityByUuid(dropped_[next].activity)) {
      putBack(*activity, dropped_[next]);
    } else {
      LOG(ERROR) << "Activity " << schedule::uuidToString(dropped_[next].activity)
                 << " not found in udf library manipulation command Undo";
    }
  }
  // Each perform takes them anew.
  dropped_ = {};
  rebuildRows(view_);
  return CommandResult::done(undoHints(kDefault));
}

// ---- UdfLibraryAddCommand ----

UdfLibraryAddCommand::UdfLibraryAddCommand(schedule::UserDefinedField field, EditPanes* view)
    : ScheduleCommand(CommandClass::UdfLibraryAdd), field_(std::move(field)), view_(view) {}

CommandResult UdfLibraryAddCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  // Undo removes by uuid: it must not take away a field that was there.
  if (!schedule->addUserDefinedField(field_)) {
    LOG(ERROR) << "Could not add user defined field '" << field_.name << "' in add udf command Do";
    return CommandResult::failed();
  }
  rebuildRows(view_);
  return CommandResult::done(performHints(kDefault));
}

CommandResult UdfLibraryAddCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule->removeUserDefinedField(field_.uuid);
  rebuildRows(view_);
  return CommandResult::done(undoHints(kDefault));
}

}  // namespace editing
