/*
 * Carries out and takes back two kinds of edit on a schedule's resource library: one on the
 * resources themselves, one on their assignments. The resource command skips what it can't find
 * and records what it really did in addedNow_, removedNow_, changedNow_ and saved_; its undo works
 * from those records alone, so it relies on the perform before it. The assignment command keeps no
 * such record: both its directions build a list of steps from the stored specs, and applyAll takes
 * the applied steps back when the library refuses one.
 */
#include "resourcecommands.h"

#include "activitymanager.h"

#include <glog/logging.h>

#include <string>

namespace editing {

using schedule::ActivityManager;
using schedule::Resource;
using schedule::ResourceAssignment;

namespace {

constexpr unsigned kDefault = ProjectViewUpdateHints::DefaultFlags;

// The old name is kept here because the resource carries a placeholder while renameAll runs and
// can no longer supply it for the log or for going back.
struct Rename {
  std::shared_ptr<Resource> resource;
  std::string from;
  std::string to;
};

// A name no resource of the library has, for a resource between its old name
// and its new one.
std::string placeholderName(const schedule::ResourceLibrary& library, const Resource& resource) {
  // The uuid gives each resource a stem of its own. If the bare stem is taken, the loop tries it
  // with 1, 2 and so on appended until the library finds no holder.
  const std::string stem = "\x1f" + schedule::uuidToString(resource.getUuid()) + "\x1f";
  std::string name = stem;
  for (int attempt = 1; library.findResourceByName(name) != nullptr; ++attempt) name = stem + std::to_string(attempt);
  return name;
}

// All leave their names first, then all take the new ones, so that a name
// one of them gives up is free for another. A new name the library still
// holds is refused: the resource keeps its old name.
void renameAll(schedule::ResourceLibrary& library, const std::vector<Rename>& renames, const char* command) {
  // With A becoming B and B becoming A, both hold placeholders after this pass, so neither name is
  // in the way in the next one.
  for (const Rename& rename : renames) {
    library.renameResource(rename.resource, placeholderName(library, *rename.resource));
  }
  for (const Rename& rename : renames) {
    if (library.renameResource(rename.resource, rename.to)) continue;
    LOG(ERROR) << "Resource '" << rename.from << "' could not take the name '" << rename.to << "' in " << command
               << "; it keeps its name";
    // The old name may have gone to an earlier entry of the list by now, so this rename is checked
    // too.
    if (!library.renameResource(rename.resource, rename.from)) {
      LOG(ERROR) << "Resource '" << rename.from << "' could not take its name back in " << command;
    }
  }
}

}  // namespace

// ---- ResourcesManipCommand ----

ResourcesManipCommand::ResourcesManipCommand(std::vector<std::shared_ptr<Resource>> added,
                                             std::vector<std::shared_ptr<Resource>> removed,
                                             const std::vector<Edit>& changed)
    : ScheduleCommand(CommandClass::ResourcesManip), added_(std::move(added)), removed_(std::move(removed)) {
  // A resource to change is kept by uuid and looked up at each perform, whereas added_ and
  // removed_ keep the shared pointers.
  changed_.reserve(changed.size());
  for (const auto& [resource, replacement] : changed) {
    changed_.push_back({resource->getUuid(), ResourceValues::of(*replacement)});
  }
}

// Removes, then renames, then adds, so that names are free when needed: one command can remove
// "Crew", rename "Team" to "Crew" and add a new "Team". A resource that isn't found is logged and
// passed over, and the command still counts as done.
CommandResult ResourcesManipCommand::perform(EditedProject& project) {
  static constexpr const char* kCommand = "resources manipulation command Do";
  // Cleared ahead of the schedule check, so each perform starts its records afresh and a failed
  // one leaves them empty.
  addedNow_.clear();
  removedNow_.clear();
  changedNow_.clear();
  saved_.clear();
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule::ResourceLibrary& library = schedule->getResourceLibrary();
  for (const std::shared_ptr<Resource>& resource : removed_) {
    const std::shared_ptr<Resource> held = library.findResource(resource->getUuid());
    if (held == nullptr) {
      LOG(ERROR) << "Resource '" << resource->getName() << "' to remove is not in the resource library in " << kCommand;
      continue;
    }
    // Read while the library still has the resource; undo puts these assignments back from saved_.
    for (const ResourceAssignment& assignment : library.getAssignmentsOfResource(held)) {
      saved_.emplace_back(assignment);
    }
    // The library's own object is recorded, not the pointer given to the constructor, and only if
    // the removal succeeded.
    if (library.removeResource(held)) removedNow_.push_back(held);
  }
  std::vector<Rename> renames;
  for (const Change& change : changed_) {
    const std::shared_ptr<Resource> held = library.findResource(change.resource);
    if (held == nullptr) {
      LOG(ERROR) << "Resource " << schedule::uuidToString(change.resource)
                 << " to edit is not in the resource library in " << kCommand;
      continue;
    }
    // The values before the edit must be taken ahead of renameAll, or they would hold a name
    // already changed.
    changedNow_.push_back({held, ResourceValues::of(*held), change.values});
    if (held->getName() != change.values.name) renames.push_back({held, held->getName(), change.values.name});
  }
  renameAll(library, renames, kCommand);
  for (const std::shared_ptr<Resource>& resource : added_) {
    // A refused addition isn't recorded, so undo won't remove a resource this command didn't add.
    if (library.addResource(resource)) addedNow_.push_back(resource);
  }
  // Names are left to renameAll, so a resource refused its new name still gets its other new
  // values.
  for (const Applied& change : changedNow_) setValuesButName(*change.resource, change.after);
  return CommandResult::done(performHints(kDefault));
}

// Runs the stages of perform backwards. The added resources go before the renaming, since one of
// them may hold a name that a changed resource gave up.
CommandResult ResourcesManipCommand::undo(EditedProject& project) {
  static constexpr const char* kCommand = "resources manipulation command Undo";
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule::ResourceLibrary& library = schedule->getResourceLibrary();
  for (const Applied& change : changedNow_) setValuesButName(*change.resource, change.before);
  for (const std::shared_ptr<Resource>& resource : addedNow_) library.removeResource(resource);
  std::vector<Rename> renames;
  for (const Applied& change : changedNow_) {
    // Compares with the name held now, so a resource whose rename was refused in perform needs
    // none here.
    if (change.resource->getName() != change.before.name) {
      renames.push_back({change.resource, change.resource->getName(), change.before.name});
    }
  }
  renameAll(library, renames, kCommand);
  // Has to follow the renaming: if "Team" took the name of the removed "Crew", it must give it up
  // before "Crew" can return.
  for (const std::shared_ptr<Resource>& resource : removedNow_) library.addResource(resource);
  for (const AssignmentSpec& saved : saved_) {
    // The assignments come last, once their resources are back in the library. One that no longer
    // resolves is skipped.
    if (auto assignment = saved.resolve(*schedule, kCommand)) library.addAssignment(*assignment);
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

// Applies the steps in order and returns false only when the library refuses one. A step whose
// assignment doesn't resolve is passed over and doesn't count as a refusal.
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
    // Goes from the newest step to the oldest, doing the opposite of each. If removing X and
    // adding Y worked but adding Z was refused, Y is removed first and then X is added again.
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
  // Each change takes two steps, so 2 removals, 1 addition and 3 changes make 9. The steps point
  // into the command's own lists, which must not change while applyAll runs.
  steps.reserve(removed_.size() + added_.size() + 2 * changed_.size());
  for (const AssignmentSpec& assignment : removed_) steps.push_back({false, &assignment});
  for (const AssignmentSpec& assignment : added_) steps.push_back({true, &assignment});
  for (const auto& [was, becomes] : changed_) {
    // The old assignment goes before its replacement is added, so the library never holds both on
    // account of this change.
    steps.push_back({false, &was});
    steps.push_back({true, &becomes});
  }
  if (!applyAll(*schedule, steps, "resource assignments manipulation command Do")) return CommandResult::failed();
  return CommandResult::done(performHints(kDefault));
}

// Takes the groups in the opposite order from perform: changes, then additions, then removals. The
// specs are resolved again against the schedule as it is now.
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
