#include "projectviewupdatehints.h"

#include <gtest/gtest.h>

using editing::ProjectViewUpdateHints;

TEST(ProjectViewUpdateHints, TheDefaultRepaintsTheCurrentViewReloadsThePanesAndSyncsTheScrollBars) {
  const ProjectViewUpdateHints hints;
  EXPECT_EQ(hints.getFlags(), 0x1804u);
  EXPECT_EQ(hints.getReason(), "default");
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::AllPanesOfCurrentView));
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::SidePanes));
  EXPECT_TRUE(hints.has(ProjectViewUpdateHints::SyncScrollBars));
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
    EXPECT_EQ(hints.getFlags(), c.flags);
  }
}

TEST(ProjectViewUpdateHints, AHintKeepsItsFlagsAndReasonAsGiven) {
  const ProjectViewUpdateHints hints(0x1815, "activity delete command do");
  EXPECT_EQ(hints.getFlags(), 0x1815u);
  EXPECT_EQ(hints.getReason(), "activity delete command do");
  EXPECT_EQ(hints, ProjectViewUpdateHints(0x1815, "activity delete command do"));
  EXPECT_NE(hints, ProjectViewUpdateHints(0x1815, "activity delete command undo"));
  EXPECT_NE(hints, ProjectViewUpdateHints(0x1814, "activity delete command do"));
}
