// Insert > Related Activity and Unrelated Activity in a real project window:
// when they are enabled, the activity each adds, and that the activity
// editor's typing goes in first.

#include "activity.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editorplanwindow.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "relationship.h"
#include "scheduletime.h"
#include "view/projectview.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <set>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;
using scheduletest::days;

namespace {

// Works on the plan's three activities: A100, then A110 finish to start, then A120 finish to
// finish. The helpers send a command to the window's frame, read a menu item's state and describe
// what the command added.
class InsertActivityMenu : public EditorPlanWindow {
 protected:
  // This does not hide the namespace of the same name: before `::` only namespaces, types and the
  // like are looked up, so command::InsertRelated still works in the tests.
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  bool enabled(int id) {
    wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    // A missing menu bar or item fails the test here, so the false returned below cannot pass for
    // an item that is merely disabled.
    EXPECT_NE(item, nullptr) << id;
    return item && item->IsEnabled();
  }

  // The one activity the plan did not start with; null unless there is
  // exactly one.
  const schedule::Activity* added() {
    // The ids the plan starts with. Whatever else is in the schedule counts as added, so the tests
    // need not know the id a new activity is given.
    const std::set<std::string> original{"A100", "A110", "A120"};
    const schedule::Activity* found = nullptr;
    int count = 0;
    for (auto a = schedule().activitiesBegin(); a != schedule().activitiesEnd(); ++a) {
      if (original.count((*a)->getId())) continue;
      found = *a;
      ++count;
    }
    // The caller gets null as well as a failed expectation, and asserts on it before using the
    // activity.
    EXPECT_EQ(count, 1);
    return count == 1 ? found : nullptr;
  }

  // "A110 FS A115 0" for each relationship the activity is in.
  static std::set<std::string> relationshipsOf(const schedule::Activity& activity) {
    // Both directions go into one set, so the order of the lists does not matter and an expected
    // set must match completely: an extra relationship fails the comparison.
    std::set<std::string> texts;
    for (const auto* list : {&activity.getPredecessors(), &activity.getSuccessors()}) {
      for (const schedule::Relationship& r : *list) {
        texts.insert(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId() +
                     " " + std::to_string(r.getLag().count));
      }
    }
    return texts;
  }
};

}  // namespace

TEST_F(InsertActivityMenu, RelatedActivityIsEnabledWithExactlyOneSelectedAndUnrelatedAlways) {
  // A new window has nothing selected.
  EXPECT_FALSE(enabled(command::InsertRelated));
  EXPECT_TRUE(enabled(command::InsertUnrelated));
  struct Case {
    std::vector<std::string> selected;
    bool related;
  };
  // The empty selection comes last, after A120 was selected, so it checks that the item is
  // disabled again and not just that it starts so.
  const Case cases[] = {{{"A110"}, true}, {{"A100", "A120"}, false}, {{"A120"}, true}, {{}, false}};
  // The same window is switched from bar chart to network, and the rule must hold in both.
  for (bool network : {false, true}) {
    showNetwork(network);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.selected.size()) + (network ? " selected, network" : " selected, bar chart"));
      select(c.selected);
      EXPECT_EQ(enabled(command::InsertRelated), c.related);
      EXPECT_TRUE(enabled(command::InsertUnrelated));
    }
  }
}

TEST_F(InsertActivityMenu, RelatedActivityFollowsTheFocusedOneFinishToStartSelectedAsOneStep) {
  select({"A110"});
  // Made after the selection, so that the lines counted are those of the command.
  LogCapture log;
  ASSERT_TRUE(command(command::InsertRelated));
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Insert > Insert Activity Related"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving Insert > Insert Activity Related"), 1);
  // The editor's entries for the focused activity are taken in even when nothing was typed; here
  // that leaves no command of its own, as the count of one below shows.
  EXPECT_EQ(view->entered, std::vector<std::string>{"A110"});

  const schedule::Activity* fresh = added();
  ASSERT_NE(fresh, nullptr);
  const std::string id = fresh->getId();
  EXPECT_EQ(relationshipsOf(*fresh), std::set<std::string>{"A110 FS " + id + " 0"});
  // A110 finishes on Friday 14 March; the next working day is Monday.
  EXPECT_EQ(fresh->getCurrentStart(), at(2025, 3, 17));
  EXPECT_EQ(fresh->getOriginalDuration(), days(1));
  EXPECT_EQ(fresh->getRemainingDuration(), days(1));
  EXPECT_EQ(selectedIds(), id);
  EXPECT_EQ(selection().getFocusedActivity(), fresh);
  EXPECT_TRUE(document->IsModified());

  ASSERT_EQ(doneCommands().size(), 1u) << "one step to undo";
  // A single undo has to take back the activity and its relationship together, leaving A110 with
  // just the two it began with.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(find(id), nullptr);
  EXPECT_EQ(relationshipsOf(*find("A110")), (std::set<std::string>{"A100 FS A110 0", "A110 FF A120 0"}));
}

TEST_F(InsertActivityMenu, RelatedActivityStartsAfterTheFinishTheEditorsTypingGaveTheFocusedOne) {
  select({"A110"});
  // Seven days from Monday 10 March end on Tuesday 18 March.
  view->pending = typedDuration("A110", 7);
  ASSERT_TRUE(command(command::InsertRelated));
  EXPECT_EQ(view->entered, std::vector<std::string>{"A110"});
  // The typed duration is a command of its own and comes before the insertion. In the other order
  // the new activity would be placed by A110's old finish, on 17 March.
  ASSERT_EQ(doneCommands().size(), 2u);
  EXPECT_EQ(doneCommands().front(), "Activity Change");
  const schedule::Activity* fresh = added();
  ASSERT_NE(fresh, nullptr);
  // The day after the new finish on Tuesday 18 March is a working day, so there is no weekend to
  // skip this time.
  EXPECT_EQ(fresh->getCurrentStart(), at(2025, 3, 19));
}

TEST_F(InsertActivityMenu, UnrelatedActivityStartsOnTheDataDateWithoutRelationshipsSelectedAsOneStep) {
  select({"A110"});
  LogCapture log;
  ASSERT_TRUE(command(command::InsertUnrelated));
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Insert > Insert Activity Unrelated"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving Insert > Insert Activity Unrelated"), 1);
  // The focused activity's typing is entered here too, though the new activity gets no link to it.
  EXPECT_EQ(view->entered, std::vector<std::string>{"A110"});

  const schedule::Activity* fresh = added();
  ASSERT_NE(fresh, nullptr);
  const std::string id = fresh->getId();
  EXPECT_TRUE(relationshipsOf(*fresh).empty());
  // Monday 3 March lies before A110's own start on 10 March, so the selected activity has no say
  // in the date.
  EXPECT_EQ(fresh->getCurrentStart(), at(2025, 3, 3));
  EXPECT_EQ(fresh->getOriginalDuration(), days(1));
  EXPECT_EQ(selectedIds(), id);
  // Checked before the undo: the insertion itself must leave the selected activity's relationships
  // as they were.
  EXPECT_EQ(relationshipsOf(*find("A110")), (std::set<std::string>{"A100 FS A110 0", "A110 FF A120 0"}));

  ASSERT_EQ(doneCommands().size(), 1u) << "one step to undo";
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(find(id), nullptr);
}

TEST_F(InsertActivityMenu, UnrelatedActivityWithNothingSelectedStartsOnTheDataDateToo) {
  // "-" is what selectedIds() gives for no selection. It is asserted first, since the test means
  // nothing if the window opens with an activity selected.
  ASSERT_EQ(selectedIds(), "-");
  ASSERT_TRUE(command(command::InsertUnrelated));
  const schedule::Activity* fresh = added();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(relationshipsOf(*fresh).empty());
  EXPECT_EQ(fresh->getCurrentStart(), at(2025, 3, 3));
  // The new activity becomes the selection even though there was none to replace.
  EXPECT_EQ(selectedIds(), fresh->getId());
}
