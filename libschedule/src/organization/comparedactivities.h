#pragma once
// Pairs each activity of the shown storepoint with its counterpart in every
// storepoint the layout compares, and picks the bar style each is drawn in.
// Everything that does not change from one activity to the next is resolved
// once: the compared storepoints, how activities are matched, and each style
// the first time an activity type needs it (a missing style is logged once).
//
//   ComparedActivities compared(project, layout, activeStorepoint.uuid);
//   for (Activity* activity : rows) compared.addTo(row, *activity);

#include "layout/storepointcomparison.h"
#include "uuid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace schedule {

class Activity;
class BarDrawingInfo;
class Layout;
class OrganizedActivity;
class ProjectManager;
class Storepoint;

class ComparedActivities {
 public:
  // Comparisons whose storepoint is gone are left out. Activities are matched
  // by ID text when the layout's match column is the ID column, else by uuid.
  ComparedActivities(ProjectManager& project, Layout& layout, const Uuid& activeStorepoint);

  // Adds one entry per compared storepoint that holds a counterpart of the
  // activity, in the layout's order, the active storepoint's made active,
  // each with its style. A storepoint without a counterpart gets no entry.
  void addTo(OrganizedActivity& item, const Activity& activity);

 private:
  static constexpr std::size_t kTypes = 6;
  using StyleSlot = std::optional<std::shared_ptr<BarDrawingInfo>>;

  struct Compared {
    StorepointComparison comparison;
    Storepoint* storepoint;
    bool isKey;
    // Per activity type; empty slot: not looked up yet; null: missing.
    std::array<StyleSlot, kTypes> styles{};
  };

  std::shared_ptr<BarDrawingInfo> styleFor(Compared& compared, std::int32_t type);

  Layout& layout_;
  bool matchById_;
  std::vector<Compared> compared_;
};

}  // namespace schedule
