#pragma once
// One activity of a schedule: identity, description, type, five date periods,
// durations and progress, floats, constraint, costs, cost account, user-defined
// values and the relationship lists.
//
// The schedule (ActivityManager) owns its activities and hands out const
// pointers. To edit one, copy it, change the copy with the setters below and
// write it back with ActivityManager::setActivity, which keeps the stored
// activity's relationships and indexes:
//
//   Activity edited(*manager.getActivity("A1000").value());
//   edited.setOriginalDuration(BaseSpan(5, BaseUnit::Days));   // remaining follows
//   manager.setActivity(edited);
//
// The setters keep an activity self-consistent: milestones and flags have
// zero-length periods and zero durations, the remaining duration follows the
// original duration, progress marks the activity started or finished, and the
// billed cost follows progress unless it was entered explicitly.
//
// Periods hold a begin and a last instant; finishes are exclusive ends (last +
// 1 microsecond) everywhere. A date is proper when it is neither
// not-a-date-time nor an infinity.

#include "activityidcomponents.h"
#include "currency.h"
#include "percent.h"
#include "relationship.h"
#include "relationshiplist.h"
#include "timebase.h"
#include "userdefinedvalue.h"
#include "userdefinedvaluelist.h"
#include "uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace schedule {

class ActivityManager;
class CostAccount;

// Date constraints. The numbers and storage names are written to project files.
enum class ConstraintType : std::int32_t {
  AsSoonAsPossible = 0,
  AsLateAsPossible = 1,
  FinishNoEarlier = 2,
  FinishNoLater = 3,
  MustStartOn = 4,
  MustFinishOn = 5,
  StartNoEarlier = 6,
  StartNoLater = 7,
};

constexpr bool isValidConstraintType(std::int32_t type) {
  return type >= static_cast<std::int32_t>(ConstraintType::AsSoonAsPossible) &&
         type <= static_cast<std::int32_t>(ConstraintType::StartNoLater);
}
// Every constraint but as soon and as late as possible acts on its date.
constexpr bool isDatedConstraint(ConstraintType type) {
  return type != ConstraintType::AsSoonAsPossible && type != ConstraintType::AsLateAsPossible;
}
// "AsSoonAsPossible", "AsLateAsPossible", ...; logs and throws std::runtime_error
// for a value outside the enumeration.
std::string constraintTypeToString(ConstraintType type);
// The storage name's type; empty for any other text.
std::optional<ConstraintType> constraintTypeFromString(const std::string& text);
// What the constraint column shows: "" for no constraint, "As late as possible",
// "Finish no earlier", ...; logs and throws std::runtime_error out of range.
std::string constraintTypeDisplayName(ConstraintType type);

// The type and date of a constraint always travel together.
struct ActivityConstraint {
  ConstraintType type = ConstraintType::AsSoonAsPossible;
  Instant date;  // not-a-date-time

  friend bool operator==(const ActivityConstraint&, const ActivityConstraint&) = default;
};

// The progress measure behind costs to date and resource actuals. Files may
// carry other numbers; those fall back to the stored amounts.
enum class CostToDateMethod : std::int32_t {
  AtCompletionPercentComplete = 0,
  OriginalDurationPercentComplete = 1,
  PhysicalPercentComplete = 2,
};

class Activity {
 public:
  enum Type : std::int32_t {
    Task = 0,
    StartMilestone = 1,
    FinishMilestone = 2,
    StartFlag = 3,
    FinishFlag = 4,
    Hammock = 5,
  };
  static constexpr bool isValidType(std::int32_t type) { return type >= Task && type <= Hammock; }
  // Milestones and flags: no duration, zero-length periods.
  static constexpr bool isMilestoneOrFlag(std::int32_t type) { return type >= StartMilestone && type <= FinishFlag; }
  // Milestones and flags that stand for one end of the work: their other end
  // follows it, so its progress and dates answer for both.
  static constexpr bool isStartPoint(std::int32_t type) { return type == StartMilestone || type == StartFlag; }
  static constexpr bool isFinishPoint(std::int32_t type) { return type == FinishMilestone || type == FinishFlag; }
  // Flags and hammocks take no late dates and no float of their own.
  static constexpr bool isFlagOrHammock(std::int32_t type) {
    return type == StartFlag || type == FinishFlag || type == Hammock;
  }

  // A task of one unit with no dates and a new random uuid. The ID is kept as
  // given (not trimmed).
  Activity(const std::string& activityId, BaseUnit unit);
  Activity(const std::string& activityId, BaseUnit unit, const Uuid& activityUuid);
  // Copies every field, the uuid and the counters included, but starts with
  // empty relationship lists: a copy is not yet part of any network.
  Activity(const Activity& other);
  // As the copy, taking `other`'s texts and values instead of copying them;
  // `other` keeps its relationship lists and is left fit only to be destroyed
  // or assigned to.
  Activity(Activity&& other) noexcept;
  // Copies every field but keeps this activity's own relationship lists, so a
  // stored activity can take an edited copy's data in place.
  Activity& operator=(const Activity& other);
  ~Activity();

  // Identity and text.
  const std::string& getId() const { return id; }
  // Split from the ID on each call: a sort should split each ID once (see
  // activityidorder.h).
  ActivityIdComponents getIdComponents() const { return ActivityIdComponents(id); }
  // Trailing white space is removed; a text that is empty after that is refused
  // (false, nothing changed).
  bool setId(const std::string& text);
  const Uuid& getUuid() const { return uuid; }
  BaseUnit getBaseUnit() const { return baseUnit; }
  const std::string& getDescription() const { return description; }
  // Stored without trailing white space.
  void setDescription(const std::string& text);
  const std::string& getNotes() const { return rarelySet().notes; }
  void setNotes(const std::string& text);

  Type getType() const { return type; }
  // "Task", "StartMilestone", ...; empty for a value outside the enumeration.
  std::string getTypeName() const;
  // Converting from a milestone or flag to a task or hammock gives it a duration
  // of one unit when it had none and carries its progress over; the actual
  // dates are then set again so that they obey the new type's period rule.
  void setType(Type newType);

  // Progress.
  bool isStarted() const;
  bool isFinished() const;
  bool isComplete() const { return isStarted() && isFinished(); }
  bool isNotStarted() const { return !isStarted() && !isFinished(); }
  bool hasDuration() const { return !isMilestoneOrFlag(type); }

  // Dates. Setting a start keeps the end and setting a finish keeps the begin,
  // except for milestones and flags, where either collapses the period onto t.
  const Period& getCurrentPeriod() const { return currentPeriod; }
  Instant getCurrentStart() const { return currentPeriod.begin(); }
  Instant getCurrentLast() const { return currentPeriod.last(); }
  Instant getCurrentFinish() const { return currentPeriod.end(); }
  void setCurrentStart(const Instant& t) { setStartOf(currentPeriod, t); }
  void setCurrentFinish(const Instant& t) { setFinishOf(currentPeriod, t); }
  void setCurrentPeriod(const Period& p) { setWholeOf(currentPeriod, p); }

  const Period& getActualPeriod() const { return actualPeriod; }
  Instant getActualStart() const { return actualPeriod.begin(); }
  Instant getActualLast() const { return actualPeriod.last(); }
  Instant getActualFinish() const { return actualPeriod.end(); }
  void setActualStart(const Instant& t) {
    setStartOf(actualPeriod, t);
    valuesChanged();
  }
  void setActualFinish(const Instant& t) {
    setFinishOf(actualPeriod, t);
    valuesChanged();
  }
  void setActualPeriod(const Period& p) {
    setWholeOf(actualPeriod, p);
    valuesChanged();
  }

  const Period& getEarlyPeriod() const { return earlyPeriod; }
  Instant getEarlyStart() const { return earlyPeriod.begin(); }
  Instant getEarlyLast() const { return earlyPeriod.last(); }
  Instant getEarlyFinish() const { return earlyPeriod.end(); }
  void setEarlyStart(const Instant& t) { setStartOf(earlyPeriod, t); }
  void setEarlyFinish(const Instant& t) { setFinishOf(earlyPeriod, t); }
  void setEarlyPeriod(const Period& p) { setWholeOf(earlyPeriod, p); }

  const Period& getLatePeriod() const { return latePeriod; }
  Instant getLateStart() const { return latePeriod.begin(); }
  Instant getLateLast() const { return latePeriod.last(); }
  Instant getLateFinish() const { return latePeriod.end(); }
  void setLateStart(const Instant& t) { setStartOf(latePeriod, t); }
  void setLateFinish(const Instant& t) { setFinishOf(latePeriod, t); }
  void setLatePeriod(const Period& p) { setWholeOf(latePeriod, p); }

  // The late dates along the network without late constraints; the path float
  // is taken from them.
  const Period& getScratchPeriod() const { return scratchPeriod; }
  Instant getScratchStart() const { return scratchPeriod.begin(); }
  Instant getScratchLast() const { return scratchPeriod.last(); }
  Instant getScratchFinish() const { return scratchPeriod.end(); }
  void setScratchStart(const Instant& t) { setStartOf(scratchPeriod, t); }
  void setScratchFinish(const Instant& t) { setFinishOf(scratchPeriod, t); }

  void markStarted(const Instant& t) { setActualStart(t); }
  // Also starts the activity at its current start when it was not started.
  void markFinished(const Instant& t);
  void clearActualStart() { setActualStart(Instant()); }
  // Clears the actual finish and stores the original duration again as its
  // getter reads it (zero for a milestone or flag).
  void clearActualFinish();

  // Durations. The getters read zero for milestones and flags, the actual
  // duration reads zero before the start and the remaining duration zero once
  // finished; zeros come in the activity's base unit.
  BaseSpan getOriginalDuration() const;
  // The remaining duration follows when it equalled the original (count and unit).
  void setOriginalDuration(const BaseSpan& d);
  BaseSpan getActualDuration() const;
  void setActualDuration(const BaseSpan& d) { actualDuration = d; }
  BaseSpan getDurationAtCompletion() const;
  void setDurationAtCompletion(const BaseSpan& d) {
    durationAtCompletion = d;
    valuesChanged();
  }
  BaseSpan getRemainingDuration() const;
  // A negative duration is logged and refused (false). Zero finishes an
  // unfinished task at its current finish. The billed cost follows unless
  // explicit. A finished activity keeps a zero remaining duration.
  bool setRemainingDuration(const BaseSpan& d);

  // Percents complete, each within 0 to 1; 1 once finished.
  percent_t getAtCompletionPercentComplete() const;
  percent_t getOriginalDurationPercentComplete() const;
  percent_t getPhysicalPercentComplete() const { return physicalPercentComplete; }
  bool setPhysicalPercentComplete(percent_t p) {
    physicalPercentComplete = p;
    return true;
  }
  // Sets the remaining duration to the duration at completion times (1 - p),
  // dropping the fraction of a unit. A percent outside 0 to 1 (NaN included)
  // is logged and ignored; the answer is true in either case.
  bool setAtCompletionPercentComplete(percent_t p);
  // The same against the original duration.
  bool setOriginalDurationPercentComplete(percent_t p);

  // Floats, written by the backward passes.
  const BaseSpan& getFreeFloat() const { return freeFloat; }
  void setFreeFloat(const BaseSpan& f) { freeFloat = f; }
  const BaseSpan& getTotalFloat() const { return totalFloat; }
  void setTotalFloat(const BaseSpan& f) { totalFloat = f; }
  const BaseSpan& getPathFloat() const { return pathFloat; }
  void setPathFloat(const BaseSpan& f) { pathFloat = f; }
  void setPathFloat(const BaseSpan& f, bool invalid) {
    pathFloat = f;
    pathFloatInvalid = invalid;
  }
  // Set while every route found to the end of the schedule passes a negative float.
  bool isPathFloatInvalid() const { return pathFloatInvalid; }
  void setPathFloatInvalid(bool invalid) { pathFloatInvalid = invalid; }

  const ActivityConstraint& getConstraint() const { return constraint; }
  ConstraintType getConstraintType() const { return constraint.type; }
  const Instant& getConstraintDate() const { return constraint.date; }
  void setConstraint(ConstraintType constraintType, const Instant& date) {
    constraint = {constraintType, date};
    valuesChanged();
  }
  void setConstraint(const ActivityConstraint& c) {
    constraint = c;
    valuesChanged();
  }

  // Costs.
  const currency_t& getTotalCost() const { return totalCost; }
  // Unless the billed cost is explicit, it first follows the new total at the
  // at-completion percent complete, rounded to cents.
  bool setTotalCost(const currency_t& amount);
  const currency_t& getBilled() const { return billed; }
  bool isBilledExplicit() const { return billedExplicit; }
  bool setBilled(const currency_t& amount, bool isExplicit);
  // The explicit billed cost, or the total cost at the method's percent
  // complete rounded to cents; an unknown method gives the billed cost.
  currency_t getCostToDate(CostToDateMethod method) const;

  // The uuid of the cost account the activity is charged to; nil for none.
  const Uuid& getCostAccount() const { return costAccount; }
  // Stores the account's uuid; a null account is logged and refused. Moving
  // the activity between the accounts' views is the schedule's work.
  bool setCostAccount(const std::shared_ptr<CostAccount>& account);
  // For readers that meet the account before the tree exists.
  void setCostAccountUuid(const Uuid& accountUuid) { costAccount = accountUuid; }

  // For readers that restore a saved activity: the values are stored as they
  // were saved, without the consequences setType and setRemainingDuration have
  // for the periods, progress and billed cost of an activity being edited.
  void restoreType(Type savedType) { type = savedType; }
  void restoreRemainingDuration(const BaseSpan& saved) { remainingDuration = saved; }

  const Instant& getCreationTime() const { return creationTime; }
  void setCreationTime(const Instant& t) { creationTime = t; }

  // User-defined values, by field uuid.
  std::optional<UserDefinedValue> getUserDefinedData(const Uuid& field) const;
  void setUserDefinedData(const Uuid& field, const UserDefinedValue& value);
  void setUserDefinedData(const Uuid& field, UserDefinedValue&& value);
  bool removeUserDefinedData(const Uuid& field);
  const UserDefinedValueList& getAllUserDefinedData() const { return rarelySet().userDefinedData; }

  // Relationship lists. Only the schedule's relationship editing adds and
  // removes entries, always in both activities' lists.
  void addPredecessorRelationship(const Relationship& r) { predecessors.push_back(r); }
  void addSuccessorRelationship(const Relationship& r) { successors.push_back(r); }
  const RelationshipList& getPredecessors() const { return predecessors; }
  const RelationshipList& getSuccessors() const { return successors; }
  bool hasPredecessors() const { return !predecessors.empty(); }
  bool hasSuccessors() const { return !successors.empty(); }

  // Counters of the scheduling passes.
  std::int32_t getForwardHits() const { return forwardHits; }
  void setForwardHits(std::int32_t hits) { forwardHits = hits; }
  std::int32_t getBackwardHits() const { return backwardHits; }
  void setBackwardHits(std::int32_t hits) { backwardHits = hits; }
  std::int32_t getTopologicalIndex() const { return topologicalIndex; }
  void setTopologicalIndex(std::int32_t index) { topologicalIndex = index; }

 private:
  friend class ActivityManager;    // edits the relationship lists and the pass counters in place
  friend struct ActivityProgress;  // copies and restores the progress fields as they are stored

  // Every field but the relationship lists, copied from an lvalue and moved
  // from an rvalue: construction and assignment differ only in what they do
  // with those lists.
  template <class Source>
  void takeFieldsFrom(Source&& other);
  void setStartOf(Period& period, const Instant& t) const;
  void setFinishOf(Period& period, const Instant& t) const;
  void setWholeOf(Period& period, const Period& p) const;
  percent_t percentCompleteAgainst(const BaseSpan& total) const;
  bool setPercentCompleteAgainst(const BaseSpan& total, percent_t p);
  void billFromProgress();
  BaseSpan zero() const { return BaseSpan(0, baseUnit); }

  // Values most files leave empty, kept apart so that an activity without them
  // carries one pointer instead of their empty containers.
  struct RarelySetFields {
    std::string notes;
    UserDefinedValueList userDefinedData;
  };
  // Empty fields for an activity that has none of its own.
  static const RarelySetFields& noRarelySetFields();
  const RarelySetFields& rarelySet() const { return rarelySetFields ? *rarelySetFields : noRarelySetFields(); }
  RarelySetFields& rarelySetForWriting();
  template <class Source>
  void takeRarelySetFrom(Source&& other);

  // Largest alignment first, so that no padding falls between the members.
  std::string id;
  std::string description;
  Period currentPeriod;
  Period actualPeriod;
  Period earlyPeriod;
  Period latePeriod;
  Period scratchPeriod;
  BaseSpan originalDuration;
  BaseSpan actualDuration;
  BaseSpan durationAtCompletion;
  BaseSpan remainingDuration;
  BaseSpan freeFloat;
  BaseSpan totalFloat;
  BaseSpan pathFloat;
  percent_t physicalPercentComplete;
  ActivityConstraint constraint;
  currency_t totalCost;
  currency_t billed;
  Instant creationTime;
  RelationshipList predecessors;
  RelationshipList successors;
  std::unique_ptr<RarelySetFields> rarelySetFields;
  Uuid uuid;
  Uuid costAccount{};
  BaseUnit baseUnit;
  Type type = Task;
  std::int32_t forwardHits = 0;
  std::int32_t backwardHits = 0;
  std::int32_t topologicalIndex = 0;
  // The activity's number in the schedule run under way: relationships are
  // packed as pairs of these. Meaningless outside a run; never copied.
  std::int32_t runIndex = -1;
  bool pathFloatInvalid = false;
  bool billedExplicit = false;
  // Notes a change of a value a schedule run reads (dates, spans, type,
  // constraint) in the ActivityChangeLog, where a run that kept what it
  // loaded finds the activities to reload.
  void valuesChanged();
};

// "Task", "StartMilestone", ...; empty for a value outside the enumeration.
std::string activityTypeToString(std::int32_t type);
// The storage name's type; empty for any other text.
std::optional<Activity::Type> activityTypeFromString(const std::string& text);
// Whether the instant is a date: neither not-a-date-time nor an infinity.
inline bool isProperDate(const Instant& t) { return !t.is_special(); }

}  // namespace schedule
