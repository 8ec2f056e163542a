#pragma once
// One schedule: the activities of one storepoint with everything that belongs to
// them (calendars, the activity code library and its assignments, user-defined
// field definitions, the cost account tree, the resource library, the CPM
// checker's explanations).
//
//   ActivityManager schedule(BaseUnit::Days);
//   Activity* design = schedule.addActivity(Activity("A1000", BaseUnit::Days));
//   Activity* build = schedule.addActivity(Activity("A1010", BaseUnit::Days));
//   Relationship r(design, build);
//   r.setType(Relationship::FS);
//   schedule.addRelationship(r, true);          // RelationshipStatus::RelationshipAdded
//
// The manager owns its activities and hands out pointers; edits go through a
// copy written back with setActivity. Look-ups by ID text, uuid and pointer
// take constant time; iteration follows the order in which activities were
// added. Refused requests log one ERROR line and answer false, null or an
// empty result.

#include "activity.h"
#include "activitycode.h"
#include "activityidcomponents.h"
#include "activitykeytable.h"
#include "activitypool.h"
#include "activityprogress.h"
#include "activitysource.h"
#include "checker/cpmchecker.h"
#include "codeassignmentlist.h"
#include "currentdateextremes.h"
#include "fixedsizearena.h"
#include "progress.h"
#include "progressfunctions.h"
#include "relationship.h"
#include "resourcelibrary.h"
#include "scheduleoptions.h"
#include "slotnetwork.h"
#include "storewalk.h"
#include "timebase.h"
#include "userdefinedfield.h"
#include "uuid.h"

#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace schedule::engine {
struct Run;
struct RunContext;
}  // namespace schedule::engine

namespace schedule {

class Calendar;
class CostAccount;

// Code uuid -> value uuid: the values one activity holds, at most one per code.
using CodeAssignmentMap = std::map<Uuid, Uuid>;
// Activity uuid -> its code values, as taken out of a schedule or put back.
// It has no meaningful order, so whatever iterates it and shows the result
// orders by activity uuid first.
using ActivityCodeAssignments = std::unordered_map<Uuid, CodeAssignmentMap, UuidHash>;
// The activities that held one code value, in uuid order.
struct CodeValueHolders {
  Uuid code;
  Uuid value;
  std::vector<Uuid> activities;
  friend bool operator==(const CodeValueHolders&, const CodeValueHolders&) = default;
};

// What addRelationship answers.
enum class RelationshipStatus : std::int32_t {
  RelationshipToSelf = 0,
  RelationshipInvalidActivity = 1,
  RelationshipExists = 2,
  RelationshipLoop = 3,
  RelationshipAdded = 4,
};

class ActivityManager : public ActivitySource, public std::enable_shared_from_this<ActivityManager> {
  struct ByOrder {};
  // The order of the activities. The look-ups by ID, uuid and pointer are
  // tables of their own (activitiesById, activitiesByUuid, positionOfSlot).
  using Store = boost::multi_index_container<
      Activity*, boost::multi_index::indexed_by<boost::multi_index::sequenced<boost::multi_index::tag<ByOrder>>>,
      base::ArenaAllocator<Activity*>>;

 public:
  using ActivityIterator = Store::index<ByOrder>::type::const_iterator;
  using ChangedSignal = boost::signals2::signal<void()>;

  // An empty schedule: no calendars, no default calendar, no cost accounts;
  // the project start is today at midnight.
  explicit ActivityManager(BaseUnit unit);
  // A deep copy: no activity, calendar or cost account object is shared.
  ActivityManager(const ActivityManager& other);
  ActivityManager& operator=(const ActivityManager&) = delete;
  ~ActivityManager() override;

  // Replaces nothing: fills this (normally new) manager from `other`. Into an
  // empty manager every relationship list is copied as it stands, order
  // included, without checks; into one that holds activities, an activity
  // whose ID is taken is not added (the one holding the ID stands in for it)
  // and relationships go through addRelationship without the loop check.
  // Relationship visit counters start at zero. Does nothing for itself.
  void copyFrom(const ActivityManager& other);

  BaseUnit getBaseUnit() const { return baseUnit; }
  // The project's unit; the activities keep their own.
  void setBaseUnit(BaseUnit unit) { baseUnit = unit; }

  // ---- The activity store ----

  // A copy of `activity` enters the store; null when its ID text or uuid is
  // already held. Charges it to the root cost account when it names no account
  // of the tree, and emits activityAdded.
  Activity* addActivity(const Activity& activity);
  // The same, moving `activity`'s fields into the store instead of copying
  // them; `activity` is left fit only to be destroyed or assigned to, also
  // when it is refused.
  Activity* addActivity(Activity&& activity);
  // Room for `count` more activities in the store, its look-ups and its
  // per-activity tables, made once before as many addActivity calls.
  void reserveActivities(std::size_t count);
  // Starts loading the parts of the store's look-ups that adding `upcoming`
  // reads: a caller adding many activities names the one a few places ahead,
  // so that on a large schedule their cache misses overlap the copies.
  void prefetchForAdding(const Activity& upcoming) const;
  // Replaces the data of the stored activity that has `activity`'s ID in
  // place, keeping its object, its relationships, its ID and its uuid (a copy
  // with another uuid is refused). No signal: the caller sends its own update.
  bool setActivity(const Activity& activity);
  // The same for the stored activity with the ID `oldId`, which takes
  // `activity`'s ID and uuid unless another activity holds either. An
  // `oldId` of "-1" keeps the ID as setActivity(activity) does: callers
  // written before that form still pass it.
  bool setActivity(const Activity& activity, const std::string& oldId);
  // setActivity(copy) for each copy in turn, with the same answers and
  // log lines, looking the next ones up meanwhile so that on a large schedule
  // their cache misses overlap. Answers how many it set.
  std::size_t setActivities(std::span<const Activity> copies);
  // The progress of every activity `picked` accepts, in the order of their
  // pool slots, which is the order they lie in memory.
  std::vector<ActivityProgress> copyProgress(const std::function<bool(const Activity&)>& picked) const;
  // Gives each activity its copied progress back, as setActivity with the
  // whole activity copied at the same time would: the other fields are as
  // they were then unless something else changed them. An activity no longer
  // stored is logged and skipped. Walks the copies in order, loading the
  // activities of later ones meanwhile. Answers how many it set.
  std::size_t setProgress(std::span<const ActivityProgress> copies);
  // Gives a stored activity the ID `id` in place, as setActivity renames,
  // without copying the rest of it. Refused (logged) for an activity not
  // stored here, an empty ID or one another activity holds.
  bool renameActivity(Activity& activity, const std::string& id);
  struct Renaming {
    Activity* activity;
    const std::string* id;
  };
  // renameActivity for each in turn, with the same answers and log lines,
  // looking the later ones' IDs up meanwhile so that on a large schedule
  // their cache misses overlap. Answers how many it renamed.
  std::size_t renameActivities(std::span<const Renaming> renamings);
  // Charges a stored activity to `account` in place, as setActivity does for a
  // changed account, without copying the rest of it: an account the tree
  // lacks charges it to the root. Refused (logged) for an activity not stored
  // here.
  bool setCostAccountOf(Activity& activity, const Uuid& account);
  struct AccountCharge {
    Uuid activity;
    Uuid account;
  };
  // For each charge in the order given: calls found(at, activity) with the
  // activity of the charge's uuid (null when none has it), then charges that
  // activity to the account as setCostAccountOf does. One look-up per
  // charge, those of later charges started meanwhile, so that on a large
  // schedule their cache misses overlap.
  void chargeCostAccounts(std::span<const AccountCharge> charges,
                          const std::function<void(std::size_t, const Activity*)>& found);
  // Unassigns codes and calendar, deletes its relationships and resource
  // assignments, emits activityRemoved, then frees it.
  bool deleteActivity(const Activity* activity);
  // Deletes every listed activity (the schedule's own, or a copy standing for
  // the one of its ID) and leaves the schedule as deleteActivity on each in
  // turn would, in one pass over the codes, calendars, relationships and
  // resource assignments. Emits activitiesRemoved once for all of them, in the
  // order listed, instead of activityRemoved for each: a large delete is then
  // announced once, not once per activity. One not stored here, or listed
  // again, is logged and skipped. Answers how many it deleted.
  std::size_t deleteActivities(const std::vector<const Activity*>& list);
  // Empties the store without signals.
  void clearActivities();

  // Logged when absent; probes use hasActivity.
  std::optional<Activity*> getActivity(const std::string& id) const;
  std::optional<Activity*> getActivityByUuid(const Uuid& uuid) const;
  bool hasActivity(const std::string& id) const;
  bool hasActivityUuid(const Uuid& uuid) const;
  // Null when absent, without a log line: for callers that expect misses, such
  // as the pairing of compared storepoints' activities.
  Activity* findActivityById(const std::string& id) const;
  Activity* findActivityByUuid(const Uuid& uuid) const;
  std::size_t getActivityCount() const { return activities.size(); }
  // findActivityById(idAt(i)) for each i below count, handed in turn to
  // found(i, activity); the later ones are looked up meanwhile, so that on a
  // large schedule their cache misses overlap.
  template <typename IdAt, typename Found>
  void findEachActivityById(std::size_t count, IdAt&& idAt, Found&& found) const {
    findEachIn(activitiesById, count, idAt, found);
  }
  // The same by uuid.
  template <typename UuidAt, typename Found>
  void findEachActivityByUuid(std::size_t count, UuidAt&& uuidAt, Found&& found) const {
    findEachIn(activitiesByUuid, count, uuidAt, found);
  }
  // The pool slots of the activities: numbers below getPoolSlotCount() that
  // stay with an activity while it is stored (a freed slot may go to an
  // activity added later).
  std::size_t getPoolSlotCount() const { return activityPool.slotCount(); }
  // ActivityPool::noSlot for an activity not in the pool.
  std::size_t slotOfActivity(const Activity& activity) const { return activityPool.slotOf(&activity); }
  // The activity with this uuid, read from `slot` when the activity there
  // has it, so that a walk of noted slots in their order reads the
  // activities in memory order; looked up by uuid otherwise (it was deleted
  // and added again elsewhere). Null when none has the uuid.
  Activity* findActivityInSlot(std::size_t slot, const Uuid& uuid) const;
  ActivityIterator activitiesBegin() const { return activities.get<ByOrder>().begin(); }
  ActivityIterator activitiesEnd() const { return activities.get<ByOrder>().end(); }
  // activitiesEnd() when the pointer is not one of this manager's activities.
  ActivityIterator findActivity(const Activity* activity) const;
  void getActivities(std::vector<Activity*>& out) const;
  // Calls visit(activity) for each activity in the order of the store,
  // loading the current dates of those a few places ahead meanwhile: most
  // walks of the whole schedule test those first.
  template <typename Visit>
  void forEachActivity(Visit&& visit) const {
    visitAsking(activities.get<ByOrder>(), prefetchCurrentDates, visit);
  }
  // Heap copies the caller owns.
  void cloneActivities(std::vector<Activity*>& out) const;

  // The smallest current start and largest current finish; the project start
  // when there are no activities (see CurrentDateExtremes for activities
  // without dates). Adds and setActivity keep them; after a delete or an edit
  // that moves an extreme inward, the next question recounts them once.
  Instant getEarliestStart() const;
  Instant getLatestFinish() const;
  // Recounts both from every activity now, for callers that changed current
  // dates in place.
  void rebuildDateIndexes();

  const Instant& getProjectStart() const { return projectStart; }
  void setProjectStart(const Instant& start) { projectStart = start; }

  // ---- Activity IDs ----

  // The last numbers of every ID with the prefix's text parts, ascending.
  void getIdNumbersWithPrefix(std::vector<std::uint32_t>& numbers, const ActivityIdComponents& prefix) const;
  // The first number from `start` on, in steps of `step`, that no such ID uses;
  // fills `used` when it is empty.
  std::string getNextAvailableId(const ActivityIdComponents& prefix, std::uint32_t start, std::uint32_t step,
                                 std::vector<std::uint32_t>& used) const;

  // ---- Activity code library ----

  const std::vector<ActivityCode>& getActivityCodes() const { return activityCodes; }
  // Logged when unknown.
  ActivityCode* getActivityCode(const Uuid& code);
  const ActivityCode* getActivityCode(const Uuid& code) const;
  ActivityCode* findActivityCodeByName(const std::string& name);
  bool hasActivityCode(const Uuid& code) const;
  bool hasActivityCodeNamed(const std::string& name) const;
  // Overwrites the stored code of the same name; no signal.
  bool updateActivityCode(const ActivityCode& code);
  bool deleteActivityCode(const Uuid& code);
  bool deleteActivityCodeValue(const Uuid& code, const Uuid& value);

  // Drops assignments of codes or values the new library lacks ("<none>" is
  // kept), replaces the library and emits changed. Answers what it dropped:
  // each value's former holders, in (code, value) order, sized exactly. Only
  // the holders of dropped values are visited, so putting back the library of
  // before touches no activity.
  std::vector<CodeValueHolders> setActivityCodes(const std::vector<ActivityCode>& codes);
  bool addActivityCode(const ActivityCode& code);
  bool addActivityCodeValue(const Uuid& code, const ActivityCode::Value& value);
  bool reorderActivityCodes(const std::vector<Uuid>& order);
  ActivityCode* findOrAddActivityCode(const std::string& name);
  std::optional<Uuid> findOrAddCodeValue(const Uuid& code, const std::string& valueName);
  // The value's uuid, then the code's uuid.
  std::pair<Uuid, Uuid> findOrAddActivityCodeValue(const std::string& codeName, const std::string& valueName);

  // A nil value unassigns the code. Assigning the value already held answers
  // false and changes nothing.
  bool assignActivityCode(const Uuid& activity, const Uuid& code, const Uuid& value);
  bool assignActivityCodes(const Uuid& activity, const CodeAssignmentMap& values);
  // assignActivityCode of one value to each activity in turn (refusals are
  // logged in the list's order), visiting their assignments in the order
  // they lie in memory. True when each one took the value.
  bool assignActivityCodeToEach(const Uuid& code, const Uuid& value, std::span<const Uuid> uuids);
  // assignActivityCodeToEach for each value in turn, with the same answer
  // and log lines; the activities of all of them are visited together, in
  // the order they lie in memory. What setActivityCodes dropped goes back
  // this way.
  bool assignCodeValueHolders(std::span<const CodeValueHolders> holders);
  // One activity's values, in code uuid order; a code given twice is
  // assigned in the order given.
  struct ActivityCodeRow {
    const Activity* activity;
    HeldCodes values;
  };
  // assignActivityCodes of each row in turn, with the same answer and log
  // lines. A row's activity is this schedule's own, found by its address
  // (any other by its uuid); each activity's list is written once, for all
  // its values.
  bool assignActivityCodeRows(std::span<const ActivityCodeRow> rows);
  void unassignActivityCode(const Uuid& activity, const Uuid& code);
  void unassignAllActivityCodes(const Uuid& activity);
  CodeAssignmentMap getCodeAssignments(const Uuid& activity) const;
  CodeAssignmentMap getCodeAssignmentsAmong(const Uuid& activity, const std::set<Uuid>& codes) const;
  ActivityCodeAssignments getCodeAssignmentsFor(const std::vector<const Activity*>& list) const;
  // Every activity's assignments, copied out: for reading many activities'
  // values, codesOf reads them in place.
  ActivityCodeAssignments getAllCodeAssignments() const;
  // The activity's values in place, in code uuid order; valid until its
  // assignments next change. This schedule's own activity is found by its
  // address, any other by its uuid.
  HeldCodes codesOf(const Activity& activity) const;
  HeldCodes codesOf(const Uuid& activity) const;
  void setCodeAssignments(const ActivityCodeAssignments& assignments);
  bool hasCodeValue(const Uuid& activity, const Uuid& code, const Uuid& value) const;
  // Nil when the activity holds no value of the code.
  Uuid getAssignedCodeValue(const Uuid& activity, const Uuid& code) const;
  // In uuid order.
  std::vector<Activity*> getActivitiesWithCodeValue(const Uuid& code, const Uuid& value) const;
  // The activities that hold every given value, in uuid order.
  std::vector<Activity*> getActivitiesMatchingCodes(const CodeAssignmentMap& values) const;

  boost::signals2::connection connectChanged(const ChangedSignal::slot_type& slot) { return changed.connect(slot); }

  // ---- User-defined field libraries ----

  const UserDefinedFieldLibrary& getUserDefinedFields() const { return userDefinedFields; }
  const UserDefinedFieldLibrary& getCodeUserDefinedFields() const { return codeUserDefinedFields; }
  const UserDefinedFieldLibrary& getCodeValueUserDefinedFields() const { return codeValueUserDefinedFields; }
  bool addUserDefinedField(const UserDefinedField& field);
  bool addCodeUserDefinedField(const UserDefinedField& field);
  bool addCodeValueUserDefinedField(const UserDefinedField& field);
  bool removeUserDefinedField(const Uuid& field);
  bool hasUserDefinedField(const Uuid& field) const;
  bool hasUserDefinedFieldNamed(const UserDefinedField& field) const;
  // Also removes the activities' values of fields the new library lacks.
  void setUserDefinedFields(const UserDefinedFieldLibrary& fields);
  // The same in one walk of the activities in their order, for a command that
  // keeps what it drops or puts values back: `dropping` takes each value as it
  // goes (while the activity's values are being compacted, so it reads only the
  // activity's other fields), `walked` sees each activity once its values went.
  // Either may be empty.
  void setUserDefinedFields(const UserDefinedFieldLibrary& fields,
                            const std::function<void(const Activity&, const Uuid&, UserDefinedValue&&)>& dropping,
                            const std::function<void(Activity&)>& walked);
  // How many values the activities hold of fields `fields` lacks: as many as
  // setUserDefinedFields(fields, ...) would drop now.
  std::size_t countUserDefinedValuesOutside(const UserDefinedFieldLibrary& fields) const;

  // ---- Calendars ----

  const std::vector<std::shared_ptr<Calendar>>& getCalendars() const { return calendars; }
  bool addCalendar(const std::shared_ptr<Calendar>& calendar);
  // Unassigns its activities, which then follow the default calendar. The
  // default calendar itself is refused until another default is set.
  bool removeCalendar(const std::shared_ptr<Calendar>& calendar);
  // Drops every calendar, the default one included (which removeCalendar
  // refuses), and every activity's assignment: for rebuilding the whole set,
  // as an import does. Until calendars are added and a default set again, the
  // activities have no calendar at all.
  void clearCalendars();
  bool assignCalendar(const Activity* activity, const std::shared_ptr<Calendar>& calendar);
  bool unassignCalendar(const Activity* activity);
  // The assigned calendar, else the default (which may be null). The reference
  // stays valid until calendars are assigned, removed or the default changes.
  const std::shared_ptr<Calendar>& getCalendar(const Activity* activity) const;
  bool usesDefaultCalendar(const Activity* activity) const;
  // The activities assigned that calendar, in the order they were assigned.
  std::vector<const Activity*> getActivitiesWithCalendar(const std::shared_ptr<Calendar>& calendar) const;
  const std::shared_ptr<Calendar>& getDefaultCalendar() const { return defaultCalendar; }
  bool setDefaultCalendar(const std::shared_ptr<Calendar>& calendar);
  std::shared_ptr<Calendar> getCalendarByName(const std::string& name) const;
  // Whether the period is non-work in the default calendar and in every
  // calendar some activity uses.
  bool checkUsedCalendars(const Period& period, BaseUnit unit) const;

  // ---- Statistics (days) ----

  std::int32_t getCalendarDaysTotal() const;
  std::int32_t getCalendarDaysRemaining(const Instant& from) const;
  std::int32_t getWorkDaysTotal() const;
  std::int32_t getWorkDaysRemaining(const Instant& from) const;
  std::int32_t countCompletedActivities() const;
  std::int32_t countActivitiesInProgress() const;
  std::int64_t getCrewDaysTotal() const;
  std::int64_t getCrewDaysRemaining() const;
  // 0 for a schedule without crew days.
  double getPercentComplete() const;

  // ---- Relationships ----

  // Refuses an activity related to itself, a type outside 0..3 or a null end,
  // a duplicate (same type and successor) and, when asked, a loop. A hammock
  // predecessor is swapped to be the successor (FS <-> SF) first.
  RelationshipStatus addRelationship(const Relationship& r, bool checkLoops);
  // Whether a refused duplicate and a type the activity types do not allow
  // are logged, as every other refusal is. Quiet suits a network put back as
  // it was: a file may have joined a milestone by any type.
  enum class AddReport { Logged, Quiet };
  // addRelationship of each in turn, with what each answered, and each list
  // they join looked through once for duplicates however many join it.
  std::vector<RelationshipStatus> addRelationships(std::span<const Relationship> added, bool checkLoops,
                                                   AddReport report = AddReport::Logged);
  // Removes every equal copy from both lists; true also when none was held.
  bool deleteRelationship(const Relationship& r);
  // deleteRelationship of each, answering whether every one answered true,
  // with each list they lie in walked once however many of them it holds.
  // The relationships may be elements of the lists edited.
  bool deleteRelationships(std::span<const Relationship> doomed);
  bool deleteRelationshipsOf(const Activity* activity);
  std::optional<Relationship> findRelationship(const Activity* predecessor, const Activity* successor,
                                               std::int32_t type) const;
  bool hasRelationship(const Activity* predecessor, const Activity* successor, std::int32_t type) const;
  bool areRelated(const Activity* a, const Activity* b) const;
  std::vector<Relationship> getRelationshipsOf(const Activity* activity) const;
  std::vector<Relationship> getRelationshipsOf(const std::vector<const Activity*>& list) const;
  std::vector<Relationship> getRelationshipsAmong(const std::vector<const Activity*>& list) const;
  // Each relationship with an end among the activities once, where
  // getRelationshipsOf gives one between two of them twice: their successor
  // relationships, then their predecessor relationships from activities
  // outside the list. Nulls and repeats in the list are skipped.
  std::vector<Relationship> getRelationshipsTouching(const std::vector<const Activity*>& list) const;
  // The activity, everything upstream and everything downstream of it.
  std::unordered_set<const Activity*> getConnectedActivities(const Activity* activity) const;
  // The union of the above for each of the activities (nulls skipped), in
  // time linear in what is reached.
  std::unordered_set<const Activity*> getConnectedActivities(const std::vector<const Activity*>& starts) const;
  // The same activities, each once: those reached upstream (the starts first),
  // then those reached only downstream, each in the order of the walk.
  std::vector<const Activity*> listConnectedActivities(const std::vector<const Activity*>& starts) const;
  // The same, calling `listed` (unless empty) with each activity in the list's
  // order, as the walk reads the activity: in a large schedule that costs less
  // than a pass over the list afterwards.
  std::vector<const Activity*> listConnectedActivities(const std::vector<const Activity*>& starts,
                                                       const std::function<void(const Activity&)>& listed) const;
  // The same activities, each once, in the order of their pool slots, which
  // is the order they lie in memory, so that reading them all goes front to
  // back; in the walk's order instead when a start or a relationship reaches
  // outside this schedule's store. Linear in the schedule's activities and
  // relationships however few are reached.
  std::vector<const Activity*> listConnectedActivitiesInSlotOrder(const std::vector<const Activity*>& starts) const;
  void getRelationships(std::vector<Relationship>& out) const;
  // Whether the relationship placed its successor's early dates, its ends
  // read in their calendars of this schedule (Relationship::isDriving). False,
  // without a log line, for a missing end or calendar or an unknown type:
  // views ask for every relationship they draw.
  bool isDrivingRelationship(const Relationship& r) const;

  // ---- Scheduling ----

  // The passes report to a base::Progress as steps: the evaluations so far of
  // those the previous run made, under "Scheduling (Early Dates)" and then
  // "Scheduling (Late Dates)", at most once per hundredth. The passes never
  // stop early, whatever the observer asks. A callable taking (current count,
  // total count, step text) reports through this adapter.
  using ProgressCallback = base::StepCountProgress;
  // What one backward evaluation found for the predecessor.
  struct LateFloats {
    BaseSpan pathFloat;
    BaseSpan totalFloat;
    bool changed = false;
  };

  // Computes early and late dates, floats and current dates by the critical
  // path method. False when the network has a loop (then no late dates,
  // floats or current dates change) or a date left the calendar's range.
  bool schedule(const Instant& dataDate, const ScheduleOptions& options, const base::Progress& progress);
  // The same with the callable form; an empty callable reports nothing.
  bool schedule(const Instant& dataDate, const ScheduleOptions& options, const ProgressCallback& progress);

  // The loops of the relationship network: each strongly connected group of
  // more than one activity, in store order. Importers and copies add
  // relationships without the loop check and ask this once instead.
  std::vector<std::vector<Activity*>> findLoops() const;
  // Whether a loop lies among the activities downstream of `starts` (the
  // starts included), in time linear in what they reach: after adding
  // relationships, from their successors, it tells whether one of them closed
  // a loop without searching the whole schedule.
  bool reachesLoop(const std::vector<const Activity*>& starts) const;

  void resetScheduleData(const Instant& dataDate, const ScheduleOptions& options, std::vector<Activity*>& hammocks);
  void resetActivity(Activity* activity, const Instant& dataDate, const ScheduleOptions& options);
  void forwardPass(const Instant& dataDate, const ScheduleOptions& options, const base::Progress& progress);
  // Evaluates one queued relationship (a stored one, so its visit count is
  // kept, or a seed without predecessor); true when its successor changed.
  bool computeEarlyDates(Relationship& rel, const Instant& dataDate, const ScheduleOptions& options);
  bool computeActivityEarlyDates(Relationship& rel, const std::shared_ptr<Calendar>& calendar,
                                 const Instant& relationshipDate, const Instant& secondDate, const Instant& dataDate,
                                 const ScheduleOptions& options);

  void backwardPass(const Instant& dataDate, const ScheduleOptions& options, const base::Progress& progress);
  LateFloats computeFinalLateDates(Activity* activity, const std::shared_ptr<Calendar>& calendar,
                                   const ScheduleOptions& options);
  LateFloats computeLateDates(Relationship& rel, const std::shared_ptr<Calendar>& predecessorCalendar,
                              const Instant& dataDate, const ScheduleOptions& options);
  void recomputeLateDates(Activity* activity, const Instant& dataDate, const ScheduleOptions& options);
  void scheduleHammock(Activity* hammock, const Instant& dataDate, const ScheduleOptions& options);
  void asLateAsPossiblePass(const Instant& dataDate, const ScheduleOptions& options);
  void finishSchedule(const Instant& dataDate, const ScheduleOptions& options);

  // Retained logic: replacement relationships that keep an out-of-sequence
  // activity's logic, made afresh by every run.
  void applyRetainedLogic(const Instant& dataDate, const ScheduleOptions& options);
  bool hasRetainedLogicRelationships(const Activity* activity) const;
  std::vector<Relationship> getRetainedLogicRelationships(const Activity* activity) const;
  bool isIgnoredByRetainedLogic(const Relationship& rel) const;
  // Every replacement of the last run, once each, in the order they were made.
  const std::vector<Relationship>& getAllRetainedLogicRelationships() const { return retainedLogicRelationships; }
  // Empty for a relationship the last run did not replace.
  const std::vector<Relationship>& getRetainedLogicReplacements(const Relationship& rel) const;
  // Progresses every activity as its current dates say, up to `date`; the
  // caller reschedules afterwards.
  void updateOnSchedule(const Instant& date);
  // The same for the activities of `kept` alone: copies copyProgress took,
  // while the schedule was as it is now, of every activity the update may
  // change (each one starting by `date` or without a current start). A
  // command that keeps them for its undo walks them, in slot order, rather
  // than the whole schedule again. One no longer stored is logged and skipped.
  void updateOnSchedule(const Instant& date, std::span<const ActivityProgress> kept);

  // ---- Owned parts ----

  ResourceLibrary& getResourceLibrary() { return resources; }
  const ResourceLibrary& getResourceLibrary() const { return resources; }
  const std::shared_ptr<CostAccount>& getRootCostAccount() const { return rootCostAccount; }
  // Refuses (logged) a tree that repeats an account or has a cycle.
  bool setRootCostAccount(const std::shared_ptr<CostAccount>& root);
  // How many activities the schedule has taken in since it was made. An
  // activity deleted and added back counts again: it is a new object, which
  // only the tree in place when it came has as a member. A tree set aside
  // while this stays the same still has every activity it should.
  std::uint64_t getActivitiesTakenIn() const { return activitiesTakenIn; }
  // Empties every account of the tree, then charges each activity, in store
  // order, to the account it names (the root when the tree lacks it, as
  // setActivity does): for a tree brought back after activities were taken
  // in while it was set aside.
  void regatherCostAccounts();
  CpmChecker& getCpmChecker() { return checker; }
  const CpmChecker& getCpmChecker() const { return checker; }

  // Retained-logic replacements of the last schedule run: for each relationship
  // the run ignored, the relationships standing in for it, in the order they
  // were made (the passes queue them in that order, so results never depend
  // on hashing).
  using ReplacementMap = std::unordered_map<Relationship, std::vector<Relationship>, RelationshipHash>;
  const ReplacementMap& getReplacements() const { return replacements; }

  // Date extremes and relationship evaluations of the last schedule run.
  const Instant& getEarliestEarlyStart() const { return earliestEarlyStart; }
  const Instant& getLatestEarlyFinish() const { return latestEarlyFinish; }
  const Instant& getEarliestLateStart() const { return earliestLateStart; }
  const Instant& getLatestLateFinish() const { return latestLateFinish; }
  std::int32_t getForwardCount() const { return forwardCount; }
  std::int32_t getBackwardCount() const { return backwardCount; }

  // Emitted after edits of the code library.
  ChangedSignal changed;

  // The activities deleteActivities deletes, emitted once they have left the
  // store and their relationships, and while they still exist.
  using ActivitiesRemovedSignal = boost::signals2::signal<void(const std::vector<const Activity*>&)>;
  boost::signals2::connection connectActivitiesRemoved(const ActivitiesRemovedSignal::slot_type& slot) {
    return activitiesRemoved.connect(slot);
  }
  ActivitiesRemovedSignal activitiesRemoved;

 private:
  static void prefetchCurrentDates(const Activity& activity) {
    const auto* dates = reinterpret_cast<const char*>(&activity.currentPeriod);
    __builtin_prefetch(dates);
    __builtin_prefetch(dates + sizeof(activity.currentPeriod) - 1);
  }
  struct CodeValueKey {
    Uuid code;
    Uuid value;
    friend bool operator==(const CodeValueKey&, const CodeValueKey&) = default;
  };
  struct CodeValueKeyHash {
    std::size_t operator()(const CodeValueKey& key) const noexcept;
  };
  // The activities holding one code value, kept sorted lazily: assignments
  // and removals are both appended, and the next reader (or a list grown to
  // twice its settled size) sorts and compacts once. Erasing in place would
  // cost the list's length per removal, so deleting all the holders of a value
  // would be quadratic; hashing each removal misses the cache on a large
  // schedule. `insert` is given only activities that do not hold the value and
  // `erase` only those that do, so an activity's insertions outnumber its
  // removals by one while it holds the value and match them otherwise.
  struct CodeValueMembers {
    std::vector<Uuid> uuids;
    std::vector<Uuid> erased;
    // The length of `uuids` after the last compaction, while `sorted`.
    std::size_t settled = 0;
    bool sorted = true;
    void insert(const Uuid& uuid);
    void erase(const Uuid& uuid);
    const std::vector<Uuid>& sortedUuids();

   private:
    void compactWhenGrown();
  };
  struct CalendarAssignment {
    std::shared_ptr<Calendar> calendar;
    std::uint64_t sequence = 0;  // orders the activities of one calendar by assignment
  };

  // What both setActivity forms do: `renamedFrom` is the ID to find the
  // stored activity by when it is renamed, null when it keeps its ID.
  bool replaceStoredActivity(const Activity& activity, const std::string* renamedFrom);
  // Takes extremes counted over every activity's current dates in place of a
  // recount: the engine counts them while it writes the dates of a run.
  void adoptCurrentDateExtremes(const CurrentDateExtremes& extremes);
  // Counts the edited activity's new dates; marks the extremes stale when one
  // rested on an old date that moved.
  void noteCurrentDatesMoved(const Instant& oldStart, const Instant& oldFinish, const Activity& edited);
  // Calls visit(activity) for each activity in the order of the store,
  // loading its user-defined values a few activities ahead meanwhile.
  template <typename Visit>
  void walkUserDefinedValues(Visit&& visit) const;
  // What updateOnSchedule does to one activity, which lies in pool slot `slot`.
  void progressOnSchedule(Activity& activity, std::size_t slot, const Instant& date);
  // The activity a progress copy was taken of, set into `slot`: found in its
  // slot while it stays there, by uuid otherwise; null when none has the uuid.
  Activity* findProgressed(ActivityPool::SlotReader& pool, const ActivityProgress& copy, std::size_t& slot) const;
  // The extremes, recounted first when stale.
  const CurrentDateExtremes& currentDateExtremes() const;
  // The tree's accounts by uuid, each found in the tree once per lookup
  // object; it must outlive no change to the tree.
  class AccountLookup;
  void addToCostAccount(Activity* activity);
  void addToCostAccount(Activity* activity, AccountLookup& accounts);
  // Takes a stored activity out of its account's view when it is charged to
  // `next` instead.
  void takeOutOfCostAccount(Activity& stored, const Uuid& next);
  void takeOutOfCostAccount(Activity& stored, const Uuid& next, AccountLookup& accounts);
  // Whether `activity` is one of this schedule's own objects, never
  // dereferenced unless it lies in the pool.
  bool stores(const Activity& activity) const;
  std::vector<Activity*> lookUpCodedActivities(const std::vector<Uuid>& uuids) const;
  // The pool slot of the activity with this uuid; noSlot when none.
  std::size_t codeSlotOf(const Uuid& activity) const;
  // The assignments of a slot, making room for it.
  CodeAssignmentList& codesAt(std::size_t slot);
  // Makes codesOfSlot `size` long when it is shorter.
  void growCodeSlots(std::size_t size);
  // Calls edit(index, slot) once for each uuidAt(index) below count (noSlot
  // for one not here). A few are taken in turn, looking up the next ones
  // ahead so that their cache misses overlap; many, in the order of their
  // slots. The repeats of one uuid come in the order given.
  template <typename UuidAt, typename Edit>
  void forEachCodeSlot(std::size_t count, UuidAt&& uuidAt, Edit&& edit);
  template <typename UuidAt, typename Edit>
  void forEachCodeSlotInMemoryOrder(std::size_t count, UuidAt& uuidAt, Edit& edit);
  // One value for some activities, of a code that has the value.
  struct CodeValueGroup {
    Uuid code;
    Uuid value;
    std::span<const Uuid> activities;
  };
  // assignActivityCodeToEach for each group in turn, in one pass.
  bool assignCodeValueGroups(std::span<const CodeValueGroup> groups);
  // Takes the code off each holder that holds this value; the caller
  // updates the value index.
  void dropCodeValueOf(const Uuid& code, const Uuid& value, std::span<const Uuid> holders);
  // Drops one holder from a value's index entry, when the entry exists.
  void forgetCodeHolder(const Uuid& code, const Uuid& value, const Uuid& activity);
  // The assignments of `other`'s activities for their copies here, by the
  // originals' slots (counterparts), in place of any held here.
  void copyCodeAssignmentsFrom(const ActivityManager& other, const std::vector<Activity*>& counterparts);
  // The value index names holders by uuid: a stored activity given another
  // uuid keeps its values under the new one.
  void codeHolderRenamed(const Uuid& before, const Activity& renamed);
  bool removeRelationshipCopies(Activity* predecessor, Activity* successor, const Relationship& r);
  // Why `r` may not be added, logged; else `stored` is what its lists would
  // hold (a hammock predecessor swapped to be the successor).
  std::optional<RelationshipStatus> refuseRelationship(const Relationship& r, Relationship& stored,
                                                       AddReport report) const;
  // Appends the stored form to both lists unless it is a duplicate or, when
  // asked, would close a loop.
  RelationshipStatus joinRelationship(const Relationship& stored, bool duplicate, bool checkLoops, AddReport report);
  // The stored activity a deletion names: the schedule's own by its address,
  // a copy by its ID; null when neither.
  Activity* storedForDeletion(const Activity* activity) const;
  // Takes a stored activity out of the store and its look-ups; it still exists.
  void unstoreActivity(Activity* stored);
  // Removes the relationships of the doomed activities, with the copies in
  // their neighbours' lists and whatever retained logic made of them.
  void deleteRelationshipsOfAll(const std::vector<Activity*>& doomed,
                                const std::function<bool(const Activity*)>& isDoomed);
  // Drops the replacement entries whose relationship, or every replacement,
  // touches an activity `touched` picks.
  void forgetReplacementsTouching(const std::function<bool(const Activity*)>& touched);
  // addActivity for a copied or a moved activity.
  template <class Source>
  Activity* storeActivity(Source&& activity);
  // Enters a copy of `activity` into the store without entering its keys
  // (the caller does), and emits activityAdded.
  Activity* appendActivity(const Activity& activity);
  // What the look-ups file an activity's ID and uuid under.
  struct KeyHashes {
    std::uint32_t id;
    std::uint32_t uuid;
  };
  // Puts an activity made in the pool into the store (and, given the hashes
  // of its keys, found in neither look-up, its keys into them), charges it to
  // its cost account and announces it.
  Activity* enterActivity(Activity* added, const KeyHashes* keys);
  // wouldCreateLoop on reused scratch: building a large network adds many
  // relationships, and a fresh visited set per add would dominate the cost.
  bool wouldCloseLoop(const Activity* predecessor, const Activity* successor);

  BaseUnit baseUnit;
  template <typename Table, typename KeyAt, typename Found>
  static void findEachIn(const Table& table, std::size_t count, KeyAt& keyAt, Found& found) {
    constexpr std::size_t kAhead = 8;
    for (std::size_t at = 0; at < count + 2 * kAhead; ++at) {
      if (at >= 2 * kAhead && at - 2 * kAhead < count) found(at - 2 * kAhead, table.find(keyAt(at - 2 * kAhead)));
      if (at >= kAhead && at - kAhead < count) table.prefetchMatch(keyAt(at - kAhead));
      if (at < count) table.prefetch(keyAt(at));
    }
  }

  // Declared before the store and the tables, so that they outlive them.
  ActivityPool activityPool;
  base::FixedSizeArena orderNodes;
  Store activities;
  ActivityIdTable activitiesById;
  ActivityUuidTable activitiesByUuid;
  // Each pool slot's place in `activities`; the end for a free slot.
  std::vector<ActivityIterator> positionOfSlot;
  std::vector<std::shared_ptr<Calendar>> calendars;
  std::shared_ptr<Calendar> defaultCalendar;
  std::unordered_map<const Activity*, CalendarAssignment> calendarAssignments;
  // The assigned calendar of each pool slot, beside the assignments: a run
  // reads it with the activities, in their order, instead of looking each
  // activity up in the assignments. Two bytes a slot: number n stands for
  // slotCalendars[n - 1], 0 for the default; a removed calendar's entry is
  // null and taken by the next calendar assigned.
  std::vector<std::uint16_t> calendarOfSlot;
  std::vector<Calendar*> slotCalendars;
  void setCalendarOfSlot(const Activity* activity, Calendar* calendar);
  // The calendar the activity in `slot` follows, as getCalendar answers it.
  Calendar* calendarInSlot(std::size_t slot) const {
    const std::uint16_t number = slot < calendarOfSlot.size() ? calendarOfSlot[slot] : 0;
    return number != 0 ? slotCalendars[number - 1U] : defaultCalendar.get();
  }
  // The number of a calendar in slotCalendars, adding it; 0 when every number is taken.
  std::uint16_t slotCalendarNumber(Calendar* calendar);
  std::unordered_map<const Calendar*, std::int32_t> calendarUseCounts;
  std::uint64_t calendarAssignmentSequence = 0;
  // The replacements of the last run, unique, in the order they were made,
  // and by successor.
  std::vector<Relationship> retainedLogicRelationships;
  std::unordered_set<Relationship, RelationshipHash> retainedLogicIndex;
  std::unordered_map<const Activity*, std::vector<Relationship>> retainedLogicBySuccessor;
  ReplacementMap replacements;
  // Drops every retained-logic relationship leading to or from the activity
  // from the list, the index and the by-successor lists, so that none keeps a
  // pointer to the activity once it is freed (the replacement map is pruned by
  // the caller).
  void forgetRetainedLogicOf(const Activity* activity);
  // The same for every activity `touched` picks, in one pass.
  void forgetRetainedLogicTouching(const std::function<bool(const Activity*)>& touched);
  // ---- Runs of the scheduling engine ----

  // The packed network and order of the last run stay for the next one,
  // which reloads only the activities' values into them as long as nothing
  // the order depends on has changed: the activities in the store, the
  // relationships and the hammocks. Every such change counts up the revision.
  std::unique_ptr<engine::Run> keptRun;
  std::uint64_t networkRevision = 0;
  std::uint64_t activitiesTakenIn = 0;
  std::optional<std::uint64_t> keptRunRevision;
  void networkChanged() { ++networkRevision; }
  // Counts up with every change of which calendar an activity uses.
  std::uint64_t calendarRevision = 0;
  // What the kept run loaded, when it can tell: the calendar revision and
  // the number of the latest change in the ActivityChangeLog then.
  std::optional<std::uint64_t> keptCalendarRevision;
  std::optional<std::uint64_t> keptChangeMark;
  // The pool slot of the activity at each place of the kept run's order, and
  // the place of each slot's activity (-1 for none; made from the former
  // when a run first needs it).
  std::vector<std::uint32_t> keptSlots;
  std::vector<std::int32_t> keptPlaceOfSlot;
  // The places of the kept run whose values its last write-back changed.
  std::vector<std::int32_t> keptRevisits;
  // Whether every activity holds what the kept run last wrote back, apart
  // from activities whose values changed since: only then may the next run
  // write back only the results it changed.
  bool keptRunPublished = false;
  // The rules stamps of the kept run's calendars when it last wrote back.
  std::vector<std::uint64_t> keptCalendarStamps;
  enum class KeptRunReload {
    Refused,  // the run needs packing afresh
    Changed,  // the activities whose values changed were reloaded
    All,      // every activity was reloaded, or the run's rules changed
  };
  // Reloads the activities' values into the kept run for a new run in
  // `context` (only those the change log names since they were loaded,
  // unless the calendars, the duration that places an activity, a loop or a
  // log that no longer reaches back so far make it reload all), noting each
  // for the passes to revisit. Refused when the network changed since it was
  // packed, or when retained logic has replacements to make this time.
  KeptRunReload reloadKeptRun(engine::Run& run, engine::RunContext context);

  enum class RunStart { Reset, AsItStands };
  // Numbers every activity in store order and packs it and its relationships
  // into `run`. Activities start reset for a new run, or as they stand for the
  // single passes. Needs every activity's calendar.
  void packRun(engine::Run& run, RunStart start);
  // The first half of packRun: numbers the activities, notes the hammocks and
  // packs the relationships. With `findOutOfSequence`, answers whether some
  // relationship of known type runs from an unfinished activity into a
  // finished one (else false). Room is made for `expectedRelationships`
  // (at least one per activity).
  bool packNetwork(engine::Run& run, bool findOutOfSequence, std::size_t expectedRelationships);
  // The second half: loads the activities' values in store order, or, with
  // `intoPlace`, straight into the places the run's order gave them.
  void loadActivities(engine::Run& run, RunStart start, bool intoPlace);
  // Makes the retained-logic replacements of a packed run (status on current
  // under retained logic only) and keeps them in the manager's stores.
  void applyRetainedLogic(engine::Run& run);
  // Adds the kept replacements to a packed run and orders it.
  void completeRun(engine::Run& run);
  // The context of a run on this schedule.
  engine::RunContext runContext(const Instant& dataDate, const ScheduleOptions& options) const;
  // The activities without a calendar (none when the schedule has a default
  // calendar), in store order.
  std::vector<const Activity*> activitiesWithoutCalendar() const;
  // A run of the schedule as it stands, for one pass on its own; nothing when
  // some activity has no calendar or, when the pass needs an order without
  // loops, when the network has one. Each refusal is logged as "Cannot
  // <task>: ...".
  std::optional<engine::Run> runAsItStands(const Instant& dataDate, const ScheduleOptions& options, const char* task,
                                           bool loopFree);
  // The evaluations a run's progress expects: the last run's, or once every
  // relationship in each pass.
  std::int32_t expectedEvaluations(const engine::Run& run) const;
  enum Published : unsigned {
    EarlyDates = 1,
    VisitCounts = 2,
    HammockDurations = 4,
    LateData = 8,
    CurrentDates = 16,
  };
  // Writes the run's results back into the activities, in one pass over them;
  // with the late data, sets the late date extremes.
  void publishRun(engine::Run& run, unsigned published);
  // Writes back every result of the kept run but the hammocks' durations into
  // the activity at place `at` of its order, and clears its changed mark when
  // `kept`.
  void publishActivity(Activity& activity, engine::Run& run, std::int32_t at, unsigned published, bool kept);
  // publishRun of every result, for the kept run whose last results every
  // activity holds: writes back only the activities the run changed (and the
  // hammocks), and counts the date extremes over the packed results.
  void publishChanged(engine::Run& run);
  // How often the run evaluated the relationship from the activity at place
  // `predecessor` of its order to `successor`.
  static std::int32_t visitsOf(const engine::Run& run, std::int32_t predecessor, const Activity* successor);
  // The late date extremes from the activities as they stand.
  void takeLateExtremesAsTheyStand();
  void logUnhitActivities(const engine::Run& run) const;
  std::vector<Activity*> activitiesByRunIndex() const;
  // The store's relationships by pool slot, and the activity in each slot
  // (null for a free one); nothing when some relationship has an end outside
  // the store.
  std::optional<SlotNetwork> slotNetwork(std::vector<const Activity*>& activityOfSlot) const;

  std::vector<ActivityCode> activityCodes;
  ResourceLibrary resources;
  UserDefinedFieldLibrary userDefinedFields;
  UserDefinedFieldLibrary codeUserDefinedFields;
  UserDefinedFieldLibrary codeValueUserDefinedFields;
  Instant projectStart;
  Instant earliestEarlyStart;
  Instant latestEarlyFinish;
  Instant earliestLateStart;
  Instant latestLateFinish;
  mutable CurrentDateExtremes dateExtremes;
  mutable bool dateExtremesStale = false;
  std::shared_ptr<CostAccount> rootCostAccount;
  std::int32_t forwardCount = 0;
  std::int32_t backwardCount = 0;
  // Each pool slot's code values (a slot past the end holds none); a freed
  // slot's list is emptied with its activity.
  std::vector<CodeAssignmentList> codesOfSlot;
  mutable std::unordered_map<CodeValueKey, CodeValueMembers, CodeValueKeyHash> activitiesByCodeValue;
  CpmChecker checker;
  // Activity -> generation of the loop check that last visited it; older
  // generations read as unvisited, so nothing is cleared between checks.
  std::unordered_map<const Activity*, std::uint64_t> loopCheckVisits;
  std::vector<const Activity*> loopCheckQueue;
  std::uint64_t loopCheckGeneration = 0;
};

// The ID proposed for an activity inserted after the activity `id`: halfway to
// the next ID of the same text parts, or `id` plus `step` when the next is
// further than `step` away; "10" when no ID has those text parts.
std::string suggestActivityId(const ActivityManager& manager, const std::string& id, std::uint32_t step);

// Whether relating `predecessor` to `successor` would close a loop: the
// successor already reaches the predecessor (or they are the same activity).
bool wouldCreateLoop(const Activity* predecessor, const Activity* successor);

// "5 Day" (Saturdays and Sundays off), "6 Day" (Sundays off) and "7 Day".
std::vector<std::shared_ptr<Calendar>> makeDefaultCalendars();

}  // namespace schedule
