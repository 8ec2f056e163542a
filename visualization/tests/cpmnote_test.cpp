/*
 * Checks notes built from an activity's uuid, a finding number and extra style bits. The finding
 * selects the title, the message and, through cpmFindingText, the extra buttons. Finding and
 * activity together decide whether two notes are equal, which is how a list refuses duplicates.
 * The finding also picks which date of the activity the note points at. Each test builds its own
 * data, so the tests can run in any order.
 */
#include "cpmnote.h"

#include "balloonnotelist.h"
#include "barchartfixture.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

using testing::BarChartFixture;

// BN_CPM adds these three bits itself: the tests pass only the extra ones, and a note made with 0
// must still report exactly this value.
constexpr std::uint32_t kWalkButtons = BalloonNote::Recheck | BalloonNote::Skip | BalloonNote::Stop;

// Returns the base type because addBalloonNote takes the caller's unique_ptr by reference, and a
// unique_ptr to BN_CPM would not bind to it.
std::unique_ptr<BalloonNote> cpmNote(const schedule::Activity* activity, std::int32_t finding,
                                     std::uint32_t extraStyle = 0) {
  return std::make_unique<BN_CPM>(activity->getUuid(), finding, extraStyle);
}

// Each finding's note as the walk makes it: its title, its words run on as
// one paragraph, and its buttons.
TEST(CpmNote, EachFindingHasItsTitleTextAndButtons) {
  struct Case {
    std::int32_t finding;
    const char* title;
    std::string text;
    std::uint32_t style;
  };
  const std::string looseEnds =
      "Numerous Start Points can result in an improper calculation of float and negatively skew the Critical "
      "Path, review the logic and see if these can be tied in better.";
  const std::string looseFinishes =
      "Numerous Finish Points can result in an improper calculation of float and negatively skew the Critical "
      "Path, review the logic and see if these can be tied in better.";
  // Shared by findings 2 and 3, which differ only in their titles.
  const std::string floats =
      "This can indicate that more detail needs to be added to the schedule or that relationships need to be "
      "reviewed for accuracy.";
  // Rows 0 to 6 are the known findings. 7 and -1 lie just outside that range on either side and
  // must give a note with empty words but the usual buttons.
  const Case cases[] = {
      {0, "CPM Checker: Open Start", looseEnds, kWalkButtons},
      {1, "CPM Checker: Open Finish", looseFinishes, kWalkButtons},
      {2, "CPM Checker: Excessive Free Float", floats, kWalkButtons | BalloonNote::Explain},
      {3, "CPM Checker: Excessive Total Float", floats, kWalkButtons | BalloonNote::Explain},
      {4, "CPM Checker: Excessive Duration", "This can typically be solved by breaking the activity into more detail.",
       kWalkButtons | BalloonNote::Explain},
      {5, "CPM Checker: Excessive Lag",
       "Lag should be used sparingly and in most cases could be replaced by an activity such as curing concrete or "
       "letting paint dry.",
       kWalkButtons | BalloonNote::Explain},
      {6, "CPM Checker: Unexplained Constraint",
       "Constraints can make it difficult to follow the logic of a schedule leading to ineffective schedules. While "
       "constraints are useful in some places, they should be kept at a minimum.",
       kWalkButtons | BalloonNote::Explain},
      {7, "", "", kWalkButtons},
      {-1, "", "", kWalkButtons},
  };
  const schedule::Uuid uuid = schedule::newUuid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finding);
    const CpmFindingText* text = cpmFindingText(c.finding);
    // The text is null for an unknown finding, so it is tested before its style is read. For
    // finding 2 this yields Explain, which the constructor joins to the walk's buttons.
    const std::uint32_t extra = text != nullptr ? text->extraStyle : 0;
    // Compares two truths, so it fails both when a known finding lacks a text and when an unknown
    // one has it.
    EXPECT_EQ(text == nullptr, c.finding < 0 || c.finding > 6);
    const BN_CPM note(uuid, c.finding, extra);
    EXPECT_EQ(note.getTitle(), c.title);
    EXPECT_EQ(note.getMessage(), c.text);
    EXPECT_EQ(note.getStyle(), c.style);
    EXPECT_EQ(note.getType(), kCpmNoteType);
    EXPECT_EQ(note.getFinding(), c.finding);
    EXPECT_EQ(note.getActivity(), uuid);
    EXPECT_FALSE(note.isShown());
    EXPECT_FALSE(note.isDone());
  }
}

// A note is the same note as another CPM note of its finding and activity,
// whatever its style; the list keeps it once, and the walk's removals leave
// the other notes in their order.
TEST(CpmNote, TheListKeepsEachNoteOnceAndRemovesTheCheckersNotes) {
  BarChartFixture fixture;
  BalloonNoteList notes;
  std::unique_ptr<BalloonNote> first = cpmNote(fixture.a100, OpenStart);
  // Adding moves the note into the list and leaves the caller's pointer null. The assertion stops
  // the test here because notes.front() below needs an element.
  ASSERT_TRUE(addBalloonNote(notes, first));
  EXPECT_EQ(first, nullptr);

  std::unique_ptr<BalloonNote> again = cpmNote(fixture.a100, OpenStart, BalloonNote::Explain | BalloonNote::Below);
  again->setMessage("another text");
  EXPECT_TRUE(notes.front()->equals(*again));
  EXPECT_FALSE(addBalloonNote(notes, again));
  // A refused note stays with the caller, unlike an accepted one.
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(notes.size(), 1u);

  std::unique_ptr<BalloonNote> plain = std::make_unique<BalloonNote>("Plain", "A note", BalloonNote::Ok);
  // Taken before the note is added, since plain is null afterwards. It serves to recognise the
  // same object in the list later.
  BalloonNote* plainHeld = plain.get();
  std::unique_ptr<BalloonNote> otherFinding = cpmNote(fixture.a100, OpenFinish);
  std::unique_ptr<BalloonNote> otherActivity = cpmNote(fixture.a110, OpenStart);
  std::unique_ptr<BalloonNote> plainTwin = std::make_unique<BalloonNote>("Plain", "A note", BalloonNote::Ok);
  EXPECT_FALSE(notes.front()->equals(*otherFinding));
  EXPECT_FALSE(notes.front()->equals(*otherActivity));
  // Asked both ways round, as neither kind of note may take the other for its equal.
  EXPECT_FALSE(notes.front()->equals(*plain));
  EXPECT_FALSE(plain->equals(*notes.front()));
  EXPECT_TRUE(addBalloonNote(notes, plain));
  EXPECT_FALSE(addBalloonNote(notes, plainTwin));
  EXPECT_TRUE(addBalloonNote(notes, otherFinding));
  EXPECT_TRUE(addBalloonNote(notes, otherActivity));
  std::unique_ptr<BalloonNote> secondPlain = std::make_unique<BalloonNote>("Plain", "Other", BalloonNote::Ok);
  BalloonNote* secondPlainHeld = secondPlain.get();
  EXPECT_TRUE(addBalloonNote(notes, secondPlain));
  // The order is now a100 OpenStart, plain, a100 OpenFinish, a110 OpenStart, second plain. The
  // indices below rely on it.
  ASSERT_EQ(notes.size(), 5u);

  std::vector<BalloonNote*> drawn;
  copyBalloonNotes(notes, drawn);
  ASSERT_EQ(drawn.size(), 5u);
  // The copy holds bare pointers in list order while the list keeps its notes, so drawn must not
  // be read after the removals that follow.
  EXPECT_EQ(drawn[1], plainHeld);

  removeCpmBalloonNotesOf(notes, fixture.a100->getUuid());
  ASSERT_EQ(notes.size(), 3u);
  // The cast is unchecked and relies on the order: dropping entries 0 and 2 moves the a110 note
  // from index 3 to 1, between the two plain ones.
  EXPECT_EQ(static_cast<const BN_CPM&>(*notes[1]).getActivity(), fixture.a110->getUuid());

  removeCpmBalloonNotes(notes);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].get(), plainHeld);
  EXPECT_EQ(notes[1].get(), secondPlainHeld);
  // Removing again with no CPM note left must change nothing.
  removeCpmBalloonNotes(notes);
  EXPECT_EQ(notes.size(), 2u);
  deleteAllBalloonNotes(notes);
  EXPECT_TRUE(notes.empty());
}

// The note points at its activity's current start or finish as the finding
// asks, at the top of the chart; once the activity is gone it points at
// nothing and says why.
TEST(CpmNote, PointsAtTheFindingsDateOfItsActivity) {
  BarChartFixture fixture;
  schedule::Activity& a110 = *fixture.a110;
  struct Case {
    std::int32_t finding;
    schedule::ConstraintType constraint;
    bool atStart;
  };
  using schedule::ConstraintType;
  // The first rows pair findings with constraints that often pull the other way, such as OpenStart
  // with FinishNoLater, to show that the constraint doesn't matter there. Only
  // UnexplainedConstraint follows it: the three start constraints point at the start, the others
  // listed at the finish.
  const Case cases[] = {
      {OpenStart, ConstraintType::FinishNoLater, true},
      {OpenFinish, ConstraintType::StartNoEarlier, false},
      {ExcessiveFreeFloat, ConstraintType::StartNoEarlier, false},
      {ExcessiveTotalFloat, ConstraintType::AsSoonAsPossible, false},
      {ExcessiveDuration, ConstraintType::AsSoonAsPossible, false},
      {ExcessiveLag, ConstraintType::MustStartOn, false},
      {UnexplainedConstraint, ConstraintType::StartNoEarlier, true},
      {UnexplainedConstraint, ConstraintType::MustStartOn, true},
      {UnexplainedConstraint, ConstraintType::StartNoLater, true},
      {UnexplainedConstraint, ConstraintType::FinishNoLater, false},
      {UnexplainedConstraint, ConstraintType::FinishNoEarlier, false},
      {UnexplainedConstraint, ConstraintType::MustFinishOn, false},
      {UnexplainedConstraint, ConstraintType::AsLateAsPossible, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finding) + " " + schedule::constraintTypeToString(c.constraint));
    a110.setConstraint(c.constraint, a110.getCurrentStart());
    // Read after the constraint is set, so that the expected date is the one the note itself will
    // find.
    const schedule::Instant expected = c.atStart ? a110.getCurrentStart() : a110.getCurrentFinish();
    EXPECT_EQ(cpmAnchorDate(a110, c.finding), expected);
    const BN_CPM note(a110.getUuid(), c.finding, 0);
    // Adding a half before the cut rounds to the nearest pixel: 41.6 becomes 42 and 41.4 becomes
    // 41.
    const int x = static_cast<int>(fixture.visualizer.getDevUnitsForDate(expected) + 0.5);
    EXPECT_EQ(note.getOrigin(fixture.visualizer, 0), (NotePoint{x, 0}));
    EXPECT_EQ(note.getOrigin(fixture.visualizer, 1), (NotePoint{x, 0}));
  }
  // Were both dates on the same pixel, the origin checks above could not tell start from finish.
  ASSERT_NE(fixture.visualizer.getDevUnitsForDate(a110.getCurrentStart()),
            fixture.visualizer.getDevUnitsForDate(a110.getCurrentFinish()));

  // Made while the activity still exists, because its uuid is read here; a110 must not be used
  // after the deletion.
  const BN_CPM orphan(a110.getUuid(), OpenStart, 0);
  ASSERT_TRUE(fixture.view.schedule()->deleteActivity(&a110));
  // Has to exist before getOrigin is called, or the logged error would be missed.
  LogCapture log;
  EXPECT_EQ(orphan.getOrigin(fixture.visualizer, 0), (NotePoint{-1, -1}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid activity in BalloonNote"));
}

}  // namespace
}  // namespace visualization
