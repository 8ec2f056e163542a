/*
 * Runs the CPM checker and hands out its offenders one at a time. A run copies the checker's lists
 * into lists_, and next moves a head index through them, list by list. The position in the walk
 * ties everything together: kOrder, kOffenders and lists_ are read with the same index, while a
 * finding's kind is a separate number taken from kOrder.
 */
#include "cpmfindinglists.h"

#include "activechain.h"
#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <algorithm>
#include <memory>

namespace editing {

namespace {

// Position and kind differ: constraints come third in the walk, at index 2, but have kind 6. A row
// moved here must move in kOffenders too, or findings get another list's kind and reason.
constexpr std::array<CpmFindingListInfo, kCpmFindingListCount> kOrder = {{
    {0, "cpm checker next open start", false},
    {1, "cpm checker next open finish", false},
    {6, "cpm checker next constraint", true},
    {2, "cpm checker next excessive free float", true},
    {3, "cpm checker next excessive total float", true},
    {4, "cpm checker next excessive duration", true},
    {5, "cpm checker next excessive lag", true},
}};

using OffenderList = const std::vector<schedule::Uuid>& (schedule::CpmChecker::*)() const;

// The checker's list of each walk list, in the walk's order.
constexpr std::array<OffenderList, kCpmFindingListCount> kOffenders = {
    &schedule::CpmChecker::getOpenStarts,           &schedule::CpmChecker::getOpenFinishes,
    &schedule::CpmChecker::getConstraints,          &schedule::CpmChecker::getExcessiveFreeFloats,
    &schedule::CpmChecker::getExcessiveTotalFloats, &schedule::CpmChecker::getExcessiveDurations,
    &schedule::CpmChecker::getExcessiveLags,
};

}  // namespace

const std::array<CpmFindingListInfo, kCpmFindingListCount>& cpmFindingListOrder() { return kOrder; }

// Takes the kind, not the position in the walk, so callers pass Finding::kind.
schedule::ExplanationType explanationTypeForFinding(std::int32_t kind) {
  using schedule::ExplanationType;
  switch (kind) {
    case 2:
      return ExplanationType::ExcessiveFreeFloat;
    case 3:
      return ExplanationType::ExcessiveTotalFloat;
    case 4:
      return ExplanationType::ExcessiveDuration;
    case 5:
      return ExplanationType::ExcessiveLag;
    case 6:
      return ExplanationType::NonExemptConstraint;
    default:
      return ExplanationType::NoExplanation;
  }
}

void CpmFindingLists::refill(const schedule::CpmChecker& checker) {
  for (std::size_t at = 0; at < kCpmFindingListCount; ++at) {
    // Copies the uuids, so a later run of the checker does not disturb a walk in progress.
    lists_[at].ids = (checker.*kOffenders[at])();
    lists_[at].head = 0;
  }
}

void CpmFindingLists::clear() {
  for (List& list : lists_) {
    list.ids.clear();
    list.head = 0;
  }
}

// With lists {A, B} and {C} and A shown, advancing drops A and looks at B. If B is gone from the
// schedule it is dropped as well and C is returned. C stays at the front, so a call without
// `advance` returns it again.
std::optional<CpmFindingLists::Finding> CpmFindingLists::next(bool advance, const schedule::ActivityManager& schedule) {
  // Starts as true when nothing is to be dropped. Once set it holds for the later lists too, which
  // limits the drop to one entry per call.
  bool dropped = !advance;
  for (std::size_t at = 0; at < kCpmFindingListCount; ++at) {
    List& list = lists_[at];
    while (!list.empty()) {
      if (!dropped) {
        ++list.head;
        dropped = true;
        continue;
      }
      schedule::Activity* activity = schedule.findActivityByUuid(list.ids[list.head]);
      if (activity == nullptr) {
        ++list.head;
        continue;
      }
      return Finding{kOrder[at].kind, kOrder[at].reason, activity};
    }
  }
  return std::nullopt;
}

std::vector<schedule::Uuid> CpmFindingLists::remaining(std::size_t order) const {
  const List& list = lists_.at(order);
  // An `order` of 7 or more throws std::out_of_range from at() above.
  return {list.ids.begin() + static_cast<std::ptrdiff_t>(std::min(list.head, list.ids.size())), list.ids.end()};
}

bool CpmFindingLists::empty() const {
  return std::all_of(lists_.begin(), lists_.end(), [](const List& list) { return list.empty(); });
}

bool runCpmCheck(schedule::ProjectManager& project, CpmFindingLists& findings) {
  // Emptied before the checks below, so a run that cannot start leaves no findings of an earlier
  // one.
  findings.clear();
  schedule::ActivityManager* schedule = activeScheduleOrNull(project);
  const schedule::Layout* layout = project.getActiveLayout();
  if (schedule == nullptr || layout == nullptr) return false;
  // The run judges criticality by the layout as it was when the run began.
  auto copy = std::make_shared<const schedule::Layout>(*layout);
  // The test holds the copied layout by shared pointer, so the layout lives as long as any copy of
  // the test.
  const schedule::CriticalityTest isCritical = [copy](const schedule::Activity* activity) {
    return copy->isCritical(activity);
  };
  schedule::CpmChecker& checker = schedule->getCpmChecker();
  project.setCheckerResults(checker.run(*schedule, project.getCheckerSettings(), isCritical));
  // Must follow the run, as it reads the lists the run has just filled.
  findings.refill(checker);
  return true;
}

}  // namespace editing
