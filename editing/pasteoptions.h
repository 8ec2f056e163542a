#pragma once
// How the planner asked pasted activities to be named and what comes with
// them, read once from the paste dialog. A plain value, so that the paste
// command is built and tested without a window.
//
//   PasteOptions options;                       // Auto Number, everything copied
//   options.mode = PasteMode::AddToId;
//   options.number = 5;                         // A1000 becomes A1005 when that is free

#include <cstdint>
#include <string>

namespace editing {

// The values are the ids of the dialog's radio buttons.
enum class PasteMode : std::int32_t {
  // The affix before or after the bundle's ID, made unique.
  PrefixSuffix = 10001,
  // The bundle's own ID; an activity of the schedule with that ID is replaced.
  MergeActivities = 10002,
  // A sequence from a start ID stepping by an increment.
  AutoIncrement = 10006,
  // The bundle's numbers shifted so that the first activity gets a free ID.
  AutoNumber = 10008,
  // The bundle's number plus a value, made unique.
  AddToId = 10011,
};

struct PasteOptions {
  bool applyActivityCodes = true;
  bool copyRelationships = true;
  bool copyCalendars = true;
  bool mergeIdenticalCalendars = true;
  bool copyResourceAssignments = true;
  bool mergeIdenticalResources = true;
  PasteMode mode = PasteMode::AutoNumber;
  // The increment (Auto-increment) or the value to add (Add To ID); 0 in the
  // other modes.
  std::int32_t number = 0;
  // The affix (Prefix/Suffix) or the start ID (Auto-increment); empty in the
  // other modes.
  std::string text;
  // Prefix/Suffix: the affix goes before the ID.
  bool prefix = true;
};

}  // namespace editing
