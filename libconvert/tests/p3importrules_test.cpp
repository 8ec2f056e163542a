/*
 * Tests the rules the P3 import applies to single values, without a project or files: cutting code
 * texts into pieces, reading calendar slots and holidays, mapping relationship types and repairing
 * a type that two activities refuse. Several tests walk a table of cases and stream part of the
 * row into the failure message, so that a failing row can be told apart. They share no state, so
 * their order does not matter.
 */
#include "activity.h"
#include "p3_import/p3calendarrules.h"
#include "p3_import/p3codepieces.h"
#include "p3_import/p3relationshiptypes.h"
#include "relationshiprepair.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_io.hpp>

#include <set>
#include <string>
#include <vector>

using namespace prj_convert;
using boost::gregorian::date;
using schedule::Activity;
using schedule::Relationship;

namespace {

TEST(P3CodePieces, WbsCodesSplitByTheLevelWidthsUntilTheTextEnds) {
  struct Case {
    std::vector<std::int32_t> widths;
    std::string code;
    std::vector<std::string> segments;
  };
  // With widths 2, 2, 3 the text 010 gives 01 and then the single 0 that is left; the third level
  // gets no segment. An empty text still gives one empty segment, not an empty list. A width of -1
  // yields an empty segment and takes no characters, so AB goes whole to the next level.
  const Case cases[] = {
      {{2, 2, 3}, "0102003", {"01", "02", "003"}},
      {{2, 2, 3}, "01", {"01"}},
      {{2, 2, 3}, "010", {"01", "0"}},
      {{2, 2, 3}, "", {""}},
      // Past the last level the rest of the text is left out.
      {{2, 2}, "0102003", {"01", "02"}},
      {{-1, 2}, "AB", {"", "AB"}},
      // Widths count characters, as in the file's single-byte code page.
      {{2, 2},
       "\xC3\x89"
       "1\xC3\x9C"
       "2",
       {"\xC3\x89"
        "1",
        "\xC3\x9C"
        "2"}},
      {{1, 2}, "\xC3\x89", {"\xC3\x89"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitP3WbsCode(c.widths, c.code), c.segments) << c.code;

  // Twenty-five levels of one character and thirty characters of text would allow 25 segments, but
  // the split stops at 20.
  const std::vector<std::int32_t> twentyOnes(25, 1);
  EXPECT_EQ(splitP3WbsCode(twentyOnes, std::string(30, 'x')).size(), 20u);
}

TEST(P3CodePieces, TrimmingTakesWhiteSpaceOffBothEndsOnly) {
  EXPECT_EQ(trimmedP3Text(" \t01 02\r\n"), "01 02");
  EXPECT_EQ(trimmedP3Text("   "), "");
  // The length is passed so that the zero bytes belong to the view; they are not white space and
  // stay.
  EXPECT_EQ(trimmedP3Text(std::string_view("\0x\0", 3)), std::string_view("\0x\0", 3));
}

TEST(P3CodePieces, ACodeTextShorterThanItsWidthsLeavesTheLaterPiecesEmpty) {
  struct Case {
    std::string text;
    std::vector<std::string_view> pieces;
  };
  const std::vector<std::int32_t> widths{2, 3};
  // Unlike the WBS split, this gives one piece per width however short the text is: AB yields AB
  // and an empty piece. The FG of ABCDEFG lies past the five characters the widths cover and is
  // dropped.
  const Case cases[] = {
      {"ABCDE", {"AB", "CDE"}}, {"ABCDEFG", {"AB", "CDE"}}, {"ABC", {"AB", "C"}}, {"AB", {"AB", ""}}, {"", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(p3CodePieces(c.text, widths), c.pieces) << c.text;
}

TEST(P3CalendarRules, SlotFlagsAreMondayFirstAndOnlySlotTypesThreeAndFiveHoldCalendars) {
  // The slot's flags start with Monday and the result starts with Sunday, so the last flag lands
  // at index 0. A flag of -1 counts as working too.
  const P3Weekdays weekdays = p3WorkingWeekdays({1, 1, 1, 1, 1, 0, 0});
  EXPECT_EQ(weekdays, (P3Weekdays{false, true, true, true, true, true, false}));
  EXPECT_EQ(p3WorkingWeekdays({0, 0, 0, 0, 0, 0, -1}), (P3Weekdays{true, false, false, false, false, false, false}));
  EXPECT_FALSE(anyWorkingWeekday(p3WorkingWeekdays({0, 0, 0, 0, 0, 0, 0})));

  std::set<int> holding;
  for (int type = 0; type < 256; ++type)
    if (isP3CalendarSlot(static_cast<std::uint8_t>(type))) holding.insert(type);
  EXPECT_EQ(holding, (std::set<int>{3, 5}));
}

TEST(P3CalendarRules, ATakenNameGetsTheFirstFreeNumberFromOne) {
  std::set<std::string> taken;
  const auto isTaken = [&taken](const std::string& name) { return taken.contains(name); };
  for (int i = 0; i < 3; ++i) taken.insert(uniqueP3CalendarName("X", isTaken));
  EXPECT_EQ(taken, (std::set<std::string>{"X", "X 1", "X 2"}));
}

TEST(P3CalendarRules, TheBestCalendarChangesOnlyWhenAnotherCountPassesIt) {
  struct Case {
    std::vector<std::int16_t> numbers;
    std::optional<std::int16_t> best;
  };
  // For 1, 2, 2, 1 the counts end at two each and 2 stays best because it got there first; one
  // more 1 makes it three against two and takes over.
  const Case cases[] = {
      {{}, std::nullopt}, {{4}, 4}, {{1, 2}, 1}, {{1, 2, 2}, 2}, {{1, 2, 2, 1}, 2}, {{1, 2, 2, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    P3CalendarUsage usage;
    for (const std::int16_t number : c.numbers) usage.count(number);
    EXPECT_EQ(usage.best(), c.best) << c.numbers.size();
  }
}

TEST(P3CalendarRules, AHolidayCoversEveryDayFromItsFirstToItsLast) {
  EXPECT_EQ(p3HolidayDays(date(2005, 12, 24), date(2005, 12, 26)),
            (std::vector<date>{date(2005, 12, 24), date(2005, 12, 25), date(2005, 12, 26)}));
  EXPECT_EQ(p3HolidayDays(date(2005, 12, 24), date(2005, 12, 24)), std::vector<date>{date(2005, 12, 24)});
  EXPECT_TRUE(p3HolidayDays(date(2005, 12, 26), date(2005, 12, 24)).empty());
  // 9999-12-31 is the last date Boost's calendar has, so the range must end there without needing
  // a day after it.
  EXPECT_EQ(p3HolidayDays(date(9999, 12, 30), date(9999, 12, 31)).size(), 2u);
}

TEST(P3CalendarRules, AnObservedHolidayMovesToTheNearestWorkingWeekdayBeforeFirst) {
  const P3Weekdays mondayToFriday = p3WorkingWeekdays({1, 1, 1, 1, 1, 0, 0});
  const P3Weekdays tuesdayToFriday = p3WorkingWeekdays({0, 1, 1, 1, 1, 0, 0});
  const P3Weekdays none{};
  struct Case {
    date day;
    const P3Weekdays* working;
    std::optional<date> observed;
  };
  // Distances are tried from one day up, the earlier day first. With Tuesday to Friday, Saturday
  // 24 and Monday 26 are both off; at two days Friday 23 and Tuesday 27 both work, and Friday
  // wins.
  const Case cases[] = {
      {date(2010, 12, 25), &mondayToFriday, date(2010, 12, 24)},   // Saturday: the Friday before
      {date(2011, 12, 25), &mondayToFriday, date(2011, 12, 26)},   // Sunday: the Monday after
      {date(2011, 12, 25), &tuesdayToFriday, date(2011, 12, 23)},  // Sunday: k = 2, the Friday before
      {date(2011, 12, 25), &none, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(p3ObservedDay(c.day, *c.working), c.observed) << c.day;
}

TEST(P3RelationshipTypes, RelTypesMapToTheModelTypes) {
  EXPECT_EQ(p3RelationshipType(1), Relationship::SS);
  EXPECT_EQ(p3RelationshipType(2), Relationship::FS);
  EXPECT_EQ(p3RelationshipType(3), Relationship::FF);
  EXPECT_EQ(p3RelationshipType(4), Relationship::SF);
  for (const std::int16_t other : {0, 5, 7, -1}) EXPECT_EQ(p3RelationshipType(other), std::nullopt) << other;
}

TEST(RelationshipTypeRepair, ATypeTheActivitiesRefuseIsCoercedOrTheLinkTurnedAround) {
  struct Case {
    Activity::Type predecessor;
    Activity::Type successor;
    std::int32_t wanted;
    RelationshipTypeRepair::Kind kind;
    std::int32_t type;
  };
  // Flipped means that predecessor and successor change places, so the type is read in the new
  // direction: SF from a hammock to a task becomes FS from the task to the hammock, while SS stays
  // SS. CannotCreate carries the type -1.
  const Case cases[] = {
      {Activity::Task, Activity::Task, Relationship::FS, RelationshipTypeRepair::Kept, Relationship::FS},
      {Activity::Task, Activity::StartMilestone, Relationship::FF, RelationshipTypeRepair::Coerced, Relationship::FS},
      {Activity::StartMilestone, Activity::Task, Relationship::FS, RelationshipTypeRepair::Coerced, Relationship::SS},
      {Activity::Hammock, Activity::Task, Relationship::SF, RelationshipTypeRepair::Flipped, Relationship::FS},
      {Activity::FinishFlag, Activity::StartMilestone, Relationship::SS, RelationshipTypeRepair::Flipped,
       Relationship::SS},
      {Activity::StartFlag, Activity::FinishFlag, Relationship::FS, RelationshipTypeRepair::CannotCreate, -1},
  };
  for (const Case& c : cases) {
    const RelationshipTypeRepair repair = repairRelationshipType(c.predecessor, c.successor, c.wanted);
    EXPECT_EQ(repair.kind, c.kind) << c.predecessor << " " << c.successor << " " << c.wanted;
    EXPECT_EQ(repair.type, c.type) << c.predecessor << " " << c.successor << " " << c.wanted;
  }
}

}  // namespace
