#pragma once
// The CPM checker: the review of a schedule against the project's limits, its
// results, and the planner's explanations kept with each schedule.
//
// The checker flags activities that break good scheduling practice (open ends,
// long durations, large floats and lags, constraints). A planner may accept a
// flagged activity by explaining it: an explanation answers one kind of finding
// for one activity, and an explained activity stops counting against that
// check's limit.
//
//   CpmChecker& checker = ...;   // one per schedule, copied with it
//   checker.setExplanation(Explanation("Contract start", ExplanationType::OpenStart), activityUuid);
//   checker.hasExplanation(ExplanationType::OpenStart, activityUuid);    // true
//   checker.hasExplanation(ExplanationType::OpenFinish, activityUuid);   // false: types never stand in for each other
//
// A run reviews the schedule that owns the checker, so that its own
// explanations apply, and keeps the offenders that remain unexplained:
//
//   CpmChecker& checker = schedule.getCpmChecker();
//   CheckerResults results = checker.run(schedule, project.getCheckerSettings(),
//                                        [&layout](const Activity* a) { return layout.isCritical(a); });
//   results.openStarts;          // Passed, Explained or Failed
//   checker.getOpenStarts();     // the unexplained open starts, in activity order

#include "timebase.h"
#include "uuid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

// Which finding an explanation answers. The numbers are stored; NoExplanation
// marks the absence of a type and is never stored.
enum class ExplanationType : std::int32_t {
  NoExplanation = 0,
  OpenStart = 1,
  OpenFinish = 2,
  ExcessiveDuration = 3,
  ExcessiveLag = 4,
  ExcessiveTotalFloat = 5,
  ExcessiveFreeFloat = 6,
  NonExemptConstraint = 7,
};

// "No Explanation", "Open Start", "Open Finish", "Excessive Duration",
// "Excessive Lag", "Excessive Total Float", "Excessive Free Float",
// "Non-Exempt Constraint". Files and reports show these; a value outside the
// enumeration reads as "No Explanation" rather than failing a report.
std::string explanationTypeName(ExplanationType type);
// The type whose name equals `name` exactly; NoExplanation for any other text.
ExplanationType explanationTypeFromName(std::string_view name);

// A planner's explanation of one finding. `applied` records that the last
// checker run counted this explanation against a limit; it is not saved.
struct Explanation {
  std::string text;
  ExplanationType type = ExplanationType::NoExplanation;
  bool applied = false;

  Explanation() = default;
  Explanation(std::string explanationText, ExplanationType explanationType)
      : text(std::move(explanationText)), type(explanationType) {}

  friend bool operator==(const Explanation&, const Explanation&) = default;
};

// One explanation per activity uuid.
using ExplanationMap = std::unordered_map<Uuid, Explanation, UuidHash>;
// Every explanation of a schedule at once: an activity appears once per type it
// is explained for. The explanation review edits this form.
using CollectedExplanations = std::unordered_multimap<Uuid, Explanation, UuidHash>;

// The checker's nine limits. The four "excess" limits serve twice: as the
// threshold (in base units) above which an activity offends, and as the number
// of offending activities tolerated. The percentage of critical activities must
// lie strictly between the two percent limits.
struct CheckerSettings {
  std::int32_t openStarts = 1;
  std::int32_t openFinishes = 1;
  std::int32_t excessFreeFloat = 45;
  std::int32_t excessTotalFloat = 45;
  std::int32_t excessDuration = 45;
  std::int32_t minimumPercentCritical = 10;
  std::int32_t maximumPercentCritical = 25;
  std::int32_t constraints = 1;
  std::int32_t excessLag = 30;

  friend bool operator==(const CheckerSettings&, const CheckerSettings&) = default;
};

// The outcome of one check: more offenders than the limit allows (Failed), no
// more (Passed), or more, but few enough once explained offenders are left out
// (Explained). The numbers and names are stored.
enum class CheckStatus : std::int32_t {
  Failed = 0,
  Passed = 1,
  Explained = 2,
};

// "Failed", "Passed" or "Explained". A value outside the enumeration cannot
// exist: it is logged at ERROR and thrown as std::runtime_error.
std::string checkStatusName(CheckStatus status);
// The status whose name equals `name` exactly; Failed for any other text, so
// that an unreadable status never passes a check.
CheckStatus checkStatusFromName(std::string_view name);

// The last checker run as the project keeps it: when it ran (local time, to the
// second; not-a-date-time until a run is stored), whether every check passed or
// was explained, the limits it used and the status of each of the eight checks.
// A new record holds no run: every check Failed.
struct CheckerResults {
  Instant date;
  bool checkerPassed = false;
  CheckerSettings settings;
  CheckStatus openStarts = CheckStatus::Failed;
  CheckStatus openFinishes = CheckStatus::Failed;
  CheckStatus excessDuration = CheckStatus::Failed;
  CheckStatus excessLag = CheckStatus::Failed;
  CheckStatus excessTotalFloat = CheckStatus::Failed;
  CheckStatus excessFreeFloat = CheckStatus::Failed;
  CheckStatus constraints = CheckStatus::Failed;
  CheckStatus percentCritical = CheckStatus::Failed;

  friend bool operator==(const CheckerResults&, const CheckerResults&) = default;
};

// Answers whether an activity counts as critical; the project view binds the
// active layout's test (schedule::Layout::isCritical).
using CriticalityTest = std::function<bool(const Activity*)>;

// The checker of one schedule. It keeps the explanations: one ExplanationMap
// per type OpenStart to NonExemptConstraint, so an activity has at most one
// explanation of each type, and an explanation is always filed under its own
// type. After a run it also keeps what the run found: the seven lists of
// activities that still offend, each in the schedule's activity order, and
// the percentage of critical activities. A plain value: copying a schedule
// copies its checker whole. Explanations of deleted activities stay (writers
// skip them).
class CpmChecker {
 public:
  // Reviews every Task, Start Milestone and Finish Milestone of `schedule`
  // (flags and hammocks are never examined) against `settings`:
  //   check                 an activity offends when                        limit
  //   open starts           it has no predecessor relationship              openStarts
  //   open finishes         it has no successor relationship                openFinishes
  //   constraints           it has a constraint, as late as possible too    constraints
  //   excessive lag         a successor relationship's lag count > limit    excessLag
  //   excessive duration    its original duration count > limit             excessDuration
  //   excessive free float  its free float count > limit                    excessFreeFloat
  //   excessive total float its total float count > limit                   excessTotalFloat
  // Counts are compared as plain numbers, whatever their unit. The four excess
  // limits are also the number of offenders tolerated. A check Passes with at
  // most its limit of offenders, is Explained when leaving out explained
  // offenders brings it down to the limit, and Fails otherwise. The applied
  // flag of every stored explanation is cleared first, then set on the
  // explanations counted to bring a check down to its limit. Every explained
  // offender leaves its list, counted or not.
  // The percentage of critical activities is taken over every activity of the
  // schedule (flags and hammocks too, though they never count as critical);
  // it must lie strictly between the two percent limits. An empty schedule has
  // 0 percent and fails that check whatever the limits.
  // The results carry the run's local date and time to the second and a copy of
  // `settings`. An empty `isCritical` is logged at ERROR and refused: the
  // checker keeps its last findings and the results are new ones (no date).
  CheckerResults run(const ActivityManager& schedule, const CheckerSettings& settings,
                     const CriticalityTest& isCritical);

  // The unexplained offenders of the last run, in the schedule's activity
  // order; empty before any run.
  const std::vector<Uuid>& getOpenStarts() const { return openStarts_; }
  const std::vector<Uuid>& getOpenFinishes() const { return openFinishes_; }
  const std::vector<Uuid>& getConstraints() const { return constraints_; }
  const std::vector<Uuid>& getExcessiveLags() const { return excessiveLags_; }
  const std::vector<Uuid>& getExcessiveDurations() const { return excessiveDurations_; }
  const std::vector<Uuid>& getExcessiveFreeFloats() const { return excessiveFreeFloats_; }
  const std::vector<Uuid>& getExcessiveTotalFloats() const { return excessiveTotalFloats_; }
  // 100 times the critical activities over all activities in the last run; 0
  // before any run and for an empty schedule.
  double getPercentCritical() const { return percentCritical_; }

  // Stores `explanation` for the activity under its type, replacing what that
  // type held for the activity. NoExplanation or a value outside the enumeration
  // is logged at ERROR ("Unknown explanation type in setExplanation") and refused.
  bool setExplanation(const Explanation& explanation, const Uuid& activityUuid);
  // Whether the activity is explained for exactly this type. Any other type
  // holds nothing: false.
  bool hasExplanation(ExplanationType type, const Uuid& activityUuid) const;
  // Sets the `applied` flag of the activity's explanation of that type, when
  // there is one; a checker run does this for each explanation it counts.
  bool markApplied(ExplanationType type, const Uuid& activityUuid);

  // A copy of every stored explanation, taken type by type in the order
  // NonExemptConstraint, OpenStart, OpenFinish, ExcessiveDuration,
  // ExcessiveFreeFloat, ExcessiveTotalFloat, ExcessiveLag.
  CollectedExplanations collectExplanations() const;
  // Empties the store, then stores every entry through setExplanation: entries
  // of no valid type are dropped with its ERROR line, and of two entries for one
  // activity and type the one met last while walking `explanations` stays.
  void replaceExplanations(const CollectedExplanations& explanations);

  // The explanations of one type, for writers that walk the store type by type.
  // Empty for NoExplanation and values outside the enumeration.
  const ExplanationMap& getExplanations(ExplanationType type) const;

 private:
  // Counts the list down to `limit` with its explained offenders, flagging the
  // explanations counted, then drops every explained offender from the list.
  CheckStatus settle(std::vector<Uuid>& offenders, std::int32_t limit, ExplanationType type);
  void clearFindings();

  std::vector<Uuid> openStarts_;
  std::vector<Uuid> openFinishes_;
  std::vector<Uuid> constraints_;
  std::vector<Uuid> excessiveLags_;
  std::vector<Uuid> excessiveDurations_;
  std::vector<Uuid> excessiveFreeFloats_;
  std::vector<Uuid> excessiveTotalFloats_;
  double percentCritical_ = 0.0;

  static constexpr std::size_t kStoredTypes = 7;
  // Indexed by type number minus one.
  std::array<ExplanationMap, kStoredTypes> explanations_;
};

}  // namespace schedule
