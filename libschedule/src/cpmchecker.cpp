/*
 * Keeps explanations in one map per type, keyed by activity uuid, and converts types and check
 * statuses to and from their names. Calls that take a type from outside test it before choosing a
 * map. collectExplanations flattens the maps into one collection, and replaceExplanations spreads
 * such a collection back over them through setExplanation.
 */
#include "cpmchecker.h"

#include <glog/logging.h>

#include <stdexcept>
#include <utility>

namespace {

// Indexed by the enum's number in both conversions, so the order here must follow the enum's
// values.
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

// Type 1 gives slot 0 and type 7 gives slot 6. Type 0 would wrap to a huge index, so callers
// either test isStoredType first or pass a type from kCollectionOrder.
std::size_t slotOf(ExplanationType type) { return static_cast<std::size_t>(static_cast<std::int32_t>(type) - 1); }

}  // namespace

std::string explanationTypeName(ExplanationType type) {
  const auto number = static_cast<std::int32_t>(type);
  if (number < 0 || number >= static_cast<std::int32_t>(kTypeNames.size())) return std::string(kTypeNames[0]);
  return std::string(kTypeNames[static_cast<std::size_t>(number)]);
}

ExplanationType explanationTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) return static_cast<ExplanationType>(i);
  }
  return ExplanationType::NoExplanation;
}

bool CpmChecker::setExplanation(const Explanation& explanation, const schedule::Uuid& activityUuid) {
  if (!isStoredType(explanation.type)) {
    LOG(ERROR) << "Unknown explanation type in setExplanation";
    return false;
  }
  // An earlier explanation of the same type for this activity is overwritten whole, its applied
  // flag included.
  explanations_[slotOf(explanation.type)][activityUuid] = explanation;
  return true;
}

bool CpmChecker::hasExplanation(ExplanationType type, const schedule::Uuid& activityUuid) const {
  return getExplanations(type).contains(activityUuid);
}

bool CpmChecker::markApplied(ExplanationType type, const schedule::Uuid& activityUuid) {
  if (!isStoredType(type)) return false;
  ExplanationMap& map = explanations_[slotOf(type)];
  const auto found = map.find(activityUuid);
  if (found == map.end()) return false;
  found->second.applied = true;
  return true;
}

CollectedExplanations CpmChecker::collectExplanations() const {
  CollectedExplanations collected;
  // The slots follow the enum's numbers, so the dialog's order has to come from this list and not
  // from walking explanations_.
  for (ExplanationType type : kCollectionOrder) {
    for (const auto& entry : explanations_[slotOf(type)]) collected.insert(entry);
  }
  return collected;
}

void CpmChecker::replaceExplanations(const CollectedExplanations& explanations) {
  for (ExplanationMap& map : explanations_) map.clear();
  // An entry whose type has no map is logged and dropped by setExplanation; the remaining entries
  // are still stored.
  for (const auto& [activityUuid, explanation] : explanations) setExplanation(explanation, activityUuid);
}

const ExplanationMap& CpmChecker::getExplanations(ExplanationType type) const {
  // Static, because the function returns a reference that must outlive the call.
  static const ExplanationMap kNone;
  return isStoredType(type) ? explanations_[slotOf(type)] : kNone;
}

namespace {

constexpr std::array<std::string_view, 3> kStatusNames = {"Failed", "Passed", "Explained"};

}  // namespace

std::string checkStatusName(CheckStatus status) {
  const auto number = static_cast<std::int32_t>(status);
  // Unlike an unknown explanation type, which gets a fallback name, a status outside 0 to 2
  // throws.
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
  // Unknown text reads as Failed, so it cannot pass a check.
  return CheckStatus::Failed;
}
