#pragma once
// The commands that add, replace and delete relationships between existing
// activities. The ones that make relationships check them against the rules
// between activity types first (relationshipspec.h) and tell the planner
// through the view's messages what they refused.
//
//   document.submit(std::make_unique<RelationshipCreateCommand>(links, &messages, false));   // Edit > Link
//
// Each keeps its relationships as specs, named by ID, in the form the
// schedule holds them: undo removes exactly what perform added.

#include "relationshipspec.h"
#include "schedulecommand.h"

#include <utility>
#include <vector>

namespace editing {

// Adds relationships. Those the rules or the schedule refuse are left out of
// the command for good; with none left it fails and is not kept.
class RelationshipCreateCommand : public ScheduleCommand {
 public:
  // Valid with a view. With `reportRefusals` the planner is also told what
  // the schedule refused (itself, existing, a loop).
  RelationshipCreateCommand(std::vector<RelationshipSpec> relationships, CommandMessages* view, bool reportRefusals);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  const std::vector<RelationshipSpec>& getRelationships() const { return relationships_; }

 private:
  bool reportRefusals_;
  std::vector<RelationshipSpec> relationships_;
  CommandMessages* view_;
};

// Replaces one relationship by another (a new type or lag). A replacement the
// rules forbid is shown and changes nothing; one the schedule refuses puts the
// old relationship back, is shown, and fails.
class RelationshipManipCommand : public ScheduleCommand {
 public:
  RelationshipManipCommand(RelationshipSpec oldRelationship, RelationshipSpec newRelationship, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  CommandMessages* view_;
  const RelationshipSpec new_;
  const RelationshipSpec old_;
  // The new relationship as the schedule holds it after the last perform.
  RelationshipSpec added_;
};

// Several replacements and deletions at once, without checks or messages. A
// replacement the schedule refuses keeps its old relationship (logged); the
// command applies when anything of it applied.
class BulkRelationshipManipCommand : public ScheduleCommand {
 public:
  BulkRelationshipManipCommand(CommandMessages* view,
                               std::vector<std::pair<RelationshipSpec, RelationshipSpec>> changes,
                               std::vector<RelationshipSpec> deletions);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  CommandMessages* view_;
  // (old, new)
  std::vector<std::pair<RelationshipSpec, RelationshipSpec>> changes_;
  std::vector<RelationshipSpec> deletions_;
  // What the last perform applied, in its order: the changes, with the new
  // relationship as the schedule holds it, and the deletions.
  std::vector<std::pair<RelationshipSpec, RelationshipSpec>> appliedChanges_;
  std::vector<RelationshipSpec> appliedDeletions_;
};

// Deletes relationships; undo adds them back.
class RelationshipDeleteCommand : public ScheduleCommand {
 public:
  RelationshipDeleteCommand(std::vector<RelationshipSpec> relationships, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  std::vector<RelationshipSpec> relationships_;
  CommandMessages* view_;
};

}  // namespace editing
