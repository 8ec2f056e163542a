#pragma once
// The IDs a renumbering proposes, before anything changes: each activity in
// turn gets the base ID, then the base with its last number grown by the
// increment, skipping the IDs that activities keeping theirs hold.
//
//   std::vector<const schedule::Activity*> renumbered = ...;   // in view order
//   const TakenIds taken = takenIds(schedule, renumbered);
//   const ProposedIds proposed = computeNewIds("A1000", 10, renumbered.size(), taken);
//   if (proposed.problem == NewIdsProblem::None) ... proposed.ids[i] is renumbered[i]'s new ID
//
// IDs are UTF-8 bytes; numbers are read and written as ActivityIdComponents
// reads and writes them, so zero padding goes ("A0010" proposes "A10").

#include "activitymanager.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace editing {

// Views into the IDs of the schedule's activities: valid while none of them
// changes its ID.
using TakenIds = std::unordered_set<std::string_view>;

// The IDs of `schedule`'s activities that keep theirs, less every ID that one
// of `renumbered` holds too (it is free once that activity moves on).
TakenIds takenIds(const schedule::ActivityManager& schedule, std::span<const schedule::Activity* const> renumbered);

enum class NewIdsProblem {
  None,
  // The base ID is empty once trimmed.
  EmptyBase,
  // A number would pass 4294967295, the largest an ID's number part holds.
  PastLargestNumber,
};

struct ProposedIds {
  // One per activity, in order; empty when there is a problem.
  std::vector<std::string> ids;
  NewIdsProblem problem = NewIdsProblem::None;
};

// The new IDs of `count` activities from `base`, trimmed at both ends as the
// activities keep their IDs, stepping by `step`. No two proposed IDs are
// equal, and none is in `taken`. A base whose digit run is too long for a
// number part counts as past the largest number.
ProposedIds computeNewIds(std::string_view base, std::uint32_t step, std::size_t count, const TakenIds& taken);

// `text` without the white space at either end, as the activities trim.
std::string trimmedId(std::string_view text);

}  // namespace editing
