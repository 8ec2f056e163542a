/*
 * Checks how NetworkOrganization turns a project's activities into boxes on numbered lines, with
 * links between them and loose copies while boxes are dragged. Most tests build a NetworkProject,
 * adjust its layout, call organize() and then read boxes, rows and links back. The layout is both
 * input and output: stored lines, sorting, filters and comparisons steer the result, and
 * activities without a line get one stored there. Organizing has to follow each change to
 * activities or stored lines, whereas the line height is read from the layout when a height is
 * asked for.
 */
#include "organization/networkorganization.h"

#include "activitymanager.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "filters/appliedfilters.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

// A project with one storepoint, "Current", from Monday 2024-01-01 on the
// 5 Day calendar (or without a default calendar when asked), shown by the
// default layout (sorted by ID, network lines 40 high). organize() schedules
// at Wednesday 2024-01-10 first, so that links know which relationships drive.
struct NetworkProject {
  ProjectManager project;
  // Points into project, as layout does. Both are fetched once in the constructor and not
  // refreshed, so they stand for what was active then.
  ActivityManager* schedule = nullptr;
  Layout* layout = nullptr;
  NetworkOrganization network;

  explicit NetworkProject(bool withDefaultCalendar = true) {
    // The storepoint and the layout have to exist before the two pointers are fetched, because
    // both are looked up as the active ones.
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
    schedule = project.getActiveActivityManager();
    if (withDefaultCalendar) schedule->setDefaultCalendar(schedule->getCalendarByName("5 Day"));
    schedule->setProjectStart(at(2024, 1, 1));
    layout = project.getActiveLayout();
    layout->setNetworkLineHeight(40);
  }

  const Uuid& current() { return project.getActiveStorepoint()->uuid; }

  Activity* add(const std::string& id, int duration = 5, const std::string& description = "") {
    Activity activity(id, BaseUnit::Days);
    activity.setDescription(description);
    // All three durations get the same value, so a new activity has its whole duration still to
    // do.
    activity.setOriginalDuration(days(duration));
    activity.setDurationAtCompletion(days(duration));
    activity.setRemainingDuration(days(duration));
    return schedule->addActivity(activity);
  }
  void relate(Activity* predecessor, Activity* successor, std::int32_t type = Relationship::FS, int lag = 0) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(days(lag));
    // A refused relationship would otherwise show up only later, as a puzzling missing link.
    EXPECT_EQ(schedule->addRelationship(r, false), RelationshipStatus::RelationshipAdded);
  }

  // Stores the line, a negative one included. setNetworkLine and the file
  // reader drop negative lines; a layout keeps one only after its lines were
  // shifted up past the top, which is how this stores it (lines up to 1000).
  void storeLine(const Activity* activity, int line) {
    if (line >= 0) {
      layout->setNetworkLine(activity->getUuid(), line);
      return;
    }
    layout->setNetworkLine(activity->getUuid(), 2000 + line);
    layout->insertNetworkLines(1000, -2000, true);
    ASSERT_EQ(layout->getStoredNetworkLines().at(activity->getUuid()), line);
  }
  // Shows every activity except these.
  void hide(const std::vector<std::string>& ids) {
    // One "not equal" criterion is added per ID. An empty list gives a filter without criteria,
    // which the tests expect to let every activity through.
    ActivityFilter others("Others", true);
    for (const std::string& id : ids)
      others.addCriterion(FilterCriterion("ID", CriteriaComparison::IsNotEqualTo, std::string(id)));
    layout->getAppliedFilters().setFilters({AppliedFilter(others)});
  }

  void organize() {
    // Scheduling must come before organizing, as links copy what it found out about driving and
    // retained logic.
    EXPECT_TRUE(schedule->schedule(at(2024, 1, 10), layout->getScheduleOptions(), [](auto, auto, const auto&) {}));
    organizeAsScheduled();
  }
  void organizeAsScheduled() {
    // The measuring callback returns a default size for any text and font, so the results do not
    // depend on the fonts of the machine.
    network.organize(project, [](const std::string&, const font_t&) { return size_g<double>{}; });
  }

  // The activity's box; null when it has none.
  const OrganizedNetworkActivity* boxOf(const Activity* activity) const {
    // An item found for the activity may be of another kind, so the kind is checked before the
    // static_cast, which would not notice a mismatch.
    const OrganizedItem* item = network.findItem(activity);
    if (item == nullptr || item->kind() != OrganizedItem::NetworkActivity) return nullptr;
    return static_cast<const OrganizedNetworkActivity*>(item);
  }
  std::vector<std::string> shownIds() const {
    std::vector<std::string> ids;
    for (const Activity* activity : network.getActivities()) ids.push_back(activity->getId());
    return ids;
  }
};

// "A1010 FS lag 2 line 3" with " driving", " retained" and " ignored" as they apply.
std::string describe(const NetworkLink& link) {
  // The flags are appended in a fixed order, driving, retained, ignored, so expected strings must
  // list them that way too.
  std::string text = link.successor->getId() + " " + relationshipTypeToAbbreviation(link.type) + " lag " +
                     std::to_string(link.lag.count) + " line " + std::to_string(link.successorLine);
  if (link.driving) text += " driving";
  if (link.retainedLogic) text += " retained";
  if (link.ignoredByRetainedLogic) text += " ignored";
  return text;
}

// Scheduling logs its timings at INFO; nothing here should say more.
int warningsAndErrors(const LogCapture& log) {
  int count = 0;
  for (const LogCapture::Line& line : log.lines()) count += line.severity >= google::GLOG_WARNING ? 1 : 0;
  return count;
}

std::vector<std::string> linksOf(const NetworkProject& p, const Activity* activity) {
  std::vector<std::string> links;
  const OrganizedNetworkActivity* box = p.boxOf(activity);
  // Keeps an activity without a box apart from one whose box has no links, which gives an empty
  // list.
  if (box == nullptr) return {"no box"};
  // Links hang on the predecessor's box, so an activity that only has predecessors yields nothing
  // here.
  for (const NetworkLink& link : box->links) links.push_back(describe(link));
  return links;
}

TEST(NetworkOrganization, NewActivitiesTakeLinesInSortedOrder) {
  struct Added {
    std::string id;
    int duration;
    std::string description;
  };
  struct Case {
    const char* name;
    std::vector<SortColumn> sort;  // empty: the default layout's ID order
    std::vector<Added> added;
    std::vector<std::string> sorted;
  };
  const std::vector<Case> cases = {
      {"by ID, added backwards",
       {},
       {{"A1020", 5, ""}, {"A1010", 5, ""}, {"A1000", 5, ""}},
       {"A1000", "A1010", "A1020"}},
      {"by ID, added shuffled",
       {},
       {{"A1010", 5, ""}, {"A1020", 5, ""}, {"A1000", 5, ""}},
       {"A1000", "A1010", "A1020"}},
      {"by description descending",
       {{std::make_shared<DescriptionColumn>(), false}},
       {{"A1000", 5, "Alpha"}, {"A1010", 5, "Charlie"}, {"A1020", 5, "Bravo"}},
       {"A1010", "A1020", "A1000"}},
      {"by original duration",
       {{std::make_shared<OriginalDurationColumn>(), true}},
       {{"A1000", 9, ""}, {"A1010", 3, ""}, {"A1020", 6, ""}},
       {"A1010", "A1020", "A1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkProject p;
    // Skipping the call for an empty list keeps the default layout's ID order instead of replacing
    // it with no sorting.
    if (!c.sort.empty()) p.layout->setSortColumns(c.sort);
    for (const Added& added : c.added) p.add(added.id, added.duration, added.description);
    p.organize();

    EXPECT_EQ(p.shownIds(), c.sorted);
    for (std::size_t n = 0; n < c.sorted.size(); ++n) {
      const Activity* activity = *p.schedule->getActivity(c.sorted[n]);
      const int line = static_cast<int>(n) + 1;
      ASSERT_NE(p.boxOf(activity), nullptr);
      EXPECT_EQ(p.boxOf(activity)->line, line);
      EXPECT_EQ(p.network.getRowOfActivity(activity), line);
      // The line is also written back to the layout, so a later organize finds it stored.
      EXPECT_EQ(p.layout->getStoredNetworkLines().at(activity->getUuid()), line);
    }
    EXPECT_EQ(p.network.getMaxLine(), 3.0);
    EXPECT_EQ(p.network.getRowCount(), 3u);
    EXPECT_EQ(p.network.getTotalHeight(p.project), 120.0);
    EXPECT_EQ(p.network.getVisibleActivityCount(), 3u);
  }
}

TEST(NetworkOrganization, StoredLinesGiveRowsAndNegativeOnesGoBelowTheLastLine) {
  // Marks "store nothing". The smallest int cannot be mistaken for one of the negative lines in
  // the cases, which are really stored.
  constexpr int kNoLine = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    std::vector<int> stored;  // for A1000, A1010, ... in turn; kNoLine: none stored
    std::vector<int> rows;
    // Highest assigned line; boxes with a negative line do not raise it, and an empty project
    // still has 1.
    double maxLine;
    std::uint32_t rowCount;
    std::vector<std::string> unassigned;
  };
  // Without unassigned boxes the row count equals the highest line. With them it is the highest
  // line, plus one row per box, plus one extra. For {-3, 2, -7} that is 2 + 2 + 1 = 5 rows, with
  // A1000 on row 3 and A1020 on row 4: their order comes from the sorting, not from -3 and -7.
  const std::vector<Case> cases = {
      {"no activities", {}, {}, 1.0, 1, {}},
      {"stored lines leave the lines between empty", {5, 2}, {5, 2}, 5.0, 5, {}},
      {"an activity without a line goes below the highest", {3, kNoLine}, {3, 4}, 4.0, 4, {}},
      {"one negative line under line 4 and an extra line", {4, -1}, {4, 5}, 4.0, 6, {"A1010"}},
      {"negative lines are ranked in sorted order", {-3, 2, -7}, {3, 2, 4}, 2.0, 5, {"A1000", "A1020"}},
      {"line 0 is a line of its own", {0, 2}, {0, 2}, 2.0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkProject p;
    std::vector<Activity*> activities;
    for (std::size_t n = 0; n < c.stored.size(); ++n) {
      activities.push_back(p.add("A" + std::to_string(1000 + 10 * n)));
      if (c.stored[n] != kNoLine) p.storeLine(activities.back(), c.stored[n]);
    }
    p.organize();

    std::vector<int> rows;
    for (const Activity* activity : activities) rows.push_back(p.network.getRowOfActivity(activity));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(p.network.getMaxLine(), c.maxLine);
    EXPECT_EQ(p.network.getRowCount(), c.rowCount);
    EXPECT_EQ(p.network.getTotalHeight(p.project), 40.0 * c.rowCount);

    std::vector<OrganizedNetworkActivity*> unassigned;
    // The call returns true even when it collects nothing, as in the cases where every activity
    // has a line.
    EXPECT_TRUE(p.network.collectUnassigned(unassigned));
    std::vector<std::string> ids;
    for (std::size_t n = 0; n < unassigned.size(); ++n) {
      ids.push_back(unassigned[n]->getActivity()->getId());
      EXPECT_EQ(unassigned[n]->line, -1);
      EXPECT_EQ(unassigned[n]->unassignedIndex, static_cast<int>(n));
    }
    EXPECT_EQ(ids, c.unassigned);
  }
}

// A1000 -FS+2-> A1010, A1000 -SS-> A1020 and A1030 -FS-> A1020; A1030 takes
// 10 days, so it drives A1020 and the SS link does not.
TEST(NetworkOrganization, LinksCarryTheSuccessorsLineTypeLagAndDriving) {
  // One project serves both cases. Each case stores a line for all four activities, so nothing is
  // left over from the case before.
  NetworkProject p;
  Activity* a1000 = p.add("A1000");
  Activity* a1010 = p.add("A1010");
  Activity* a1020 = p.add("A1020");
  Activity* a1030 = p.add("A1030", 10);
  p.relate(a1000, a1010, Relationship::FS, 2);
  p.relate(a1000, a1020, Relationship::SS);
  p.relate(a1030, a1020, Relationship::FS);

  struct Case {
    const char* name;
    // Keyed by pointer, so the lines are stored in no particular order. That does no harm, since
    // each call sets the line of one activity only.
    std::map<const Activity*, int> stored;
    std::vector<std::string> fromA1000;
    std::vector<std::string> fromA1030;
  };
  // A1010 has A1000 as its sole predecessor, so that link drives despite its lag. For a successor
  // without a line the link holds minus its unassigned index: A1010 comes first by ID and gives 0,
  // A1020 gives -1, although -4 and -2 were stored.
  const std::vector<Case> cases = {
      {"successors on lines",
       {{a1000, 1}, {a1010, 3}, {a1020, 2}, {a1030, 4}},
       {"A1010 FS lag 2 line 3 driving", "A1020 SS lag 0 line 2"},
       {"A1020 FS lag 0 line 2 driving"}},
      // The first unassigned box is 0 lines, the second -1.
      {"successors without lines",
       {{a1000, 1}, {a1010, -4}, {a1020, -2}, {a1030, 2}},
       {"A1010 FS lag 2 line 0 driving", "A1020 SS lag 0 line -1"},
       {"A1020 FS lag 0 line -1 driving"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [activity, line] : c.stored) p.storeLine(activity, line);
    p.organize();
    EXPECT_EQ(linksOf(p, a1000), c.fromA1000);
    EXPECT_EQ(linksOf(p, a1030), c.fromA1030);
    EXPECT_EQ(linksOf(p, a1010), std::vector<std::string>{});
    EXPECT_EQ(linksOf(p, a1020), std::vector<std::string>{});
  }
}

// A -FS+2-> B -FS+3-> C with B worked on the 2nd and 3rd of January before A
// started: under retained logic both relationships are replaced by A -FS+1-> C,
// which then drives C.
TEST(NetworkOrganization, FiltersAndRetainedLogicDecideTheLinks) {
  // Lists what is hidden, what remains in sorted order, and the links on the boxes of A and B. A
  // hidden activity is expected as "no box".
  struct Case {
    const char* name;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
    std::vector<std::string> fromA;
    std::vector<std::string> fromB;
  };
  const std::vector<Case> cases = {
      {"everything shown",
       {},
       {"A", "B", "C"},
       {"B FS lag 2 line 2 ignored", "C FS lag 1 line 3 driving retained"},
       {"C FS lag 3 line 3 ignored"}},
      {"a hidden out-of-sequence activity", {"B"}, {"A", "C"}, {"C FS lag 1 line 2 driving retained"}, {"no box"}},
      {"a hidden successor", {"C"}, {"A", "B"}, {"B FS lag 2 line 2 ignored"}, {}},
      {"a hidden predecessor", {"A"}, {"B", "C"}, {"no box"}, {"C FS lag 3 line 2 ignored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkProject p;
    Activity* a = p.add("A");
    Activity* b = p.add("B");
    // The period ends as the 4th begins, so it covers two days. B has started while its
    // predecessor A has not, which is what brings retained logic into play.
    b->setActualPeriod(Period(at(2024, 1, 2), at(2024, 1, 4)));
    Activity* last = p.add("C");
    p.relate(a, b, Relationship::FS, 2);
    p.relate(b, last, Relationship::FS, 3);
    p.hide(c.hidden);
    // Capturing starts after the setup, so only messages from scheduling and organizing are
    // counted.
    LogCapture log;
    p.organize();

    EXPECT_EQ(warningsAndErrors(log), 0);
    EXPECT_EQ(p.shownIds(), c.shown);
    EXPECT_EQ(p.network.getVisibleActivityCount(), c.shown.size());
    EXPECT_EQ(linksOf(p, a), c.fromA);
    EXPECT_EQ(linksOf(p, b), c.fromB);
    for (const std::string& id : c.hidden) {
      const Activity* hidden = *p.schedule->getActivity(id);
      // A hidden activity has row -1. None was given a line beforehand, so a stored line here
      // could only come from organizing.
      EXPECT_EQ(p.network.getRowOfActivity(hidden), -1);
      EXPECT_FALSE(p.layout->getStoredNetworkLines().contains(hidden->getUuid())) << "a hidden activity takes no line";
    }
  }
}

// Nothing in a schedule without a calendar was computed: its links drive
// nothing, and that is no fault worth a line per relationship.
TEST(NetworkOrganization, ScheduleWithoutCalendarLinksQuietly) {
  NetworkProject p(false);
  Activity* a1000 = p.add("A1000");
  Activity* a1010 = p.add("A1010");
  p.relate(a1000, a1010);
  LogCapture log;
  // organize() would not do, because it expects a scheduling run to succeed. The link is still
  // built, with its type, lag and line, but without the driving mark.
  p.organizeAsScheduled();
  EXPECT_EQ(warningsAndErrors(log), 0);
  EXPECT_EQ(linksOf(p, a1000), std::vector<std::string>{"A1010 FS lag 0 line 2"});
}

TEST(NetworkOrganization, EveryComparedStorepointStandsForTheActiveActivity) {
  struct Case {
    const char* name;
    bool compareBaseline;
    bool keepKeyComparison;
    int errors;
  };
  // What matters is whether the key comparison is present. Without it one error is logged, with or
  // without a baseline, and the box still appears.
  const std::vector<Case> cases = {
      {"the key comparison alone", false, true, 0},
      {"a baseline compared too", true, true, 0},
      {"only a baseline compared", true, false, 1},
      {"nothing compared", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkProject p;
    Activity* activity = p.add("A1000");
    const Uuid baseline = p.project.createStorepoint("Baseline", true)->uuid;
    std::vector<StorepointComparison> comparisons;
    if (c.keepKeyComparison) comparisons.push_back(p.layout->getKeyComparison());
    if (c.compareBaseline) comparisons.push_back({baseline, rgb_t(1.0, 0.0, 0.0, 1.0), "Baseline"});
    // Replaces the whole list, so leaving the key comparison out of it really removes it from the
    // layout.
    p.layout->setComparisons(comparisons);
    LogCapture log;
    p.organize();

    EXPECT_EQ(log.count(google::GLOG_ERROR, "has no comparison for its storepoint"), c.errors);
    const OrganizedNetworkActivity* box = p.boxOf(activity);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getActiveStorepoint(), p.current());
    EXPECT_EQ(box->getActivity(), activity);
    // Without the key comparison the box falls back to the active storepoint alone, so a compared
    // baseline is listed only together with it.
    const bool baselineListed = c.compareBaseline && c.keepKeyComparison;
    EXPECT_EQ(box->getStorepoints().size(), baselineListed ? 2u : 1u);
    for (const auto& [storepoint, entry] : box->getStorepoints()) {
      EXPECT_TRUE(storepoint == p.current() || (baselineListed && storepoint == baseline));
      // The baseline entry must point to the very same activity as the active one, not to another
      // object.
      EXPECT_EQ(entry.activity, activity);
    }
    EXPECT_EQ(p.shownIds(), std::vector<std::string>{"A1000"});
  }
}

// Lines 2 and 5 and two activities without a line, at 40 per line: the
// unassigned boxes start two lines below line 5.
TEST(NetworkOrganization, DraggedBoxesFloatWithOneLooseCopyEach) {
  NetworkProject p;
  Activity* a1000 = p.add("A1000");
  Activity* a1010 = p.add("A1010");
  Activity* a1020 = p.add("A1020");
  Activity* a1030 = p.add("A1030");
  p.storeLine(a1000, 2);
  p.storeLine(a1010, 5);
  p.storeLine(a1020, -1);
  p.storeLine(a1030, -1);
  p.organize();

  // Maps activity IDs to the vertical centre of their loose copies. emplace would drop a second
  // copy of the same activity, so the number of copies is checked separately further down.
  const auto looseCentres = [&](const std::vector<Activity*>& activities) {
    std::map<std::string, double> centres;
    for (const OrganizedLooseNetworkActivity* loose : p.network.getLooseActivities(activities)) {
      // A fresh copy has not been moved, so its origin equals its position.
      EXPECT_EQ(loose->originY, loose->y);
      EXPECT_EQ(loose->anchorDate, loose->getActivity()->getCurrentStart());
      EXPECT_EQ(loose->getActiveStorepoint(), p.current());
      centres.emplace(loose->getActivity()->getId(), loose->y);
    }
    return centres;
  };
  // Kept in ID order, which is also the order in which floating() returns its IDs.
  const std::vector<Activity*> all = {a1000, a1010, a1020, a1030};
  const auto floating = [&] {
    std::vector<std::string> ids;
    for (const Activity* activity : all)
      if (p.boxOf(activity)->floating) ids.push_back(activity->getId());
    return ids;
  };

  p.network.floatActivities({a1000, a1010, a1030}, 40.0);
  EXPECT_EQ(looseCentres(all), (std::map<std::string, double>{{"A1000", 60.0}, {"A1010", 180.0}, {"A1030", 320.0}}));
  EXPECT_EQ(floating(), (std::vector<std::string>{"A1000", "A1010", "A1030"}));
  EXPECT_EQ(p.network.getActivities().size(), 4u) << "loose copies are not activities of the network";

  // Floating again replaces the earlier copies instead of adding to them.
  p.network.floatActivities({a1010, a1020}, 20.0);
  // Only the activities passed in are placed anew with the height of 20: A1010 at 4.5 * 20 = 90
  // and A1020 at 7 * 20 = 140. A1000 and A1030 keep the positions from the first call.
  EXPECT_EQ(looseCentres(all),
            (std::map<std::string, double>{{"A1000", 60.0}, {"A1010", 90.0}, {"A1020", 140.0}, {"A1030", 320.0}}));
  EXPECT_EQ(p.network.getLooseActivities(all).size(), 4u);

  // Takes away the copies and the floating mark of these two only; the others stay afloat.
  p.network.unfloatActivities({a1000, a1010});
  EXPECT_EQ(looseCentres(all), (std::map<std::string, double>{{"A1020", 140.0}, {"A1030", 320.0}}));
  EXPECT_EQ(floating(), (std::vector<std::string>{"A1020", "A1030"}));

  // A reorganize builds the boxes afresh: nothing floats any more.
  p.organize();
  EXPECT_TRUE(p.network.getLooseActivities(all).empty());
  EXPECT_TRUE(floating().empty());
}

TEST(NetworkOrganization, PagesAndRowsFollowTheLayoutNotTheLines) {
  NetworkProject p;
  p.storeLine(p.add("A1000"), 7);
  p.organize();
  // The break is simply 300 + 250. It is neither moved to a line edge, which would be a multiple
  // of 40, nor limited to the network's height of 7 * 40 = 280.
  EXPECT_EQ(p.network.findPageBreak(300.0, 250.0, p.project), 550.0);
  p.layout->setNetworkLineHeight(25);
  // The new height applies without organizing again, and equally to row 0, to empty rows and to
  // row 12 below the last line.
  for (int row : {0, 3, 7, 12}) EXPECT_EQ(p.network.getRowHeight(row, p.project), 25.0);
  EXPECT_EQ(p.network.getTotalHeight(p.project), 175.0);
}

TEST(NetworkOrganization, ProjectWithoutLayoutOrganizesNothing) {
  ProjectManager project;
  project.createStorepoint("Current", true);
  NetworkOrganization network;
  network.organize(project, [](const std::string&, const font_t&) { return size_g<double>{}; });
  EXPECT_TRUE(network.getActivities().empty());
  // One row is reported, as for an empty project, but the total height is 0 instead of one line's
  // 40.
  EXPECT_EQ(network.getRowCount(), 1u);
  EXPECT_EQ(network.getVisibleActivityCount(), 0u);
  EXPECT_EQ(network.getTotalHeight(project), 0.0);
}

}  // namespace
