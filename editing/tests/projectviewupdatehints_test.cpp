/*
 * Pins down the flag word and reason text that tell a project view what to refresh. A hint carries
 * the bits it was given, has() tests them against a mask, and two hints are equal only when both
 * word and reason agree. The last test ties each listed name to its number, so a changed or
 * reordered constant fails here by name.
 */
#include "projectviewupdatehints.h"

#include <gtest/gtest.h>

using editing::ProjectViewUpdateHints;

TEST(ProjectViewUpdateHints, TheDefaultRepaintsTheCurrentViewReloadsThePanesAndSyncsTheScrollBars) {
  const ProjectViewUpdateHints hints;
  // 0x1804 is 0x1000 for the panes of the current view, 0x800 for the side panes and 0x4 for the
  // scroll bars.
  EXPECT_EQ(hints.getFlags(), 0x1804u);
  EXPECT_EQ(hints.getReason(), "default");
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::AllPanesOfCurrentView));
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::SidePanes));
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::SyncScrollBars));
  // has() is true if at least one asked bit is set, so a single false answer for the combined mask
  // rules out all four flags.
  EXPECT_FALSE(hints.has(ProjectViewUpdateHints::Reschedule | ProjectViewUpdateHints::Reorganize |
                         ProjectViewUpdateHints::ReorganizeAll | ProjectViewUpdateHints::ScrollToSelection));
}

TEST(ProjectViewUpdateHints, TheFlagTestAnswersWhetherAnyOfTheAskedBitsIsSet) {
  struct Case {
    const char* name;
    unsigned flags;
    unsigned asked;
    bool expected;
  };
  // Made of 0x4000, 0x1000, 0x800, 0x10 and 0x4. It holds ReorganizeAll but not Reorganize (0x8),
  // which makes it a good probe for mixing up the two.
  constexpr unsigned reorganizeAndScroll = 0x5814;
  const Case cases[] = {
      {"the one bit asked", ProjectViewUpdateHints::Reschedule, ProjectViewUpdateHints::Reschedule, true},
      {"a bit not set", ProjectViewUpdateHints::Reschedule, ProjectViewUpdateHints::ForceReschedule, false},
      {"either of two, one set", ProjectViewUpdateHints::ForceReschedule,
       ProjectViewUpdateHints::Reschedule | ProjectViewUpdateHints::ForceReschedule, true},
      {"a command's word, asked for a bit it holds", reorganizeAndScroll, ProjectViewUpdateHints::ScrollToSelection,
       true},
      {"a command's word, asked for a bit it lacks", reorganizeAndScroll, ProjectViewUpdateHints::Reorganize, false},
      {"nothing asked", reorganizeAndScroll, 0, false},
      {"no flags", 0, ProjectViewUpdateHints::DefaultFlags, false},
      {"a bit without a meaning is carried, not read as a neighbour", 0x20,
       ProjectViewUpdateHints::ReorganizeAll | ProjectViewUpdateHints::SwitchLayout, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectViewUpdateHints hints(c.flags, "test");
    EXPECT_EQ(hints.has(c.asked), c.expected);
    // The word comes back whole, including 0x20, which lies between ReorganizeAll (0x10) and
    // SwitchLayout (0x40) and must match neither.
    EXPECT_EQ(hints.getFlags(), c.flags);
  }
}

TEST(ProjectViewUpdateHints, AHintKeepsItsFlagsAndReasonAsGiven) {
  const ProjectViewUpdateHints hints(0x1815, "activity delete command do");
  EXPECT_EQ(hints.getFlags(), 0x1815u);
  EXPECT_EQ(hints.getReason(), "activity delete command do");
  EXPECT_EQ(hints, ProjectViewUpdateHints(0x1815, "activity delete command do"));
  // Same word, other reason: the reason takes part in equality.
  EXPECT_NE(hints, ProjectViewUpdateHints(0x1815, "activity delete command undo"));
  // Same reason, but without the lowest bit, Reschedule.
  EXPECT_NE(hints, ProjectViewUpdateHints(0x1814, "activity delete command do"));
}

// The numbers are the words the views have always been sent; a name that
// drifts from its number would change what an update runs.
TEST(ProjectViewUpdateHints, EachNameStandsForItsWord) {
  // Holds the value the header gives a name beside the literal it must equal. The literals are
  // written out and not built from other names, so a wrong single bit cannot cancel out in a
  // combined one.
  struct Case {
    const char* name;
    unsigned named;
    unsigned word;
  };
  using Hints = ProjectViewUpdateHints;
  // The combined words are sums of the single bits above them. Rescheduled, 0x180D, is the default
  // 0x1804 plus Reorganize 0x8 and Reschedule 0x1. Not every combination includes SyncScrollBars:
  // ReorganizedChart is 0x108, just Chart and Reorganize, while ReorganizedChartAndTable, 0xD0C,
  // adds the scroll bars and the side panes too. Check the bits before swapping one name for
  // another.
  const Case cases[] = {
      {"Reschedule", Hints::Reschedule, 0x1},
      {"ForceReschedule", Hints::ForceReschedule, 0x2},
      {"SyncScrollBars", Hints::SyncScrollBars, 0x4},
      {"Reorganize", Hints::Reorganize, 0x8},
      {"ReorganizeAll", Hints::ReorganizeAll, 0x10},
      {"SwitchLayout", Hints::SwitchLayout, 0x40},
      {"NetworkLineGutter", Hints::NetworkLineGutter, 0x80},
      {"Chart", Hints::Chart, 0x100},
      {"Timescale", Hints::Timescale, 0x200},
      {"ActivityTable", Hints::ActivityTable, 0x400},
      {"SidePanes", Hints::SidePanes, 0x800},
      {"AllPanesOfCurrentView", Hints::AllPanesOfCurrentView, 0x1000},
      {"ScrollToSelection", Hints::ScrollToSelection, 0x4000},
      {"DefaultFlags", Hints::DefaultFlags, 0x1804},
      {"Reorganized", Hints::Reorganized, 0x180C},
      {"ReorganizedAll", Hints::ReorganizedAll, 0x1814},
      {"Rescheduled", Hints::Rescheduled, 0x180D},
      {"RescheduledAll", Hints::RescheduledAll, 0x1815},
      {"ForceRescheduled", Hints::ForceRescheduled, 0x180E},
      {"ForceRescheduledOnly", Hints::ForceRescheduledOnly, 0x1806},
      {"LayoutSwitched", Hints::LayoutSwitched, 0x1844},
      {"DefaultToSelection", Hints::DefaultToSelection, 0x5804},
      {"ReorganizedToSelection", Hints::ReorganizedToSelection, 0x580C},
      {"ReorganizedAllToSelection", Hints::ReorganizedAllToSelection, 0x5814},
      {"ReorganizedAllToSelectionAndChart", Hints::ReorganizedAllToSelectionAndChart, 0x5914},
      {"ReorganizedChart", Hints::ReorganizedChart, 0x108},
      {"ReorganizedChartAndTable", Hints::ReorganizedChartAndTable, 0xD0C},
      {"AllPanesAndSidePanes", Hints::AllPanesAndSidePanes, 0x1800},
      {"ChartAndSidePanes", Hints::ChartAndSidePanes, 0x900},
      {"ChartTableAndSidePanes", Hints::ChartTableAndSidePanes, 0xD00},
      {"ChartAndTable", Hints::ChartAndTable, 0x500},
      {"ChartAndLineGutter", Hints::ChartAndLineGutter, 0x180},
      {"ChartScrolled", Hints::ChartScrolled, 0x104},
      {"TimescaleScrolled", Hints::TimescaleScrolled, 0x204},
      {"TableResized", Hints::TableResized, 0x404},
      {"RowsScrolled", Hints::RowsScrolled, 0x484},
      {"LineGutterScrolled", Hints::LineGutterScrolled, 0x84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.named, c.word);
  }
}
