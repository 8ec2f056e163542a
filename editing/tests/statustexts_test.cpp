/*
 * Checks the texts of the status line: the count of visible activities with its sorting and
 * filters, the layout name and the storepoint name. formatVisibleCount is tried alone with plain
 * values, then visibleCountText is run on a project, where the total comes from the project and
 * the visible count from the organization passed in. A project without a layout must give empty
 * names and a count of zero without writing to the log.
 */
#include "statustexts.h"

#include "columns/identitycolumns.h"
#include "editingtesting.h"
#include "logcapture.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using editing::formatVisibleCount;
using schedule::Activity;
using schedule::BaseUnit;

namespace {

// Gives every text the same size, so the organization can be laid out without a real font.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

}  // namespace

TEST(StatusTexts, TheVisibleCountNamesTheSortColumnAndTheFilters) {
  struct Case {
    std::uint64_t visible;
    std::uint64_t total;
    const char* sortColumn;
    std::vector<std::string> filters;
    const char* text;
  };
  // The noun follows the total and not the visible count: "0 of 1 activity" but "0 of 0
  // activities". Filters stand in the brackets after the sort column, or after a comma when there
  // is none. Blank filter names are dropped, and if only blank ones are given the filter part goes
  // too.
  const Case cases[] = {
      {1, 1, "", {}, "1 of 1 activity visible"},
      {10, 10, "ID", {}, "10 of 10 activities visible (sorted by ID)"},
      {3, 10, "", {"Critical"}, "3 of 10 activities visible, filtered by Critical"},
      {3,
       10,
       "ID",
       {"Critical", "Lookahead"},
       "3 of 10 activities visible (sorted by ID, filtered by Critical, Lookahead)"},
      {0, 1, "", {}, "0 of 1 activity visible"},
      {0, 0, "", {}, "0 of 0 activities visible"},
      {2, 2, "", {"Critical", "Lookahead"}, "2 of 2 activities visible, filtered by Critical, Lookahead"},
      {100000, 100000, "Early Start", {}, "100000 of 100000 activities visible (sorted by Early Start)"},
      {4, 5, "ID", {"", "Critical", ""}, "4 of 5 activities visible (sorted by ID, filtered by Critical)"},
      {4, 5, "", {""}, "4 of 5 activities visible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatVisibleCount(c.visible, c.total, c.sortColumn, c.filters), c.text);
  }
}

TEST(StatusTexts, TheTextsComeFromTheActiveLayoutItsStorepointAndWhatTheOrganizationShowed) {
  auto project = editingtest::projectWithFoundation("Quay wall");
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  // With the activity that projectWithFoundation brings, these two make the total of 3.
  ASSERT_NE(schedule.addActivity(Activity("A1010", BaseUnit::Days)), nullptr);
  ASSERT_NE(schedule.addActivity(Activity("A1020", BaseUnit::Days)), nullptr);
  schedule::Layout& layout = *project->getActiveLayout();
  // Of the two sort columns only Description, the one given with false, appears in the text.
  layout.setSortColumns(
      {{std::make_shared<schedule::IdColumn>(), true}, {std::make_shared<schedule::DescriptionColumn>(), false}});
  schedule::AppliedFilters filters;
  // Without criteria a matches-all filter passes every activity.
  filters.addFilter(schedule::AppliedFilter(schedule::ActivityFilter("Critical", true)));
  // This filter is added with false, yet its name is still listed beside Critical.
  filters.addFilter(schedule::AppliedFilter(schedule::ActivityFilter("Lookahead", true), false));
  layout.setAppliedFilters(filters);
  schedule::ActivityCodeBarOrganization bars;
  schedule::NetworkOrganization unorganized;
  // Only bars is organized. The other organization has shown nothing, so it counts 0 visible of
  // the same 3 activities, with the same sorting and filters.
  bars.organize(*project, measure);

  EXPECT_EQ(editing::visibleCountText(*project, bars),
            "3 of 3 activities visible (sorted by Description, filtered by Critical, Lookahead)");
  EXPECT_EQ(editing::visibleCountText(*project, unorganized),
            "0 of 3 activities visible (sorted by Description, filtered by Critical, Lookahead)");
  EXPECT_EQ(editing::layoutStatusText(*project), "Default Layout");
  EXPECT_EQ(editing::storepointStatusText(*project), "Current");
}

TEST(StatusTexts, AProjectWithoutALayoutHasEmptyNamesAndNothingVisible) {
  const auto project = prj_convert::makeEmptyProject();
  const schedule::NetworkOrganization unorganized;
  // Must exist before the calls below, so that whatever they log is caught.
  LogCapture log;
  EXPECT_EQ(editing::visibleCountText(*project, unorganized), "0 of 0 activities visible");
  EXPECT_EQ(editing::layoutStatusText(*project), "");
  EXPECT_EQ(editing::storepointStatusText(*project), "");
  EXPECT_TRUE(log.lines().empty()) << "not the model's missing layout error";
}
