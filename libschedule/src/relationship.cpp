/*
 * Turns relationship types into text and back, and answers two kinds of question about a
 * relationship: whether progress has released either end, and whether it set the successor's
 * dates. The progress questions share one guard that logs and refuses unusable input before an
 * activity is read. The driving test works from early dates, so these must already have been
 * calculated; otherwise it answers false.
 */
#include "relationship.h"

#include "activity.h"
#include "calendar.h"

#include <glog/logging.h>
#include <boost/container_hash/hash.hpp>

#include <array>
#include <string_view>

namespace schedule {

namespace {

// Indexed by the type's number, so the order must follow SS = 0 to FF = 3 in both tables.
constexpr std::array<std::string_view, 4> typeNames = {"Start to Start", "Start to Finish", "Finish to Start",
                                                       "Finish to Finish"};
constexpr std::array<std::string_view, 4> typeAbbreviations = {"SS", "SF", "FS", "FF"};

bool isKnownLogic(std::int32_t logic) {
  return logic == ScheduleOptions::RetainedLogic || logic == ScheduleOptions::ProgressOverride;
}

// Where the successor's work starts now: a started successor has only its
// remaining duration left before its early finish.
Instant successorStart(const Activity& successor, Calendar& calendar) {
  // For a started activity with 2 of its 5 days remaining, this counts 2 working days back from
  // the early finish, not 5.
  if (!successor.isStarted()) return successor.getEarlyStart();
  const BaseSpan remaining = successor.getRemainingDuration();
  return calendar.addWorkingUnits(successor.getEarlyFinish(), -static_cast<std::int64_t>(remaining.count),
                                  remaining.unit);
}

// Logs the first reason why a progress question about one end cannot be
// answered: an unknown type, an unknown logic or a missing activity.
bool canAskProgress(std::int32_t type, std::int32_t logic, const Activity* end, const char* question,
                    const char* endName) {
  if (!Relationship::isKnownType(type)) {
    LOG(ERROR) << "Invalid relationship type in " << question;
    return false;
  }
  if (!isKnownLogic(logic)) {
    LOG(ERROR) << "Invalid OutOfSequenceLogic in " << question;
    return false;
  }
  if (end == nullptr) {
    LOG(ERROR) << "null " << endName << " in " << question;
    return false;
  }
  return true;
}

}  // namespace

// The type is checked before the cast because -1 would become a huge index.
std::string relationshipTypeToString(std::int32_t type) {
  return Relationship::isKnownType(type) ? std::string(typeNames[static_cast<std::size_t>(type)]) : "Unknown";
}

std::string relationshipTypeToAbbreviation(std::int32_t type) {
  return Relationship::isKnownType(type) ? std::string(typeAbbreviations[static_cast<std::size_t>(type)]) : "Unknown";
}

// Matches exactly, including case. A type such as 7 does not survive the round trip: it is written
// as "Unknown" and read back as None.
std::int32_t relationshipTypeFromString(const std::string& text) {
  for (std::int32_t type = Relationship::SS; type <= Relationship::FF; ++type) {
    const auto index = static_cast<std::size_t>(type);
    if (text == typeNames[index] || text == typeAbbreviations[index]) return type;
  }
  return Relationship::None;
}

std::string Relationship::getTypeName() const { return relationshipTypeToString(type); }

std::string Relationship::getTypeAbbreviation() const { return relationshipTypeToAbbreviation(type); }

void Relationship::setPredecessor(Activity* activity) {
  if (activity == nullptr) LOG(ERROR) << "null predecessor";
  predecessor = activity;
}

void Relationship::setSuccessor(Activity* activity) {
  if (activity == nullptr) LOG(ERROR) << "null successor";
  successor = activity;
}

// For a predecessor that has started but not finished, SS is active under retained logic and
// released under progress override, while FS is active under both.
bool Relationship::isPredecessorActive(std::int32_t logic) const {
  if (!canAskProgress(type, logic, predecessor, "isPredecessorActive()", "predecessor")) return false;
  // Under progress override a started predecessor no longer holds back what
  // hangs on its start.
  if (logic == ScheduleOptions::ProgressOverride && (type == SS || type == SF)) return !predecessor->isStarted();
  return !predecessor->isFinished();
}

// Here the successor's end of the type decides, not the predecessor's. With both activities
// started and neither finished, progress override leaves an SF relationship inactive on the
// predecessor's side but active on this one.
bool Relationship::isSuccessorActive(std::int32_t logic) const {
  if (!canAskProgress(type, logic, successor, "isSuccessorActive()", "successor")) return false;
  // Under progress override a relationship onto the successor's start is
  // closed once it starts; one onto its finish stays open until it finishes.
  if (logic == ScheduleOptions::ProgressOverride && (type == SS || type == FS)) return !successor->isStarted();
  return !successor->isFinished();
}

bool Relationship::isDriving(const std::shared_ptr<Calendar>& predecessorCalendar,
                             const std::shared_ptr<Calendar>& successorCalendar) const {
  if (!isKnownType(type)) {
    LOG(ERROR) << "Invalid relationship type in isDriving()";
    return false;
  }
  if (!predecessorCalendar || !successorCalendar) {
    LOG(ERROR) << "null calendar in isDriving()";
    return false;
  }
  // A relationship seeded without a predecessor ends here, unlogged.
  if (predecessor == nullptr || successor == nullptr) return false;
  for (const Activity* activity : {predecessor, successor})
    if (!isProperDate(activity->getEarlyStart()) || !isProperDate(activity->getEarlyFinish())) return false;

  const bool fromStart = type == SS || type == SF;
  const bool ontoStart = type == SS || type == FS;
  const Instant a = fromStart ? predecessor->getEarlyStart() : predecessor->getEarlyFinish();
  const Instant b = ontoStart ? successorStart(*successor, *successorCalendar) : successor->getEarlyFinish();
  // The start of a started successor comes out of calendar arithmetic, so it is checked again
  // although the early dates passed above.
  if (!isProperDate(a) || !isProperDate(b)) return false;

  // For a type onto the start, the predecessor's date first moves to a working start: a Friday
  // evening finish becomes Monday morning in a five-day week, where a successor can begin. For a
  // type onto the finish, the lag is measured like a duration beginning at that date.
  const auto shifted = [&](Calendar& calendar) {
    if (ontoStart) return calendar.addWorkingTime(calendar.nextWorkingStart(a, lag.unit), lag);
    return calendar.getFinishFromStart(a, lag);
  };
  return shifted(*predecessorCalendar) == b || shifted(*successorCalendar) == b;
}

// Ends are hashed by address, not content. Relationships that differ only in lag collide, and
// operator== tells them apart.
std::size_t RelationshipHash::operator()(const Relationship& r) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, r.getPredecessor());
  boost::hash_combine(seed, r.getSuccessor());
  boost::hash_combine(seed, r.getType());
  return seed;
}

}  // namespace schedule
