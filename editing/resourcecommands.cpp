#include "resourcecommands.h"

#include "activitymanager.h"

#include <glog/logging.h>

namespace editing {

using schedule::ActivityManager;
using schedule::Resource;
using schedule::ResourceAssignment;

namespace {

constexpr unsigned kDefault = ProjectViewUpdateHints::DefaultFlags;

// The resource takes the copy's values and the copy the resource's.
void swapValues(Resource& resource, Resource& copy) {
  const Resource was(resource);
  resource = copy;
  copy = was;
}

}  // namespace

// ---- ResourcesManipCommand ----

ResourcesManipCommand::ResourcesManipCommand(std::vector<std::shared_ptr<Resource>> added,
                                             std::vector<std::shared_ptr<Resource>> removed, std::vector<Edit> changed)
    : ScheduleCommand(CommandClass::ResourcesManip),
      added_(std::move(added)),
      removed_(std::move(removed)),
      changed_(std::move(changed)) {}

CommandResult ResourcesManipCommand::perform(EditedProject& project) {
  addedNow_.clear();
  removedNow_.clear();
  saved_.clear();
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule::ResourceLibrary& library = schedule->getResourceLibrary();
  for (const std::shared_ptr<Resource>& resource : removed_) {
    if (library.findResourceByName(resource->getName()) != resource) {
      LOG(ERROR) << "Resource '" << resource->getName()
                 << "' to remove is not in the resource library in resources manipulation command Do";
      continue;
    }
    for (const ResourceAssignment& assignment : library.getAssignmentsOfResource(resource)) {
      saved_.emplace_back(assignment);
    }
    if (library.removeResource(resource)) removedNow_.push_back(resource);
  }
  for (const std::shared_ptr<Resource>& resource : added_) {
    if (library.addResource(resource)) addedNow_.push_back(resource);
  }
  for (const auto& [resource, copy] : changed_) swapValues(*resource, *copy);
  return CommandResult::done(performHints(kDefault));
}

CommandResult ResourcesManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule::ResourceLibrary& library = schedule->getResourceLibrary();
  for (const auto& [resource, copy] : changed_) swapValues(*resource, *copy);
  for (const std::shared_ptr<Resource>& resource : addedNow_) library.removeResource(resource);
  for (const std::shared_ptr<Resource>& resource : removedNow_) library.addResource(resource);
  for (const AssignmentSpec& saved : saved_) {
    if (auto assignment = saved.resolve(*schedule, "resources manipulation command Undo")) {
      library.addAssignment(*assignment);
    }
  }
  return CommandResult::done(undoHints(kDefault));
}

// ---- ResourceAssignmentsManipCommand ----

ResourceAssignmentsManipCommand::ResourceAssignmentsManipCommand(const std::vector<ResourceAssignment>& added,
                                                                 const std::vector<ResourceAssignment>& removed,
                                                                 const std::vector<Change>& changed)
    : ScheduleCommand(CommandClass::ResourceAssignmentsManip),
      added_(added.begin(), added.end()),
      removed_(removed.begin(), removed.end()) {
  changed_.reserve(changed.size());
  for (const auto& [was, becomes] : changed) changed_.emplace_back(AssignmentSpec(was), AssignmentSpec(becomes));
}

bool ResourceAssignmentsManipCommand::applyAll(ActivityManager& schedule, const std::vector<Step>& steps,
                                               const char* command) {
  schedule::ResourceLibrary& library = schedule.getResourceLibrary();
  // The steps applied so far, as the library holds them, for taking back.
  std::vector<std::pair<bool, ResourceAssignment>> applied;
  applied.reserve(steps.size());
  for (const Step& step : steps) {
    const std::optional<ResourceAssignment> assignment = step.assignment->resolve(schedule, command);
    if (!assignment) continue;
    const bool done = step.add ? library.addAssignment(*assignment) : library.removeAssignment(*assignment);
    if (done) {
      applied.emplace_back(step.add, *assignment);
      continue;
    }
    LOG(ERROR) << "A resource assignment was refused in " << command << "; nothing is changed";
    for (auto back = applied.rbegin(); back != applied.rend(); ++back) {
      if (back->first) {
        library.removeAssignment(back->second);
      } else {
        library.addAssignment(back->second);
      }
    }
    return false;
  }
  return true;
}

CommandResult ResourceAssignmentsManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  std::vector<Step> steps;
  steps.reserve(removed_.size() + added_.size() + 2 * changed_.size());
  for (const AssignmentSpec& assignment : removed_) steps.push_back({false, &assignment});
  for (const AssignmentSpec& assignment : added_) steps.push_back({true, &assignment});
  for (const auto& [was, becomes] : changed_) {
    steps.push_back({false, &was});
    steps.push_back({true, &becomes});
  }
  if (!applyAll(*schedule, steps, "resource assignments manipulation command Do")) return CommandResult::failed();
  return CommandResult::done(performHints(kDefault));
}

CommandResult ResourceAssignmentsManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  std::vector<Step> steps;
  steps.reserve(removed_.size() + added_.size() + 2 * changed_.size());
  for (const auto& [was, becomes] : changed_) {
    steps.push_back({false, &becomes});
    steps.push_back({true, &was});
  }
  for (const AssignmentSpec& assignment : added_) steps.push_back({false, &assignment});
  for (const AssignmentSpec& assignment : removed_) steps.push_back({true, &assignment});
  if (!applyAll(*schedule, steps, "resource assignments manipulation command Undo")) return CommandResult::failed();
  return CommandResult::done(undoHints(kDefault));
}

}  // namespace editing
