/*
 * Builds small projects in memory and checks the rows a predecessor or successor pane shows for
 * one activity, along with the decisions behind a new row. Each test adds activities and links
 * first, runs the schedule or its retained logic step where floats, driving or replacements
 * matter, and only then asks for rows. The rows carry ready texts, colours, read-only marks and a
 * relationship spec that names its ends by ID. The later tests feed such a spec back to find the
 * relationship, and put a typed ID through the decision and its message.
 */
#include "predsuccrows.h"

#include "commandtesting.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using editing::EntryOutcome;
using editing::PredSuccRow;
using editing::PredSuccRows;
using editing::PredSuccSide;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;
using namespace commandtest;

namespace {

// The small project's empty schedule on "5 Day" from Monday 2024-01-01.
class Pane : public CommandTestProject {
 public:
  // Set before a test adds its activities, and the same Monday that scheduleNow passes, so the
  // floats expected below count from one date.
  Pane() { schedule().setProjectStart(scheduletest::at(2024, 1, 1)); }

  // The rows come back by value, so a test that changes the schedule has to call this again to see
  // the change.
  PredSuccRows rows(const std::string& shown, PredSuccSide side) {
    return editing::predSuccRows(edited.getProjectManager(), find(shown), side);
  }
  // Sets both durations to the same length, as for work that has not begun. The default of five
  // days fills one week of the "5 Day" calendar.
  Activity* task(const std::string& id, int days = 5) {
    Activity* added = add(id);
    added->setOriginalDuration({days, BaseUnit::Days});
    added->setDurationAtCompletion({days, BaseUnit::Days});
    return added;
  }
  // ASSERT_TRUE may only stand in a function that returns void. When it fails it leaves this
  // helper alone, and the calling test carries on with its own checks.
  void scheduleNow() {
    schedule::ScheduleOptions options;
    ASSERT_TRUE(
        schedule().schedule(scheduletest::at(2024, 1, 1), options, schedule::ActivityManager::ProgressCallback{}));
  }
};

// Takes one cell from each row in row order, so a single comparison checks the number of rows,
// their order and their texts.
std::vector<std::string> column(const PredSuccRows& rows, std::size_t cell) {
  std::vector<std::string> texts;
  for (const PredSuccRow& row : rows.rows) texts.push_back(row.cells[cell]);
  return texts;
}

}  // namespace

// An inactive result and an empty one are different things: a side can be active with no rows, and
// an inactive side has none either. Callers must read the active flag and not judge by the number
// of rows.
TEST(PredSuccRows, NoActivityShownGivesNoRowsAndAFlagHasNoSuccessorSide) {
  Pane p;
  p.task("A");
  p.add("S", Activity::StartFlag);
  p.link("A", "S");
  // Called directly, since the rows helper goes by an ID and this case has no activity at all.
  const PredSuccRows none = editing::predSuccRows(p.edited.getProjectManager(), nullptr, PredSuccSide::Predecessors);
  EXPECT_FALSE(none.active);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_TRUE(none.shownId.empty());

  // The flag is refused on one side only. As a successor it still lists A, the activity linked to
  // it, in its predecessor pane.
  const PredSuccRows flagSuccessors = p.rows("S", PredSuccSide::Successors);
  EXPECT_FALSE(flagSuccessors.active);
  EXPECT_TRUE(flagSuccessors.rows.empty());
  const PredSuccRows flagPredecessors = p.rows("S", PredSuccSide::Predecessors);
  EXPECT_TRUE(flagPredecessors.active);
  EXPECT_EQ(column(flagPredecessors, editing::IdCell), std::vector<std::string>{"A"});

  const PredSuccRows alone = p.rows("A", PredSuccSide::Predecessors);
  EXPECT_TRUE(alone.active) << "the entry row alone";
  EXPECT_TRUE(alone.rows.empty());
}

// Runs of digits compare as numbers, so A9 comes before A10 and A10 before A100. A plain text sort
// would give A10, A100, A9, B. The two rows of A10 share an ID and are then ordered by type, Start
// to Start before Finish to Start.
TEST(PredSuccRows, RowsFollowTheOtherIdsNaturalOrderThenTheTypeWhateverTheStoreOrder) {
  Pane p;
  p.task("X");
  for (const char* id : {"A10", "A9", "B", "A100"}) p.task(id);
  // The links go in as A10, B, A9, A10, A100, which is not the expected row order, so rows listed
  // as stored would fail here.
  p.link("A10", "X", Relationship::SS);
  p.link("B", "X", Relationship::FS, {3, BaseUnit::Hours});
  p.link("A9", "X", Relationship::FF);
  p.link("A10", "X", Relationship::FS);
  p.link("A100", "X", Relationship::SF, {-2, BaseUnit::Days});
  p.find("A9")->setDescription("nine");
  const PredSuccRows rows = p.rows("X", PredSuccSide::Predecessors);
  ASSERT_TRUE(rows.active);
  EXPECT_EQ(column(rows, editing::IdCell), (std::vector<std::string>{"A9", "A10", "A10", "A100", "B"}));
  EXPECT_EQ(column(rows, editing::TypeCell),
            (std::vector<std::string>{"Finish to Finish", "Start to Start", "Finish to Start", "Start to Finish",
                                      "Finish to Start"}));
  // The lag cell shows the bare count without its unit: 3 hours reads "3" and minus 2 days reads
  // "-2". The unit survives only in the row's relationship, checked below for B.
  EXPECT_EQ(column(rows, editing::LagCell), (std::vector<std::string>{"0", "0", "0", "-2", "3"}));
  EXPECT_EQ(rows.rows[0].cells[editing::DescriptionCell], "nine");
  // Ends by ID, as the schedule holds the relationship.
  EXPECT_EQ(rows.rows[4].relationship,
            editing::RelationshipSpec(Relationship::FS, "B", "X", BaseSpan(3, BaseUnit::Hours)));
  // For ordinary rows no text colour is set at all, and of the cells only lag and type can be
  // edited. Both change for ignored and replacement rows in the retained logic test.
  for (const PredSuccRow& row : rows.rows) {
    EXPECT_FALSE(row.replacement);
    EXPECT_FALSE(row.textColour);
    for (std::size_t cell = 0; cell < editing::PredSuccColumnCount; ++cell) {
      EXPECT_EQ(row.readOnly[cell], cell != editing::LagCell && cell != editing::TypeCell) << cell;
    }
  }

  // The same two links seen from the other end. The ID cell names the far activity, so X stands
  // there twice, and the type order is the same as on the predecessor side.
  const PredSuccRows successors = p.rows("A10", PredSuccSide::Successors);
  EXPECT_EQ(column(successors, editing::TypeCell), (std::vector<std::string>{"Start to Start", "Finish to Start"}));
  EXPECT_EQ(column(successors, editing::IdCell), (std::vector<std::string>{"X", "X"}));
}

// The choices are the row's own type plus those that the two activity types permit and no other
// link of the pair uses. Leaving out the own type would take the current value from the list,
// while offering a taken one would invite a duplicate.
TEST(PredSuccRows, TheTypeChoiceOffersTheOwnTypeAndTheFreeOnesTheActivityTypesAllow) {
  struct Case {
    const char* name;
    Activity::Type predecessorType;
    Activity::Type successorType;
    std::vector<std::int32_t> existing;
    std::int32_t shown;
    std::vector<std::string> choices;
  };
  // Choices are listed in this order whichever type the row has. It differs from the order in
  // which a new relationship picks its type, FS, SS, FF, SF.
  const std::vector<std::string> all = {"Start to Start", "Start to Finish", "Finish to Start", "Finish to Finish"};
  // In the last case a start milestone as successor permits only SS and FS. FS is taken by the
  // other link, so the SS row is left with its own type alone. In the case before it a finish
  // milestone as predecessor leaves only the two types that begin at a finish.
  const Case cases[] = {
      {"task to task, alone", Activity::Task, Activity::Task, {Relationship::FS}, Relationship::FS, all},
      {"task to task, SS taken",
       Activity::Task,
       Activity::Task,
       {Relationship::FS, Relationship::SS},
       Relationship::FS,
       {"Start to Finish", "Finish to Start", "Finish to Finish"}},
      {"finish milestone to task",
       Activity::FinishMilestone,
       Activity::Task,
       {Relationship::FF},
       Relationship::FF,
       {"Finish to Start", "Finish to Finish"}},
      {"task to start milestone, SS taken",
       Activity::Task,
       Activity::StartMilestone,
       {Relationship::SS, Relationship::FS},
       Relationship::SS,
       {"Start to Start"}},
  };
  for (const Case& c : cases) {
    Pane p;
    p.add("P", c.predecessorType);
    p.add("S", c.successorType);
    for (std::int32_t type : c.existing) p.link("P", "S", type);
    const PredSuccRows rows = p.rows("S", PredSuccSide::Predecessors);
    // Looks the row up by its type, because a pair with two links gives two rows and their order
    // follows the type, not the order in the case.
    const auto shown = std::find_if(rows.rows.begin(), rows.rows.end(),
                                    [&](const PredSuccRow& row) { return row.relationship.type == c.shown; });
    ASSERT_NE(shown, rows.rows.end()) << c.name;
    EXPECT_EQ(shown->typeChoices, c.choices) << c.name;
  }
}

// The exception to the rule that a row's own type is among its choices: the cell still shows the
// stored type, but the list holds only what the pair permits. Code that looks for the cell's text
// in the choices must expect not to find it.
TEST(PredSuccRows, ARowWhoseTypeTheActivityTypesForbidShowsItButDoesNotOfferIt) {
  Pane p;
  p.add("M", Activity::StartMilestone);
  p.task("B");
  // As an imported file may hold it: a Start Milestone has no finish.
  Relationship forbidden(p.find("M"), p.find("B"));
  forbidden.setType(Relationship::FS);
  // The schedule accepts the forbidden type and reports it as added, so the rows have to cope with
  // such a link.
  ASSERT_EQ(p.schedule().addRelationship(forbidden, false), schedule::RelationshipStatus::RelationshipAdded);
  const PredSuccRows rows = p.rows("B", PredSuccSide::Predecessors);
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0].cells[editing::TypeCell], "Finish to Start");
  EXPECT_EQ(rows.rows[0].typeChoices, (std::vector<std::string>{"Start to Start", "Start to Finish"}));
}

// A takes 5 days and B takes 2, both from the project start, and C waits for both. A therefore
// drives C with no float, while B can slip 5 - 2 = 3 days before it delays C, which gives it 3 in
// both float columns.
TEST(PredSuccRows, DrivingAndFloatsComeFromTheLastScheduleRun) {
  Pane p;
  p.task("A", 5);
  p.task("B", 2);
  p.task("C", 1);
  p.link("A", "C");
  p.link("B", "C");
  // Has to follow the links, since the driving and float cells read what the run left behind.
  p.scheduleNow();
  const PredSuccRows rows = p.rows("C", PredSuccSide::Predecessors);
  EXPECT_EQ(column(rows, editing::DrivingCell), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(column(rows, editing::TotalFloatCell), (std::vector<std::string>{"0", "3"}));
  EXPECT_EQ(column(rows, editing::FreeFloatCell), (std::vector<std::string>{"0", "3"}));
  EXPECT_FALSE(rows.rows[0].cells[editing::StartCell].empty());
  EXPECT_FALSE(rows.rows[0].cells[editing::FinishCell].empty());
  EXPECT_EQ(rows.withoutCalendar, 0u);
}

TEST(PredSuccRows, WithoutACalendarDrivingIsZeroAndLoggedOncePerCall) {
  Pane p;
  p.task("A");
  p.task("B");
  p.task("C");
  p.link("A", "C");
  p.link("B", "C");
  p.scheduleNow();
  // Removed only after the run, so the activities keep their scheduled dates and what is missing
  // is the calendar alone.
  p.schedule().clearCalendars();
  ASSERT_EQ(p.schedule().getCalendar(p.find("C")), nullptr);
  LogCapture log;
  const PredSuccRows rows = p.rows("C", PredSuccSide::Predecessors);
  EXPECT_EQ(column(rows, editing::DrivingCell), (std::vector<std::string>{"0", "0"}));
  // The counter goes up for each row and the log once for each call: two predecessors give 2 here
  // but a single error line.
  EXPECT_EQ(rows.withoutCalendar, 2u);
  EXPECT_EQ(log.texts(google::GLOG_ERROR).size(), 1u);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "isDriving")) << "the relationship is never asked";
}

// B is finished before A, its predecessor, has started: the last run ignored
// A -> B and B -> C and put A -> C in their place.
TEST(PredSuccRows, RetainedLogicShowsTheIgnoredRowGreyAndItsReplacementsOnTheShownSidePurple) {
  Pane p;
  p.task("A");
  // Its actual dates, 2 to 4 January, lie before the 10 January used below, while A has no actual
  // dates. That puts B out of sequence.
  p.task("B")->setActualPeriod(schedule::Period(scheduletest::at(2024, 1, 2), scheduletest::at(2024, 1, 4)));
  p.task("C");
  p.task("D");
  p.link("A", "B");
  p.link("B", "C");
  // Has no part in the broken sequence, so its row must stay uncoloured beside the ignored one.
  p.link("D", "C", Relationship::SS);
  std::vector<Activity*> hammocks;
  schedule::ScheduleOptions options;
  // Runs the two steps directly instead of a whole schedule run. The reset comes first, and both
  // get the same date.
  p.schedule().resetScheduleData(scheduletest::at(2024, 1, 10), options, hammocks);
  p.schedule().applyRetainedLogic(scheduletest::at(2024, 1, 10), options);
  // Stops the test if no replacement was made, since the rows below would then have nothing to
  // show.
  ASSERT_FALSE(p.schedule().getAllRetainedLogicRelationships().empty());

  const PredSuccRows predecessors = p.rows("C", PredSuccSide::Predecessors);
  // A replacement sits directly under the ignored row it stands in for and is indented by two
  // spaces. It is not sorted by ID, or A would come before B.
  ASSERT_EQ(column(predecessors, editing::IdCell), (std::vector<std::string>{"B", "  A", "D"}));
  EXPECT_EQ(predecessors.rows[0].textColour, editing::kIgnoredRowColour);
  EXPECT_FALSE(predecessors.rows[0].replacement);
  const PredSuccRow& purple = predecessors.rows[1];
  EXPECT_TRUE(purple.replacement);
  EXPECT_EQ(purple.textColour, editing::kReplacementRowColour);
  // Here even lag and type are locked, unlike in an ordinary row.
  EXPECT_EQ(purple.readOnly, (std::array<bool, editing::PredSuccColumnCount>{true, true, true, true, true, true, true,
                                                                             true, true, true}));
  // The cell reads "  A" with its indent, so code that needs the ID must use otherId and not the
  // cell's text.
  EXPECT_EQ(purple.otherId(), "A");
  EXPECT_EQ(purple.relationship.predecessorId, "A");
  EXPECT_EQ(purple.relationship.successorId, "C");
  EXPECT_FALSE(predecessors.rows[2].textColour);

  // In A's successor pane the replacement keeps A on its side too.
  const PredSuccRows successors = p.rows("A", PredSuccSide::Successors);
  // Here the far end is what differs: A -> B is ignored and A -> C stands under it.
  EXPECT_EQ(column(successors, editing::IdCell), (std::vector<std::string>{"B", "  C"}));
  // B's own panes show its relationships ignored, with no replacement that
  // keeps B on its side.
  EXPECT_EQ(column(p.rows("B", PredSuccSide::Successors), editing::IdCell), std::vector<std::string>{"C"});
}

TEST(PredSuccRows, FindRowRelationshipLooksTheRowUpAgainAndFindsNothingOnceAnEndIsGone) {
  Pane p;
  p.task("A");
  p.task("B");
  p.link("A", "B", Relationship::FS, {2, BaseUnit::Days});
  const PredSuccRows rows = p.rows("B", PredSuccSide::Predecessors);
  ASSERT_EQ(rows.rows.size(), 1u);
  // The type is passed apart from the row's spec and decides the match. The same spec asked for
  // with SS finds nothing, although the two ends are still linked by FS.
  const auto found = editing::findRowRelationship(p.schedule(), rows.rows[0].relationship, Relationship::FS);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->getLag(), BaseSpan(2, BaseUnit::Days));
  EXPECT_FALSE(editing::findRowRelationship(p.schedule(), rows.rows[0].relationship, Relationship::SS));
  // The row names its ends by ID, so it can still be used after A is deleted, and the lookup then
  // comes back empty.
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("A")));
  EXPECT_FALSE(editing::findRowRelationship(p.schedule(), rows.rows[0].relationship, Relationship::FS));
}

// A null end in a case means that none was settled, and type -1 that there is nothing to create.
// The ends are given even for most refusals, because the message may need them, as with the
// hammock's ID.
TEST(PredSuccRows, EnteringAnIdDecidesAsThePaneAsks) {
  struct Case {
    const char* name;
    const char* shown;
    PredSuccSide side;
    const char* typed;
    bool reversed;
    EntryOutcome outcome;
    const char* predecessor;
    const char* successor;
    std::int32_t type;
    const char* message;
    const char* caption;
  };
  // The flag case gives AllTypesExist though S and B have no link: no type is permitted from a
  // start flag, so none is free. For C, FS is already taken by A -> C and the next type, SS, is
  // chosen. The reversed hammock case swaps the ends to A -> H and then picks FS as usual.
  const Case cases[] = {
      {"unknown", "B", PredSuccSide::Predecessors, "ZZZ", false, EntryOutcome::UnknownId, nullptr, nullptr, -1,
       "There are no activities with that ID.", "Invalid Value"},
      {"not trimmed", "B", PredSuccSide::Predecessors, "A ", false, EntryOutcome::UnknownId, nullptr, nullptr, -1,
       "There are no activities with that ID.", "Invalid Value"},
      {"itself", "B", PredSuccSide::Predecessors, "B", false, EntryOutcome::Itself, "B", "B", -1,
       "An activity can not relate to itself.", "Invalid Value"},
      {"predecessor", "B", PredSuccSide::Predecessors, "A", false, EntryOutcome::Create, "A", "B", Relationship::FS, "",
       ""},
      {"successor", "B", PredSuccSide::Successors, "A", false, EntryOutcome::Create, "B", "A", Relationship::FS, "",
       ""},
      {"next free type", "C", PredSuccSide::Predecessors, "A", false, EntryOutcome::Create, "A", "C", Relationship::SS,
       "", ""},
      {"flag as predecessor", "B", PredSuccSide::Predecessors, "S", false, EntryOutcome::AllTypesExist, "S", "B", -1,
       "All possible relationships between these two activities already exist.", "Cannot create relationship"},
      {"two hammocks", "H", PredSuccSide::Successors, "H2", false, EntryOutcome::BothHammocks, "H", "H2", -1,
       "You may not relate two hammock activities.", "Invalid Value"},
      {"hammock predecessor asks", "H", PredSuccSide::Successors, "A", false, EntryOutcome::AskReverse, "H", "A", -1,
       "Activity H is a Hammock and cannot be the predecessor in a relationship.  Would you like to reverse the "
       "relationship?",
       "Invalid Relationship"},
      {"hammock predecessor reversed", "H", PredSuccSide::Successors, "A", true, EntryOutcome::Create, "A", "H",
       Relationship::FS, "", ""},
      {"all four exist", "D", PredSuccSide::Predecessors, "A", false, EntryOutcome::AllTypesExist, "A", "D", -1,
       "All possible relationships between these two activities already exist.", "Cannot create relationship"},
  };
  // All cases share this project, so links made between them could change which types a later case
  // finds free.
  Pane p;
  for (const char* id : {"A", "B", "C", "D"}) p.task(id);
  p.add("S", Activity::StartFlag);
  p.add("H", Activity::Hammock);
  p.add("H2", Activity::Hammock);
  p.link("A", "C");
  p.linkEveryAllowedType("A", "D");
  for (const Case& c : cases) {
    const editing::EntryDecision decision =
        editing::entryRelationship(p.schedule(), *p.find(c.shown), c.typed, c.side, c.reversed);
    EXPECT_EQ(decision.outcome, c.outcome) << c.name;
    // Compares pointers, so the decision must hand back the schedule's own activities and not
    // copies.
    EXPECT_EQ(decision.predecessor, c.predecessor ? p.find(c.predecessor) : nullptr) << c.name;
    EXPECT_EQ(decision.successor, c.successor ? p.find(c.successor) : nullptr) << c.name;
    EXPECT_EQ(decision.type, c.type) << c.name;
    const editing::EntryMessage message = editing::entryMessage(decision);
    EXPECT_EQ(message.text, c.message) << c.name;
    EXPECT_EQ(message.caption, c.caption) << c.name;
  }
}

TEST(PredSuccRows, ANewRelationshipTakesTheFreeTypesInTheOrderFsSsFfSf) {
  Pane p;
  p.task("A");
  p.task("B");
  std::vector<std::int32_t> taken;
  // Five rounds for four types: the fifth must end in the break, and a surplus type would show up
  // in the list. The decision itself adds no link, so each type counts as taken only after the
  // link call.
  for (int step = 0; step < 5; ++step) {
    const editing::EntryDecision decision =
        editing::entryRelationship(p.schedule(), *p.find("B"), "A", PredSuccSide::Predecessors, false);
    if (decision.outcome != EntryOutcome::Create) break;
    taken.push_back(decision.type);
    p.link("A", "B", decision.type);
  }
  EXPECT_EQ(taken, (std::vector<std::int32_t>{Relationship::FS, Relationship::SS, Relationship::FF, Relationship::SF}));
}

TEST(PredSuccRows, TypeNamesGoBothWays) {
  // Relies on the type numbers running without a gap from SS to FF.
  for (std::int32_t type = Relationship::SS; type <= Relationship::FF; ++type) {
    EXPECT_EQ(editing::relationshipTypeOfName(editing::relationshipTypeName(type)), type);
  }
  EXPECT_EQ(editing::relationshipTypeName(Relationship::SF), "Start to Finish");
  // A number outside the range gives an empty name and no error. The way back is exact to the
  // letter case, so "Finish to start" is not found.
  EXPECT_EQ(editing::relationshipTypeName(7), "");
  EXPECT_FALSE(editing::relationshipTypeOfName("Finish to start"));
  EXPECT_FALSE(editing::relationshipTypeOfName(""));
}
