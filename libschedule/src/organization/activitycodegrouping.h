#pragma once
// Activities grouped by a layout's shown activity codes outside the views: the
// flat heading-and-activity list that exports write, and the grouped order that
// renumbering follows. Headings are those of the bar chart (values in the
// code's order, then the heading without a value); no filter, roll-up or row
// geometry applies.
//
//   for (const OrganizedEntry& entry : organizeByActivityCodes(activities, storepoint, layout))
//     if (entry.item.index() == 0) writeActivity(std::get<0>(entry.item), entry.level);
//
// A shown code that the storepoint does not know is no grouping level; it is
// logged at ERROR for every activity.

#include "uuid.h"

#include <utility>
#include <variant>
#include <vector>

namespace schedule {

class Activity;
class Layout;
class Storepoint;

struct OrganizedEntry {
  // (value uuid, code uuid); the heading without a value has the nil value.
  using Heading = std::pair<Uuid, Uuid>;

  // An activity uuid (index 0) or a heading (index 1).
  std::variant<Uuid, Heading> item;
  // A heading of the k-th shown code has level k; an activity, its heading's
  // level plus 1, or 1 directly under the root.
  int level = 0;

  friend bool operator==(const OrganizedEntry&, const OrganizedEntry&) = default;
};

// Each heading, its own activities, then its child groups; the activities
// that sit at the root (no shown code, or the "<none>" value of the first)
// come first, without a heading. The activities belong to the storepoint.
std::vector<OrganizedEntry> organizeByActivityCodes(std::vector<Activity*> activities, Storepoint& storepoint,
                                                    const Layout& layout);
// Every given activity once, in the grouped order.
std::vector<Uuid> orderActivitiesByActivityCodes(std::vector<Activity*> activities, Storepoint& storepoint,
                                                 const Layout& layout);

}  // namespace schedule
