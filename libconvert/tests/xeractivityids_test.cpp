/*
 * Holds XerActivityIdIndex to the IDs that schedule::suggestActivityId proposes for the same
 * schedule, prefix and step, both for IDs present from the start and for IDs added later. The
 * index learns of a later ID through noteAdded, so each addActivity after the index is made is
 * paired with that call.
 */
#include "xer/xeractivityids.h"

#include "activity.h"
#include "activitymanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;

TEST(XerActivityIdIndex, ProposesWhatSuggestActivityIdProposes) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    std::string prefix;
  };
  const std::vector<Case> cases{{"empty schedule", {}, ""},
                                {"numbers only", {"10", "20", "45"}, ""},
                                {"text prefix", {"A1000", "A1010", "B5"}, "A"},
                                {"prefix whose parts no ID has", {"A1000"}, "BRIDGE - "},
                                {"equal natural order", {"A007", "A7", "A3"}, "A"},
                                {"prefix that is an ID itself", {"A10", "A11", "A20"}, "A10"},
                                {"several text parts", {"PH2-150", "PH3-100", "PH1-999"}, "PH-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityManager manager(BaseUnit::Days);
    for (const std::string& id : c.ids) manager.addActivity(Activity(id, BaseUnit::Days));
    // Made after the IDs are in, so the index has to take them from the manager; no noteAdded call
    // follows.
    XerActivityIdIndex index(manager, 10);
    EXPECT_EQ(index.suggest(c.prefix), schedule::suggestActivityId(manager, c.prefix, 10));
  }
}

TEST(XerActivityIdIndex, FollowsTheIdsAddedAfterItsFirstProposal) {
  ActivityManager manager(BaseUnit::Days);
  XerActivityIdIndex index(manager, 10);
  for (int i = 0; i < 5; ++i) {
    const std::string id = index.suggest("");
    EXPECT_EQ(id, schedule::suggestActivityId(manager, "", 10));
    ASSERT_NE(manager.addActivity(Activity(id, BaseUnit::Days)), nullptr);
    index.noteAdded(id);
  }
  // Five rounds in steps of 10 took 10 to 50, so 60 is next. Adding 1000 then moves the proposal
  // past the gap to 1010.
  EXPECT_EQ(index.suggest(""), "60");
  manager.addActivity(Activity("1000", BaseUnit::Days));
  index.noteAdded("1000");
  EXPECT_EQ(index.suggest(""), "1010");
}

TEST(XerActivityIdIndex, TextPartsKeysSeparateEveryPartSet) {
  using schedule::ActivityIdComponents;
  // Digits do not enter the key, but the place where they split the text does: AB1 and A1B hold
  // the same letters in different parts.
  EXPECT_EQ(textPartsKey(ActivityIdComponents("A1B")), textPartsKey(ActivityIdComponents("A22B")));
  EXPECT_NE(textPartsKey(ActivityIdComponents("A1")), textPartsKey(ActivityIdComponents("A1B")));
  EXPECT_NE(textPartsKey(ActivityIdComponents("AB1")), textPartsKey(ActivityIdComponents("A1B")));
  EXPECT_NE(textPartsKey(ActivityIdComponents("1")), textPartsKey(ActivityIdComponents("A1")));
}
