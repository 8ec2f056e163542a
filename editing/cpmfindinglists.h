#pragma once
// The CPM checker walk's findings: the checker's seven offender lists, taken
// over after a run and consumed from the front, one finding at a time, in the
// walk's order of lists.
//
//   CpmFindingLists findings;
//   findings.refill(schedule.getCpmChecker());
//   std::optional<CpmFindingLists::Finding> shown = findings.next(false, schedule);   // the first one
//   shown = findings.next(true, schedule);                                           // drops it, the next one
//
// Findings are kept by uuid, so an activity deleted during the walk leaves
// nothing dangling: its entries are dropped when the walk reaches them.

#include "uuid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
class CpmChecker;
class ProjectManager;
enum class ExplanationType : std::int32_t;
}  // namespace schedule

namespace editing {

// One of the seven lists, in the walk's order: its finding kind (the note's
// finding, visualization::CpmFinding), the reason of the hint its findings
// post, and whether they may be explained.
struct CpmFindingListInfo {
  std::int32_t kind;
  const char* reason;
  bool explainable;
};

inline constexpr std::size_t kCpmFindingListCount = 7;
// Open starts, open finishes, constraints, excessive free float, excessive
// total float, excessive duration, excessive lag.
const std::array<CpmFindingListInfo, kCpmFindingListCount>& cpmFindingListOrder();

// The explanation that answers a finding of `kind`: 2 Excessive Free Float,
// 3 Excessive Total Float, 4 Excessive Duration, 5 Excessive Lag, 6 Non-Exempt
// Constraint; none (NoExplanation) for open starts and finishes and any
// other value.
schedule::ExplanationType explanationTypeForFinding(std::int32_t kind);

class CpmFindingLists {
 public:
  struct Finding {
    std::int32_t kind;
    const char* reason;
    schedule::Activity* activity;
  };

  // Every list emptied, then filled from the checker's offenders of its last
  // run (which leaves explained offenders out).
  void refill(const schedule::CpmChecker& checker);
  void clear();

  // The first remaining finding whose activity `schedule` still holds. With
  // `advance`, the front entry of the first non-empty list is dropped first:
  // exactly one entry, the finding shown until now. Entries whose activity is
  // gone are dropped as they are met. None when every list is exhausted; a
  // list once left is never come back to, as the lists only shrink.
  std::optional<Finding> next(bool advance, const schedule::ActivityManager& schedule);

  // What remains of the list at `order` (cpmFindingListOrder), front first.
  std::vector<schedule::Uuid> remaining(std::size_t order) const;
  bool empty() const;

 private:
  // Consumed from `head` on, so that taking a finding moves nothing.
  struct List {
    std::vector<schedule::Uuid> ids;
    std::size_t head = 0;
    bool empty() const { return head >= ids.size(); }
  };
  std::array<List, kCpmFindingListCount> lists_;
};

// Empties `findings`, then checks the project's active schedule with the
// project's settings, judging criticality by a copy of the active layout
// taken now, stores the results on the project and refills `findings`.
// False, with nothing run, without an active schedule or layout.
bool runCpmCheck(schedule::ProjectManager& project, CpmFindingLists& findings);

}  // namespace editing
