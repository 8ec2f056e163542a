#include "udfcommands.h"

#include <glog/logging.h>

#include <algorithm>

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
  // spare room, for as long as the history keeps it.
  const auto dropping = [this](const auto& entry) { return !new_.contains(entry.first); };
  std::size_t count = 0;
  for (auto at = schedule->activitiesBegin(); at != schedule->activitiesEnd(); ++at) {
    count += std::ranges::count_if((*at)->getAllUserDefinedData(), dropping);
  }
  dropped_.reserve(count);
  for (auto at = schedule->activitiesBegin(); at != schedule->activitiesEnd(); ++at) {
    for (const auto& entry : (*at)->getAllUserDefinedData()) {
      if (dropping(entry)) dropped_.push_back({(*at)->getUuid(), entry.first, entry.second});
    }
  }
  old_ = schedule->getUserDefinedFields();
  schedule->setUserDefinedFields(new_);
  rebuildRows(view_);
  return CommandResult::done(performHints(kDefault));
}

CommandResult UdfLibraryManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  // The old library first: it drops the values of fields only the new one
  // had, and the dropped values, orphans among them, come back after it.
  schedule->setUserDefinedFields(old_);
  for (const DroppedValue& dropped : dropped_) {
    if (Activity* activity = schedule->findActivityByUuid(dropped.activity)) {
      activity->setUserDefinedData(dropped.field, dropped.value);
    } else {
      LOG(ERROR) << "Activity " << schedule::uuidToString(dropped.activity)
                 << " not found in udf library manipulation command Undo";
    }
  }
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
