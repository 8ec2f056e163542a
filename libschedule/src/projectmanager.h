#pragma once
// One project: its settings, its storepoints (each a complete schedule), its
// layouts and the active layout, its saved filters, checker settings and results,
// its timescaled graph definitions and the schedule update in progress.
//
//   ProjectManager project;
//   project.createStorepoint("Current", true);   // "5 Day", "6 Day", "7 Day" calendars
//   project.addDefaultLayout();                   // "Default Layout", active, tracking the newest storepoint
//   auto connection = project.connectChanged([] { ... });
//   ActivityManager* schedule = project.getActiveActivityManager();
//   project.copyActiveStorepoint("Baseline");     // tracking layouts move to the copy
//
// The single road to the data being worked on is the active chain: the active
// layout names a storepoint, and that storepoint's ActivityManager is the
// schedule the views show, the scheduler computes and the commands edit. The
// project owns its storepoints, layouts and graph definitions; pointers it hands
// out stay valid until the object is removed, replaced or the project destroyed.
//
// Signals run their slots synchronously in connection order: `activeLayoutChanged`
// when a layout becomes active, `activeStorepointChanged` when the active layout
// moves to another storepoint (or its storepoint is replaced), `changed` after
// each of those and after every change of the active schedule's code library.
// Refused requests log one line (ERROR, or WARNING for harmless duplicates) and
// answer false or null. GUI thread only.

#include "activity.h"
#include "checker/cpmchecker.h"
#include "filters/activityfilter.h"
#include "layout/layout.h"
#include "layout/timescaledgraph.h"
#include "storepoint.h"
#include "timebase.h"
#include "uuid.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace schedule {

// Whether the remaining duration follows edits of the other durations.
enum class RemainingDurationLink : std::int32_t {
  Linked = 0,
  Unlinked = 1,
};

// Which activity code fills which code field of an SDEF export; `field` is a
// number of the SDEF code field table (1 to 8).
struct SdefCodeMapping {
  std::int32_t field = 0;
  Uuid codeUuid{};

  friend bool operator==(const SdefCodeMapping&, const SdefCodeMapping&) = default;
};

class ProjectManager {
 public:
  using UuidSignal = boost::signals2::signal<void(const Uuid&)>;
  using ChangedSignal = boost::signals2::signal<void()>;
  using Storepoints = std::vector<std::unique_ptr<Storepoint>>;
  using Layouts = std::vector<std::unique_ptr<Layout>>;
  using TimescaledGraphs = std::vector<std::unique_ptr<TimescaledGraph>>;

  // No storepoints and no layouts: the document or the file reader adds them.
  // Created now (local time, to the second), in days.
  ProjectManager();
  ProjectManager(const ProjectManager&) = delete;
  ProjectManager& operator=(const ProjectManager&) = delete;
  ~ProjectManager();

  // ---- Settings, read and written directly by the dialogs, files and exporters ----

  std::string title;
  std::string description;
  // The properties Microsoft Project files carry beside the title (UTF-8),
  // filled by their import and kept for the way back; empty, 0 and false in a
  // new project.
  std::string company;
  std::string manager;
  std::string comments;
  std::string subject;
  std::string author;
  std::string category;
  std::string keywords;
  std::int32_t revision = 0;
  // Project XML's "new tasks start on the current date" switch, kept only so
  // that it travels through a round trip.
  bool newTaskStartDate = false;
  CostToDateMethod costToDateCalculation = CostToDateMethod::AtCompletionPercentComplete;
  CostToDateMethod resourceStatusing = CostToDateMethod::AtCompletionPercentComplete;
  RemainingDurationLink remainingDurationLink = RemainingDurationLink::Linked;
  std::string sdefProjectName;
  std::string sdefProjectIdentifier;
  std::string sdefContractNumber;
  std::string sdefContractorName;
  bool yearlessHolidays = true;
  bool alphanumericCalendarCodes = true;
  bool alphanumericActivityIds = true;
  bool negativeLag = true;
  bool extendedConstraintTypes = true;
  std::vector<SdefCodeMapping> codeMapping;
  bool compressFile = false;

  const Instant& getCreationTime() const { return creationTime; }
  // For importers, whose project counts as made on the day they bring it in.
  void setCreationTime(const Instant& t) { creationTime = t; }
  BaseUnit getBaseUnit() const { return baseUnit; }
  // The unit new storepoints' schedules are built in. Existing schedules keep
  // the unit they were built in.
  void setBaseUnit(BaseUnit unit);
  // "Seconds" ... "Years"; empty for a value outside the enumeration.
  std::string getBaseUnitName() const;

  // The active layout's work-remaining flag; false without an active layout.
  bool getWorkRemaining() const;
  // The instant in the active layout's date format for the project's base unit
  // (formatDateForUnit); empty, after the active layout's error, without one.
  std::string formatDate(const Instant& t) const;

  // The SDEF code field table: "Workers Per Day" (1, width 3) ... "Feature of
  // Work" (8, width 30). Another number has the empty name and width 0; a name
  // not in the table (compared exactly) maps to 0.
  static std::string sdefCodeFieldName(std::int32_t field);
  static std::int32_t sdefCodeFieldFromName(const std::string& name);
  static std::int32_t sdefCodeFieldLength(std::int32_t field);

  // ---- Storepoints ----

  // In list order; uuids are unique.
  const Storepoints& getStorepoints() const { return storepoints; }
  // A new schedule in the project's base unit, with the default calendars when
  // asked (added, none made the default) and today as its project start, under
  // a new storepoint appended at the end. Layouts do not move to it.
  Storepoint* createStorepoint(const std::string& name, bool withDefaultCalendars);
  // A deep copy of the storepoint under a new name and uuid, its parent being
  // the source, added with addStorepoint (so tracking layouts move to it). Null,
  // logged, for an unknown uuid.
  Storepoint* copyStorepoint(const std::string& name, const Uuid& uuid);
  // copyStorepoint of the storepoint the active layout shows.
  Storepoint* copyActiveStorepoint(const std::string& name);
  // Appends the storepoint, then moves every layout that tracks the newest
  // storepoint to it: its key comparison (colours kept) takes the new uuid and
  // name. A tracking layout without a key comparison is pointed at the new
  // storepoint and given one. Refuses null and a uuid already present (the
  // storepoint is destroyed).
  bool addStorepoint(std::unique_ptr<Storepoint> storepoint);
  // Removes and destroys the storepoint. Layouts that showed it move to the
  // newest remaining storepoint and keep only their key comparison; other
  // layouts' comparisons naming it stay. Refuses the nil uuid, an unknown uuid
  // and the only storepoint.
  bool removeStorepoint(const Uuid& uuid);
  bool removeStorepoint(const Storepoint* storepoint);
  // Puts `storepoint` at the end of the list in place of the storepoint with
  // `uuid`, which is destroyed. When the active layout showed it, its
  // comparisons are cleared and the active schedule becomes the replacement's:
  // activeStorepointChanged and changed are emitted. Layouts that showed the old
  // uuid follow a replacement of another uuid. Refuses (destroying the given
  // storepoint) the nil uuid, an unknown uuid, null, and a replacement whose
  // uuid belongs to another storepoint.
  bool replaceStorepoint(const Uuid& uuid, std::unique_ptr<Storepoint> storepoint);
  Storepoint* getStorepoint(const Uuid& uuid);
  const Storepoint* getStorepoint(const Uuid& uuid) const;
  bool hasStorepoint(const Uuid& uuid) const;
  // Whether that very object belongs to the project.
  bool hasStorepoint(const Storepoint* storepoint) const;
  // The storepoint that wins on creation time, then data date, proposed data
  // date, latest activity creation time and name (the later wins; ties keep
  // the earlier in the list). Instants compare as the date library does: when
  // one of the two is unset the two are not ordered, and neither wins on that
  // key nor on any later one. Null without storepoints.
  Storepoint* getNewestStorepoint();
  const Storepoint* getNewestStorepoint() const;
  // "<prefix> <n>" with the first n no storepoint name uses. A name ending in
  // digits keeps everything before them as the prefix, blanks included, and
  // counts on from that number: "Update 9" gives "Update  10" (two blanks).
  // Another name counts from 1: "Baseline" gives "Baseline 1".
  std::string makeUniqueStorepointName(const std::string& proposed) const;
  // Adds ID text -> uuid for every activity whose ID is not yet a key, visiting
  // the storepoints from the oldest (creation time; list order among equals):
  // each ID gets the uuid it has in the oldest storepoint that holds it.
  void collectActivityUuidsById(std::map<std::string, Uuid>& uuidsById) const;

  // ---- The active chain ----

  // Null (logged) before a layout was made active or when it is missing.
  Layout* getActiveLayout();
  const Layout* getActiveLayout() const;
  const Uuid& getActiveLayoutUuid() const { return activeLayoutUuid; }
  // The storepoint the active layout shows; null without one.
  Storepoint* getActiveStorepoint();
  const Storepoint* getActiveStorepoint() const;
  // The active storepoint's schedule; null without one.
  ActivityManager* getActiveActivityManager();
  const ActivityManager* getActiveActivityManager() const;

  // ---- Layouts ----

  // In list order; names are unique.
  const Layouts& getLayouts() const { return layouts; }
  // Appends the layout. A name already used (exact comparison) is refused with a
  // WARNING and the layout destroyed; null is refused.
  bool addLayout(std::unique_ptr<Layout> layout);
  // Removes and destroys the layout, then makes the first remaining layout
  // active, whichever was active before. The only layout is never removed
  // (WARNING); an unknown uuid is logged.
  bool deleteLayout(const Uuid& uuid);
  // Null, logged, for an unknown uuid.
  Layout* getLayout(const Uuid& uuid);
  const Layout* getLayout(const Uuid& uuid) const;
  bool hasLayout(const Uuid& uuid) const;
  // Makes the layout active: a layout whose storepoint is unset or gone is
  // pointed at the newest storepoint with only its key comparison, its code
  // options are fitted to the active schedule, the project follows its
  // storepoint and the active schedule, and activeLayoutChanged (then changed)
  // is emitted; never activeStorepointChanged. An unknown uuid is logged and
  // changes nothing.
  bool setActiveLayout(const Uuid& uuid);
  // For a project without layouts: adds "Default Layout", tracking the newest
  // storepoint and comparing it, and makes it active. Refused (WARNING) when a
  // layout exists, and (ERROR) without a storepoint.
  bool addDefaultLayout();

  // ---- Filters and CPM checker ----

  // Replaces the caller's list with copies of the saved filters, in order.
  void getFilters(std::vector<ActivityFilter>& filters) const;
  // Takes the caller's filters over as the saved filters; the caller's list is
  // left empty.
  void setFilters(std::vector<ActivityFilter>& filters);
  // Appends a copy; a name already saved (exact comparison) is refused with a
  // WARNING.
  bool addFilter(const ActivityFilter& filter);
  // Adds "Critical", "Near Critical", "Remaining Work", "Work In-Progress",
  // "Unstarted Work" and "Lookahead" (the active storepoint's data date to a
  // month later); true when any was added.
  bool addDefaultFilters();

  CheckerSettings& getCheckerSettings() { return checkerSettings; }
  const CheckerSettings& getCheckerSettings() const { return checkerSettings; }
  void setCheckerSettings(const CheckerSettings& settings) { checkerSettings = settings; }
  const CheckerResults& getCheckerResults() const { return checkerResults; }
  // Stores the results of a run and marks them present.
  void setCheckerResults(const CheckerResults& results);
  bool hasCheckerResults() const { return checkerResultsPresent; }

  // ---- Timescaled graph definitions ----

  // In list order.
  const TimescaledGraphs& getTimescaledGraphs() const { return timescaledGraphs; }
  // Appends a new definition. Refuses null and a uuid already present (logged;
  // the definition is destroyed).
  bool addTimescaledGraph(std::unique_ptr<TimescaledGraph> graph);
  TimescaledGraph* getTimescaledGraph(const Uuid& uuid);
  // The first definition with exactly that name, or null.
  TimescaledGraph* findTimescaledGraphByName(const std::string& name);
  // Puts the definition in place of the one with its uuid, which is destroyed.
  // Without such a definition (or for null) the given one is destroyed: false.
  bool replaceTimescaledGraph(std::unique_ptr<TimescaledGraph> graph);
  bool removeTimescaledGraph(const Uuid& uuid);

  // ---- Schedule update ----
  //
  // While the planner statuses a schedule the project remembers which
  // storepoint is under update and, unless the update works on a new copy, an
  // exact copy of that storepoint as it was:
  //
  //   project.beginUpdate("Update 1", true);   // works on a new copy of the active storepoint
  //   ...
  //   project.cancelUpdate();                  // keeps the work: the copy stays
  //   // or project.endUpdate();               // discards it: the copy is removed
  //
  // Only the storepoint under update is ever removed or restored, whatever the
  // active layout shows by then.

  bool isUpdateMode() const { return updateMode; }
  // For the file reader, which restores an update in progress.
  void setUpdateMode(bool inUpdate) { updateMode = inUpdate; }
  // The copy kept for discarding the update; null when none is kept.
  const Storepoint* getUpdateStorepoint() const { return updateStorepoint.get(); }
  // Replaces the kept copy (the file reader); the copy's uuid names the
  // storepoint under update.
  void setUpdateStorepoint(std::unique_ptr<Storepoint> storepoint);
  // Starts an update of the active storepoint: on a new copy of it named `name`
  // (copyActiveStorepoint) when asNewStorepoint is set, otherwise on the
  // storepoint itself after keeping an exact copy. Refused (logged, nothing
  // changes) without an active storepoint.
  bool beginUpdate(const std::string& name, bool asNewStorepoint);
  // Ends the update keeping the work done: forgets the kept copy.
  void cancelUpdate();
  // Ends the update discarding the work done; nothing outside an update. A kept
  // copy goes back in place of the storepoint under update (or is added again
  // when that was removed); a new copy is removed and the active layout returns
  // to the storepoint it was copied from (the newest when that is gone). Either
  // way the active layout ends on the storepoint restored or returned to.
  // After a file reload without a kept copy, the storepoint under update is the
  // one the active layout shows, provided it is a copy of a storepoint still in
  // the project; otherwise nothing is removed (logged).
  void endUpdate();

  // What endUpdate needs to take an update back: the kept copy and which
  // storepoint is under update (and, for an update on a new copy, its
  // parent). An End Update that is undone later takes it before cancelUpdate
  // forgets it, and restores it, update mode included, on undo.
  struct UpdateState {
    std::unique_ptr<Storepoint> kept;
    Uuid storepoint{};
    Uuid parent{};
  };
  // Hands the state over; the project keeps none.
  UpdateState takeUpdateState();
  // Puts the state back and sets update mode.
  void restoreUpdateState(UpdateState state);

  // ---- Signals ----

  boost::signals2::connection connectChanged(const ChangedSignal::slot_type& slot) { return changed.connect(slot); }
  boost::signals2::connection connectActiveLayoutChanged(const UuidSignal::slot_type& slot) {
    return activeLayoutChanged.connect(slot);
  }
  boost::signals2::connection connectActiveStorepointChanged(const UuidSignal::slot_type& slot) {
    return activeStorepointChanged.connect(slot);
  }

  // The active layout moved to the storepoint: fits the layout's code options
  // to its codes, follows its schedule, emits activeStorepointChanged and then
  // changed (so listeners of changed hear it twice).
  void onActiveStorepointChanged(const Uuid& uuid);
  // The active schedule's code library changed: fits the active layout's code
  // options, emits changed.
  void onActivityManagerChanged();

 private:
  Storepoints::iterator findStorepoint(const Uuid& uuid);
  Storepoints::const_iterator findStorepoint(const Uuid& uuid) const;
  Layouts::iterator findLayout(const Uuid& uuid);
  Layouts::const_iterator findLayout(const Uuid& uuid) const;
  // The active layout without logging: null when there is none.
  Layout* currentLayout() const;
  Storepoint* currentStorepoint() const;
  void syncActiveCodeOptions();
  void followActivityManager(ActivityManager* activityManager);
  void forgetUpdate();

  Instant creationTime;
  BaseUnit baseUnit = BaseUnit::Days;
  CheckerSettings checkerSettings;
  CheckerResults checkerResults;
  bool checkerResultsPresent = false;
  Storepoints storepoints;
  std::vector<ActivityFilter> filters;
  Layouts layouts;
  Uuid activeLayoutUuid{};
  TimescaledGraphs timescaledGraphs;
  bool updateMode = false;
  std::unique_ptr<Storepoint> updateStorepoint;
  // The storepoint under update and, for an update on a new copy, the
  // storepoint it was copied from; nil when not known.
  Uuid updateUuid{};
  Uuid updateParentUuid{};

  UuidSignal activeLayoutChanged;
  UuidSignal activeStorepointChanged;
  ChangedSignal changed;
  // Declared last so that they are cut before the objects they listen to go.
  boost::signals2::scoped_connection activeLayoutRelay;
  boost::signals2::scoped_connection activeStorepointRelay;
  boost::signals2::scoped_connection layoutStorepointConnection;
  boost::signals2::scoped_connection activityManagerConnection;
};

}  // namespace schedule
