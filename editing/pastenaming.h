#pragma once
// The IDs and network lines pasted activities get, decided before anything
// is pasted: a pure function of the schedule, the bundle's IDs and the
// planner's options.
//
//   std::vector<std::string> ids = namePastedActivities(schedule, {"A1000", "A1010"}, options, 10);
//   lines = rebaseNetworkLines(lines, networkLineBase(layout, selection.getActivities()));

#include "pasteoptions.h"

#include "activity.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "uuid.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace editing {

// One new ID per bundle ID, in bundle order. Outside Merge Activities every ID
// is one that neither the schedule nor an earlier activity of the paste holds;
// numbers step by `idIncrement` (the storepoint's), by the options' increment
// under Auto-increment. Under Merge Activities an ID is kept as it is, and
// the second of two bundle activities with one ID gets an empty text: it is
// left out (logged at WARNING).
std::vector<std::string> namePastedActivities(const schedule::ActivityManager& schedule,
                                              const std::vector<std::string>& bundleIds, const PasteOptions& options,
                                              std::int32_t idIncrement);

// The line below which pasted activities go: the largest line among the
// selected activities (one without a line counts as the layout would number
// it), or the layout's largest line when nothing is selected. Reads the layout
// without giving lines to anyone.
std::int32_t networkLineBase(const schedule::Layout& layout, const std::vector<const schedule::Activity*>& selected);

// The lines moved in their own order so that the smallest becomes base + 1,
// kept in the order given.
std::vector<std::pair<schedule::Uuid, std::int32_t>> rebaseNetworkLines(
    std::vector<std::pair<schedule::Uuid, std::int32_t>> lines, std::int32_t base);

}  // namespace editing
