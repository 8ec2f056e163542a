#pragma once
// What the predecessor and successor panes show of one activity, worked out
// without a window: one row per relationship of the shown activity on the
// pane's side, sorted by the other activity's ID, each followed by the
// relationships retained logic put in its place, then the entry row in which
// the planner types the ID of an activity to relate. The pane copies the rows
// into its grid; tests and benchmarks read them directly.
//
//   PredSuccRows rows = predSuccRows(project, selection.getFocusedActivity(), PredSuccSide::Predecessors);
//   for (const PredSuccRow& row : rows.rows) grid.setRow(row.cells, row.textColour, row.readOnly);
//
// Rows keep their relationship as a RelationshipSpec, ends by ID: a row that
// outlived its activities finds nothing when looked up again
// (findRowRelationship), never a freed activity.

#include "relationshipspec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
class ProjectManager;
}  // namespace schedule

namespace editing {

// Which relationships of the shown activity a pane lists: those it is the
// successor of (its predecessors) or those it is the predecessor of.
enum class PredSuccSide { Predecessors, Successors };

// The grid's columns, in their order.
enum PredSuccColumn : std::size_t {
  IdCell = 0,
  DescriptionCell,
  LagCell,
  TypeCell,
  DrivingCell,
  StartCell,
  FinishCell,
  TotalFloatCell,
  FreeFloatCell,
  PathFloatCell,
  PredSuccColumnCount,
};

// "ID", "Description", "Lag", "Type", "Driving", "Start", "Finish", "Total
// Float", "Free Float", "Path Float".
const std::array<const char*, PredSuccColumnCount>& predSuccColumnLabels();

// An opaque text colour, 0-255 per channel.
struct TextColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const TextColour&, const TextColour&) = default;
};

// A relationship the last scheduling run ignored for retained logic.
inline constexpr TextColour kIgnoredRowColour{128, 128, 128};
// A relationship retained logic put in place of an ignored one.
inline constexpr TextColour kReplacementRowColour{168, 57, 255};
// The entry row's hint.
inline constexpr TextColour kEntryHintColour{175, 175, 175};
inline constexpr const char* kEntryHint = "Enter ID to create new relationship";
// The entry row's hint cell covers the columns from Description to Path Float.
inline constexpr int kEntryHintSpan = 9;

// "Start to Start", "Start to Finish", "Finish to Start", "Finish to Finish";
// empty for another number.
std::string relationshipTypeName(std::int32_t type);
// The type of such a name; nullopt for any other text.
std::optional<std::int32_t> relationshipTypeOfName(std::string_view name);

struct PredSuccRow {
  // As the schedule holds it.
  RelationshipSpec relationship;
  std::array<std::string, PredSuccColumnCount> cells;
  // None: the grid's own.
  std::optional<TextColour> textColour;
  std::array<bool, PredSuccColumnCount> readOnly{};
  // The names the Type cell offers, in type order (SS, SF, FS, FF): of the
  // types the two activity types allow, the row's own and those not yet
  // joining the two activities. Empty for a replacement row.
  std::vector<std::string> typeChoices;
  // Put in place of the row above by retained logic: read-only throughout,
  // its ID indented by two spaces.
  bool replacement = false;

  // The other activity's ID, without a replacement row's indent.
  std::string otherId() const;
};

struct PredSuccRows {
  // Exactly one activity is shown and the pane takes input: the rows and,
  // below them, the entry row. Otherwise there are no rows at all.
  bool active = false;
  // The shown activity's ID; empty when none is shown.
  std::string shownId;
  std::vector<PredSuccRow> rows;
  // How many relationships had an end without a calendar; their Driving cell
  // shows "0" (logged once per call).
  std::size_t withoutCalendar = 0;
};

// The rows for `shown` (null: no single activity selected) on `side`, from
// the project's active schedule, dates in the active layout's format. The
// successor side of a flag is inactive: flags have no successors.
PredSuccRows predSuccRows(schedule::ProjectManager& project, const schedule::Activity* shown, PredSuccSide side);

// The relationship a row shows, as the schedule holds it now, with the row's
// ends and `type`; none when an end or the relationship is gone.
std::optional<schedule::Relationship> findRowRelationship(const schedule::ActivityManager& schedule,
                                                          const RelationshipSpec& row, std::int32_t type);

// What typing an activity's ID in the entry row comes to.
enum class EntryOutcome {
  // Relate `predecessor` and `successor` with `type`.
  Create,
  UnknownId,
  Itself,
  BothHammocks,
  // The predecessor is a hammock: ask whether to turn the relationship round
  // (entryRelationship again with `reversed`).
  AskReverse,
  AllTypesExist,
};

struct EntryDecision {
  EntryOutcome outcome = EntryOutcome::UnknownId;
  // Set from Itself on.
  const schedule::Activity* predecessor = nullptr;
  const schedule::Activity* successor = nullptr;
  // For Create: the first type not joining the two yet, in the order FS, SS,
  // FF, SF.
  std::int32_t type = -1;
};

// The typed text is taken as it is, not trimmed. With `reversed` the typed
// activity and the shown one change places after the hammock question.
EntryDecision entryRelationship(const schedule::ActivityManager& schedule, const schedule::Activity& shown,
                                const std::string& typedId, PredSuccSide side, bool reversed);

// The messages and captions of the outcomes that refuse.
struct EntryMessage {
  std::string text;
  std::string caption;
};
EntryMessage entryMessage(const EntryDecision& decision);

}  // namespace editing
