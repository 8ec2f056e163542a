#pragma once
// The network diagram's items: one box per activity on a numbered line, the
// successor links drawn from it, and the loose box that stands in for a box
// while a drag moves it.

#include "organization/organizedactivity.h"
#include "timebase.h"

#include <cstdint>
#include <vector>

namespace schedule {

class Activity;

struct NetworkLink {
  Activity* successor = nullptr;  // of the active storepoint
  BaseSpan lag{0, BaseUnit::Days};
  // The successor box's line when it has one (1 or more), otherwise minus its
  // position among the unassigned boxes.
  int successorLine = 0;
  bool driving = false;
  bool retainedLogic = false;
  // Replaced by retained-logic relationships in the last schedule.
  bool ignoredByRetainedLogic = false;
  std::int32_t type = 0;  // Relationship::Type
};

class OrganizedNetworkActivity : public OrganizedActivity {
 public:
  OrganizedNetworkActivity() : OrganizedActivity(NetworkActivity) {}
  std::unique_ptr<OrganizedItem> clone() const override;

  // Lines count from 1; -1 leaves the box unassigned.
  int line = -1;
  // A loose item stands in for the box while a drag moves it.
  bool floating = false;
  bool shown = false;
  // Position among the unassigned boxes; 0 for every box with a line.
  int unassignedIndex = 0;
  std::vector<NetworkLink> links;
};

// A box following the pointer during a drag.
class OrganizedLooseNetworkActivity : public OrganizedActivity {
 public:
  // Takes the box's storepoints and active storepoint.
  explicit OrganizedLooseNetworkActivity(const OrganizedNetworkActivity& box);
  std::unique_ptr<OrganizedItem> clone() const override;

  double y = 0.0;  // current centre
  Instant anchorDate;
  // Centre when the drag began: y = originY + the drag's vertical offset.
  double originY = 0.0;
};

}  // namespace schedule
