#pragma once
// The commands that change resources: the resource library dialog's result
// (resources added, removed and edited) and the resource assignment pane's
// edits (assignments added, removed and changed). Neither asks for a
// reschedule.
//
//   document.submit(std::make_unique<ResourcesManipCommand>(added, removed, edited));
//   document.submit(std::make_unique<ResourceAssignmentsManipCommand>(added, removed, changed));
//
// The commands name an assignment's activity by uuid, never by pointer: an
// activity deleted and brought back by other commands in between is another
// object, found again at each perform and undo. An assignment whose activity
// is gone is skipped (logged).

#include "assignmentspec.h"
#include "resourcevalues.h"
#include "schedulecommand.h"

#include "resources.h"
#include "uuid.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace editing {

// Adds, removes and edits resources. An edit gives the library's resource
// the values of its replacement but keeps the object and its uuid, under
// which the library files the resource's assignments. A removed resource
// takes its assignments with it; undo brings both back.
//
// The library refuses a name it holds, so the batch runs in an order in
// which every name the batch frees is free before it is taken again:
// removals, then renames in two steps (every renamed resource first leaves
// its name, then all take their new ones), then additions. Undo runs the
// mirror image. So "rename A to B and add a new A", or a swap of two names,
// ends with the library exactly as the batch describes.
class ResourcesManipCommand : public ScheduleCommand {
 public:
  using Edit = std::pair<std::shared_ptr<schedule::Resource>, std::shared_ptr<schedule::Resource>>;

  // `changed`: (the library's resource, a resource holding its new values).
  // Library resources are found again by uuid at each perform.
  ResourcesManipCommand(std::vector<std::shared_ptr<schedule::Resource>> added,
                        std::vector<std::shared_ptr<schedule::Resource>> removed, const std::vector<Edit>& changed);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  struct Change {
    schedule::Uuid resource;
    ResourceValues values;
  };
  struct Applied {
    std::shared_ptr<schedule::Resource> resource;
    ResourceValues before;
    ResourceValues after;
  };

  const std::vector<std::shared_ptr<schedule::Resource>> added_;
  const std::vector<std::shared_ptr<schedule::Resource>> removed_;
  std::vector<Change> changed_;
  // Taken by each perform: the resources the library took and gave up (it
  // refuses a name it holds and a resource it lacks), the edits with the
  // values they replaced, and the removed resources' assignments. Undo takes
  // back only those, so that it never removes another resource of the same
  // name.
  std::vector<std::shared_ptr<schedule::Resource>> addedNow_;
  std::vector<std::shared_ptr<schedule::Resource>> removedNow_;
  std::vector<Applied> changedNow_;
  std::vector<AssignmentSpec> saved_;
};

// Adds, removes and changes assignments, all or nothing: when the library
// refuses one step (an activity that has the resource already, an
// assignment that is not there), the steps before it are taken back, the
// views are not told, and the command fails, so that nothing changed and
// nothing enters the history.
class ResourceAssignmentsManipCommand : public ScheduleCommand {
 public:
  using Change = std::pair<schedule::ResourceAssignment, schedule::ResourceAssignment>;

  // `changed`: (old, new).
  ResourceAssignmentsManipCommand(const std::vector<schedule::ResourceAssignment>& added,
                                  const std::vector<schedule::ResourceAssignment>& removed,
                                  const std::vector<Change>& changed);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  struct Step {
    bool add;
    const AssignmentSpec* assignment;
  };
  // Applies the steps in order; at the first refusal takes back those
  // applied, newest first, and answers false.
  static bool applyAll(schedule::ActivityManager& schedule, const std::vector<Step>& steps, const char* command);

  std::vector<AssignmentSpec> added_;
  std::vector<AssignmentSpec> removed_;
  // (old, new)
  std::vector<std::pair<AssignmentSpec, AssignmentSpec>> changed_;
};

}  // namespace editing
