#pragma once
// IDs for TASK rows without a task_code, proposed as suggestActivityId would,
// without its cost: suggestActivityId collects and sorts every ID of the
// schedule that shares the text parts on each call, so a file with many rows
// lacking a code would import in quadratic time.
//
//   XerActivityIdIndex ids(manager, storepoint.idIncrement);
//   Activity activity(ids.suggest(prefix), manager.getBaseUnit());
//   if (manager.addActivity(activity)) ids.noteAdded(activity.getId());
//
// The index keeps, per set of text parts, the highest ID in the natural order;
// it is built from the schedule on the first proposal and must then hear of
// every ID added to it.

#include "activityidcomponents.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

class XerActivityIdIndex {
 public:
  XerActivityIdIndex(const schedule::ActivityManager& manager, std::uint32_t step) : manager_(manager), step_(step) {}

  // What suggestActivityId(manager, id, step) answers: the highest ID with the
  // text parts of `id`, increased by the step, or "10" when no ID has them.
  // A hash look-up, after one linear walk over the schedule on the first call.
  std::string suggest(const std::string& id);
  // Records an ID the schedule has just taken. Cheap before the first proposal.
  void noteAdded(std::string_view id);

 private:
  void build();
  void note(const schedule::ActivityIdComponents& id);

  const schedule::ActivityManager& manager_;
  std::uint32_t step_;
  bool built_ = false;
  // Text parts (length-prefixed, so that no two sets of parts collide) ->
  // the highest ID having them.
  std::unordered_map<std::string, schedule::ActivityIdComponents> highest_;
};

// The key that identifies the text parts of an ID: "A1B" and "A22B" share
// one, "A1" and "A1B" do not.
std::string textPartsKey(const schedule::ActivityIdComponents& id);

}  // namespace prj_convert
