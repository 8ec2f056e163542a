/*
 * Reviews a schedule's activities against the limits and keeps the planner's explanations that can
 * excuse offenders. A run clears the last findings and applied flags, gathers offenders into one
 * list per check, then settles each list against its limit. Settling reads the stored
 * explanations, marks those it counts and removes explained activities from the list, so the order
 * of these steps matters. The explanations outlive the run; the lists and the percentage are
 * replaced by the next one. The name tables turn types and statuses into text and back.
 */
#include "checker/cpmchecker.h"

#include "activity.h"
#include "activitymanager.h"
#include "clock.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace schedule {

namespace {

// Indexed by the ExplanationType number, so the order must follow the enumeration: total float is
// 5 and free float 6, the reverse of kCollectionOrder.
constexpr std::array<std::string_view, 8> kTypeNames = {
    "No Explanation",        "Open Start",           "Open Finish",          "Excessive Duration", "Excessive Lag",
    "Excessive Total Float", "Excessive Free Float", "Non-Exempt Constraint"};

// The order in which the review dialog receives the explanations.
constexpr std::array<ExplanationType, 7> kCollectionOrder = {
    ExplanationType::NonExemptConstraint, ExplanationType::OpenStart,          ExplanationType::OpenFinish,
    ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveFreeFloat, ExplanationType::ExcessiveTotalFloat,
    ExplanationType::ExcessiveLag};

bool isStoredType(ExplanationType type) {
  const auto number = static_cast<std::int32_t>(type);
  return number >= 1 && number <= 7;
}

// The type must have passed isStoredType or come from kCollectionOrder: NoExplanation would give
// -1, which as an unsigned index lies far outside the array.
std::size_t slotOf(ExplanationType type) { return static_cast<std::size_t>(static_cast<std::int32_t>(type) - 1); }

}  // namespace

std::string explanationTypeName(ExplanationType type) {
  const auto number = static_cast<std::int32_t>(type);
  if (number < 0 || number >= static_cast<std::int32_t>(kTypeNames.size())) return std::string(kTypeNames[0]);
  return std::string(kTypeNames[static_cast<std::size_t>(number)]);
}

// The result is the same for "No Explanation" and for an unknown text, so a caller cannot tell the
// two apart.
ExplanationType explanationTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) return static_cast<ExplanationType>(i);
  }
  return ExplanationType::NoExplanation;
}

bool CpmChecker::setExplanation(const Explanation& explanation, const Uuid& activityUuid) {
  if (!isStoredType(explanation.type)) {
    LOG(ERROR) << "Unknown explanation type in setExplanation";
    return false;
  }
  // Replaces the whole entry, including its applied flag, with the one passed in.
  explanations_[slotOf(explanation.type)][activityUuid] = explanation;
  return true;
}

bool CpmChecker::hasExplanation(ExplanationType type, const Uuid& activityUuid) const {
  return getExplanations(type).contains(activityUuid);
}

bool CpmChecker::markApplied(ExplanationType type, const Uuid& activityUuid) {
  if (!isStoredType(type)) return false;
  ExplanationMap& map = explanations_[slotOf(type)];
  // Uses find because operator[] would create an empty explanation for an unexplained activity,
  // and hasExplanation would from then on answer true for it.
  const auto found = map.find(activityUuid);
  if (found == map.end()) return false;
  found->second.applied = true;
  return true;
}

CollectedExplanations CpmChecker::collectExplanations() const {
  CollectedExplanations collected;
  for (ExplanationType type : kCollectionOrder) {
    // The target is a multimap, so an activity explained for two types gets two entries; a plain
    // map would drop the second.
    for (const auto& entry : explanations_[slotOf(type)]) collected.insert(entry);
  }
  return collected;
}

// Clearing first is what removes explanations missing from the new collection. Applied flags
// travel with the entries, so collecting and putting back unchanged keeps them.
void CpmChecker::replaceExplanations(const CollectedExplanations& explanations) {
  for (ExplanationMap& map : explanations_) map.clear();
  for (const auto& [activityUuid, explanation] : explanations) setExplanation(explanation, activityUuid);
}

const ExplanationMap& CpmChecker::getExplanations(ExplanationType type) const {
  // Static, so that the reference returned for a type without a store stays valid after the call.
  static const ExplanationMap kNone;
  return isStoredType(type) ? explanations_[slotOf(type)] : kNone;
}

namespace {

// The position is the CheckStatus number, which both conversions below rely on.
constexpr std::array<std::string_view, 3> kStatusNames = {"Failed", "Passed", "Explained"};

}  // namespace

std::string checkStatusName(CheckStatus status) {
  const auto number = static_cast<std::int32_t>(status);
  if (number < 0 || number >= static_cast<std::int32_t>(kStatusNames.size())) {
    const std::string message = "Invalid check status: " + std::to_string(number);
    LOG(ERROR) << message;
    throw std::runtime_error(message);
  }
  return std::string(kStatusNames[static_cast<std::size_t>(number)]);
}

CheckStatus checkStatusFromName(std::string_view name) {
  for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
    if (kStatusNames[i] == name) return static_cast<CheckStatus>(i);
  }
  return CheckStatus::Failed;
}

namespace {

bool isExamined(const Activity& activity) {
  const Activity::Type type = activity.getType();
  return type == Activity::Task || type == Activity::StartMilestone || type == Activity::FinishMilestone;
}

// Looks at successor relationships alone, so a long lag is charged to the predecessor. An activity
// is listed once however many of its lags are too long. With a limit of 30, a lag of 30 is
// accepted and 31 offends.
bool hasExcessiveLag(const Activity& activity, std::int32_t limit) {
  const RelationshipList& successors = activity.getSuccessors();
  return std::any_of(successors.begin(), successors.end(),
                     [limit](const Relationship& r) { return r.getLag().count > limit; });
}

}  // namespace

CheckerResults CpmChecker::run(const ActivityManager& schedule, const CheckerSettings& settings,
                               const CriticalityTest& isCritical) {
  // Tested before anything is cleared, so that a refused run leaves the last findings and applied
  // flags untouched.
  if (!isCritical) {
    LOG(ERROR) << "CPM checker run without a criticality test";
    return CheckerResults();
  }
  CheckerResults results;
  results.date = base::currentTime();

  clearFindings();
  // A flag left from an earlier run would report an explanation as in use after
  // its activity stopped offending.
  for (ExplanationMap& map : explanations_) {
    for (auto& entry : map) entry.second.applied = false;
  }

  std::size_t critical = 0;
  // The tests are independent, so one activity can land in several lists. The lists follow the
  // iteration order, which later decides whose explanations are counted first.
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
    const Activity& activity = **it;
    if (!isExamined(activity)) continue;
    const Uuid& uuid = activity.getUuid();
    if (!activity.hasPredecessors()) openStarts_.push_back(uuid);
    if (!activity.hasSuccessors()) openFinishes_.push_back(uuid);
    if (activity.getConstraintType() != ConstraintType::AsSoonAsPossible) constraints_.push_back(uuid);
    if (hasExcessiveLag(activity, settings.excessLag)) excessiveLags_.push_back(uuid);
    if (activity.getOriginalDuration().count > settings.excessDuration) excessiveDurations_.push_back(uuid);
    if (activity.getFreeFloat().count > settings.excessFreeFloat) excessiveFreeFloats_.push_back(uuid);
    if (activity.getTotalFloat().count > settings.excessTotalFloat) excessiveTotalFloats_.push_back(uuid);
    if (isCritical(&activity)) ++critical;
  }

  // Without activities the share is 0/0; the check fails whatever the limits
  // say, and the percentage shows 0 rather than a NaN that reports would print.
  const std::size_t all = schedule.getActivityCount();
  // When there are no activities, the status stays at its initial Failed and the percentage at the
  // 0 that clearFindings set.
  if (all > 0) {
    // Calculated in floating point, as integer division would give 0 for any share below one. With
    // 3 critical of 20 activities it is 15, inside the default bounds 10 and 25; exactly 10 or 25
    // fails.
    percentCritical_ = 100.0 * static_cast<double>(critical) / static_cast<double>(all);
    const bool withinBounds =
        settings.minimumPercentCritical < percentCritical_ && percentCritical_ < settings.maximumPercentCritical;
    results.percentCritical = withinBounds ? CheckStatus::Passed : CheckStatus::Failed;
  }

  results.openStarts = settle(openStarts_, settings.openStarts, ExplanationType::OpenStart);
  results.openFinishes = settle(openFinishes_, settings.openFinishes, ExplanationType::OpenFinish);
  results.constraints = settle(constraints_, settings.constraints, ExplanationType::NonExemptConstraint);
  results.excessLag = settle(excessiveLags_, settings.excessLag, ExplanationType::ExcessiveLag);
  results.excessDuration = settle(excessiveDurations_, settings.excessDuration, ExplanationType::ExcessiveDuration);
  results.excessFreeFloat = settle(excessiveFreeFloats_, settings.excessFreeFloat, ExplanationType::ExcessiveFreeFloat);
  results.excessTotalFloat =
      settle(excessiveTotalFloats_, settings.excessTotalFloat, ExplanationType::ExcessiveTotalFloat);

  // Explained counts as good enough here; a single Failed is what makes the whole run fail.
  // readCheckerResults applies the same rule when it recomputes the flag.
  const CheckStatus statuses[] = {results.openStarts,  results.openFinishes,     results.excessDuration,
                                  results.excessLag,   results.excessTotalFloat, results.excessFreeFloat,
                                  results.constraints, results.percentCritical};
  results.checkerPassed =
      std::none_of(std::begin(statuses), std::end(statuses), [](CheckStatus s) { return s == CheckStatus::Failed; });
  results.settings = settings;
  return results;
}

// With a limit of 1 and offenders A, B and C, of which B and C are explained, remaining goes from
// 3 to 2 at B and to 1 at C. The check is Explained and A alone stays listed. Without C's
// explanation it would stop at 2 and fail, with A and C listed.
CheckStatus CpmChecker::settle(std::vector<Uuid>& offenders, std::int32_t limit, ExplanationType type) {
  // Signed, so that a negative limit compares as a number: with a limit of -1 even an empty list
  // fails.
  const auto count = static_cast<std::int64_t>(offenders.size());
  std::int64_t remaining = count;
  for (const Uuid& uuid : offenders) {
    // Stops once the limit is met, so surplus explanations stay unmarked. With a limit of 1 and
    // two explained offenders, the first alone is marked.
    if (remaining <= limit) break;
    if (markApplied(type, uuid)) --remaining;
  }
  // Has to follow the loop, which needs the explained offenders still in the list to count them.
  // Those left unmarked are removed too.
  std::erase_if(offenders, [&](const Uuid& uuid) { return hasExplanation(type, uuid); });
  if (remaining > limit) return CheckStatus::Failed;
  // Compares the original count, not the remaining one, to tell a check that passed unaided from
  // one that needed explanations.
  return count > limit ? CheckStatus::Explained : CheckStatus::Passed;
}

void CpmChecker::clearFindings() {
  // Goes through pointers so that the member lists themselves are emptied, not copies. The
  // explanations are left alone, being the planner's input and not findings.
  for (auto* list : {&openStarts_, &openFinishes_, &constraints_, &excessiveLags_, &excessiveDurations_,
                     &excessiveFreeFloats_, &excessiveTotalFloats_}) {
    list->clear();
  }
  percentCritical_ = 0.0;
}

}  // namespace schedule
