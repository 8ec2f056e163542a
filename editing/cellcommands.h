#pragma once
// The two table edits that write one column of many activities as one step:
// Fill Cell gives every selected activity the value the focused activity
// shows in the focused column; Copy Cells To writes, for each selected
// activity, the value it shows in the focused column into another column of
// the same activity. Values go through the columns' cells and set-value
// operations, so whatever a column accepts when typed into a cell it accepts
// here.
//
//   document.submit(std::make_unique<FillCellCommand>(selection, &messages));
//   if (CopyCellsToCommand::canCopy(focused, column))
//     document.submit(std::make_unique<CopyCellsToCommand>(column, selection, &messages));
//
// Only columns that can be written and are no identity column take part. A
// type written into activities retypes, or removes where no type is
// allowed, the relationships the new type forbids; undo puts them back.
// Activities gone since the command was made are skipped; a fill whose
// source is gone fails.

#include "activityselection.h"
#include "schedulecommand.h"
#include "typechangerelationships.h"

#include "activity.h"
#include "calendar.h"
#include "columns/column.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace editing {

// What a fill or a copy saved to put the activities back: the activities as
// they were, the relationships their type changes took out, and, for code and
// calendar columns, the assignments.
class CellUndoData {
 public:
  void clear();
  // Room for the activities of one fill, so that keeping them never moves
  // the ones kept so far.
  void reserve(std::size_t activities) { activities_.reserve(activities); }
  // Keeps what writing `column` into `target` may change.
  void save(const schedule::ActivityManager& schedule, const schedule::Activity& target,
            const schedule::Column& column);
  // Writes `edited` over `stored`, which save() kept last. A type written in
  // takes out the relationships the new type forbids before and retypes them
  // after, recording both.
  void write(schedule::ActivityManager& schedule, const schedule::Activity& stored, const schedule::Activity& edited,
             const schedule::Column& column);
  // Puts back what the writes of `column` changed; the saved activities are
  // then forgotten.
  void restore(schedule::ActivityManager& schedule, const schedule::Column& column);

 private:
  std::vector<schedule::Activity> activities_;
  // By the place in activities_ of the activity whose type change took out
  // relationships, in the order of writing.
  std::vector<std::pair<std::size_t, TypeChangeRelationships>> retypings_;
  std::unordered_map<schedule::Uuid, schedule::CodeAssignmentMap, schedule::UuidHash> codes_;
  // Only the activities with a calendar of their own, by ID.
  std::map<std::string, std::shared_ptr<schedule::Calendar>> calendars_;
};

class FillCellCommand : public ScheduleCommand {
 public:
  // The focused activity and column of `selection`; the other selected
  // activities are the targets. Valid with a view.
  FillCellCommand(const ActivitySelection& selection, CommandMessages* view);

  // Fails without a word for a column that cannot take part.
  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  std::shared_ptr<schedule::Column> column_;
  std::string sourceId_ = "-1";
  std::vector<std::string> targetIds_;
  CellUndoData saved_;
  CommandMessages* view_;
};

class CopyCellsToCommand : public ScheduleCommand {
 public:
  // From the focused column of `selection` into `target`, for every selected
  // activity. Valid with a view and when canCopy holds.
  CopyCellsToCommand(std::shared_ptr<schedule::Column> target, const ActivitySelection& selection,
                     CommandMessages* view);

  // Whether values of `source` can be written into `target`: the same value
  // type, and a target that can be written and is no identity column.
  static bool canCopy(const std::shared_ptr<schedule::Column>& source, const std::shared_ptr<schedule::Column>& target);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  std::shared_ptr<schedule::Column> source_;
  std::shared_ptr<schedule::Column> target_;
  std::vector<std::string> activityIds_;
  CellUndoData saved_;
};

// Whether a column can be filled or copied into: it can be written and is no
// identity column.
bool takesCellWrites(const schedule::Column* column);

}  // namespace editing
