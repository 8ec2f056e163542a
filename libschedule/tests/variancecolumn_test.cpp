/*
 * Tests the column that shows how an activity differs between the storepoint shown and its
 * neighbour in the layout's comparison list. The variance column finds the neighbouring storepoint
 * and the activity's counterpart there, then hands both pairs to the compared column's
 * getComparisonCell. A probe column stands in as the compared one and writes the pair it received
 * into the cell text, so the tests can read off which neighbour was chosen. The shared fixture
 * sets up three storepoints, and single tests take away one condition at a time to reach the empty
 * cell.
 */
#include "columns/variancecolumn.h"
#include "columns/blankcolumn.h"
#include "columntestproject.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Shows which pair of activities it was asked to compare:
// "<storepoint>:<description> vs <compared storepoint>:<description>".
class ProbeColumn : public schedule::EasyDeserializedColumn<void, ProbeColumn> {
 public:
  ProbeColumn() : EasyDeserializedColumn(Variance) {}
  const char* name() const override { return "Probe"; }
  ColumnCell getCell(const Activity&, const ColumnContext&) const override { return ColumnCell::empty(); }
  ColumnCell getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const override {
    return ColumnCell::empty();
  }
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const schedule::Layout&) const override {
    // The right alignment sets a probe cell apart from an empty one, which is aligned left, so a
    // test can tell that the cell was passed through unchanged.
    return schedule::ColumnCell{storepoint->getName() + ":" + activity.getDescription() + " vs " +
                                    comparedStorepoint->getName() + ":" + counterpart.getDescription(),
                                std::nullopt, false, false, HAlign::Right};
  }
  bool setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const override { return false; }
  void sort(std::vector<Activity*>&, bool, const ColumnContext&) const override {}
};

// The test project's storepoint "Current" between a "Baseline" and an
// "Update" copy of it, compared in that order; each copy marks its Build.
struct ComparedProject : columntest::ColumnTestProject {
  // Member initializers run before the constructor body, so both copies are taken while the
  // activity is still called "Build"; the renaming then touches the copies alone.
  std::unique_ptr<Storepoint> baseline = storepoint.cloneAs("Baseline");
  std::unique_ptr<Storepoint> update = storepoint.cloneAs("Update");
  std::shared_ptr<ProbeColumn> probe = std::make_shared<ProbeColumn>();

  ComparedProject() {
    (*baseline->activityManager->getActivity("A1010"))->setDescription("Build (planned)");
    (*update->activityManager->getActivity("A1010"))->setDescription("Build (revised)");
    // The comparison list is built in the order Baseline, Current, Update by making Baseline
    // active first. Current becomes active again only after all three are listed, which must not
    // change their order.
    EXPECT_TRUE(layout.setActiveStorepoint(baseline->uuid, "Baseline"));
    EXPECT_TRUE(layout.addComparison("Current", storepoint.uuid));
    EXPECT_TRUE(layout.addComparison("Update", update->uuid));
    layout.setActiveStorepoint(storepoint.uuid, "Current");
    // These are plain pointers into this object, so the context must not outlive it.
    context.storepoints = {baseline.get(), &storepoint, update.get()};
  }

  // Changes only the storepoint shown; the layout and the available storepoints stay those of the
  // project.
  ColumnContext showing(Storepoint* shown) const {
    ColumnContext c = context;
    c.storepoint = shown;
    return c;
  }

  // The Build row of the storepoint shown.
  const Activity& buildOf(const Storepoint* shown) const { return **shown->activityManager->getActivity("A1010"); }
};

TEST(VarianceColumn, ComparesWithTheNeighbourInTheLayoutsComparisonList) {
  ComparedProject p;
  // Guards the fixture: making Current active again must not have added a fourth entry.
  ASSERT_EQ(p.layout.getComparisons().size(), 3u);
  struct Case {
    const char* name;
    Storepoint* shown;
    bool ascending;
    std::string text;
  };
  // The list positions are Baseline 0, Current 1 and Update 2. Ascending looks one position back
  // and descending one ahead, so from Current they reach 0 and 2, while -1 and 3 lie outside and
  // give an empty cell.
  const Case cases[] = {
      {"middle, ascending: the previous one", &p.storepoint, true, "Current:Build vs Baseline:Build (planned)"},
      {"middle, descending: the next one", &p.storepoint, false, "Current:Build vs Update:Build (revised)"},
      {"first, ascending: nothing before it", p.baseline.get(), true, ""},
      {"first, descending", p.baseline.get(), false, "Baseline:Build (planned) vs Current:Build"},
      {"last, descending: nothing after it", p.update.get(), false, ""},
      {"last, ascending", p.update.get(), true, "Update:Build (revised) vs Current:Build"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VarianceColumn column(p.probe, c.ascending);
    const ColumnCell cell = column.getCell(p.buildOf(c.shown), p.showing(c.shown));
    EXPECT_EQ(cell.text, c.text);
    // An empty text must come from a blank cell, and a filled one must keep the probe's alignment.
    EXPECT_EQ(cell.alignment, c.text.empty() ? HAlign::Left : HAlign::Right);
  }
}

TEST(VarianceColumn, EmptyWhereTheNeighbourCannotBeFound) {
  ComparedProject p;
  const VarianceColumn column(p.probe, false);
  const Activity& build = *p.build;
  // Shows that the unchanged context does give a text, so the empty results below come from the
  // one thing changed each time.
  EXPECT_EQ(column.getCell(build, p.context).text, "Current:Build vs Update:Build (revised)");

  ColumnContext withoutUpdate = p.context;
  // The layout still lists Update, but the context no longer offers a storepoint for that entry.
  withoutUpdate.storepoints = {p.baseline.get(), &p.storepoint};
  EXPECT_EQ(column.getCell(build, withoutUpdate).text, "");

  // This storepoint is not in the comparison list, so there is no position to count from.
  const std::unique_ptr<Storepoint> stranger = p.storepoint.cloneAs("Stranger");
  EXPECT_EQ(column.getCell(build, p.showing(stranger.get())).text, "");

  const schedule::Layout noComparisons("Plain", schedule::newUuid());
  ColumnContext plain = p.context;
  plain.layout = &noComparisons;
  EXPECT_EQ(column.getCell(build, plain).text, "");

  ColumnContext noLayout = p.context;
  // A context may come without a layout, and the column has to cope with the null pointer.
  noLayout.layout = nullptr;
  EXPECT_EQ(column.getCell(build, noLayout).text, "");
}

TEST(VarianceColumn, AMissingCounterpartIsEmptyAndNotLoggedOnEveryRepaint) {
  ComparedProject p;
  ActivityManager& update = *p.update->activityManager;
  // Removes the counterpart from Update alone; the storepoint itself is still found, so only the
  // look-up of the activity comes up empty.
  ASSERT_TRUE(update.deleteActivity(*update.getActivity("A1010")));
  const VarianceColumn column(p.probe, false);
  // A deleted activity is an ordinary state, and cells are fetched again on each repaint, so an
  // error per call would flood the log.
  LogCapture log;
  for (int repaint = 0; repaint < 3; ++repaint) EXPECT_EQ(column.getCell(*p.build, p.context).text, "");
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  // The other rows still find theirs.
  EXPECT_EQ(column.getCell(*p.test, p.context).text, "Current:Test vs Update:Test");
}

TEST(VarianceColumn, IsNamedAfterTheComparedColumnAndDirection) {
  ComparedProject p;
  const VarianceColumn ascending(p.probe, true);
  const VarianceColumn descending(p.probe, false);
  EXPECT_EQ(std::string(ascending.name()), "Probe Variance Ascending");
  EXPECT_EQ(std::string(descending.name()), "Probe Variance Descending");
  // The offset is the step taken in the comparison list, which ties the direction in the name to
  // the neighbour used.
  EXPECT_EQ(ascending.getOffset(), -1);
  EXPECT_EQ(descending.getOffset(), +1);
  EXPECT_EQ(ascending.getFlags(), 0);
  EXPECT_FALSE(ascending.isSortable());
  EXPECT_FALSE(ascending.isEditable());
}

TEST(VarianceColumn, CloneSharesTheComparedColumn) {
  ComparedProject p;
  const VarianceColumn column(p.probe, true);
  // The clone comes back as a base pointer, so the cast also checks that it is still a variance
  // column.
  const auto clone = std::dynamic_pointer_cast<VarianceColumn>(column.clone());
  ASSERT_NE(clone, nullptr);
  // Both columns hold the same compared column; a change made to it through one would show in the
  // other.
  EXPECT_EQ(clone->getComparedColumn().get(), p.probe.get());
  EXPECT_EQ(std::string(clone->name()), "Probe Variance Ascending");
  EXPECT_EQ(clone->getOffset(), -1);
  EXPECT_EQ(clone->getCell(*p.build, p.context).text, "Current:Build vs Baseline:Build (planned)");
}

TEST(VarianceColumn, HasNoValueSummaryComparisonOrOrder) {
  ComparedProject p;
  const VarianceColumn column(p.probe, true);
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  EXPECT_EQ(
      column.getComparisonCell(*p.build, &p.storepoint, p.buildOf(p.baseline.get()), p.baseline.get(), p.layout).text,
      "");
  EXPECT_FALSE(column.setValue(*p.build, p.context, ColumnValue(std::string("x"))));
  // This cell has a text, as the probe's answer for Current against Baseline shows, yet carries no
  // typed value.
  EXPECT_FALSE(column.getCell(*p.build, p.context).value.has_value());
  std::vector<Activity*> rows = {p.manual, p.start, p.build};
  column.sort(rows, true, p.context);
  // Sorting leaves the rows in the order they were given.
  EXPECT_EQ(rows, (std::vector<Activity*>{p.manual, p.start, p.build}));
  EXPECT_TRUE(column.isSameValueType(std::make_shared<schedule::BlankColumn>()));
}

TEST(VarianceColumn, WithoutAComparedColumnIsLoggedAndEmpty) {
  ComparedProject p;
  // The capture has to exist before the column, because the error is expected from the
  // constructor.
  LogCapture log;
  const VarianceColumn column(nullptr, false);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "without a column to compare"));
  // With no compared column the first part of the name is empty, which leaves the leading space.
  EXPECT_EQ(std::string(column.name()), " Variance Descending");
  EXPECT_EQ(column.getCell(*p.build, p.context).text, "");
}

}  // namespace
