/*
 * Undoable edits of the relationships between activities: creating, changing one, changing many
 * and deleting. The commands keep specs and resolve them against the schedule in both perform()
 * and undo(), so they hold no activity pointers in between. The creating and changing commands
 * record what the schedule accepted, in the form it was stored, and undo() works from that record,
 * so it belongs after a successful perform(). Successful runs ask for a reschedule and for both
 * organizations to be laid out again.
 */
#include "relationshipcommands.h"

#include <glog/logging.h>

#include <algorithm>
#include <optional>
#include <ranges>

namespace editing {

using schedule::ActivityManager;
using schedule::Relationship;
using schedule::RelationshipStatus;

namespace {

// holds() follows the predecessor pointer, and the rule checks below run only on complete
// relationships, so both ask this first.
bool hasBothEnds(const Relationship& relationship) {
  return relationship.getPredecessor() != nullptr && relationship.getSuccessor() != nullptr;
}

// Whether the schedule holds exactly this relationship, lag included.
bool holds(const Relationship& relationship) {
  if (!hasBothEnds(relationship)) return false;
  const auto& successors = relationship.getPredecessor()->getSuccessors();
  return std::find(successors.begin(), successors.end(), relationship) != successors.end();
}

// Putting back a relationship this command took out, in the reverse order of
// its changes, gives back a network that existed before: it cannot close a
// loop, so it needs no search through the schedule.
void putBack(ActivityManager& schedule, const RelationshipSpec& spec) {
  schedule.addRelationship(spec.toRelationship(schedule), false);
}

// The spec must describe the relationship as the schedule stores it; for one from a hammock that
// is the turned-around form.
void remove(ActivityManager& schedule, const RelationshipSpec& spec) {
  schedule.deleteRelationship(spec.toRelationship(schedule));
}

CommandMessage refusedBySchedule(RelationshipStatus status) {
  return {relationshipStatusMessage(status), "Could not create relationship", MessagePresentation::WarningOnViewFrame};
}

}  // namespace

// ---- RelationshipCreateCommand ----

RelationshipCreateCommand::RelationshipCreateCommand(std::vector<RelationshipSpec> relationships, CommandMessages* view,
                                                     bool reportRefusals)
    : ScheduleCommand(CommandClass::RelationshipCreate),
      reportRefusals_(reportRefusals),
      relationships_(view != nullptr ? std::move(relationships) : std::vector<RelationshipSpec>()),
      view_(view) {
  // perform() shows messages through `view_` without testing it, so a command without a view is
  // made invalid from the start.
  if (view == nullptr) invalidate();
}

CommandResult RelationshipCreateCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();

  // Each spec's message, shown in the order of the specs once the schedule
  // has answered for all of them.
  std::vector<std::optional<CommandMessage>> messages(relationships_.size());
  // candidates[c] is the position in `relationships_` of toAdd[c]. If the second of three specs
  // breaks a rule, `candidates` is {0, 2}, and a refusal in statuses[1] lands in messages[2].
  std::vector<std::size_t> candidates;
  std::vector<Relationship> toAdd;
  for (std::size_t at = 0; at < relationships_.size(); ++at) {
    const Relationship relationship = relationships_[at].toRelationship(*schedule);
    // A relationship that lacks an end skips the rule check and goes on to the schedule, whose
    // status then decides what is reported.
    if (hasBothEnds(relationship)) {
      if (const RelationshipRule rule = checkRelationship(relationship); rule != RelationshipRule::Allowed) {
        messages[at] = CommandMessage{relationshipRuleMessage(rule, relationship, true), "Cannot Create Relationship",
                                      MessagePresentation::Warning};
        continue;
      }
    }
    candidates.push_back(at);
    // Turned around before it is added, so that the specs recorded from `toAdd` match what undo()
    // has to remove.
    toAdd.push_back(hammockAsSuccessor(relationship, true));
  }
  const std::vector<RelationshipStatus> statuses = addRelationships(*schedule, toAdd);

  std::vector<RelationshipSpec> added;
  added.reserve(toAdd.size());
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (statuses[c] == RelationshipStatus::RelationshipAdded) {
      added.emplace_back(toAdd[c]);
    } else if (reportRefusals_ && !relationshipStatusMessage(statuses[c]).empty()) {
      messages[candidates[c]] = refusedBySchedule(statuses[c]);
    }
  }
  // From here on the command stands for the accepted relationships only: undo() removes just
  // these, and a repeated perform() starts from this shorter list. If none was accepted, the list
  // is empty and the command fails.
  relationships_ = std::move(added);
  for (const std::optional<CommandMessage>& message : messages) {
    if (message) view_->show(*message);
  }
  if (relationships_.empty()) return CommandResult::failed();
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult RelationshipCreateCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  for (const RelationshipSpec& spec : relationships_) remove(*schedule, spec);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

// ---- RelationshipManipCommand ----

RelationshipManipCommand::RelationshipManipCommand(RelationshipSpec oldRelationship, RelationshipSpec newRelationship,
                                                   CommandMessages* view)
    : ScheduleCommand(CommandClass::RelationshipManip),
      view_(view),
      new_(std::move(newRelationship)),
      old_(std::move(oldRelationship)) {}

CommandResult RelationshipManipCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();

  const Relationship replacement = new_.toRelationship(*schedule);
  // The rules are checked before anything is removed, so a refusal here leaves the schedule
  // untouched.
  if (hasBothEnds(replacement)) {
    if (const RelationshipRule rule = checkRelationship(replacement); rule != RelationshipRule::Allowed) {
      view_->show({relationshipRuleMessage(rule, replacement, false), "Cannot create relationship",
                   MessagePresentation::Plain});
      return CommandResult::failed();
    }
  }
  // The old relationship has to go before the new one is tried. Turning A -> B into B -> A would
  // otherwise close a loop with the very relationship being replaced.
  remove(*schedule, old_);
  // The schedule turns a relationship from a hammock around; undo removes it
  // in that form.
  const Relationship stored = hammockAsSuccessor(replacement, false);
  const RelationshipStatus status = schedule->addRelationship(stored, true);
  if (status != RelationshipStatus::RelationshipAdded) {
    // The old relationship is already out, so a refusal must restore it before the command reports
    // failure.
    putBack(*schedule, old_);
    if (!relationshipStatusMessage(status).empty()) view_->show(refusedBySchedule(status));
    return CommandResult::failed();
  }
  // The stored form is recorded rather than `new_`, because the two differ when a hammock was
  // turned around.
  added_ = RelationshipSpec(stored);
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult RelationshipManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  // The reverse of perform(): the new relationship leaves before the old one returns, since the
  // two together might form a loop.
  remove(*schedule, added_);
  putBack(*schedule, old_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

// ---- BulkRelationshipManipCommand ----

BulkRelationshipManipCommand::BulkRelationshipManipCommand(
    CommandMessages* view, std::vector<std::pair<RelationshipSpec, RelationshipSpec>> changes,
    std::vector<RelationshipSpec> deletions)
    : ScheduleCommand(CommandClass::BulkRelationshipManip),
      view_(view),
      changes_(std::move(changes)),
      deletions_(std::move(deletions)) {}

CommandResult BulkRelationshipManipCommand::perform(EditedProject& project) {
  // Cleared before anything can fail, so that undo() never works from the record of an earlier
  // run.
  appliedChanges_.clear();
  appliedDeletions_.clear();
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();

  for (const auto& [oldSpec, newSpec] : changes_) {
    const Relationship old = oldSpec.toRelationship(*schedule);
    // A change whose old relationship is not in the schedule still adds the new one; `held`
    // remembers that there is nothing to restore.
    const bool held = holds(old);
    if (held) schedule->deleteRelationship(old);
    const Relationship stored = hammockAsSuccessor(newSpec.toRelationship(*schedule), false);
    if (schedule->addRelationship(stored, true) == RelationshipStatus::RelationshipAdded) {
      // An empty old spec marks a change that only added; undo() recognizes it by its empty
      // predecessor ID.
      appliedChanges_.emplace_back(held ? oldSpec : RelationshipSpec(), RelationshipSpec(stored));
      continue;
    }
    // A refused change restores its own old relationship and is logged, and the loop goes on with
    // the rest: one refusal does not cancel the batch.
    if (held) schedule->addRelationship(old, false);
    LOG(ERROR) << "Could not change relationship " << oldSpec.predecessorId << " -> " << oldSpec.successorId
               << " in bulk relationship manip command Do";
  }
  for (const RelationshipSpec& spec : deletions_) {
    const Relationship doomed = spec.toRelationship(*schedule);
    // Only relationships really present are deleted and recorded; otherwise undo() would add ones
    // that were not there before.
    if (!holds(doomed)) continue;
    schedule->deleteRelationship(doomed);
    appliedDeletions_.push_back(spec);
  }
  // Partial success counts as done; the command fails only when no change and no deletion took
  // effect.
  if (appliedChanges_.empty() && appliedDeletions_.empty()) return CommandResult::failed();
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult BulkRelationshipManipCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  // Backwards: a change may build on an earlier one (X to Y, then Y to Z).
  for (const RelationshipSpec& spec : appliedDeletions_ | std::views::reverse) putBack(*schedule, spec);
  for (const auto& [oldSpec, newSpec] : appliedChanges_ | std::views::reverse) {
    remove(*schedule, newSpec);
    if (!oldSpec.predecessorId.empty()) putBack(*schedule, oldSpec);
  }
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

// ---- RelationshipDeleteCommand ----

RelationshipDeleteCommand::RelationshipDeleteCommand(std::vector<RelationshipSpec> relationships, CommandMessages* view)
    : ScheduleCommand(CommandClass::RelationshipDelete), relationships_(std::move(relationships)), view_(view) {}

CommandResult RelationshipDeleteCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  for (const RelationshipSpec& spec : relationships_) remove(*schedule, spec);
  return CommandResult::done(performHints(ProjectViewUpdateHints::RescheduledAll));
}

CommandResult RelationshipDeleteCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr) return CommandResult::failed();
  // The whole list goes back in one call rather than one putBack() for each spec.
  addRelationships(*schedule, relationships_);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::RescheduledAll));
}

}  // namespace editing
