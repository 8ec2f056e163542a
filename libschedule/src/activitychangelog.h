#pragma once
// The activities whose values (what a schedule run reads of them) changed
// lately, in the order they changed, so that a run which kept what it packed
// last time reloads those alone instead of looking at every activity.
//
// Every change of an activity's values takes the next number of one count
// shared by all activities, and the log keeps the activity's address under
// that number for the last `capacity` changes:
//
//   const std::uint64_t mark = ActivityChangeLog::now();
//   ... edits ...
//   if (!ActivityChangeLog::changedSince(mark, [&](const Activity* a) { ... }))
//     ... more changes than the log keeps: look at every activity ...
//
// An address is all an entry holds: it may name an activity freed since, or
// one that was never stored (an edited copy), so a reader compares it with
// its own store before it reads the activity.

#include <cstdint>
#include <functional>

namespace schedule {

class Activity;

class ActivityChangeLog {
 public:
  // How many of the latest changes the log keeps.
  static constexpr std::uint64_t capacity = std::uint64_t{1} << 16;

  // Notes a change of `activity`'s values; answers its number, above every
  // number answered before.
  static std::uint64_t record(const Activity* activity);
  // The number of the latest change.
  static std::uint64_t now();
  // Calls `visit` with the address of every change numbered after `mark` up
  // to now(), oldest first (an activity changed twice comes twice). False,
  // after calling it for some, when the log no longer holds all of them.
  static bool changedSince(std::uint64_t mark, const std::function<void(const Activity*)>& visit);
};

}  // namespace schedule
