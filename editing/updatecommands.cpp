#include "updatecommands.h"

#include "activechain.h"
#include "layout/layout.h"
#include "scheduleupdatestate.h"

#include <glog/logging.h>

#include <utility>
#include <vector>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::ProjectManager;
using schedule::Storepoint;

namespace {

// Whether ActivityManager::updateOnSchedule may change the activity: it
// leaves alone those that start after the date. Any other is kept, those it
// skips for want of dates among them, so that undo never misses one.
bool mayProgress(const Activity& activity, const schedule::Instant& date) {
  return !schedule::isProperDate(activity.getCurrentStart()) || !(date < activity.getCurrentStart());
}

}  // namespace

// ---- Update on Schedule ----

UpdateOnSchedCommand::UpdateOnSchedCommand(const ProjectManager& project, const schedule::Instant& date,
                                           CommandMessages* view)
    : ScheduleCommand(CommandClass::UpdateOnSched), view_(view), date_(date) {
  const Storepoint* storepoint = activeStorepointOrNull(project);
  if (storepoint == nullptr || storepoint->activityManager == nullptr) return;
  dataDate_ = storepoint->dataDate;
  progress_ = storepoint->activityManager->copyProgress(
      [&date](const Activity& activity) { return mayProgress(activity, date); });
}

CommandResult UpdateOnSchedCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  // What it kept is every activity the update may change, taken from the
  // schedule as it is again at each perform: only those are walked.
  schedule->updateOnSchedule(date_, progress_);
  Storepoint* storepoint = activeStorepointOrNull(project.getProjectManager());
  storepoint->setDataDate(date_);
  storepoint->setProposedDataDate(date_);
  // The view's own default update: the command names no passes of its own.
  return CommandResult::done(ProjectViewUpdateHints());
}

CommandResult UpdateOnSchedCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  schedule->setProgress(progress_);
  Storepoint* storepoint = activeStorepointOrNull(project.getProjectManager());
  storepoint->setDataDate(dataDate_);
  storepoint->setProposedDataDate(dataDate_);
  return CommandResult::done(ProjectViewUpdateHints());
}

// ---- Begin Update ----

BeginUpdateCommand::BeginUpdateCommand(CommandMessages* view, CommandHistory* history,
                                       const schedule::Instant& dataDate, bool newStorepoint, std::string name)
    : Command(kBeginUpdateLabel),
      view_(view),
      history_(history),
      name_(std::move(name)),
      newStorepoint_(newStorepoint),
      dataDate_(dataDate) {}

Storepoint* BeginUpdateCommand::storepointToChange(EditedProject& project,
                                                   const std::optional<schedule::Uuid>& expected) {
  if (view_ == nullptr) return nullptr;
  Storepoint* active = activeStorepointOrNull(project.getProjectManager());
  if (active == nullptr) {
    LOG(ERROR) << "BeginUpdateCommand refused: the project has no active storepoint";
    return nullptr;
  }
  if (expected && *expected != active->uuid) {
    LOG(ERROR) << "BeginUpdateCommand refused: the active storepoint is not the one it changed";
    return nullptr;
  }
  return active;
}

CommandResult BeginUpdateCommand::perform(EditedProject& project) {
  Storepoint* start = storepointToChange(project, before_);
  if (start == nullptr) return CommandResult::failed();
  const schedule::Uuid startUuid = start->uuid;
  ProjectManager& manager = project.getProjectManager();
  if (!manager.beginUpdate(name_, newStorepoint_)) return CommandResult::failed();
  before_ = startUuid;

  schedule::Layout* layout = activeLayoutOrNull(manager);
  // The new copy is the storepoint the planner statuses; it was appended
  // last. An update in place goes on showing the storepoint it began on.
  if (newStorepoint_) {
    const Storepoint& copy = *manager.getStorepoints().back();
    layout->setActiveStorepoint(copy.uuid, copy.name);
  }
  layout->clearComparisons();

  Storepoint* updated = activeStorepointOrNull(manager);
  proposedDataDate_ = updated->proposedDataDate;
  updated->setProposedDataDate(dataDate_);
  dataDateLineShown_ = getUpdateMode(manager);
  setUpdateMode(manager, true);
  after_ = updated->uuid;
  return CommandResult::done(
      {ProjectViewUpdateHints::ReorganizedAll, commandFacts(CommandClass::BeginUpdate).doReason});
}

CommandResult BeginUpdateCommand::undo(EditedProject& project) {
  if (storepointToChange(project, after_) == nullptr) return CommandResult::failed();
  ProjectManager& manager = project.getProjectManager();
  // Puts the kept copy back, or removes the new copy and shows the
  // storepoint it was copied from.
  discardUpdateWork(manager);
  if (schedule::Layout* layout = activeLayoutOrNull(manager)) layout->clearComparisons();
  if (Storepoint* restored = activeStorepointOrNull(manager)) restored->setProposedDataDate(proposedDataDate_);
  setUpdateMode(manager, dataDateLineShown_);
  project.getSelection().clear();
  if (history_ != nullptr) history_->discardRedoHistory();
  return CommandResult::done(
      {ProjectViewUpdateHints::ReorganizedAll, commandFacts(CommandClass::BeginUpdate).undoReason});
}

// ---- End Update ----

EndUpdateCommand::EndUpdateCommand(CommandMessages* view) : ScheduleCommand(CommandClass::EndUpdate), view_(view) {}

CommandResult EndUpdateCommand::perform(EditedProject& project) {
  if (scheduleForPerform(project, view_ != nullptr) == nullptr) return CommandResult::failed();
  ProjectManager& manager = project.getProjectManager();
  update_ = manager.takeUpdateState();
  keepUpdateWork(manager);
  Storepoint* storepoint = activeStorepointOrNull(manager);
  dataDate_ = storepoint->dataDate;
  storepoint->setDataDate(storepoint->proposedDataDate);
  return CommandResult::done(performHints(ProjectViewUpdateHints::DefaultFlags));
}

CommandResult EndUpdateCommand::undo(EditedProject& project) {
  if (scheduleForUndo(project, view_ != nullptr) == nullptr) return CommandResult::failed();
  ProjectManager& manager = project.getProjectManager();
  manager.restoreUpdateState(std::move(update_));
  update_ = {};
  activeStorepointOrNull(manager)->setDataDate(dataDate_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::DefaultFlags));
}

}  // namespace editing
