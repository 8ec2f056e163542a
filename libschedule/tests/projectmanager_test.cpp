/*
 * Drives a project through its storepoints, layouts, filters, graphs and schedule updates, and
 * checks state, signals and log messages. The active layout names a storepoint by uuid, and that
 * storepoint owns the activity manager the project reports as active, so many tests change one
 * link of this chain and check the rest. Layouts that track the newest storepoint depend on
 * creation times, which the fixture therefore controls. Event recorders are set up after the
 * preparation and log captures before the calls they watch, since both see only what happens
 * during their life.
 */
#include "projectmanager.h"

#include "calendar.h"
#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

using basetest::ManualClock;
using scheduletest::at;

namespace {

const rgb_t kRed(1.0, 0.0, 0.0, 1.0);

// A project whose storepoints made by add have distinct creation times in 2024,
// oldest first; copies the project makes are created at its clock's time, in
// 2025, so newer still.
class Project {
  // Declared before project, because members are built in declaration order and the project reads
  // the clock when it is constructed. It also outlives the project, so copies made later get the
  // 2025 time.
  ManualClock clock{at(2025, 6, 2, 9)};

 public:
  // The counter goes up first, so the storepoints are dated 01:00, 02:00 and so on of 1 January
  // 2024. Tracking layouts do not move to a storepoint made this way, as they do with
  // addStorepoint; some tests rely on that to have a newer storepoint that is not shown.
  Storepoint* add(const std::string& name) {
    Storepoint* storepoint = project.createStorepoint(name, false);
    storepoint->creationTime = at(2024, 1, 1) + boost::posix_time::hours(++made);
    return storepoint;
  }
  // A project with one storepoint and its default layout.
  Storepoint* start(const std::string& name = "Current") {
    // The storepoint comes first, so that the default layout has one to show. The check below is
    // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    Storepoint* storepoint = add(name);
    EXPECT_TRUE(project.addDefaultLayout());
    return storepoint;
  }
  // Dereferences without a check, so a layout must be active, as it is after start().
  Layout& active() { return *project.getActiveLayout(); }
  // A storepoint outside the project, created after the others made by add.
  std::unique_ptr<Storepoint> newer(const std::string& name) {
    // Uses the same counter as add, so the result is newer than those but still older than a copy
    // the project makes at its 2025 clock.
    auto storepoint = std::make_unique<Storepoint>(name, std::make_unique<ActivityManager>(BaseUnit::Days));
    storepoint->creationTime = at(2024, 1, 1) + boost::posix_time::hours(++made);
    return storepoint;
  }
  // A second layout, not active, showing `storepoint`.
  Layout* addLayout(const std::string& name, const Storepoint& storepoint) {
    auto layout = std::make_unique<Layout>(name, newUuid());
    layout->setActiveStorepoint(storepoint.uuid, storepoint.name);
    // Taken before the move, since the project then owns the layout. The pointer is good for as
    // long as the project keeps that layout.
    Layout* raw = layout.get();
    EXPECT_TRUE(project.addLayout(std::move(layout)));
    return raw;
  }

  ProjectManager project;
  int made = 0;
};

// Every emission of the project's three signals, in order. The project relays
// both active signals to changed through slots it connected at construction,
// before any of these: the relayed "changed" comes before the active signal's
// own entry here, and the direct one after it.
struct Events {
  explicit Events(ProjectManager& project)
      : layout(project.connectActiveLayoutChanged(
            [this](const Uuid& id) { seen.push_back("layout " + uuidToString(id)); })),
        storepoint(project.connectActiveStorepointChanged(
            [this](const Uuid& id) { seen.push_back("storepoint " + uuidToString(id)); })),
        changed(project.connectChanged([this] { seen.push_back("changed"); })) {}
  // Declared before the connections and so destroyed after them: they disconnect while the list
  // still exists. The slots hold this, so an object of this type must stay where it was built.
  std::vector<std::string> seen;
  boost::signals2::scoped_connection layout;
  boost::signals2::scoped_connection storepoint;
  boost::signals2::scoped_connection changed;
};

// Spells the entry as the recorder does, so that whole event lists can be compared, order
// included.
std::string layoutEvent(const Uuid& id) { return "layout " + uuidToString(id); }
std::string storepointEvent(const Uuid& id) { return "storepoint " + uuidToString(id); }

// Keeps the layout's own order, so comparing the result also checks the positions.
std::vector<Uuid> comparedUuids(const Layout& layout) {
  std::vector<Uuid> uuids;
  for (const StorepointComparison& comparison : layout.getComparisons()) uuids.push_back(comparison.uuid);
  return uuids;
}

// In the project's order, which shows when a replaced storepoint has moved to the end.
std::vector<std::string> storepointNames(const ProjectManager& project) {
  std::vector<std::string> names;
  for (const auto& storepoint : project.getStorepoints()) names.push_back(storepoint->name);
  return names;
}

std::vector<std::string> activityIds(const ActivityManager& schedule) {
  std::vector<std::string> ids;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) ids.push_back((*it)->getId());
  return ids;
}

// Each call makes a new uuid, so two codes with the same name are still different; tests that look
// for a code later keep the returned object.
ActivityCode code(const std::string& name) { return ActivityCode(name, newUuid()); }

// ---- A new project and the active chain ----

TEST(ProjectManager, NewProjectIsCreatedAtTheClocksTime) {
  const ManualClock clock(at(2024, 3, 4, 15, 30, 7));
  const ProjectManager project;
  EXPECT_EQ(project.getCreationTime(), at(2024, 3, 4, 15, 30, 7));
}

TEST(ProjectManager, NewProjectGetsItsDefaultLayoutOnTheFirstStorepoint) {
  const ManualClock clock(at(2024, 3, 4, 15, 30, 7));
  ProjectManager project;
  EXPECT_EQ(project.getNewestStorepoint(), nullptr);
  EXPECT_EQ(project.getBaseUnit(), BaseUnit::Days);

  // The storepoint has to be there before the default layout is added, as the layout takes its
  // uuid and its key comparison from it.
  Storepoint* current = project.createStorepoint("Current", true);
  ASSERT_TRUE(project.addDefaultLayout());

  ASSERT_EQ(project.getLayouts().size(), 1u);
  const Layout* layout = project.getActiveLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getName(), "Default Layout");
  EXPECT_TRUE(layout->isTrackingNewest());
  EXPECT_EQ(layout->getStorepointUuid(), current->uuid);
  EXPECT_EQ(layout->getKeyComparison().getName(), "Current");
  EXPECT_EQ(project.getActiveStorepoint(), current);
  // Comparing addresses shows that the project hands out the storepoint's own schedule and not a
  // copy.
  EXPECT_EQ(project.getActiveActivityManager(), current->activityManager.get());

  const ActivityManager& schedule = *current->activityManager;
  ASSERT_EQ(schedule.getCalendars().size(), 3u);
  EXPECT_EQ(schedule.getCalendars()[0]->getName(), "5 Day");
  EXPECT_EQ(schedule.getCalendars()[2]->getName(), "7 Day");
  // The project starts at midnight of the clock's day: the 15:30:07 is dropped here, though the
  // project's creation time keeps it.
  EXPECT_EQ(schedule.getProjectStart(), at(2024, 3, 4));

  LogCapture log;
  // The existing layout is enough to refuse a second call, which is logged as a warning and not as
  // an error.
  EXPECT_FALSE(project.addDefaultLayout());
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Attempt to add default layout when not needed"));
}

TEST(ProjectManager, ActiveChainIsEmptyAndLoggedBeforeALayoutIsActive) {
  ProjectManager project;
  // There is a storepoint but no layout, so the chain to a schedule already breaks at its first
  // link.
  project.createStorepoint("Current", false);
  LogCapture log;
  // as_const selects the const overload of the getter.
  EXPECT_EQ(std::as_const(project).getActiveLayout(), nullptr);
  EXPECT_EQ(project.getActiveActivityManager(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "no active layout"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "active layout is missing"));
  // The date format belongs to the active layout; without one the result is empty text.
  EXPECT_EQ(project.formatDate(at(2024, 1, 1)), "");
}

TEST(ProjectManager, FormatDateFollowsTheActiveLayoutAndTheBaseUnit) {
  Project p;
  p.start();
  const Instant t = at(2016, 3, 7, 14, 5);
  EXPECT_EQ(p.project.formatDate(t), "03/07/16");
  // The base unit decides whether the time of day is shown, and the layout's format decides how
  // the date is written.
  p.project.setBaseUnit(BaseUnit::Hours);
  EXPECT_EQ(p.project.formatDate(t), "03/07/16,02:05PM");
  // Changes the format of the live layout, and the next call uses it at once.
  p.active().getDateFormat().setFullYear(true);
  EXPECT_EQ(p.project.formatDate(t), "03/07/2016,02:05PM");
}

TEST(ProjectManager, BaseUnitNamesAndNewSchedulesFollowTheProjectUnit) {
  ProjectManager project;
  EXPECT_EQ(project.getBaseUnitName(), "Days");
  project.setBaseUnit(BaseUnit::Weeks);
  EXPECT_EQ(project.getBaseUnitName(), "Weeks");
  // The unit is handed over at creation, so it must be set on the project before the storepoint is
  // made.
  EXPECT_EQ(project.createStorepoint("Weekly", false)->activityManager->getBaseUnit(), BaseUnit::Weeks);
  // A value without a unit name gives empty text.
  project.setBaseUnit(static_cast<BaseUnit>(7));
  EXPECT_EQ(project.getBaseUnitName(), "");
}

TEST(ProjectManager, SdefCodeFieldTable) {
  EXPECT_EQ(ProjectManager::sdefCodeFieldName(1), "Workers Per Day");
  EXPECT_EQ(ProjectManager::sdefCodeFieldLength(1), 3);
  EXPECT_EQ(ProjectManager::sdefCodeFieldName(8), "Feature of Work");
  EXPECT_EQ(ProjectManager::sdefCodeFieldLength(8), 30);
  EXPECT_EQ(ProjectManager::sdefCodeFieldFromName("Mod/Claim Code"), 4);
  // Fields count from 1. Zero has no name, so it can serve as the answer for a name that is not
  // found, while numbers outside the table give an empty name or length 0. Name look-up is exact:
  // neither another letter case nor a trailing blank is forgiven.
  EXPECT_EQ(ProjectManager::sdefCodeFieldName(0), "");
  EXPECT_EQ(ProjectManager::sdefCodeFieldLength(9), 0);
  EXPECT_EQ(ProjectManager::sdefCodeFieldFromName("workers per day"), 0);
  EXPECT_EQ(ProjectManager::sdefCodeFieldFromName("Workers Per Day "), 0);
}

// ---- Storepoints ----

TEST(ProjectManager, NewestStorepointComparesKeyByKey) {
  // The keys in order of weight: each is looked at only when the ones before it are equal.
  struct Side {
    Instant creation;
    Instant dataDate;
    Instant activityCreation;  // of its only activity
    std::string name;
  };
  struct Case {
    std::string name;
    Side first, second;
    bool secondWins;
  };
  const Instant t = at(2024, 1, 1);
  const Instant later = t + boost::posix_time::hours(24);
  const Instant unset;
  // A later value wins at once and an earlier one loses at once, whatever follows. An unset time
  // compared with a set one is neither later nor equal, so the comparison stops there and the
  // first storepoint stays. Two unset times are equal, so in that case the data date decides and
  // the second wins. A complete tie also keeps the first.
  const std::vector<Case> cases = {
      {"later creation wins over everything after it", {t, later, later, "B"}, {later, t, t, "A"}, true},
      {"earlier creation loses whatever follows", {later, t, t, "A"}, {t, later, later, "B"}, false},
      {"equal creation: later data date", {t, t, later, "B"}, {t, later, t, "A"}, true},
      {"all dates equal: later activity creation", {t, t, t, "B"}, {t, t, later, "A"}, true},
      {"all equal: the name that sorts later", {t, t, t, "A"}, {t, t, t, "B"}, true},
      {"all equal, same name: the earlier stays", {t, t, t, "A"}, {t, t, t, "A"}, false},
      {"unset creation blocks the later keys", {t, t, t, "A"}, {unset, later, later, "B"}, false},
      {"unset creation of the best blocks them too", {unset, t, t, "A"}, {t, later, later, "B"}, false},
      {"two unset creation times are equal", {unset, t, t, "B"}, {unset, later, t, "A"}, true},
      {"unset activity creation blocks the name", {t, t, t, "A"}, {t, t, unset, "B"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    std::vector<Storepoint*> made;
    // The order matters: the first side is added first and so is the one that stays on a tie.
    for (const Side& side : {c.first, c.second}) {
      Storepoint* storepoint = project.createStorepoint(side.name, false);
      storepoint->creationTime = side.creation;
      // Both data dates get the same value, so a case has just one data date to compare.
      storepoint->dataDate = storepoint->proposedDataDate = side.dataDate;
      Activity activity("A1", BaseUnit::Days);
      activity.setCreationTime(side.activityCreation);
      storepoint->activityManager->addActivity(activity);
      made.push_back(storepoint);
    }
    EXPECT_EQ(project.getNewestStorepoint(), made[c.secondWins ? 1 : 0]);
  }
}

TEST(ProjectManager, LatestActivityCreationSkipsSpecialValues) {
  ProjectManager project;
  // The names are chosen against the expected winner: if the activity times came out equal, B
  // would sort later than A and the first storepoint would win.
  Storepoint* first = project.createStorepoint("B", false);
  Storepoint* second = project.createStorepoint("A", false);
  // Creation times and data dates are made equal so that the latest activity creation decides. It
  // is 1 January for the first storepoint and 2 January for the second.
  first->creationTime = second->creationTime = at(2024, 1, 1);
  first->dataDate = second->dataDate = first->proposedDataDate = second->proposedDataDate = at(2024, 1, 1);
  const auto addActivity = [](Storepoint* storepoint, const std::string& id, const Instant& created) {
    Activity activity(id, BaseUnit::Days);
    activity.setCreationTime(created);
    storepoint->activityManager->addActivity(activity);
  };
  // The infinity gives way to the next value: the first storepoint's latest is 1 January.
  addActivity(first, "A1", Instant(boost::posix_time::pos_infin));
  addActivity(first, "A2", at(2024, 1, 1));
  // An unset creation time does not replace 2 January.
  addActivity(second, "A1", at(2024, 1, 2));
  addActivity(second, "A2", Instant());
  EXPECT_EQ(project.getNewestStorepoint(), second);
}

TEST(ProjectManager, UniqueStorepointNamesCountOnFromTrailingDigits) {
  struct Case {
    std::string name;
    std::vector<std::string> existing;
    std::string proposed;
    std::string expected;
  };
  // Trailing digits are read as a number and counted on; without them counting starts at 1. The
  // rest is kept as it is and joined to the number with a blank, so "Update 9" splits into "Update
  // " and 9 and becomes "Update  10" with two blanks, and "12" becomes a blank and 13. Twenty
  // digits do not fit the number, so the whole text becomes the prefix and gets a 1.
  const std::vector<Case> cases = {
      {"plain name, free", {}, "Storepoint", "Storepoint 1"},
      {"plain name, taken twice", {"Storepoint 1", "Storepoint 2"}, "Storepoint", "Storepoint 3"},
      {"trailing number keeps the prefix's blank", {}, "Update 9", "Update  10"},
      {"trailing number counts past taken names", {"Update  10"}, "Update 9", "Update  11"},
      {"digits only", {}, "12", " 13"},
      {"digits too long to count stay in the prefix", {}, "X99999999999999999999", "X99999999999999999999 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    for (const std::string& name : c.existing) project.createStorepoint(name, false);
    EXPECT_EQ(project.makeUniqueStorepointName(c.proposed), c.expected);
  }
}

TEST(ProjectManager, AddingAStorepointMovesTrackingLayoutsAndKeepsTheirColours) {
  Project p;
  Storepoint* current = p.start();
  Layout* fixed = p.addLayout("Fixed", *current);
  // A new layout tracks the newest storepoint, so this one must be taken out of tracking to stay
  // on Current.
  fixed->stopTrackingNewest();
  StorepointComparison key = p.active().getKeyComparison();
  // A colour set on purpose, to tell a key comparison that was carried over from one made anew.
  key.colour = kRed;
  ASSERT_TRUE(p.active().replaceComparison(current->uuid, key));

  auto update = p.newer("Update 1");
  // Noted before the move, after which update is null.
  const Uuid updateUuid = update->uuid;
  Events events(p.project);
  ASSERT_TRUE(p.project.addStorepoint(std::move(update)));

  EXPECT_EQ(p.active().getStorepointUuid(), updateUuid);
  ASSERT_EQ(comparedUuids(p.active()), std::vector<Uuid>{updateUuid});
  // The comparison now stands for another storepoint and has its name, but the chosen colour
  // stays.
  EXPECT_EQ(p.active().getKeyComparison().colour, kRed);
  EXPECT_EQ(p.active().getKeyComparison().getName(), "Update 1");
  EXPECT_EQ(fixed->getStorepointUuid(), current->uuid);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(updateUuid), "changed"}));
  EXPECT_EQ(p.project.getActiveActivityManager(), p.project.getStorepoint(updateUuid)->activityManager.get());
}

TEST(ProjectManager, AddingAStorepointRefusesNullAndTakenUuids) {
  Project p;
  Storepoint* current = p.start();
  LogCapture log;
  EXPECT_FALSE(p.project.addStorepoint(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to add null storepoint"));
  // A clone keeps the uuid of its source, so the project would hold two storepoints under one
  // uuid.
  EXPECT_FALSE(p.project.addStorepoint(current->clone()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to add storepoint with uuid that already exists"));
  EXPECT_EQ(p.project.getStorepoints().size(), 1u);
  EXPECT_EQ(p.active().getStorepointUuid(), current->uuid);
}

TEST(ProjectManager, TrackingLayoutWithoutKeyComparisonStillFollowsANewStorepoint) {
  Project p;
  Storepoint* current = p.add("Current");
  auto bare = std::make_unique<Layout>("Bare", newUuid());  // tracking, no storepoint, no comparisons
  Layout* layout = bare.get();
  ASSERT_TRUE(p.project.addLayout(std::move(bare)));
  auto compared = std::make_unique<Layout>("Compared only", newUuid());
  compared->addComparison(current->name, current->uuid);  // a comparison, but none for its (nil) storepoint
  Layout* comparedOnly = compared.get();
  ASSERT_TRUE(p.project.addLayout(std::move(compared)));

  auto update = p.newer("Update 1");
  const Uuid updateUuid = update->uuid;
  LogCapture log;
  EXPECT_TRUE(p.project.addStorepoint(std::move(update)));

  // Neither layout has a key comparison whose settings could be carried over. That is a normal
  // state here: one is made for the new storepoint, without an error.
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Key comparison not found"));
  for (const Layout* l : {layout, comparedOnly}) {
    SCOPED_TRACE(l->getName());
    EXPECT_EQ(l->getStorepointUuid(), updateUuid);
    EXPECT_TRUE(l->isTrackingNewest());
    EXPECT_EQ(l->getKeyComparison().getName(), "Update 1");
  }
}

TEST(ProjectManager, CopyingAStorepointMakesADeepChildCopy) {
  Project p;
  Storepoint* current = p.start();
  current->activityManager->addActivity(Activity("A1000", BaseUnit::Days));

  Storepoint* copy = p.project.copyActiveStorepoint("Update 1");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->uuid, current->uuid);
  // The link to the parent is what later lets endUpdate find the way back from a copy to its
  // source.
  EXPECT_EQ(copy->parentUuid, current->uuid);
  EXPECT_NE(copy->activityManager.get(), current->activityManager.get());
  // Different managers with the same activity: the schedule was copied, not shared.
  EXPECT_EQ(activityIds(*copy->activityManager), std::vector<std::string>{"A1000"});
  EXPECT_EQ(p.project.getActiveStorepoint(), copy);  // the default layout tracks the newest

  LogCapture log;
  // An unknown source gives null and a logged error.
  EXPECT_EQ(p.project.copyStorepoint("Ghost", newUuid()), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "which does not exist"));
}

TEST(ProjectManager, RemovingTheShownStorepointMovesLayoutsToTheNewestRemaining) {
  Project p;
  Storepoint* baseline = p.start("Baseline");
  Storepoint* update = p.project.copyActiveStorepoint("Update 1");  // the active layout follows it
  Storepoint* older = p.project.createStorepoint("Older", false);
  // Added last but dated earliest, so Baseline is the newest one left. Choosing by position in the
  // list would give Older.
  older->creationTime = at(2000, 1, 1);
  ASSERT_TRUE(p.active().addComparison(older->name, older->uuid));
  Layout* other = p.addLayout("Other", *baseline);
  ASSERT_TRUE(other->addComparison(update->name, update->uuid));
  // Copied out first, since the storepoint itself does not outlive its removal.
  const Uuid updateUuid = update->uuid;

  Events events(p.project);
  ASSERT_TRUE(p.project.removeStorepoint(updateUuid));

  EXPECT_FALSE(p.project.hasStorepoint(updateUuid));
  EXPECT_EQ(p.active().getStorepointUuid(), baseline->uuid);
  // Moving the layout also drops its comparison with Older, leaving just the key comparison of the
  // storepoint now shown.
  EXPECT_EQ(comparedUuids(p.active()), std::vector<Uuid>{baseline->uuid});
  EXPECT_EQ(p.active().getKeyComparison().getName(), "Baseline");
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(baseline->uuid), "changed"}));
  EXPECT_EQ(p.project.getActiveActivityManager(), baseline->activityManager.get());
  // Another layout's comparison of the removed storepoint stays.
  EXPECT_EQ(comparedUuids(*other), (std::vector<Uuid>{baseline->uuid, updateUuid}));
  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Baseline", "Older"}));
}

TEST(ProjectManager, RemovingAStorepointRefusesNilUnknownAndTheOnlyOne) {
  Project p;
  Storepoint* current = p.start();
  LogCapture log;
  EXPECT_FALSE(p.project.removeStorepoint(schedule::nilUuid()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to remove nil uuid storepoint"));
  const Uuid unknown = newUuid();
  EXPECT_FALSE(p.project.removeStorepoint(unknown));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not find storepoint (" + uuidToString(unknown) + ") that was asked to be removed"));
  // The cast selects the overload that takes a pointer.
  EXPECT_FALSE(p.project.removeStorepoint(static_cast<const Storepoint*>(nullptr)));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to remove null storepoint"));
  // The last storepoint cannot go, so the layouts keep something to show.
  EXPECT_FALSE(p.project.removeStorepoint(current));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to remove the only storepoint"));
  EXPECT_EQ(p.project.getActiveStorepoint(), current);
}

TEST(ProjectManager, ReplacingTheActiveStorepointSwitchesTheActiveSchedule) {
  Project p;
  Storepoint* baseline = p.start("Baseline");
  p.project.copyActiveStorepoint("Current");
  Storepoint* current = p.project.getActiveStorepoint();
  // This extra comparison is expected to be gone after the replacement, because the layout that
  // shows the replaced storepoint is set up again.
  ASSERT_TRUE(p.active().addComparison(baseline->name, baseline->uuid));
  // Both this uuid and the schedule pointer below are taken beforehand: current must not be used
  // after the replacement, and replacement is null after the move. The schedule itself stays at
  // its address when its owner is moved.
  const Uuid uuid = current->uuid;

  auto replacement = current->clone();
  replacement->name = "Current (edited)";
  ActivityManager* replacementSchedule = replacement->activityManager.get();
  Events events(p.project);
  ASSERT_TRUE(p.project.replaceStorepoint(uuid, std::move(replacement)));

  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Baseline", "Current (edited)"}));
  EXPECT_EQ(p.project.getActiveActivityManager(), replacementSchedule);
  EXPECT_EQ(comparedUuids(p.active()), std::vector<Uuid>{uuid});
  // The uuid is the same, yet the storepoint signal is sent, because the schedule behind it is
  // another object.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(uuid), "changed"}));

  // The project now listens to the replacement's schedule.
  events.seen.clear();
  const ActivityCode phase = code("Phase");
  // A new code reaches the active layout as well, which gets an option for it.
  ASSERT_TRUE(replacementSchedule->addActivityCode(phase));
  EXPECT_EQ(events.seen, std::vector<std::string>{"changed"});
  ASSERT_EQ(p.active().getCodeOptions().size(), 1u);
  EXPECT_EQ(p.active().getCodeOptions()[0].codeUuid, phase.getUuid());
}

TEST(ProjectManager, ReplacingAStorepointMovesItToTheEndAndLeavesOtherLayoutsAlone) {
  Project p;
  Storepoint* baseline = p.start("Baseline");
  Storepoint* current = p.project.copyActiveStorepoint("Current");
  ASSERT_TRUE(p.active().addComparison(baseline->name, baseline->uuid));
  const std::vector<Uuid> comparisonsBefore = comparedUuids(p.active());

  Events events(p.project);
  ASSERT_TRUE(p.project.replaceStorepoint(baseline->uuid, baseline->clone()));
  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Current", "Baseline"}));
  EXPECT_EQ(comparedUuids(p.active()), comparisonsBefore);
  // The replaced storepoint is only compared with in the active layout, not shown by it, so the
  // layout stays as it is and no signal is sent.
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(p.project.getActiveStorepoint(), current);
}

TEST(ProjectManager, ReplacingUnderAnotherUuidMovesTheLayoutsThatShowedIt) {
  Project p;
  Storepoint* current = p.start();
  const Uuid oldUuid = current->uuid;
  auto replacement = p.newer("Imported");
  // From here on this name hides the function newUuid() for the rest of the test.
  const Uuid newUuid = replacement->uuid;
  Events events(p.project);
  ASSERT_TRUE(p.project.replaceStorepoint(oldUuid, std::move(replacement)));
  // The layout follows the replacement to its new uuid, as the old one no longer leads to a
  // storepoint.
  EXPECT_EQ(p.active().getStorepointUuid(), newUuid);
  EXPECT_EQ(p.project.getActiveStorepoint()->name, "Imported");
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(newUuid), "changed"}));
}

TEST(ProjectManager, ReplacingAStorepointRefusesBadRequests) {
  Project p;
  Storepoint* current = p.start();
  Storepoint* other = p.add("Other");
  LogCapture log;
  EXPECT_FALSE(p.project.replaceStorepoint(schedule::nilUuid(), p.newer("X")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to remove nil uuid storepoint"));
  const Uuid unknown = newUuid();
  EXPECT_FALSE(p.project.replaceStorepoint(unknown, p.newer("X")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Attempting to replace storepoint (" + uuidToString(unknown) + ") which does not exist"));
  // A null replacement is refused as well, and the storepoint it was meant for stays.
  EXPECT_FALSE(p.project.replaceStorepoint(current->uuid, nullptr));
  // Two storepoints with one uuid would make every look-up ambiguous.
  EXPECT_FALSE(p.project.replaceStorepoint(current->uuid, other->clone()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "whose uuid already exists"));
  // The order is unchanged too: a removal followed by adding the storepoint back would have put
  // Current at the end.
  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Current", "Other"}));
}

TEST(ProjectManager, ActivityUuidsByIdComeFromTheOldestStorepoint) {
  ProjectManager project;
  // Added first but dated last, so the result shows that creation time decides and not the
  // position.
  Storepoint* newest = project.createStorepoint("Newest", false);
  Storepoint* tiedFirst = project.createStorepoint("Tied first", false);
  Storepoint* tiedSecond = project.createStorepoint("Tied second", false);
  newest->creationTime = at(2024, 3, 1);
  tiedFirst->creationTime = tiedSecond->creationTime = at(2024, 1, 1);
  // One id in three storepoints, with a different uuid in each, so the uuid found tells which
  // storepoint it came from.
  const Activity a1Newest("A1", BaseUnit::Days), a1Tied("A1", BaseUnit::Days), a1Second("A1", BaseUnit::Days);
  const Activity a2Newest("A2", BaseUnit::Days), a3Second("A3", BaseUnit::Days);
  newest->activityManager->addActivity(a1Newest);
  newest->activityManager->addActivity(a2Newest);
  tiedFirst->activityManager->addActivity(a1Tied);
  tiedSecond->activityManager->addActivity(a1Second);
  tiedSecond->activityManager->addActivity(a3Second);

  // A2 is deliberately given the uuid of another activity, one the collection would not choose for
  // it, so overwriting would show. A1 comes from the first of the two tied storepoints, and A3 is
  // still found although only the second has it.
  std::map<std::string, Uuid> uuids{{"A2", a1Newest.getUuid()}};  // present keys are kept
  project.collectActivityUuidsById(uuids);
  EXPECT_EQ(uuids, (std::map<std::string, Uuid>{
                       {"A1", a1Tied.getUuid()}, {"A2", a1Newest.getUuid()}, {"A3", a3Second.getUuid()}}));
}

// ---- Layouts ----

TEST(ProjectManager, MakingALayoutActiveNeverSignalsAStorepointChange) {
  Project p;
  Storepoint* baseline = p.start("Baseline");
  Storepoint* current = p.project.copyActiveStorepoint("Current");
  const ActivityCode phase = code("Phase");
  // Baseline is not shown at this point; the code has to reach the Review layout when that becomes
  // active.
  ASSERT_TRUE(baseline->activityManager->addActivityCode(phase));
  Layout* review = p.addLayout("Review", *baseline);

  Events events(p.project);
  ASSERT_TRUE(p.project.setActiveLayout(review->getUuid()));
  // There is one relayed "changed" and no storepoint event, even though the active storepoint went
  // from Current to Baseline. Listeners must treat a layout change as a possible change of
  // storepoint.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", layoutEvent(review->getUuid())}));
  EXPECT_EQ(p.project.getActiveActivityManager(), baseline->activityManager.get());
  ASSERT_EQ(review->getCodeOptions().size(), 1u);
  EXPECT_EQ(review->getCodeOptions()[0].codeUuid, phase.getUuid());

  // The project follows the new active layout and its schedule only.
  events.seen.clear();
  // Current is no longer the active schedule, so its changes must not come through.
  ASSERT_TRUE(current->activityManager->addActivityCode(code("Area")));
  EXPECT_TRUE(events.seen.empty());
  // The default layout, which is not active any more: moving it sends nothing.
  p.project.getLayouts()[0]->setActiveStorepoint(baseline->uuid, baseline->name);
  EXPECT_TRUE(events.seen.empty());
  review->setActiveStorepoint(current->uuid, current->name);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(current->uuid), "changed"}));
  // Fitted to the schedule it shows now: Phase is gone, Area came.
  ASSERT_EQ(review->getCodeOptions().size(), 1u);
  EXPECT_EQ(review->getCodeOptions()[0].codeUuid, current->activityManager->getActivityCodes()[0].getUuid());
}

TEST(ProjectManager, ALayoutShowingNoStorepointOfTheProjectIsPointedAtTheNewest) {
  Project p;
  Storepoint* baseline = p.start("Baseline");
  Storepoint* current = p.project.copyActiveStorepoint("Current");
  auto stray = std::make_unique<Layout>("Stray", newUuid());
  // A uuid that no storepoint of the project has. Tracking is turned off below, so the layout can
  // only be moved because its storepoint is missing, not because it follows the newest.
  stray->setActiveStorepoint(newUuid(), "Gone");
  stray->addComparison(baseline->name, baseline->uuid);
  stray->stopTrackingNewest();
  Layout* layout = stray.get();
  ASSERT_TRUE(p.project.addLayout(std::move(stray)));

  ASSERT_TRUE(p.project.setActiveLayout(layout->getUuid()));
  EXPECT_EQ(layout->getStorepointUuid(), current->uuid);
  // The comparison with Baseline is dropped, although that storepoint exists.
  EXPECT_EQ(comparedUuids(*layout), std::vector<Uuid>{current->uuid});
  EXPECT_EQ(layout->getKeyComparison().getName(), "Current");
  EXPECT_EQ(p.project.getActiveStorepoint(), current);

  LogCapture log;
  const Uuid unknown = newUuid();
  EXPECT_FALSE(p.project.setActiveLayout(unknown));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot find layout '" + uuidToString(unknown) + "' to make active"));
  // The failed call leaves the active layout as it was.
  EXPECT_EQ(p.project.getActiveLayoutUuid(), layout->getUuid());
}

TEST(ProjectManager, DeletingALayoutActivatesTheFirstRemaining) {
  Project p;
  Storepoint* current = p.start();
  const Uuid first = p.active().getUuid();
  Layout* second = p.addLayout("Second", *current);
  Layout* third = p.addLayout("Third", *current);
  const Uuid thirdUuid = third->getUuid();
  ASSERT_TRUE(p.project.setActiveLayout(second->getUuid()));

  Events events(p.project);
  ASSERT_TRUE(p.project.deleteLayout(thirdUuid));  // not the active one
  EXPECT_FALSE(p.project.hasLayout(thirdUuid));
  // Second was active and still exists, but deleting Third activates the first remaining layout
  // all the same.
  EXPECT_EQ(p.project.getActiveLayoutUuid(), first);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", layoutEvent(first)}));

  ASSERT_TRUE(p.project.deleteLayout(first));  // the active one
  EXPECT_EQ(p.project.getActiveLayoutUuid(), second->getUuid());
  // Leaves out the events of the deletion, so the count below covers just the move of the
  // storepoint.
  events.seen.clear();
  p.active().setActiveStorepoint(p.add("Other")->uuid, "Other");
  // The relayed "changed", the storepoint event and the direct "changed"; creating the storepoint
  // adds none.
  EXPECT_EQ(events.seen.size(), 3u);  // the remaining layout is observed

  LogCapture log;
  EXPECT_FALSE(p.project.deleteLayout(second->getUuid()));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Attempting to delete the only layout"));
  EXPECT_EQ(p.project.getLayouts().size(), 1u);
}

TEST(ProjectManager, LayoutNamesAreUnique) {
  Project p;
  p.start();
  const Uuid second = newUuid();
  LogCapture log;
  EXPECT_FALSE(p.project.addLayout(std::make_unique<Layout>("Default Layout", second)));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Layout with name 'Default Layout' is already added"));
  EXPECT_FALSE(p.project.hasLayout(second));
  EXPECT_EQ(p.project.getLayout(second), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "layout \"" + uuidToString(second) + "\" is missing"));
  // The refused layout left nothing behind, so its uuid is free to use. Names are compared with
  // letter case, which makes this a different name.
  EXPECT_TRUE(p.project.addLayout(std::make_unique<Layout>("default layout", second)));
}

// ---- Filters, checker and graphs ----

TEST(ProjectManager, DefaultFiltersAreAddedOnce) {
  Project p;
  Storepoint* current = p.start();
  // The last day of a month, so that adding a month has no 31st to land on: the lookahead must end
  // on 29 February 2024.
  current->setDataDate(at(2024, 1, 31));
  ASSERT_TRUE(p.project.addDefaultFilters());

  // Starts with an entry that must disappear: getFilters replaces the contents of the list and
  // does not append.
  std::vector<ActivityFilter> filters{ActivityFilter("Stale", false)};
  p.project.getFilters(filters);
  std::vector<std::string> names;
  for (const ActivityFilter& filter : filters) names.push_back(filter.getName());
  EXPECT_EQ(names, (std::vector<std::string>{"Critical", "Near Critical", "Remaining Work", "Work In-Progress",
                                             "Unstarted Work", "Lookahead"}));
  EXPECT_TRUE(filters[3].matchesAll());
  // The range stops just short of both 0 and 100, which leaves out work that is not started or is
  // complete.
  const FilterCriterion inProgress("Percent Complete", CriteriaComparison::WithinRange, 0.01, 99.99);
  EXPECT_EQ(filters[3].getCriteria(), std::vector<FilterCriterion>{inProgress});
  // A month after a month end is the next month's end.
  const FilterCriterion lookahead("Current Dates", CriteriaComparison::WithinRange, at(2024, 1, 31), at(2024, 2, 29));
  EXPECT_EQ(filters[5].getCriteria(), std::vector<FilterCriterion>{lookahead});

  LogCapture log;
  EXPECT_FALSE(p.project.addDefaultFilters());
  // One refusal for each of the six defaults: the first does not stop the others from being tried.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Attempting to add filter with name that already exists: "), 6);
}

TEST(ProjectManager, SetFiltersTakesTheCallersListOver) {
  ProjectManager project;
  std::vector<ActivityFilter> mine{ActivityFilter("Mine", false)};
  project.setFilters(mine);
  // The list is taken by reference and left empty, so a caller who still needs it must copy it
  // first.
  EXPECT_TRUE(mine.empty());
  // The name alone decides, so a different matching mode does not help, and the stored filter
  // keeps its own, as the last check shows.
  EXPECT_FALSE(project.addFilter(ActivityFilter("Mine", true)));
  std::vector<ActivityFilter> copy;
  project.getFilters(copy);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_FALSE(copy[0].matchesAll());
}

TEST(ProjectManager, CheckerResultsArePresentOnceStored) {
  ProjectManager project;
  EXPECT_FALSE(project.hasCheckerResults());
  // Before anything is stored the getter answers with default results, so hasCheckerResults is
  // needed to tell whether there was a check.
  EXPECT_EQ(project.getCheckerResults(), CheckerResults());
  CheckerResults results;
  results.date = at(2024, 5, 6, 7, 8, 9);
  results.openStarts = CheckStatus::Explained;
  project.setCheckerResults(results);
  EXPECT_TRUE(project.hasCheckerResults());
  EXPECT_EQ(project.getCheckerResults(), results);
}

TEST(ProjectManager, TimescaledGraphsAreReplacedInPlace) {
  ProjectManager project;
  const Uuid first = newUuid(), second = newUuid();
  ASSERT_TRUE(project.addTimescaledGraph(std::make_unique<schedule::TimescaledGraph>("Labor", first)));
  ASSERT_TRUE(project.addTimescaledGraph(std::make_unique<schedule::TimescaledGraph>("Cost", second)));
  // Refused because of the uuid; the name is new.
  EXPECT_FALSE(project.addTimescaledGraph(std::make_unique<schedule::TimescaledGraph>("Again", first)));

  // The uuid selects the graph, and the new one takes its position. Storepoints differ here: a
  // replaced one moves to the end.
  ASSERT_TRUE(project.replaceTimescaledGraph(std::make_unique<schedule::TimescaledGraph>("Labor hours", first)));
  ASSERT_EQ(project.getTimescaledGraphs().size(), 2u);
  EXPECT_EQ(project.getTimescaledGraphs()[0]->getName(), "Labor hours");
  EXPECT_EQ(project.findTimescaledGraphByName("Labor hours"), project.getTimescaledGraph(first));
  EXPECT_EQ(project.findTimescaledGraphByName("Labor"), nullptr);
  // An unknown uuid is refused and not added as a new graph.
  EXPECT_FALSE(project.replaceTimescaledGraph(std::make_unique<schedule::TimescaledGraph>("New", newUuid())));

  EXPECT_TRUE(project.removeTimescaledGraph(first));
  EXPECT_FALSE(project.removeTimescaledGraph(first));
  EXPECT_EQ(project.getTimescaledGraph(first), nullptr);
  EXPECT_EQ(project.getTimescaledGraphs().size(), 1u);
}

// ---- Schedule update ----

// The observable state of one storepoint.
struct Snapshot {
  Uuid uuid;
  std::string name;
  Instant dataDate;
  std::vector<std::string> ids;
  // Compares the members above. Activities count only by their ids and order, so a change inside
  // an activity would go unnoticed.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Holds copies of the values, so it can still be compared after the storepoint has been replaced.
Snapshot snapshot(const Storepoint& storepoint) {
  return {storepoint.uuid, storepoint.name, storepoint.dataDate, activityIds(*storepoint.activityManager)};
}

TEST(ProjectManager, EndUpdateRestoresTheStorepointExactly) {
  Project p;
  Storepoint* current = p.start();
  current->activityManager->addActivity(Activity("A1000", BaseUnit::Days));
  current->setDataDate(at(2024, 1, 1));
  const Snapshot before = snapshot(*current);

  // With false the work goes on in the same storepoint while the project keeps a copy of it aside.
  // No new storepoint is made, so the name has no use.
  ASSERT_TRUE(p.project.beginUpdate("ignored", false));
  EXPECT_TRUE(p.project.isUpdateMode());
  current->activityManager->addActivity(Activity("A1010", BaseUnit::Days));
  current->setDataDate(at(2024, 2, 1));
  current->name = "Statused";

  Events events(p.project);
  p.project.endUpdate();
  EXPECT_FALSE(p.project.isUpdateMode());
  EXPECT_EQ(p.project.getUpdateStorepoint(), nullptr);
  ASSERT_EQ(p.project.getStorepoints().size(), 1u);
  // Fetched again because ending the update puts the kept copy in place of the storepoint; current
  // must not be used from here on.
  const Storepoint* restored = p.project.getActiveStorepoint();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(snapshot(*restored), before);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"changed", storepointEvent(before.uuid), "changed"}));

  // The project listens to the restored schedule.
  events.seen.clear();
  // A change in the restored schedule has to come through, which shows that the project's
  // connection was renewed along with the storepoint.
  ASSERT_TRUE(p.project.getActiveActivityManager()->addActivityCode(code("Phase")));
  EXPECT_EQ(events.seen, std::vector<std::string>{"changed"});
}

TEST(ProjectManager, CancelUpdateKeepsTheWork) {
  Project p;
  Storepoint* current = p.start();
  ASSERT_TRUE(p.project.beginUpdate("ignored", false));
  current->activityManager->addActivity(Activity("A1000", BaseUnit::Days));
  p.project.cancelUpdate();
  EXPECT_FALSE(p.project.isUpdateMode());
  EXPECT_EQ(p.project.getUpdateStorepoint(), nullptr);
  // The same object as before: cancelling drops the kept copy and leaves the storepoint with its
  // edits in place.
  EXPECT_EQ(p.project.getActiveStorepoint(), current);
  EXPECT_EQ(activityIds(*current->activityManager), std::vector<std::string>{"A1000"});
  p.project.endUpdate();  // no update any more: nothing happens
  EXPECT_EQ(activityIds(*p.project.getActiveActivityManager()), std::vector<std::string>{"A1000"});

  ASSERT_TRUE(p.project.beginUpdate("Update 1", true));
  const Storepoint* copy = p.project.getActiveStorepoint();
  p.project.cancelUpdate();
  // In this form the work is in the new storepoint, so cancelling keeps that storepoint and leaves
  // it active.
  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Current", "Update 1"}));
  EXPECT_EQ(p.project.getActiveStorepoint(), copy);
}

TEST(ProjectManager, EndUpdateOfANewStorepointReturnsToItsSource) {
  Project p;
  Storepoint* current = p.start();
  p.add("Baseline");  // newer than Current, so removal alone would not return to Current

  ASSERT_TRUE(p.project.beginUpdate("Update 1", true));
  const Storepoint* copy = p.project.getActiveStorepoint();
  ASSERT_EQ(copy->name, "Update 1");
  EXPECT_EQ(copy->parentUuid, current->uuid);
  // No copy is kept aside here: the work goes into the new storepoint and the source stays
  // untouched, so ending only has to remove the new one.
  EXPECT_EQ(p.project.getUpdateStorepoint(), nullptr);

  p.project.endUpdate();
  EXPECT_FALSE(p.project.isUpdateMode());
  EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Current", "Baseline"}));
  // The way back goes over the parent, not to the newest storepoint, which would be Baseline.
  EXPECT_EQ(p.project.getActiveStorepoint(), current);
  EXPECT_EQ(comparedUuids(p.active()), std::vector<Uuid>{current->uuid});
  EXPECT_EQ(p.active().getKeyComparison().getName(), "Current");
}

TEST(ProjectManager, EndUpdateTouchesOnlyTheStorepointUnderUpdate) {
  {
    SCOPED_TRACE("new storepoint, layout moved elsewhere");
    Project p;
    Storepoint* current = p.start();
    Storepoint* other = p.add("Other");
    ASSERT_TRUE(p.project.beginUpdate("Update 1", true));
    const Uuid updateUuid = p.project.getActiveStorepoint()->uuid;
    // The user looks at another storepoint during the update. Ending it must remove Update 1, not
    // the one on show.
    p.active().setActiveStorepoint(other->uuid, other->name);
    p.project.endUpdate();
    EXPECT_FALSE(p.project.hasStorepoint(updateUuid));
    EXPECT_TRUE(p.project.hasStorepoint(other->uuid));
    // The layout returns to the source of the update, and not to Other, where it was moved in
    // between.
    EXPECT_EQ(p.project.getActiveStorepoint(), current);
  }
  {
    SCOPED_TRACE("kept copy, a newer storepoint added meanwhile");
    Project p;
    Storepoint* current = p.start();
    const Snapshot before = snapshot(*current);
    ASSERT_TRUE(p.project.beginUpdate("ignored", false));
    current->activityManager->addActivity(Activity("A1000", BaseUnit::Days));
    ASSERT_TRUE(p.project.addStorepoint(p.newer("Imported")));  // the tracking layout moves to it
    p.project.endUpdate();
    // Current is last because restoring it is a replacement, which moves a storepoint to the end.
    // Imported stays, as it was not part of the update.
    EXPECT_EQ(storepointNames(p.project), (std::vector<std::string>{"Imported", "Current"}));
    ASSERT_NE(p.project.getActiveStorepoint(), nullptr);
    EXPECT_EQ(snapshot(*p.project.getActiveStorepoint()), before);
  }
  {
    SCOPED_TRACE("kept copy of a storepoint removed meanwhile");
    Project p;
    Storepoint* current = p.start();
    const Snapshot before = snapshot(*current);
    ASSERT_TRUE(p.project.beginUpdate("ignored", false));
    // Needed because the project refuses to remove its only storepoint.
    p.add("Other");
    ASSERT_TRUE(p.project.removeStorepoint(before.uuid));
    p.project.endUpdate();
    ASSERT_NE(p.project.getActiveStorepoint(), nullptr);
    EXPECT_EQ(snapshot(*p.project.getActiveStorepoint()), before);
    // With nothing left to replace, the kept copy is added back beside Other.
    EXPECT_EQ(p.project.getStorepoints().size(), 2u);
  }
}

TEST(ProjectManager, EndUpdateAfterAReloadUsesWhatTheFileKept) {
  {
    SCOPED_TRACE("a kept copy names the storepoint under update");
    Project p;
    Storepoint* current = p.start();
    const Snapshot before = snapshot(*current);
    // Cloned before the activity is added, so this copy has the state that ending the update must
    // bring back.
    auto kept = current->clone();
    current->activityManager->addActivity(Activity("A1000", BaseUnit::Days));
    Storepoint* other = p.add("Other");
    p.active().setActiveStorepoint(other->uuid, other->name);
    // Sets the two parts of the update state directly, as a project read from a file would have
    // them, without beginUpdate.
    p.project.setUpdateStorepoint(std::move(kept));
    p.project.setUpdateMode(true);
    p.project.endUpdate();
    EXPECT_EQ(snapshot(*p.project.getStorepoint(before.uuid)), before);
    EXPECT_TRUE(p.project.hasStorepoint(other->uuid));
    // The layout showed Other, yet it ends on the restored storepoint: the uuid of the kept copy
    // decides, not what is on show.
    EXPECT_EQ(p.project.getActiveStorepoint()->uuid, before.uuid);
  }
  {
    SCOPED_TRACE("a shown copy of a storepoint of the project is the update");
    Project p;
    Storepoint* current = p.start();
    Storepoint* copy = p.project.copyActiveStorepoint("Update 1");
    const Uuid copyUuid = copy->uuid;
    // There is a mode but no kept copy, so the storepoint under update has to be found from the
    // shown one: it has a parent in the project, and counts as the update.
    p.project.setUpdateMode(true);
    p.project.endUpdate();
    EXPECT_FALSE(p.project.hasStorepoint(copyUuid));
    EXPECT_EQ(p.project.getActiveStorepoint(), current);
  }
  {
    SCOPED_TRACE("a shown storepoint that copies nothing is left alone");
    Project p;
    Storepoint* current = p.start();
    p.add("Other");
    // The shown storepoint has no parent here, so removing it could destroy work that was never
    // part of an update. The mode still ends, with an error in the log.
    p.project.setUpdateMode(true);
    LogCapture log;
    p.project.endUpdate();
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "no storepoint is removed"));
    EXPECT_EQ(p.project.getStorepoints().size(), 2u);
    EXPECT_FALSE(p.project.isUpdateMode());
    EXPECT_EQ(p.project.getActiveStorepoint(), current);
  }
}

TEST(ProjectManager, BeginUpdateNeedsAnActiveStorepoint) {
  ProjectManager project;
  LogCapture log;
  EXPECT_FALSE(project.beginUpdate("Update 1", true));
  // The refusal comes before any change of state, so the project is not left in update mode.
  EXPECT_FALSE(project.isUpdateMode());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot begin an update without an active storepoint"));
}

}  // namespace

TEST(ProjectManager, BaseUnitReachesEveryScheduleButTheKeptUpdateCopy) {
  ProjectManager project;
  project.createStorepoint("Current", true);
  project.createStorepoint("Baseline", true);
  ASSERT_TRUE(project.addDefaultLayout());
  // Begun before the unit changes, so that a kept copy in days exists when setBaseUnit runs.
  ASSERT_TRUE(project.beginUpdate("Update", false));
  project.setBaseUnit(BaseUnit::Weeks);
  for (const auto& storepoint : project.getStorepoints()) {
    EXPECT_EQ(storepoint->activityManager->getBaseUnit(), BaseUnit::Weeks);
  }
  ASSERT_NE(project.getUpdateStorepoint(), nullptr);
  // The kept copy is not among the project's storepoints and has to stay as it was when the update
  // began.
  EXPECT_EQ(project.getUpdateStorepoint()->activityManager->getBaseUnit(), BaseUnit::Days);
}
