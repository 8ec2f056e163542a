// The chart window's decisions that need no display: the mouse handler's
// rules, the right-button menus, the Shift-click range, typed keys in the
// network and the hover cursors.

#include "activity.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "projectviewupdatehints.h"
#include "uuid.h"
#include "view/chartcontextmenus.h"
#include "view/chartinputrules.h"
#include "view/mousehandler.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// Counts its own destruction, so that a test sees when the handler let go.
class CountedAction : public MouseAction {
 public:
  // The counter is held by reference, so the int has to be declared before the shared pointers to
  // its actions and must outlive the last of them. The base gets a null project view, which is
  // enough for tests of ownership.
  CountedAction(int& destroyed, Type type = BoxSelect) : MouseAction(nullptr, type), destroyed_(destroyed) {}
  ~CountedAction() override { ++destroyed_; }

 private:
  int& destroyed_;
};

class MouseHandlerTest : public ::testing::Test {
 protected:
  // MouseHandler::instance() hands out one shared object, so an action or a lock left behind by
  // one test would reach the next. The unlock has to come first, because cancelAction() refuses
  // and returns false while the handler is locked.
  void TearDown() override {
    mouse.unlock();
    mouse.cancelAction();
  }
  MouseHandler& mouse = MouseHandler::instance();
};

}  // namespace

TEST_F(MouseHandlerTest, ASecondActionIsRefusedWithItsLineAndTheFirstGoesOn) {
  int destroyed = 0;
  auto first = std::make_shared<CountedAction>(destroyed);
  ASSERT_TRUE(mouse.startAction(first, MouseSource::NetworkChart));
  EXPECT_EQ(mouse.getSource(), MouseSource::NetworkChart);

  LogCapture log;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Each refused action is owned only by this call's temporary pointer. If the handler kept a
    // reference to it, the count below would stay under 2.
    EXPECT_FALSE(mouse.startAction(std::make_shared<CountedAction>(destroyed), MouseSource::ColumnHeader));
  }
  EXPECT_EQ(
      log.count(google::GLOG_ERROR, "There is already a mouse action in progress, no new mouse action can be created."),
      2);
  // The refused ones are gone; the first one runs on as started.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(mouse.getAction(), first);
  EXPECT_EQ(mouse.getSource(), MouseSource::NetworkChart);

  // No action is no start, and says nothing.
  ASSERT_TRUE(mouse.cancelAction());
  // Drops the two errors logged above, so that the check for no lines speaks only about the null
  // start.
  log.clear();
  EXPECT_FALSE(mouse.startAction(nullptr, MouseSource::BarChart));
  EXPECT_TRUE(log.lines().empty());
  // The cancel had set the source back to None, and the refused null start must not put BarChart
  // in its place.
  EXPECT_EQ(mouse.getSource(), MouseSource::None);
}

TEST_F(MouseHandlerTest, ALockedHandlerKeepsItsActionUntilUnlocked) {
  int destroyed = 0;
  {
    // The inner scope drops the test's own pointer and leaves the handler as the sole owner. A
    // count of 0 after the refused cancel therefore proves that the handler still holds the
    // action.
    auto action = std::make_shared<CountedAction>(destroyed);
    ASSERT_TRUE(mouse.startAction(action, MouseSource::BarChart));
  }
  mouse.lock();
  EXPECT_FALSE(mouse.cancelAction());
  EXPECT_NE(mouse.getAction(), nullptr);
  EXPECT_EQ(mouse.getSource(), MouseSource::BarChart);
  EXPECT_EQ(destroyed, 0);

  mouse.unlock();
  // A copy taken before the cancel keeps the action alive until it goes.
  std::shared_ptr<MouseAction> held = mouse.getAction();
  // The cancel clears the handler's pointer and source at once, but destruction waits for the last
  // owner: the count is 0 while held exists and 1 after its reset.
  EXPECT_TRUE(mouse.cancelAction());
  EXPECT_EQ(mouse.getAction(), nullptr);
  EXPECT_EQ(mouse.getSource(), MouseSource::None);
  EXPECT_EQ(destroyed, 0);
  held.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(MouseActionTest, TheBaseActionFinishesAtOnceAndNeedsAButton) {
  MouseAction action(nullptr);
  wxMouseEvent move(wxEVT_MOTION);
  // A true answer means that the action is finished. The base class gives it for the very first
  // event, even a plain move with no button down and no view.
  EXPECT_TRUE(action.onMouseEvent(move, nullptr));
  EXPECT_FALSE(action.continuesWithoutButton());
  EXPECT_EQ(action.getType(), MouseAction::NoType);
  // Without a project view there is no chart to scroll.
  move.SetPosition(wxPoint(0, 0));
  // Position 0 is one for which edgeScrollStep() gives -1 in the table further down, so a result
  // of 0 here does not simply follow from a pointer far from the edge.
  EXPECT_EQ(action.autoScrollX(move), 0u);
  EXPECT_EQ(action.autoScrollY(move, editing::ProjectViewUpdateHints::RowsScrolled), 0u);
}

namespace {

// The stopwatch's clock, moved by hand.
class TestClock {
 public:
  TestClock() {
    // setClock() belongs to the class, so the clock also serves actions made later. The lambda
    // keeps a pointer to this object: that is why copying is deleted and why the destructor
    // installs an empty function, without which a later reading would go through a dangling
    // pointer.
    MouseAction::setClock([this] { return milliseconds; });
  }
  ~TestClock() { MouseAction::setClock({}); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  std::int64_t milliseconds = 5000;
};

}  // namespace

// The clock must exist before the action, whose stopwatch starts at construction, here at 5000. At
// 5120 exactly 120 have passed and nothing is due; 5121 makes 121 and is due. The false answer did
// not restart the stopwatch, or 5121 would count as 1. The next round runs from 5121, so 5241 is
// too early and 5242 is due.
TEST(MouseActionTest, ScrollingIsDueOnlyAfterMoreThan120MillisecondsAndThenWaitsAgain) {
  TestClock clock;
  MouseAction action(nullptr);
  clock.milliseconds += 120;
  EXPECT_FALSE(action.scrollDue());
  clock.milliseconds += 1;
  EXPECT_TRUE(action.scrollDue());
  // The stopwatch started again at the true answer.
  EXPECT_FALSE(action.scrollDue());
  clock.milliseconds += 120;
  EXPECT_FALSE(action.scrollDue());
  clock.milliseconds += 1;
  EXPECT_TRUE(action.scrollDue());
  // Each action has its own stopwatch, started when it is made.
  MouseAction later(nullptr);
  // Made at 5242, this action has 0 milliseconds behind it, although the older one was due at that
  // same moment.
  EXPECT_FALSE(later.scrollDue());
}

TEST(MouseActionTest, TheEdgeZoneIsThirtyPixelsOnEachSide) {
  struct Case {
    int position;
    int step;
  };
  // With a length of 400 the low zone includes 30 and the high zone starts at 400 - 30 = 370, so
  // 31 to 369 gives no step. Positions outside the span, such as -5 and 450, step as well: a
  // pointer dragged past the border still counts as being at the edge.
  const Case cases[] = {{-5, -1}, {0, -1}, {30, -1}, {31, 0}, {200, 0}, {369, 0}, {370, 1}, {400, 1}, {450, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(edgeScrollStep(c.position, 400), c.step);
  }
}

namespace {

// One line per entry: the id and text, " off" when disabled, a submenu's
// entry ids in brackets; "--" for a separator.
std::vector<std::string> describe(const std::vector<ChartMenuEntry>& menu) {
  // The text form lets a single comparison check order, separators, wording and enabled state
  // together, and a failure prints readable lines. Help texts are left out here and have a test of
  // their own.
  std::vector<std::string> lines;
  for (const ChartMenuEntry& entry : menu) {
    if (entry.kind == ChartMenuEntry::Separator) {
      lines.push_back("--");
      continue;
    }
    std::string line = std::to_string(entry.id) + " " + entry.text + (entry.enabled ? "" : " off");
    if (entry.kind == ChartMenuEntry::Submenu) {
      line += " [";
      // A child's id is followed by a space, or by "off " when disabled, so a list of enabled
      // children has a space before its closing bracket, as in kLinkIds.
      for (const ChartMenuEntry& child : entry.entries)
        line += std::to_string(child.id) + (child.enabled ? " " : "off ");
      line += "]";
    }
    lines.push_back(line);
  }
  return lines;
}

// Sets the selection count alone. The other facts keep their defaults, and a case then changes
// just those it is about.
ChartMenuFacts selecting(std::size_t count) {
  ChartMenuFacts facts;
  facts.selectedCount = count;
  return facts;
}

// The name goes to SCOPED_TRACE, so that a failing case can be told from its neighbours. The
// expected lines are compared in menu order.
struct MenuCase {
  const char* name;
  ChartMenuFacts facts;
  std::vector<std::string> expected;
};

const char* const kLinks = "1055 &Link Selection";
// The id lists are strings because kLinks and kUnlinks are plain pointers, and two pointers cannot
// be added. The same lists also serve the cases where the submenu itself is off: its children stay
// enabled there.
const std::string kLinkIds = " [1056 1057 1058 1059 ]";
const char* const kUnlinks = "1060 &Unlink Selection";
const std::string kUnlinkIds = " [1065 1061 1062 1063 1064 ]";

}  // namespace

TEST(ChartContextMenus, TheBarChartMenuFollowsTheSelectionAndWhatWasClicked) {
  // For a bar, part 3 is the body and part 2 one of its ends. Only the body brings the entries for
  // notes and user defined fields, which is what the two cases with a clicked part tell apart.
  ChartMenuFacts body = selecting(2);
  body.activityPart = 3;
  body.developerTools = true;
  body.activityEditorShown = true;
  ChartMenuFacts end = selecting(1);
  end.activityPart = 2;
  ChartMenuFacts oneLine = selecting(0);
  // One region with a known relationship gives the Edit, Lag and Delete entries, with both ids in
  // the texts. The count alone is not enough: goneLine also has one region, but no relationship,
  // and gets none of them. With a count of 2 only the plural Edit entry appears, as no single pair
  // of ids could be named.
  oneLine.relationshipRegions = 1;
  oneLine.relationship = ChartMenuFacts::Relationship{"A100", "A200"};
  ChartMenuFacts goneLine = selecting(0);
  goneLine.relationshipRegions = 1;
  ChartMenuFacts twoLines = selecting(0);
  twoLines.relationshipRegions = 2;
  ChartMenuFacts devNothing = selecting(0);
  // The preview entry appears once developerTools is set. The selection decides only whether it is
  // enabled, so with nothing selected it is present but off.
  devNothing.developerTools = true;

  const std::vector<std::string> tail{"--", "1078 Show Activity Editor", "1073 Switch to Network View"};
  // Takes the head by value and appends the closing entries to that copy. The case with the editor
  // shown writes out its own ending, since its entry reads Hide where the tail has Show.
  const auto with = [&tail](std::vector<std::string> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Cut, Copy and Delete need at least one selected activity, the two link submenus need two, and
  // Paste stays enabled in all the cases.
  const std::vector<MenuCase> cases = {
      {"nothing selected", selecting(0),
       with({"1043 C&ut\tCtrl+X off", "1044 &Copy\tCtrl+C off", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete off", "--",
             kLinks + std::string(" off") + kLinkIds, kUnlinks + std::string(" off") + kUnlinkIds})},
      {"one selected", selecting(1),
       with({"1043 C&ut\tCtrl+X", "1044 &Copy\tCtrl+C", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete", "--",
             kLinks + std::string(" off") + kLinkIds, kUnlinks + std::string(" off") + kUnlinkIds})},
      {"two selected", selecting(2),
       with({"1043 C&ut\tCtrl+X", "1044 &Copy\tCtrl+C", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete", "--",
             kLinks + kLinkIds, kUnlinks + kUnlinkIds})},
      {"a bar's body, developer tools, the editor shown",
       body,
       {"1079 Edit Tasks Notes...", "1080 Edit User Defined Fields...", "--", "1043 C&ut\tCtrl+X", "1044 &Copy\tCtrl+C",
        "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete", "--", "1088 Hide Other Paths (feature preview)", "--",
        kLinks + kLinkIds, kUnlinks + kUnlinkIds, "--", "1078 Hide Activity Editor", "1073 Switch to Network View"}},
      {"a bar's end offers no notes", end,
       with({"1043 C&ut\tCtrl+X", "1044 &Copy\tCtrl+C", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete", "--",
             kLinks + std::string(" off") + kLinkIds, kUnlinks + std::string(" off") + kUnlinkIds})},
      {"developer tools with nothing selected", devNothing,
       with({"1043 C&ut\tCtrl+X off", "1044 &Copy\tCtrl+C off", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete off", "--",
             "1088 Hide Other Paths (feature preview) off", "--", kLinks + std::string(" off") + kLinkIds,
             kUnlinks + std::string(" off") + kUnlinkIds})},
      {"one relationship line", oneLine,
       with({"1025 Edit Relationship...", "1027 Lag (A100 to A200) To...", "1026 Delete Relationship (A100 to A200)",
             "--", "1043 C&ut\tCtrl+X off", "1044 &Copy\tCtrl+C off", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete off",
             "--", kLinks + std::string(" off") + kLinkIds, kUnlinks + std::string(" off") + kUnlinkIds})},
      {"a line whose relationship is gone adds nothing", goneLine,
       with({"1043 C&ut\tCtrl+X off", "1044 &Copy\tCtrl+C off", "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete off", "--",
             kLinks + std::string(" off") + kLinkIds, kUnlinks + std::string(" off") + kUnlinkIds})},
      {"two relationship lines", twoLines,
       with({"1025 Edit Relationships...", "--", "1043 C&ut\tCtrl+X off", "1044 &Copy\tCtrl+C off",
             "1045 &Paste\tCtrl+V", "1047 &Delete\tDelete off", "--", kLinks + std::string(" off") + kLinkIds,
             kUnlinks + std::string(" off") + kUnlinkIds})},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(barchartContextMenu(c.facts)), c.expected);
  }
}

TEST(ChartContextMenus, TheNetworkMenuOffersGroupingAndCollapsingByTheSelection) {
  // For a box, part 2 is the start tie, 3 the finish tie and 1 the body, unlike a bar, whose body
  // is 3. The finish case also sets the start date's flag: its menu must still offer Show, and
  // reading the wrong flag would turn that into Hide.
  ChartMenuFacts startTie = selecting(1);
  startTie.activityPart = 2;
  startTie.startNodeDateShown = true;
  ChartMenuFacts finishTie = selecting(1);
  finishTie.activityPart = 3;
  finishTie.startNodeDateShown = true;
  ChartMenuFacts imageSelected = selecting(0);
  // On a loose image, Delete follows the image's own selection: it is on here with no activity
  // selected, and off in imageNotSelected with two. Cut and Copy go on following the activities.
  // The second case also sets developerTools, and its expected menu has no preview entry, unlike
  // the bar chart's.
  imageSelected.onLooseImage = true;
  imageSelected.looseImageSelected = true;
  ChartMenuFacts imageNotSelected = selecting(2);
  imageNotSelected.onLooseImage = true;
  imageNotSelected.developerTools = true;

  // Delete has a switch of its own because the loose image cases separate it from Cut and Copy. In
  // the other cases both switches have the same value.
  const auto clipboard = [](bool on, bool deleteOn) {
    const std::string off = on ? "" : " off";
    return std::vector<std::string>{"1043 C&ut\tCtrl+X" + off, "1044 &Copy\tCtrl+C" + off, "1045 &Paste\tCtrl+V",
                                    std::string("1047 &Delete\tDelete") + (deleteOn ? "" : " off")};
  };
  // Fixes the order common to the cases: entries for the clicked part, clipboard, links, view
  // switches, grouping. The grouping lines are a parameter because both their number and their
  // wording change with the selection.
  const auto menu = [&clipboard](std::vector<std::string> head, bool on, bool deleteOn, bool links,
                                 std::vector<std::string> grouping) {
    for (const std::string& line : clipboard(on, deleteOn)) head.push_back(line);
    const std::string off = links ? "" : " off";
    for (const std::string& line :
         {std::string("--"), kLinks + off + kLinkIds, kUnlinks + off + kUnlinkIds, std::string("--"),
          std::string("1078 Show Activity Editor"), std::string("1072 Switch to Barchart View"), std::string("--")}) {
      head.push_back(line);
    }
    head.insert(head.end(), grouping.begin(), grouping.end());
    return head;
  };
  const std::vector<std::string> notes{"1079 Edit Tasks Notes...", "1080 Edit User Defined Fields...", "--"};
  // The node date entry stands directly before the notes entries, inside the same group, which the
  // separator in notes[2] closes.
  const std::vector<std::string> startHide{"1081 Hide Node Date...", notes[0], notes[1], notes[2]};
  const std::vector<std::string> finishShow{"1082 Show Node Date...", notes[0], notes[1], notes[2]};
  // The Collapse entry is absent until an activity is selected, whereas the grouping entry is in
  // each menu. With one activity selected it still says All and changes to Selected at two.
  const std::vector<MenuCase> cases = {
      {"nothing selected", selecting(0), menu({}, false, false, false, {"1172 Group All by Activity Codes"})},
      {"one selected", selecting(1),
       menu({}, true, true, false, {"1169 Collapse Selected Lines", "1172 Group All by Activity Codes"})},
      {"two selected", selecting(2),
       menu({}, true, true, true, {"1169 Collapse Selected Lines", "1172 Group Selected by Activity Codes"})},
      {"the start tie of a box with its start date shown", startTie,
       menu(startHide, true, true, false, {"1169 Collapse Selected Lines", "1172 Group All by Activity Codes"})},
      {"the finish tie reads the finish date", finishTie,
       menu(finishShow, true, true, false, {"1169 Collapse Selected Lines", "1172 Group All by Activity Codes"})},
      {"the box body",
       [] {
         ChartMenuFacts facts = selecting(1);
         facts.activityPart = 1;
         return facts;
       }(),
       menu(notes, true, true, false, {"1169 Collapse Selected Lines", "1172 Group All by Activity Codes"})},
      {"a selected loose image can be deleted with no activity selected", imageSelected,
       menu({}, false, true, false, {"1172 Group All by Activity Codes"})},
      {"a loose image not selected cannot, whatever the activities", imageNotSelected,
       menu({}, true, false, true, {"1169 Collapse Selected Lines", "1172 Group Selected by Activity Codes"})},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(networkContextMenu(c.facts)), c.expected);
  }
}

TEST(ChartContextMenus, OnlyTheLinkEntriesCarryHelpTexts) {
  std::vector<std::pair<int, std::string>> helps;
  for (const ChartMenuEntry& entry : networkContextMenu(selecting(2))) {
    // Top-level entries are collected only if they have a help text, so a text added to one of
    // them would make the lists differ. Children are collected without that check, so a link entry
    // that lost its text would appear as a pair with an empty string.
    if (!entry.help.empty()) helps.emplace_back(entry.id, entry.help);
    for (const ChartMenuEntry& child : entry.entries) helps.emplace_back(child.id, child.help);
  }
  const std::vector<std::pair<int, std::string>> expected{
      {command::LinkFS, "Create Finish-to-Start relationships between all selected activities."},
      {command::LinkSF, "Create Start-to-Finish relationships between all selected activities."},
      {command::LinkFF, "Create Finish-to-Finish relationships between all selected activities."},
      {command::LinkSS, "Create Start-to-Start relationships between all selected activities."},
      {command::UnlinkAll, "Remove all predecessors and successors of the selected activities."},
      {command::UnlinkFS, "Remove any Finish-to-Start relationships that exist between selected activities."},
      {command::UnlinkSF, "Remove any Start-to-Finish relationships that exist between selected activities."},
      {command::UnlinkFF, "Remove any Finish-to-Finish relationships that exist between selected activities."},
      {command::UnlinkSS, "Remove any Start-to-Start relationships that exist between selected activities."},
  };
  EXPECT_EQ(helps, expected);
  // The bar chart's submenus are the same ones.
  const auto bar = barchartContextMenu(selecting(2));
  const auto network = networkContextMenu(selecting(2));
  // The two menus differ as a whole, so each submenu is picked out by its id and compared as one
  // entry. The lambda returns a copy, not a reference into the menu.
  const auto submenu = [](const std::vector<ChartMenuEntry>& menu, int id) {
    for (const ChartMenuEntry& entry : menu) {
      if (entry.id == id) return entry;
    }
    return ChartMenuEntry{};
  };
  EXPECT_EQ(submenu(bar, command::LinkMenu), submenu(network, command::LinkMenu));
  EXPECT_EQ(submenu(bar, command::UnlinkMenu), submenu(network, command::UnlinkMenu));
}

namespace {

// Bar chart rows: a heading, then A1 to A4 with a second heading between A2
// and A3.
class ShiftClickRows : public ::testing::Test {
 protected:
  ShiftClickRows() {
    // The activities are made first because addBar() looks them up by index. The calls that follow
    // give row 0 a heading, 1 A1, 2 A2, 3 a heading, 4 A3 and 5 A4.
    for (int k = 1; k <= 4; ++k)
      activities.push_back(
          std::make_unique<schedule::Activity>("A" + std::to_string(k), schedule::BaseUnit::Days, schedule::newUuid()));
    addHeading();
    addBar(0);
    addBar(1);
    addHeading();
    addBar(2);
    addBar(3);
  }

  // Counts from 1 to match the ids, so a(1) is A1 at index 0, while addBar() counts from 0.
  // Passing 0 would index outside the vector, so the test turns an anchor of 0 into a null pointer
  // itself.
  const schedule::Activity* a(int number) const { return activities[number - 1].get(); }

  std::vector<std::string> ids(const std::vector<const schedule::Activity*>& list) const {
    std::vector<std::string> out;
    for (const schedule::Activity* activity : list) out.push_back(activity->getId());
    return out;
  }

  void addHeading() {
    owned.push_back(std::make_unique<schedule::OrganizedActivityCodeValue>(schedule::Uuid{}, schedule::Uuid{}, 10.0,
                                                                           nullptr, nullptr));
    rows.push_back(owned.back().get());
  }
  void addBar(std::size_t index) {
    auto bar = std::make_unique<schedule::OrganizedBarActivity>();
    bar->addStorepoint(activities[index].get(), true, storepoint);
    // The raw pointer has to be taken before the move on the next line, which leaves bar empty.
    rows.push_back(bar.get());
    owned.push_back(std::move(bar));
  }

  schedule::Uuid storepoint = schedule::newUuid();
  // This vector owns the activities that the bars were given as raw pointers, and owned does the
  // same for the items in rows. Members are destroyed in reverse order of declaration, so the bars
  // go before their activities.
  std::vector<std::unique_ptr<schedule::Activity>> activities;
  std::vector<std::unique_ptr<schedule::OrganizedItem>> owned;
  std::vector<schedule::OrganizedItem*> rows;
};

}  // namespace

TEST_F(ShiftClickRows, TheWalkRunsBetweenAnchorAndClickedBarOverHeadings) {
  struct Case {
    const char* name;
    int anchor;  // 0: nothing focused
    int clicked;
    std::vector<std::string> expected;
  };
  // The result keeps row order whichever end was clicked: anchor A4 in row 5 and a click on A2 in
  // row 2 give A2, A3, A4. Headings add nothing, so A2 and A3 come out as neighbours although row
  // 3 lies between them.
  const Case cases[] = {
      {"clicked below the anchor", 1, 4, {"A1", "A2", "A3", "A4"}},
      {"clicked above the anchor", 4, 2, {"A2", "A3", "A4"}},
      {"next to each other across a heading", 2, 3, {"A2", "A3"}},
      {"the anchor itself", 3, 3, {"A3"}},
      {"nothing focused: the clicked bar alone, not the rows to the end", 0, 2, {"A2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const schedule::Activity* anchor = c.anchor != 0 ? a(c.anchor) : nullptr;
    EXPECT_EQ(ids(shiftClickRange(rows, anchor, a(c.clicked))), c.expected);
  }
  // An anchor the chart does not show (filtered out) gives no range either.
  schedule::Activity hidden("H1", schedule::BaseUnit::Days, schedule::newUuid());
  // H1 is a real activity but no row holds it, so the range has only one end in the chart. The
  // outcome must equal that of a null anchor: the clicked bar alone.
  EXPECT_EQ(ids(shiftClickRange(rows, &hidden, a(2))), std::vector<std::string>{"A2"});
}

TEST(NetworkKeys, PrintableCharactersBelongToTheOneSelectedBoxOfTheNetwork) {
  struct Case {
    const char* name;
    int key;
    bool network;
    std::size_t selected;
    bool boxShown;
    NetworkKey expected;
  };
  // Printable means '!' (33) to '~' (126). The space (32) and delete (127) lie just outside and
  // are skipped, as is WXK_LEFT, whose code is above the range. Inside the range the network never
  // skips: it is Swallow unless exactly one activity is selected and its box is shown. In the bar
  // chart even that combination gives Skip.
  const Case cases[] = {
      {"a letter on the one shown box", 'a', true, 1, true, NetworkKey::TypeIntoBox},
      {"'!' is the first printable", '!', true, 1, true, NetworkKey::TypeIntoBox},
      {"'~' is the last", '~', true, 1, true, NetworkKey::TypeIntoBox},
      {"a letter with no box region: kept, nothing opens", 'a', true, 1, false, NetworkKey::Swallow},
      {"a letter with two selected", 'a', true, 2, true, NetworkKey::Swallow},
      {"a letter with none selected", 'a', true, 0, false, NetworkKey::Swallow},
      {"a letter in the bar chart", 'a', false, 1, true, NetworkKey::Skip},
      {"the space", ' ', true, 1, true, NetworkKey::Skip},
      {"delete (127)", 127, true, 1, true, NetworkKey::Skip},
      {"an arrow key", WXK_LEFT, true, 1, true, NetworkKey::Skip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(networkKeyOutcome(c.key, c.network, c.selected, c.boxShown), c.expected);
  }
}

TEST(HoverCursors, EachRegionShowsItsCursorInEachMode) {
  struct Case {
    const char* name;
    HoverFacts facts;
    HoverCursor expected;
  };
  // The tool is passed in pointer mode too, so that a case can show pointerMode overruling a
  // chosen tool. The last two flags default to false because few cases need them.
  const auto facts = [](std::int32_t type, std::int32_t part, bool network, bool pointerMode, int tool,
                        bool selected = false, bool update = false) {
    HoverFacts made;
    made.regionType = type;
    made.part = part;
    made.networkView = network;
    made.pointerMode = pointerMode;
    made.tool = tool;
    made.selected = selected;
    made.updateInProgress = update;
    return made;
  };
  // The part number is read by region type: part 1 is a bar's start but a box's body. Unchanged is
  // an answer of its own and not another word for Arrow: empty space in pointer mode gives Arrow,
  // a relationship line gives Unchanged. Tools matter only in the network, so empty space in the
  // bar chart gives Arrow even with tool 1 chosen.
  const Case cases[] = {
      {"data date during an update", facts(14, 0, false, true, 0, false, true), HoverCursor::SizeWestEast},
      {"data date otherwise", facts(14, 0, false, true, 0), HoverCursor::Unchanged},
      {"bar start", facts(7, 1, false, true, 0), HoverCursor::SizeWestEast},
      {"bar finish", facts(7, 2, false, true, 0), HoverCursor::SizeWestEast},
      {"bar body", facts(7, 3, false, true, 0), HoverCursor::Arrow},
      {"box body, pointer mode", facts(6, 1, true, true, 0), HoverCursor::SizeNorthSouth},
      {"box tie, pointer mode", facts(6, 3, true, true, 0), HoverCursor::SizeWestEast},
      {"box field, pointer mode", facts(6, 5, true, true, 0), HoverCursor::NetworkText},
      {"box body, activity tool", facts(6, 1, true, false, 1), HoverCursor::SizeNorthSouth},
      {"box tie, activity tool", facts(6, 2, true, false, 1), HoverCursor::NetworkActivityFs},
      {"box field, activity tool", facts(6, 4, true, false, 1), HoverCursor::Unchanged},
      {"box with the text tool", facts(6, 1, true, false, 2), HoverCursor::Unchanged},
      {"code heading", facts(15, 0, true, true, 0), HoverCursor::SizeNorthSouth},
      {"loose text's frame, text tool", facts(16, 0, true, false, 2, true), HoverCursor::Sizing},
      {"loose text, text tool", facts(16, 0, true, false, 2), HoverCursor::NetworkTextHover},
      {"loose text, pointer mode", facts(16, 0, true, true, 2), HoverCursor::Unchanged},
      {"loose image, image tool", facts(17, 0, true, false, 3, true), HoverCursor::Hand},
      {"loose image, other tool", facts(17, 0, true, false, 1, true), HoverCursor::Unchanged},
      {"sizer top right", facts(18, 1, true, false, 3), HoverCursor::SizeNorthEastSouthWest},
      {"sizer bottom right", facts(18, 3, true, false, 3), HoverCursor::SizeNorthWestSouthEast},
      {"sizer, pointer mode", facts(18, 3, true, true, 3), HoverCursor::Unchanged},
      {"nothing, activity tool", facts(0, 0, true, false, 1), HoverCursor::NetworkActivity},
      {"nothing, text tool", facts(0, 0, true, false, 2), HoverCursor::NetworkText},
      {"nothing, image tool", facts(0, 0, true, false, 3), HoverCursor::NetworkImage},
      {"nothing in the bar chart, a tool chosen", facts(0, 0, false, false, 1), HoverCursor::Arrow},
      {"nothing, pointer mode", facts(0, 0, true, true, 1), HoverCursor::Arrow},
      {"a relationship line", facts(8, 0, false, true, 0), HoverCursor::Unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hoverCursor(c.facts), c.expected);
  }
}

TEST(EditorPressRules, TheEditorsTypingGoesInBeforeABarChartPressOrANetworkPressThatMovesTheSelection) {
  // Neither stands for an event without a press, such as a move. It must give false even over a
  // bar or a box.
  enum Button { Left, Right, Neither };
  struct Case {
    const char* name;
    bool network;
    Button button;
    std::int32_t regionType;
    std::int32_t part;
    bool gestureRunning;
    bool drawing;
    bool expected;
  };
  constexpr std::int32_t kBox = 6, kBar = 7, kLine = 8, kDataDate = 14, kHeading = 15;
  // In the bar chart any press counts, whatever lies under it and even while a gesture runs. In
  // the network a press on a box counts with either button, also with a drawing tool. On nothing
  // it counts only for the left button with no drawing tool and no gesture, and on the data date
  // or a code heading it does not count.
  const Case cases[] = {
      {"left press on a bar's body", false, Left, kBar, 3, false, false, true},
      {"left press on a bar's finish, before its drag copies it", false, Left, kBar, 2, false, false, true},
      {"right press on a bar", false, Right, kBar, 3, false, false, true},
      {"left press on nothing in the bar chart", false, Left, 0, 0, false, false, true},
      {"left press on a relationship line in the bar chart", false, Left, kLine, 0, false, false, true},
      {"left press in the bar chart while a gesture runs", false, Left, 0, 0, true, false, true},
      {"a bar chart event with no press", false, Neither, kBar, 3, false, false, false},
      {"left press on nothing in the network", true, Left, 0, 0, false, false, true},
      {"left press on nothing with a drawing tool", true, Left, 0, 0, false, true, false},
      {"left press on nothing while a gesture runs", true, Left, 0, 0, true, false, false},
      {"right press on nothing in the network", true, Right, 0, 0, false, false, false},
      {"left press on a box's start tie", true, Left, kBox, 2, false, false, true},
      {"left press on a box's finish tie with the activity tool", true, Left, kBox, 3, false, true, true},
      {"left press on a box's body", true, Left, kBox, 1, false, false, true},
      {"left press on a box's description", true, Left, kBox, 4, false, false, true},
      {"right press on a box's tie", true, Right, kBox, 2, false, false, true},
      {"a network event with no press on a box", true, Neither, kBox, 1, false, false, false},
      {"left press on the data date in the network", true, Left, kDataDate, 0, false, false, false},
      {"left press on a code heading", true, Left, kHeading, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorPressFacts facts;
    facts.networkView = c.network;
    // Both flags come from the one button value, so no case has the two buttons down together.
    facts.leftDown = c.button == Left;
    facts.rightDown = c.button == Right;
    facts.regionType = c.regionType;
    facts.part = c.part;
    facts.gestureRunning = c.gestureRunning;
    facts.networkDrawing = c.drawing;
    EXPECT_EQ(pressEntersEditorEdits(facts), c.expected);
  }
}
