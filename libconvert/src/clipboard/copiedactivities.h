#pragma once
// What Edit > Copy and Edit > Cut put on the clipboard for a set of a
// schedule's activities: copies of them with the relationships among them and
// everything needed to recreate them in another schedule.
//
//   ActivityBundle bundle = copyActivities(selectedInRowOrder, schedule, layout);

#include "activitymanager.h"
#include "clipboard/activitybundle.h"
#include "layout/layout.h"

#include <vector>

namespace prj_convert {

// `sources` in the order the copies take, all of `schedule`. The copies keep
// their uuids; relationships and resource assignments point at the copies. A
// source without a network line in `layout` is given one there, as reading a
// line does.
ActivityBundle copyActivities(const std::vector<const schedule::Activity*>& sources,
                              const schedule::ActivityManager& schedule, schedule::Layout& layout);

}  // namespace prj_convert
