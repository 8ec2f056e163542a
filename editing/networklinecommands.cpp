/*
 * Keeps three lists in step by index, the activities, their new lines and their old ones: perform
 * writes the new lines to the layout, undo the old. The old lines are read in the constructors,
 * not at perform, so undo restores what stood when the command was made.
 */
#include "networklinecommands.h"

#include "activechain.h"
#include "layout/layout.h"

#include <algorithm>

namespace editing {

ChangeNetworkLineCommand::ChangeNetworkLineCommand(std::vector<schedule::Uuid> activities, std::int32_t line,
                                                   EditedProject* document)
    : ScheduleCommand(CommandClass::ChangeNetworkLine), activities_(std::move(activities)), document_(document) {
  if (line < -1) {
    // Leaves before the old lines are read, so a refused line touches no layout.
    invalidate();
    return;
  }
  newLines_.assign(activities_.size(), line);
  readOldLines();
}

ChangeNetworkLineCommand::ChangeNetworkLineCommand(const std::vector<std::pair<schedule::Uuid, std::int32_t>>& moves,
                                                   EditedProject* document)
    : ScheduleCommand(CommandClass::ChangeNetworkLine), document_(document) {
  activities_.reserve(moves.size());
  newLines_.reserve(moves.size());
  for (const auto& [activity, line] : moves) {
    activities_.push_back(activity);
    newLines_.push_back(line);
  }
  readOldLines();
  // One changed line keeps the whole command: moves to 4 and 2 are valid from 4 and 3, but not
  // from 4 and 2. An empty list of moves compares equal and is invalid too.
  if (oldLines_ == newLines_) invalidate();
}

void ChangeNetworkLineCommand::readOldLines() {
  schedule::Layout* layout = document_ != nullptr ? activeLayoutOrNull(document_->getProjectManager()) : nullptr;
  if (layout == nullptr) {
    invalidate();
    return;
  }
  oldLines_.reserve(activities_.size());
  for (const schedule::Uuid& activity : activities_) oldLines_.push_back(layout->getNetworkLine(activity));
}

CommandResult ChangeNetworkLineCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project, document_ == &project);
  if (layout == nullptr) return CommandResult::failed();
  for (std::size_t at = 0; at < activities_.size(); ++at) layout->setNetworkLine(activities_[at], newLines_[at]);
  return CommandResult::done(performHints(ProjectViewUpdateHints::Reorganized));
}

CommandResult ChangeNetworkLineCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project, document_ == &project);
  if (layout == nullptr) return CommandResult::failed();
  // An activity listed twice has the same old line in both places, since all were read before any
  // was written.
  for (std::size_t at = 0; at < activities_.size(); ++at) layout->setNetworkLine(activities_[at], oldLines_[at]);
  return CommandResult::done(undoHints(ProjectViewUpdateHints::Reorganized));
}

}  // namespace editing
