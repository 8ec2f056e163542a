/*
 * Checks how the bar chart's rows are laid out from the active layout and the schedule. A test
 * sets up a project, adjusts the layout, calls organize with a fixed text measure and then reads
 * rows, relationship lines and page breaks. The rows are compared as short texts of name, top and
 * height, so one list shows order, grouping and position together. Changes to the layout or
 * schedule count only for a later organize, which is why each test finishes its setup first.
 * CodedProject serves grouping by activity codes, and ScheduledProject serves tests that need
 * calculated dates.
 */
#include "organization/activitycodebarorganization.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "columns/identitycolumns.h"
#include "columntestproject.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// "Mg" is 12.6 high in every font: headings are 20.6, rows advance by 20.
size_g<double> measure(const std::string& text, const font_t&) {
  // The font is ignored, so heights do not vary with the machine. "Mg" measures 14 by 12.6, and a
  // heading of 20.6 is that height plus 8.
  return {7.0 * static_cast<double>(text.size()), 12.6};
}

// A project whose active layout shows its only storepoint, sorted by ID, with
// the code Area (values X, Y) and the code Phase (values P, Q).
struct CodedProject {
  // Declared before bars and therefore destroyed after it. The raw pointers below refer to objects
  // reached through this project and do not own them.
  ProjectManager project;
  Storepoint* current = nullptr;
  Layout* layout = nullptr;
  ActivityManager* schedule = nullptr;
  Uuid area = newUuid();
  Uuid phase = newUuid();
  Uuid x = newUuid();
  Uuid y = newUuid();
  Uuid p = newUuid();
  Uuid q = newUuid();
  ActivityCodeBarOrganization bars;

  CodedProject() {
    current = project.createStorepoint("Current", true);
    EXPECT_TRUE(project.addDefaultLayout());
    layout = project.getActiveLayout();
    schedule = current->activityManager.get();
    // Without sort columns the activities fall back to ID order, which the expected row lists rely
    // on.
    layout->setSortColumns({});
    ActivityCode areaCode("Area", area);
    areaCode.addValue({"X", x});
    areaCode.addValue({"Y", y});
    ActivityCode phaseCode("Phase", phase);
    phaseCode.addValue({"P", p});
    phaseCode.addValue({"Q", q});
    EXPECT_TRUE(schedule->addActivityCode(areaCode));
    EXPECT_TRUE(schedule->addActivityCode(phaseCode));
  }

  // The none uuid is made when the code is constructed, so it has to be read from the schedule's
  // code and differs from project to project.
  Uuid areaNone() const { return schedule->getActivityCode(area)->getNoneValue().uuid; }
  Uuid phaseNone() const { return schedule->getActivityCode(phase)->getNoneValue().uuid; }

  // The order of the codes is the order of nesting: with Area before Phase, the headings of Phase
  // appear inside those of Area.
  void show(const std::vector<Uuid>& codes) {
    std::vector<CodeOption> options;
    for (const Uuid& code : codes) {
      CodeOption option;
      option.codeUuid = code;
      option.shown = true;
      options.push_back(option);
    }
    layout->setCodeOptions(options);
  }

  Activity* add(const std::string& id, const std::map<Uuid, Uuid>& values = {}) {
    Activity activity(id, BaseUnit::Days);
    // All activities get the same one-day period, so dates cannot influence the row order.
    activity.setCurrentPeriod(Period(scheduletest::at(2024, 1, 1), scheduletest::at(2024, 1, 2)));
    Activity* added = schedule->addActivity(activity);
    // An empty map leaves the activity with no value at all, which puts it under a "[-]" heading.
    // Assigning the none value instead puts it above the headings, without one of its own.
    if (!values.empty()) {
      EXPECT_TRUE(schedule->assignActivityCodes(added->getUuid(), values));
    }
    // Points to the activity in the schedule, not to the local one, so later changes and lookups
    // act on what organize sees.
    return added;
  }

  // Leaves the activity with a value the code no longer lists.
  void assignUnlisted(const Activity* activity, const Uuid& code) {
    // The value is added, assigned while it is still listed, and then removed from the code
    // directly, which leaves the assignment on the activity. The activity's ID in the name keeps
    // repeated calls from clashing.
    const Uuid gone = newUuid();
    EXPECT_TRUE(schedule->addActivityCodeValue(code, {"Gone " + activity->getId(), gone}));
    EXPECT_TRUE(schedule->assignActivityCode(activity->getUuid(), code, gone));
    EXPECT_TRUE(schedule->getActivityCode(code)->removeValue(gone));
  }

  void link(Activity* predecessor, Activity* successor) {
    Relationship r(predecessor, successor);
    r.setType(Relationship::FS);
    // A refused relationship would otherwise only show up later as a missing line.
    EXPECT_EQ(schedule->addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }

  void organize() { bars.organize(project, measure); }
};

// The column tests' scheduled project inside a project manager.
struct ScheduledProject {
  ProjectManager project;
  Storepoint* current = nullptr;
  Layout* layout = nullptr;
  columntest::ColumnTestActivities activities;
  ActivityCodeBarOrganization bars;

  ScheduledProject() {
    current = project.createStorepoint("Current", false);
    EXPECT_TRUE(project.addDefaultLayout());
    layout = project.getActiveLayout();
    layout->setSortColumns({});
    // The layout has to exist by now, because its schedule options go into the calculation of the
    // schedule.
    activities = columntest::addColumnTestSchedule(*current->activityManager, layout->getScheduleOptions());
  }

  void organize() { bars.organize(project, measure); }
};

// Prints "-" for no value and "?" for a uuid the code cannot find. An unlisted value that wrongly
// got a heading of its own would thus appear as "[?]".
std::string valueName(const ActivityManager& schedule, const OrganizedActivityCodeValue& heading) {
  if (heading.value.is_nil()) return "-";
  const ActivityCode::Value* value = schedule.getActivityCode(heading.code)->findValue(heading.value);
  return value == nullptr ? "?" : value->name;
}

// Each row as "<ID> <top>+<height>" or "[<value>] <top>+<row height>".
std::vector<std::string> describeRows(const ActivityCodeBarOrganization& bars, ProjectManager& project) {
  const ActivityManager& schedule = *project.getActiveActivityManager();
  std::vector<std::string> described;
  const std::vector<OrganizedItem*> rows = bars.getRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The height is cut to a whole number, so a fraction does not show in these texts.
    const std::string height = std::to_string(static_cast<int>(bars.getRowHeight(static_cast<int>(i), project)));
    // The kind decides which cast is valid, as both sorts of row come through the same base
    // pointer.
    if (rows[i]->kind() == OrganizedItem::ActivityCodeValue) {
      const auto& heading = static_cast<const OrganizedActivityCodeValue&>(*rows[i]);
      described.push_back("[" + valueName(schedule, heading) + "] " + std::to_string(heading.top) + "+" + height);
    } else {
      const auto& row = static_cast<const OrganizedBarActivity&>(*rows[i]);
      described.push_back(row.getActivity()->getId() + " " + std::to_string(static_cast<int>(row.top)) + "+" + height);
    }
  }
  return described;
}

// Keeps the order in which the chart returns its lines, so comparing the result checks that order
// too.
std::vector<std::string> idsOfRelationships(const ActivityCodeBarOrganization& bars) {
  std::vector<std::string> ids;
  for (const OrganizedBarRelationship* line : bars.getRelationships())
    ids.push_back(line->relationship.getPredecessor()->getId() + ">" + line->relationship.getSuccessor()->getId());
  return ids;
}

}  // namespace

TEST(ActivityCodeBarOrganization, BeforeTheFirstOrganizeTheChartIsEmpty) {
  ScheduledProject s;
  EXPECT_EQ(s.bars.getRowCount(), 0u);
  EXPECT_EQ(s.bars.getTotalHeight(s.project), 0.0);
  // With no rows at all the height is -1. Once rows exist, an index outside them gives the
  // ordinary row height instead.
  EXPECT_EQ(s.bars.getRowHeight(0, s.project), -1.0);
  // Without any row boundary the break falls back to the top of the page.
  EXPECT_EQ(s.bars.findPageBreak(0.0, 100.0, s.project), 0.0);
  EXPECT_EQ(s.bars.getRowOfActivity(s.activities.design), -1);
}

TEST(ActivityCodeBarOrganization, WithoutShownCodesTheRowsAreTheSortedActivities) {
  ScheduledProject s;
  // Started after the fixture is complete, so only what organize logs is counted.
  LogCapture log;
  s.organize();
  // The rows' own ordering code is no fault of the project's.
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);

  EXPECT_EQ(describeRows(s.bars, s.project), (std::vector<std::string>{"A1000 0+18", "A1010 18+18", "A1020 36+18",
                                                                       "A1030 54+18", "M1000 72+18", "M1010 90+18"}));
  EXPECT_EQ(columntest::idsOf(s.bars.getActivities()),
            (std::vector<std::string>{"A1000", "A1010", "A1020", "A1030", "M1000", "M1010"}));
  EXPECT_EQ(s.bars.getVisibleActivityCount(), 6u);
  EXPECT_EQ(s.bars.getTotalHeight(s.project), 108.0);
  EXPECT_EQ(s.bars.getRowOfActivity(s.activities.test), 2);
  // Both indexes lie just outside the rows 0 to 5, and both get 18.
  EXPECT_EQ(s.bars.getRowHeight(-1, s.project), 18.0);
  EXPECT_EQ(s.bars.getRowHeight(6, s.project), 18.0);

  // The item comes back as the base type. The cast holds because an activity was looked up, not a
  // heading.
  const auto* build = static_cast<const OrganizedBarActivity*>(s.bars.findItem(s.activities.build));
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->sortIndex, 1);
  EXPECT_EQ(build->getActiveStorepoint(), s.current->uuid);
  // The bar style follows the activity's type: tasks use "Bar Activity", while a finish milestone
  // has a style of its own.
  EXPECT_EQ(build->getDrawingInfo()->getName(), "Bar Activity");
  const auto* handover = static_cast<const OrganizedBarActivity*>(s.bars.findItem(s.activities.handover));
  EXPECT_EQ(handover->getDrawingInfo()->getName(), "Finish Milestone");
}

TEST(ActivityCodeBarOrganization, RelationshipLinesJoinVisibleRowsAtTheEndsTheTypeNames) {
  ScheduledProject s;
  s.organize();

  // The schedule's relationships, its activities in store order.
  EXPECT_EQ(idsOfRelationships(s.bars),
            (std::vector<std::string>{"M1000>A1000", "A1000>A1010", "A1000>A1030", "A1010>A1020", "A1020>M1010"}));
  // Keyed by both ends, so the checks below do not depend on the order, which was tested above.
  std::map<std::string, const OrganizedBarRelationship*> byEnds;
  for (const OrganizedBarRelationship* line : s.bars.getRelationships())
    byEnds[line->relationship.getPredecessor()->getId() + ">" + line->relationship.getSuccessor()->getId()] = line;

  // A finish-to-start line: it leaves the predecessor's end and enters the successor's start. Its
  // tops, 18 and 36, are those of rows 1 and 2.
  const OrganizedBarRelationship& buildToTest = *byEnds.at("A1010>A1020");
  EXPECT_FALSE(buildToTest.fromStart);
  EXPECT_TRUE(buildToTest.toStart);
  EXPECT_EQ(buildToTest.predecessorTop, 18.0);
  EXPECT_EQ(buildToTest.successorTop, 36.0);
  EXPECT_EQ(buildToTest.predecessorHeight, 18.0);
  EXPECT_EQ(buildToTest.successorHeight, 18.0);
  EXPECT_TRUE(buildToTest.driving);
  EXPECT_EQ(buildToTest.successorDrawingInfo->getName(), "Bar Activity");
  // Manual may start only at the data date, well after Design finished.
  EXPECT_FALSE(byEnds.at("A1000>A1030")->driving);
  // Here both ends are starts, and for the line to M1010 below both are finishes, so the two flags
  // are set independently.
  const OrganizedBarRelationship& startToDesign = *byEnds.at("M1000>A1000");
  EXPECT_TRUE(startToDesign.fromStart);
  EXPECT_TRUE(startToDesign.toStart);
  const OrganizedBarRelationship& testToHandover = *byEnds.at("A1020>M1010");
  EXPECT_FALSE(testToHandover.fromStart);
  EXPECT_FALSE(testToHandover.toStart);
  EXPECT_EQ(testToHandover.successorDrawingInfo->getName(), "Finish Milestone");
}

TEST(ActivityCodeBarOrganization, DroppedActivitiesStillCountInTheSortIndex) {
  struct Case {
    const char* name;
    bool workRemaining;
    bool hideNonCritical;
    std::vector<std::string> rows;
    // Positions in the full sorted list before anything is dropped. With A1000 at 0 and M1000 at 4
    // gone, the rest keep 1, 2, 3 and 5 instead of being renumbered 0 to 3.
    std::vector<int> sortIndexes;
    std::vector<std::string> lines;
    // A pointer to member, because the activities do not exist until the loop builds a project for
    // the case.
    Activity* columntest::ColumnTestActivities::*dropped;
  };
  // A line needs both of its ends. Dropping A1000 and M1000 takes three of the five lines with it,
  // while dropping A1030 takes only A1000>A1030.
  const std::vector<Case> cases = {
      {"work remaining drops the complete activities",
       true,
       false,
       {"A1010 0+18", "A1020 18+18", "A1030 36+18", "M1010 54+18"},
       {1, 2, 3, 5},
       {"A1010>A1020", "A1020>M1010"},
       &columntest::ColumnTestActivities::start},
      {"hiding non-critical activities drops the one with float",
       false,
       true,
       {"A1000 0+18", "A1010 18+18", "A1020 36+18", "M1000 54+18", "M1010 72+18"},
       {0, 1, 2, 4, 5},
       {"M1000>A1000", "A1000>A1010", "A1010>A1020", "A1020>M1010"},
       &columntest::ColumnTestActivities::manual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduledProject s;
    s.layout->setWorkRemaining(c.workRemaining);
    s.layout->setHideNonCritical(c.hideNonCritical);
    s.organize();
    EXPECT_EQ(describeRows(s.bars, s.project), c.rows);
    std::vector<int> sortIndexes;
    // No codes are shown, so there are no headings and the cast to an activity row holds for each
    // row.
    for (const OrganizedItem* row : s.bars.getRows())
      sortIndexes.push_back(static_cast<const OrganizedBarActivity*>(row)->sortIndex);
    EXPECT_EQ(sortIndexes, c.sortIndexes);
    EXPECT_EQ(idsOfRelationships(s.bars), c.lines);
    EXPECT_EQ(s.bars.getVisibleActivityCount(), c.rows.size());
    // A dropped activity has no item at all, unlike one below a rolled-up heading, which is still
    // found but hidden.
    EXPECT_EQ(s.bars.findItem(s.activities.*c.dropped), nullptr);
  }
}

TEST(ActivityCodeBarOrganization, ActivitiesGatherUnderTheHeadingsOfTheirValuesInTheCodesOrder) {
  // An unlisted value shares the heading of "no value", whichever comes first.
  for (const bool unlistedFirst : {true, false}) {
    SCOPED_TRACE(unlistedFirst ? "unlisted value added first" : "unlisted value added second");
    CodedProject c;
    c.show({c.area});
    Activity* unlisted = nullptr;
    // G1 starts with the value X. The later call to assignUnlisted replaces that, so G1 must not
    // end up under X.
    if (unlistedFirst) unlisted = c.add("G1", {{c.area, c.x}});
    c.add("Y1", {{c.area, c.y}});
    c.add("U1");
    c.add("X2", {{c.area, c.x}});
    c.add("N1", {{c.area, c.areaNone()}});
    c.add("X1", {{c.area, c.x}});
    if (!unlistedFirst) unlisted = c.add("G1", {{c.area, c.x}});
    // Done after all activities are added in both rounds, so only the place of G1 in the adding
    // order differs.
    c.assignUnlisted(unlisted, c.area);
    c.organize();

    // N1 has the none value and stands first, without a heading. The rest follows the code's list,
    // X then Y, and no value comes last. Tops add up from the heights: X starts at 18, and 20 + 18
    // + 18 brings Y to 74.
    EXPECT_EQ(describeRows(c.bars, c.project),
              (std::vector<std::string>{"N1 0+18", "[X] 18+20", "X1 38+18", "X2 56+18", "[Y] 74+20", "Y1 94+18",
                                        "[-] 112+20", "G1 132+18", "U1 150+18"}));
    EXPECT_EQ(c.bars.getTotalHeight(c.project), 168.0);
    EXPECT_EQ(c.bars.getVisibleActivityCount(), 6u);
    // Row numbers include the headings: N1 is 0, [X] is 1, and so on to [-] at 6 and G1 at 7.
    EXPECT_EQ(c.bars.getRowOfActivity(unlisted), 7);
    const auto* heading = static_cast<const OrganizedActivityCodeValue*>(c.bars.getRows()[1]);
    // The heading's exact height is 20.6, although the next row begins only 20 below its top.
    EXPECT_EQ(heading->headingHeight, 20.6);
    // The group reaches from the heading's top to the end of its last row: 20 + 18 + 18 = 56.
    EXPECT_EQ(heading->groupHeight, 56.0);
  }
}

TEST(ActivityCodeBarOrganization, TheSameScheduleEnteredInAnotherOrderGivesTheSameRows) {
  // Each call builds a project of its own with fresh uuids, so equal rows also show that the order
  // does not hang on uuid values.
  const auto build = [](bool reversed) {
    auto c = std::make_unique<CodedProject>();
    c->show({c->area, c->phase});
    struct Entry {
      std::string id;
      std::map<Uuid, Uuid> values;
    };
    std::vector<Entry> entries = {
        {"A", {{c->area, c->y}, {c->phase, c->q}}},           {"B", {{c->area, c->x}}},
        {"C", {{c->area, c->x}, {c->phase, c->p}}},           {"D", {}},
        {"E", {{c->area, c->y}, {c->phase, c->phaseNone()}}}, {"F", {{c->area, c->x}, {c->phase, c->q}}}};
    // Only the order of adding changes, while the codes and their values stay in the same order.
    if (reversed) std::reverse(entries.begin(), entries.end());
    for (const Entry& entry : entries) c->add(entry.id, entry.values);
    c->organize();
    return describeRows(c->bars, c->project);
  };
  const std::vector<std::string> rows = build(false);
  // E has the none value of Phase, so it stands directly under [Y], ahead of the child headings. B
  // has no Phase value and gets a "[-]" inside [X]. D has no value of either code and therefore
  // sits below two "[-]" headings, one for each level.
  EXPECT_EQ(rows, (std::vector<std::string>{"[X] 0+20", "[P] 20+20", "C 40+18", "[Q] 58+20", "F 78+18", "[-] 96+20",
                                            "B 116+18", "[Y] 134+20", "E 154+18", "[Q] 172+20", "A 192+18",
                                            "[-] 210+20", "[-] 230+20", "D 250+18"}));
  EXPECT_EQ(build(true), rows);
}

TEST(ActivityCodeBarOrganization, RolledUpHeadingsCollapseToOneSummaryRow) {
  struct Case {
    const char* name;
    bool bothCodes;
    // A function rather than a finished chain, because the uuids it names exist only once the
    // case's project is built.
    RolledUpChain (*rolledUp)(const CodedProject&);
    std::vector<std::string> rows;
    unsigned visible;
    std::vector<std::string> lines;
  };
  // A chain names the path from the outermost heading down to the one that is rolled up. In the
  // last case {X, P} closes only [P]: [X] and X0 stay visible, [P] takes 39 from 38, and [Y]
  // follows at 77.
  const std::vector<Case> cases = {
      {"a heading with only activities",
       false,
       [](const CodedProject& c) {
         return RolledUpChain{{c.area, c.x}};
       },
       {"[X] 0+39", "[Y] 39+20", "Y1 59+18"},
       1,
       {}},
      {"a heading with its own activities and child headings",
       true,
       [](const CodedProject& c) {
         return RolledUpChain{{c.area, c.x}};
       },
       {"[X] 0+40", "[Y] 40+20", "[-] 60+20", "Y1 80+18"},
       1,
       {}},
      {"a heading below one that stays open",
       true,
       [](const CodedProject& c) {
         return RolledUpChain{{c.area, c.x}, {c.phase, c.p}};
       },
       {"[X] 0+20", "X0 20+18", "[P] 38+39", "[Y] 77+20", "[-] 97+20", "Y1 117+18"},
       2,
       {"X0>Y1"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    CodedProject c;
    c.show(t.bothCodes ? std::vector<Uuid>{c.area, c.phase} : std::vector<Uuid>{c.area});
    // X0 has the none value of Phase and so belongs to [X] itself. It exists only when both codes
    // are shown.
    Activity* x0 = t.bothCodes ? c.add("X0", {{c.area, c.x}, {c.phase, c.phaseNone()}}) : nullptr;
    // X1 and X2 have a Phase value in the first case as well, where Phase is not shown and must
    // not produce a heading.
    Activity* x1 = c.add("X1", {{c.area, c.x}, {c.phase, c.p}});
    Activity* x2 = c.add("X2", {{c.area, c.x}, {c.phase, c.p}});
    Activity* y1 = c.add("Y1", {{c.area, c.y}});
    // Both links from X1 lose their line in each case because X1 is hidden. The link from X0 to Y1
    // is drawn only where X0 stays visible, in the last case.
    c.link(x1, y1);
    c.link(x1, x2);
    if (x0 != nullptr) c.link(x0, y1);
    EXPECT_TRUE(c.layout->setRolledUp(t.rolledUp(c)));
    c.organize();

    EXPECT_EQ(describeRows(c.bars, c.project), t.rows);
    EXPECT_EQ(c.bars.getVisibleActivityCount(), t.visible);
    EXPECT_EQ(idsOfRelationships(c.bars), t.lines);
    // The item of a rolled-up activity remains, with height 0 and no row number. Callers must look
    // at hidden and not take a found item for a visible row.
    const auto* hidden = static_cast<const OrganizedBarActivity*>(c.bars.findItem(x1));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->hidden);
    EXPECT_EQ(hidden->height, 0.0);
    EXPECT_EQ(c.bars.getRowOfActivity(x1), -1);
  }
}

TEST(ActivityCodeBarOrganization, ComparedStorepointsPairActivitiesByTheMatchColumn) {
  CodedProject c;
  Activity* a = c.add("A");
  Activity* b = c.add("B");
  Storepoint* baseline = c.project.createStorepoint("Baseline", true);
  Activity baselineA("A", BaseUnit::Days);  // same ID, another uuid
  Activity* pairedA = baseline->activityManager->addActivity(baselineA);
  // Copying keeps the uuid, and the new ID then makes the uuid the only link to B. A is the
  // reverse: same ID, different uuid.
  Activity sameUuidB = *b;
  sameUuidB.setId("B-old");
  Activity* pairedB = baseline->activityManager->addActivity(sameUuidB);
  ASSERT_TRUE(c.layout->addComparison("Baseline", baseline->uuid));
  // Gives the new comparison its bar styles, such as the "Baseline (comparison) Bar Activity"
  // checked below.
  c.layout->syncComparisonBars();

  c.organize();
  // Each row has room for two storepoints, 2 x 18 = 36, even the row of A, which has no partner
  // yet.
  EXPECT_EQ(describeRows(c.bars, c.project), (std::vector<std::string>{"A 0+36", "B 36+36"}));
  const auto* rowA = static_cast<const OrganizedBarActivity*>(c.bars.findItem(a));
  const auto* rowB = static_cast<const OrganizedBarActivity*>(c.bars.findItem(b));
  EXPECT_EQ(rowA->getStorepoints().size(), 1u);
  ASSERT_EQ(rowB->getStorepoints().size(), 2u);
  EXPECT_EQ(rowB->getActivity(baseline->uuid), pairedB);
  EXPECT_EQ(rowB->getDrawingInfo(baseline->uuid)->getName(), "Baseline (comparison) Bar Activity");
  // Without an argument the row returns the activity of the active storepoint.
  EXPECT_EQ(rowB->getActivity(), b);

  // Matching by ID turns the pairing around: A now finds its partner, and B loses the one it had
  // through the uuid.
  ASSERT_TRUE(c.layout->setMatchBy(std::make_shared<IdColumn>()));
  c.organize();
  // Looked up again, since pointers taken before the second organize are not relied on.
  rowA = static_cast<const OrganizedBarActivity*>(c.bars.findItem(a));
  rowB = static_cast<const OrganizedBarActivity*>(c.bars.findItem(b));
  ASSERT_EQ(rowA->getStorepoints().size(), 2u);
  EXPECT_EQ(rowA->getActivity(baseline->uuid), pairedA);
  EXPECT_EQ(rowA->getActiveStorepoint(), c.current->uuid);
  EXPECT_EQ(rowB->getStorepoints().size(), 1u);
}

TEST(ActivityCodeBarOrganization, AMissingBarStyleLeavesTheRowsOfThatTypeWithoutDrawingInfo) {
  ScheduledProject s;
  // A second start milestone, so a lookup made once per row would log the missing style twice.
  Activity secondStart("M2000", BaseUnit::Days);
  secondStart.setType(Activity::StartMilestone);
  s.current->activityManager->addActivity(secondStart);
  // Copied by value, because clearing the bars would otherwise take the style away before it is
  // added back.
  const BarDrawingInfo task = *s.layout->getBar("Bar Activity");
  s.layout->clearBars();
  s.layout->addBar(std::make_shared<BarDrawingInfo>(task));

  LogCapture log;
  s.organize();
  // All seven activities keep their rows. A missing style costs only the drawing info, which is
  // null for those rows and must be checked before use.
  EXPECT_EQ(s.bars.getRowCount(), 7u);
  const auto* start = static_cast<const OrganizedBarActivity*>(s.bars.findItem(s.activities.start));
  EXPECT_EQ(start->getDrawingInfo(), nullptr);
  const auto* design = static_cast<const OrganizedBarActivity*>(s.bars.findItem(s.activities.design));
  EXPECT_EQ(design->getDrawingInfo()->getName(), "Bar Activity");
  // Looked up once per organize, not once per row.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not find specified bar: Start Milestone"), 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not find specified bar: Finish Milestone"), 1);
}

TEST(ActivityCodeBarOrganization, ALayoutWithoutKeyComparisonEmptiesTheChartAndThrows) {
  ScheduledProject s;
  // Fills the chart first, so the checks below show that the old rows are removed and not merely
  // that none were made.
  s.organize();
  ASSERT_EQ(s.bars.getRowCount(), 6u);
  s.layout->setComparisons({});
  LogCapture log;
  // The exception leaves an empty chart behind: rows, items and lines from the earlier organize
  // are gone.
  EXPECT_THROW(s.organize(), std::runtime_error);
  EXPECT_EQ(s.bars.getRowCount(), 0u);
  EXPECT_EQ(s.bars.getTotalHeight(s.project), 0.0);
  EXPECT_EQ(s.bars.findItem(s.activities.design), nullptr);
  EXPECT_TRUE(s.bars.getRelationships().empty());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Key comparison not found"));
}

TEST(ActivityCodeBarOrganization, AShownCodeTheScheduleDoesNotKnowIsLoggedAndSkipped) {
  CodedProject c;
  const Uuid unknown = newUuid();
  // The unknown code comes first, where it would form the outermost level. It is skipped without a
  // heading, so Area's headings begin at the top.
  c.show({unknown, c.area});
  c.add("X1", {{c.area, c.x}});
  c.add("U1");
  LogCapture log;
  c.organize();
  EXPECT_EQ(describeRows(c.bars, c.project),
            (std::vector<std::string>{"[X] 0+20", "X1 20+18", "[-] 38+20", "U1 58+18"}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not look up " + uuidToString(unknown) + " found in displayed code"),
            2);
}

TEST(ActivityCodeBarOrganization, APageEndsAtTheLowestRowBoundaryThatFits) {
  struct Case {
    const char* name;
    int rowSize;
    double top;
    double height;
    double pageBreak;
  };
  // With rows of 18 the boundaries are 18, 36 and so on to 108. A page of 100 from 0 ends at 90,
  // since 108 no longer fits, and a boundary exactly on the page's bottom still counts. When not
  // even the first row fits, the result is the top itself, so a caller cannot count on the break
  // to move forward.
  const std::vector<Case> cases = {
      {"rows ending every 18 on a page 100 high", 18, 0.0, 100.0, 90.0},
      {"the last page reaches the end", 18, 90.0, 100.0, 108.0},
      {"a boundary exactly at the page bottom", 18, 0.0, 108.0, 108.0},
      {"the first row is taller than the page", 108, 0.0, 100.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduledProject s;
    s.layout->setCustomRowSize(c.rowSize);
    s.organize();
    EXPECT_EQ(s.bars.findPageBreak(c.top, c.height, s.project), c.pageBreak);
  }
}

TEST(ActivityCodeBarOrganization, HeadingGroupsAndHiddenRowsAreBoundariesToo) {
  CodedProject c;
  c.show({c.area});
  c.add("X1", {{c.area, c.x}});
  c.add("X2", {{c.area, c.x}});
  c.add("Y1", {{c.area, c.y}});
  // Y is rolled up, so Y1 is hidden and its heading becomes the summary row of 39.
  ASSERT_TRUE(c.layout->setRolledUp({{c.area, c.y}}));
  c.organize();
  // [X] 0..20, X1 20..38, X2 38..56 (the group's end), [Y] 56..95 summarised.
  ASSERT_EQ(describeRows(c.bars, c.project),
            (std::vector<std::string>{"[X] 0+20", "X1 20+18", "X2 38+18", "[Y] 56+39"}));
  // The end of the X group at 56 lies just past the page's bottom at 55, so the break goes back to
  // the end of X1.
  EXPECT_EQ(c.bars.findPageBreak(0.0, 55.0, c.project), 38.0);
  // The page ends at 56 + 39 = 95, exactly where the summary row does.
  EXPECT_EQ(c.bars.findPageBreak(56.0, 39.0, c.project), 95.0);
  EXPECT_EQ(c.bars.getTotalHeight(c.project), 95.0);
}

TEST(ActivityCodeBarOrganization, RetainedLogicLinesFollowTheRelationshipsTheyReplace) {
  // B finished out of sequence before its predecessor A started.
  CodedProject c;
  c.schedule->setDefaultCalendar(c.schedule->getCalendarByName("5 Day"));
  c.schedule->setProjectStart(scheduletest::at(2024, 1, 1));
  Activity* a = c.add("A");
  Activity* b = c.add("B");
  Activity* after = c.add("C");
  for (Activity* activity : {a, b, after}) {
    activity->setOriginalDuration(BaseSpan(5, BaseUnit::Days));
    activity->setDurationAtCompletion(BaseSpan(5, BaseUnit::Days));
  }
  // B ends on 4 January, before the data date of 10 January passed to the schedule below, while A
  // has no actual dates.
  b->setActualPeriod(Period(scheduletest::at(2024, 1, 2), scheduletest::at(2024, 1, 4)));
  c.link(a, b);
  c.link(b, after);
  // The callback does nothing, as only the resulting relationships matter here.
  ASSERT_TRUE(c.schedule->schedule(scheduletest::at(2024, 1, 10), c.layout->getScheduleOptions(),
                                   [](auto, auto, const auto&) {}));
  // If the schedule had produced no retained logic, the flags checked below would prove nothing.
  ASSERT_FALSE(c.schedule->getAllRetainedLogicRelationships().empty());
  c.organize();

  // B is finished, so C has to wait for A directly. The two original links stay in the list,
  // marked as ignored, and the added A>C comes after them.
  EXPECT_EQ(idsOfRelationships(c.bars), (std::vector<std::string>{"A>B", "B>C", "A>C"}));
  const std::vector<const OrganizedBarRelationship*> lines = c.bars.getRelationships();
  // Guards the indexing below, which would otherwise read past the end of a shorter list.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0]->ignoredByRetainedLogic);
  EXPECT_FALSE(lines[0]->retainedLogic);
  EXPECT_TRUE(lines[1]->ignoredByRetainedLogic);
  EXPECT_TRUE(lines[2]->retainedLogic);
  EXPECT_FALSE(lines[2]->ignoredByRetainedLogic);
}
