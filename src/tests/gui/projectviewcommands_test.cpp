// The project view's own commands in a real view: mouse modes, the selected
// objects, network lines, the relationship commands of the chart's context
// menu and activities drawn in the network.

#include "activity.h"
#include "activitycommands.h"
#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/dialogseam.h"
#include "dialogs/findcalendar.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "logcapture.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "relationship.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "view/chartcommands.h"
#include "view/directvisualtext.h"
#include "view/directvisualtextbox.h"
#include "view/looseitemselection.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// Drives a real project view inside an MDI parent frame and checks what its commands do to the
// schedule, the layout, the selection and the undo history. The fixture builds a small project,
// writes it to a scratch folder and opens that file through the document manager, so a test has to
// call open() before it uses the accessors. Commands arrive as menu events sent to the view or its
// chart window, or as direct calls on the chart commands and the text box. Results are then read
// back from the document, and the view subclass keeps a list of the update hints it received.
class CommandsView : public ProjectView {
 public:
  // Notes the hint as its flags, a space and its reason, such as "256 clear selected objects", and
  // then hands it on, so the view still reacts as it would without the recording.
  void OnUpdate(wxView* sender, wxObject* hint) override {
    const editing::ProjectViewUpdateHints hints = hintsOf(hint);
    updates.push_back(std::to_string(hints.getFlags()) + " " + hints.getReason());
    ProjectView::OnUpdate(sender, hint);
  }

  std::vector<std::string> updates;

 private:
  wxDECLARE_DYNAMIC_CLASS(CommandsView);
};

// The document manager makes the view from its class info, which needs this macro and a class that
// can be built without arguments. open() passes that class info to showParentFrame.
wxIMPLEMENT_DYNAMIC_CLASS(CommandsView, ProjectView);

// Picks a day in the Lag To dialog and presses OK, counting the times asked.
class LagDateAnswer : public DialogSeam {
 public:
  // The count is held by reference because the seam owns this object and destroys it before the
  // caller looks at the number. The month comes in as 1 to 12, while wxDateTime counts from 0, so
  // 1 becomes January through month - 1.
  LagDateAnswer(int year, int month, int day, int& asked)
      : day_(day, static_cast<wxDateTime::Month>(month - 1), year), asked_(asked) {}

  int showFindCalendar(const DialogPlacement& placement, FindCalendarAnswer& answer) override {
    ++asked_;
    // The real dialog is built, and this callback plays the user: it sets the date control, calls
    // acceptDate() as OK would, and returns wxID_OK as the dialog's result.
    return showFindCalendarDialog(placement, answer, [this](FindCalendar& dialog) {
      dialog.getDateCtrl()->SetValue(day_);
      dialog.acceptDate();
      return wxID_OK;
    });
  }

 private:
  wxDateTime day_;
  int& asked_;
};

// Runs `command` with the Lag To dialog answered by 2024-01-`day`; fails
// unless the dialog was asked once.
void answeringLagTo(int day, const std::function<void()>& command) {
  // Declared outside the inner block, since the answer object keeps a reference to it until the
  // seam goes out of scope. The check below then reads the final count.
  int asked = 0;
  {
    const ScopedDialogSeam seam(std::make_unique<LagDateAnswer>(2024, 1, day, asked));
    command();
  }
  EXPECT_EQ(asked, 1) << "Lag To asks for the date once";
}

struct Fixture {
  // Sorted by descending ID, so that the last row is the lowest ID.
  bool descendingIds = false;
};

// Four activities of three days on a seven-day calendar, A100 from
// 2024-01-01 to 2024-01-04, each two days after the one before; A100 is the
// finish-to-start predecessor of A110 and A120. The data date is 2024-01-02.
class ViewCommands : public ::testing::Test {
 protected:
  // Builds the project in memory, saves it and loads it again, leaving document and view set. It
  // returns void because the ASSERT_ macros return from the function they stand in.
  void open(Fixture fixture = {}) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(CommandsView));
    auto project = projectfiletest::smallProject();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    // Weekends count as working days on this calendar, so the spans expected by the lag tests are
    // plain differences between dates.
    for (const auto& calendar : schedule.getCalendars()) {
      if (calendar->getName() == "7 Day") schedule.setDefaultCalendar(calendar);
    }
    schedule.setProjectStart(scheduletest::at(2024, 1, 1));
    project->getActiveStorepoint()->dataDate = scheduletest::at(2024, 1, 2);
    // With k = 1 this makes A110 from 3 to 6 January, with k = 2 A120 from 5 to 8, and with k = 3
    // A130 from 7 to 10. A finish is the midnight after the last working day, so 3 to 6 January is
    // three days.
    for (int k = 0; k < 4; ++k) {
      schedule::Activity activity("A" + std::to_string(100 + 10 * k), schedule::BaseUnit::Days);
      activity.setOriginalDuration(schedule::BaseSpan(3, schedule::BaseUnit::Days));
      activity.setCurrentStart(scheduletest::at(2024, 1, 1 + 2 * k));
      activity.setCurrentFinish(scheduletest::at(2024, 1, 4 + 2 * k));
      ASSERT_NE(schedule.addActivity(activity), nullptr);
    }
    // A130 stays without relationships. The two links share predecessor and type, which lets a
    // test see whether a command picks the right one of them.
    for (const char* successor : {"A110", "A120"}) {
      schedule::Relationship link(schedule.findActivityById("A100"), schedule.findActivityById(successor));
      link.setType(schedule::Relationship::FS);
      ASSERT_EQ(schedule.addRelationship(link, true), schedule::RelationshipStatus::RelationshipAdded);
    }
    schedule::Layout& layout = *project->getActiveLayout();
    if (fixture.descendingIds) {
      // The columns are changed in a copy and set back as a whole. The direction is part of the
      // layout, so it has to be set before the project is written to the file.
      std::vector<schedule::SortColumn> sort = layout.getSortColumns();
      for (auto& entry : sort) entry.ascending = false;
      layout.setSortColumns(sort);
    }
    const auto path = folder / "commands.ovx";
    // From here on the tests work on what was loaded from this file, not on the objects built
    // above. Pointers taken from the first project would belong to another schedule.
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    wxDocument* opened = manager->CreateDocument(path.string(), wxDOC_SILENT);
    ASSERT_NE(opened, nullptr);
    document = dynamic_cast<ProjectDocument*>(opened);
    view = dynamic_cast<CommandsView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxtest::pumpPending();
  }

  // May run twice: a test that opens several projects calls it between them, and the framework
  // calls it again at the end. The reset pointer makes the second call do nothing. The windows are
  // closed while the manager still exists, because it owns the documents behind them.
  void TearDown() override {
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // These accessors go through the document at each call instead of keeping pointers, so they
  // follow whatever a command or an undo has put in place. They need a successful open().
  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }
  schedule::Activity* activity(const std::string& id) { return schedule().findActivityById(id); }
  std::size_t historySize() { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  void undo() { document->GetCommandProcessor()->Undo(); }
  ChartCommands& chart() { return view->getMenuHandlers().get<ChartCommands>(); }

  // ProcessEvent handles the event before it returns, so a test can check the effect on the next
  // line without running an event loop.
  void post(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    view->ProcessEvent(event);
  }
  // Sends the command to the chart window first, with that window as the source, as its context
  // menu does. A command event that is not handled there can travel up to the parent windows.
  void postToChart(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(view->getChartWindow());
    view->getChartWindow()->ProcessWindowEvent(event);
  }

  // Gives false both for a disabled item and for a menu bar without it, so a test that expects
  // false is best paired with one that expects true.
  bool editDeleteEnabled() {
    wxMenuItem* item = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar()->FindItem(command::Delete);
    return item && item->IsEnabled();
  }

  // The activity has to exist, since its pointer is followed without a check.
  std::int32_t lineOf(const std::string& id) { return layout().getNetworkLine(activity(id)->getUuid()); }

  // The type is part of the key: after a link has been changed from FS to FF, asking for FS finds
  // nothing. The result is a copy, so it does not follow later changes to the schedule.
  std::optional<schedule::Relationship> link(const std::string& from, const std::string& to, std::int32_t type) {
    return schedule().findRelationship(activity(from), activity(to), type);
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  CommandsView* view = nullptr;
};

}  // namespace

TEST_F(ViewCommands, TheDrawingToolsTurnThePointerModeOffAndEveryModeClearsTheSelection) {
  open();
  // Network drawing is reported in the network view alone; the end of this test switches to the
  // bar chart with a drawing tool still active and expects false.
  layout().setViewKind(schedule::Layout::Network);
  struct Case {
    int command;
    bool pointer;
    int tool;
  };
  // The order of the rows matters. Going back to plain editing sets the pointer flag but leaves
  // the last drawing tool in place, so the last row expects 3 from the image tool before it.
  const Case cases[] = {{command::MouseModeDrawActivity, false, 1},
                        {command::MouseModeDrawText, false, 2},
                        {command::MouseModeDrawImage, false, 3},
                        {command::MouseModeEdit, true, 3}};
  for (const Case& c : cases) {
    // Selected afresh for each mode, because the command before it has just emptied the selection.
    selection().addActivity(activity("A110"));
    view->updates.clear();
    post(c.command);
    EXPECT_EQ(view->isPlainEdit(), c.pointer) << c.command;
    EXPECT_EQ(view->getDrawingMode(), c.tool) << c.command;
    EXPECT_EQ(chart().isNetworkDrawing(), !c.pointer) << c.command;
    EXPECT_TRUE(selection().empty()) << c.command;
    // Searches the list instead of comparing all of it, since a mode change may send other hints
    // as well.
    EXPECT_NE(std::find(view->updates.begin(), view->updates.end(), "256 clear selected objects"), view->updates.end())
        << c.command;
  }
  post(command::MouseModeDrawActivity);
  layout().setViewKind(schedule::Layout::BarChart);
  EXPECT_FALSE(chart().isNetworkDrawing()) << "the bar chart has no drawing";
}

TEST_F(ViewCommands, ClearingSelectedObjectsSendsAHintOnlyWhenSomethingWasSelected) {
  open();
  view->updates.clear();
  view->getLooseItemSelection().clearSelectedObjects();
  EXPECT_TRUE(view->updates.empty());

  // Two kinds of object are selected here, an activity and a loose image, yet the list at the end
  // must hold exactly one hint: clearing both counts as one change.
  selection().addActivity(activity("A100"));
  view->getLooseItemSelection().setSelectedLooseImage(2);
  ASSERT_TRUE(editDeleteEnabled());
  view->getLooseItemSelection().clearSelectedObjects();
  EXPECT_TRUE(selection().empty());
  EXPECT_FALSE(editDeleteEnabled());
  EXPECT_EQ(view->getLooseItemSelection().getSelectedLooseImage(), -1);
  EXPECT_EQ(view->updates, std::vector<std::string>{"256 clear selected objects"});
}

// Setting the selected image returns the one selected before, with -1 for none, so the calls form
// a chain: -1 is returned on selecting 4, and 4 on selecting -1. Setting -1 leaves Edit > Delete
// enabled, whereas clearSelectedLooseImage() also disables it.
TEST_F(ViewCommands, TheLooseImageSelectionKeepsEditDeleteInStep) {
  open();
  EXPECT_EQ(view->getLooseItemSelection().setSelectedLooseImage(4), -1);
  EXPECT_TRUE(editDeleteEnabled());
  EXPECT_EQ(view->getLooseItemSelection().setSelectedLooseImage(-1), 4);
  EXPECT_TRUE(editDeleteEnabled()) << "no image selected leaves the item as it was";
  view->getLooseItemSelection().setSelectedLooseImage(5);
  EXPECT_EQ(view->getLooseItemSelection().clearSelectedLooseImage(), 5);
  EXPECT_FALSE(editDeleteEnabled());

  EXPECT_FALSE(view->getLooseItemSelection().hasEditedLooseText());
  const schedule::LooseText text(scheduletest::at(2024, 1, 2), "note", 2, schedule::font_t{});
  // The layout hands out the id, and the view's selection keeps just that id. Whether a text is
  // being edited therefore depends on the layout still holding it, as the removal below shows.
  const std::int32_t id = layout().addLooseText(text);
  ASSERT_GE(id, 0);
  view->getLooseItemSelection().setEditedLooseText(id);
  EXPECT_TRUE(view->getLooseItemSelection().hasEditedLooseText());
  EXPECT_EQ(view->getLooseItemSelection().getEditedLooseText().text, "note");
  layout().removeLooseText(id);
  EXPECT_FALSE(view->getLooseItemSelection().hasEditedLooseText()) << "the id outlives its text";
}

TEST_F(ViewCommands, CollapsingPutsTheSelectedActivitiesOnTheLowestOfTheirLinesInOneStep) {
  open();
  layout().setNetworkLine(activity("A100")->getUuid(), 3);
  layout().setNetworkLine(activity("A110")->getUuid(), 5);
  layout().setNetworkLine(activity("A120")->getUuid(), 7);
  layout().setNetworkLine(activity("A130")->getUuid(), 1);
  selection().addActivity(activity("A110"));
  selection().addActivity(activity("A120"));
  const std::size_t before = historySize();

  postToChart(command::CollapseSelectedLines);

  EXPECT_EQ(historySize(), before + 1);
  EXPECT_EQ(lineOf("A110"), 5);
  EXPECT_EQ(lineOf("A120"), 5);
  EXPECT_EQ(lineOf("A100"), 3);
  EXPECT_EQ(lineOf("A130"), 1);
  undo();
  EXPECT_EQ(lineOf("A120"), 7);
}

TEST_F(ViewCommands, GroupingSelectedActivitiesStartsOnTheLineUnderTheContextPointRoundedHalfUp) {
  struct Case {
    double linesDown;
    std::int32_t firstLine;
  };
  open();
  const int height = layout().getNetworkLineHeight();
  ASSERT_GT(height, 1);
  for (const Case& c : {Case{2.5, 3}, Case{2.4, 2}, Case{6.0, 6}}) {
    selection().clear();
    selection().addActivity(activity("A100"));
    selection().addActivity(activity("A130"));
    // Read again in each round, as is the history size, because the rounds share one open project
    // and each leaves its own step behind.
    const std::int32_t untouched = lineOf("A110");
    const std::size_t before = historySize();
    view->getChartWindow()->setContextPoint(wxPoint(10, static_cast<int>(c.linesDown * height)));

    postToChart(command::GroupByActivityCodes);

    EXPECT_EQ(historySize(), before + 1) << c.linesDown;
    // Grouping may put the two activities on different lines, so the lower of the two numbers is
    // compared with the expected first line.
    EXPECT_EQ(std::min(lineOf("A100"), lineOf("A130")), c.firstLine) << c.linesDown;
    EXPECT_EQ(lineOf("A110"), untouched) << "only the selected ones move";
  }
}

TEST_F(ViewCommands, GroupingAllGivesEveryActivityALineFromTheSecondOn) {
  open();
  for (const char* id : {"A100", "A110", "A120", "A130"}) layout().setNetworkLine(activity(id)->getUuid(), 40);
  selection().addActivity(activity("A100"));
  postToChart(command::GroupByActivityCodes);
  std::int32_t lowest = 1000;
  for (const char* id : {"A100", "A110", "A120", "A130"}) lowest = std::min(lowest, lineOf(id));
  EXPECT_EQ(lowest, 2);
  undo();
  EXPECT_EQ(lineOf("A130"), 40);
}

// For FS the span runs from 4 January 00:00 to the start of 6 January, which is 2 days. For FF it
// runs to the end of 6 January, that is 7 January 00:00, which is 3 days.
TEST_F(ViewCommands, LagToGivesTheWorkingSpanToTheChosenDay) {
  struct Case {
    std::int32_t type;
    int day;
    std::int32_t lag;
  };
  // A100 finishes on 2024-01-04 00:00; a finish chosen is the end of its day.
  const Case cases[] = {{schedule::Relationship::FS, 6, 2}, {schedule::Relationship::FF, 6, 3}};
  for (const Case& c : cases) {
    open();
    schedule::Relationship old = *link("A100", "A110", schedule::Relationship::FS);
    // The type identifies a relationship, so it is changed by deleting the old one and adding a
    // new one. This goes straight to the schedule and not through a command, so the history count
    // taken below is not affected.
    if (c.type != old.getType()) {
      schedule::Relationship changed = old;
      changed.setType(c.type);
      ASSERT_TRUE(schedule().deleteRelationship(old));
      ASSERT_EQ(schedule().addRelationship(changed, true), schedule::RelationshipStatus::RelationshipAdded);
      old = changed;
    }
    // Lag To works on the relationship stored here, which has to be set before the command is
    // posted. It must be the FF copy in the second case.
    chart().setContextRelationship(old);
    const std::size_t before = historySize();
    answeringLagTo(c.day, [&] { post(command::LagTo); });
    const auto changed = link("A100", "A110", c.type);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->getLag(), schedule::BaseSpan(c.lag, schedule::BaseUnit::Days)) << c.type;
    EXPECT_EQ(historySize(), before + 1);
    undo();
    EXPECT_EQ(link("A100", "A110", c.type)->getLag().count, 0);
    // Closes this case's windows so that the next open() starts from a fresh project. It also
    // resets the manager, which turns the framework's own call at the end into a no-op.
    TearDown();
  }
}

// Choosing 4 January gives a span from 4 January 00:00 to the same instant, a lag of 0, which the
// link already has. The dialog is still asked, but no undo step may appear.
TEST_F(ViewCommands, LagToTheLagItHasSubmitsNothing) {
  open();
  chart().setContextRelationship(*link("A100", "A110", schedule::Relationship::FS));
  const std::size_t before = historySize();
  answeringLagTo(4, [&] { post(command::LagTo); });
  EXPECT_EQ(historySize(), before);
}

// Lag To replaces the lag of 0 by 1 day, from 4 to 5 January. The delete that follows, without
// setting the context again, must still find the changed relationship.
TEST_F(ViewCommands, AfterLagToTheContextMenuWorksOnTheRelationshipAsItIsNow) {
  open();
  chart().setContextRelationship(*link("A100", "A110", schedule::Relationship::FS));
  answeringLagTo(5, [&] { post(command::LagTo); });
  ASSERT_EQ(link("A100", "A110", schedule::Relationship::FS)->getLag().count, 1);
  post(command::DeleteRelationship);
  EXPECT_FALSE(link("A100", "A110", schedule::Relationship::FS).has_value());
}

// The date is passed by pointer and serves as both input and result. Accepting drops the time of
// day, so 15 March 14:30 comes back as 15 March 00:00. The second dialog is built but not
// accepted, so the constructor itself has to fill in today for an unset date.
TEST(FindCalendar, OkGivesTheChosenDayAtMidnightAndNoDateOpensOnToday) {
  schedule::Instant date =
      scheduletest::at(2024, 3, 15) + boost::posix_time::hours(14) + boost::posix_time::minutes(30);
  {
    FindCalendar dialog(&date, "Lag successor until", nullptr, "Lag To...", wxDefaultPosition, wxSize(267, 185));
    EXPECT_EQ(dialog.GetTitle(), "Lag To...");
    dialog.acceptDate();
  }
  EXPECT_EQ(date, scheduletest::at(2024, 3, 15));

  schedule::Instant unset;
  { FindCalendar dialog(&unset, "Lag successor until", nullptr, "Lag To...", wxDefaultPosition, wxSize(267, 185)); }
  EXPECT_EQ(unset, fromWxDateTime(wxDateTime::Today()));
}

// A110 hangs on the same predecessor with the same type, so a delete that ignored the successor
// would remove it too.
TEST_F(ViewCommands, DeleteRelationshipRemovesOnlyTheOneUnderTheMouseInOneStep) {
  open();
  chart().setContextRelationship(*link("A100", "A120", schedule::Relationship::FS));
  const std::size_t before = historySize();
  post(command::DeleteRelationship);
  EXPECT_FALSE(link("A100", "A120", schedule::Relationship::FS).has_value());
  EXPECT_TRUE(link("A100", "A110", schedule::Relationship::FS).has_value());
  EXPECT_EQ(historySize(), before + 1);
  undo();
  EXPECT_TRUE(link("A100", "A120", schedule::Relationship::FS).has_value());
}

// The line of -1 and the missing start leave both to the command: it takes the line after the
// highest one in use and the data date, 2 January. The new ID continues from A130 in steps of ten,
// giving A140.
TEST_F(ViewCommands, AnActivityInsertedWithNothingFocusedStartsOnTheDataDateOnANewLastLine) {
  open();
  layout().setNetworkLine(activity("A130")->getUuid(), 9);
  const std::int32_t last = layout().getMaxNetworkLine();
  chart().createDrawnNetworkActivity(0, false, -1, nullptr, true, false, false, nullptr, std::nullopt,
                                     schedule::BaseSpan(2, schedule::BaseUnit::Days));
  const schedule::Activity* added = selection().getFocusedActivity();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->getId(), "A140");
  EXPECT_EQ(added->getCurrentStart(), scheduletest::at(2024, 1, 2));
  EXPECT_TRUE(schedule().getRelationshipsOf(added).empty());
  EXPECT_EQ(layout().getNetworkLine(added->getUuid()), last + 1);
  EXPECT_EQ(selection().size(), 1u);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ViewCommands, ADrawnActivityOfNoDurationIsAStartMilestone) {
  open();
  chart().createDrawnNetworkActivity(0, false, 4, nullptr, true, false, false, nullptr, scheduletest::at(2024, 1, 3),
                                     schedule::BaseSpan(0, schedule::BaseUnit::Days));
  const schedule::Activity* added = selection().getFocusedActivity();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->getType(), schedule::Activity::StartMilestone);
  EXPECT_EQ(layout().getNetworkLine(added->getUuid()), 4);
}

// The last row is now A100. An ID made by adding ten to the last row would be A110, which is
// taken, so the expected A140 shows that a free one is looked for. The count confirms that the
// activity was really added.
TEST_F(ViewCommands, WithRowsSortedByDescendingIdTheNewIdIsAFreeOne) {
  open({.descendingIds = true});
  const std::size_t before = schedule().getActivityCount();
  chart().createDrawnNetworkActivity(0, false, -1, nullptr, true, false, false, nullptr, std::nullopt,
                                     schedule::BaseSpan(1, schedule::BaseUnit::Days));
  EXPECT_EQ(schedule().getActivityCount(), before + 1);
  ASSERT_NE(selection().getFocusedActivity(), nullptr);
  EXPECT_EQ(selection().getFocusedActivity()->getId(), "A140");
}

TEST_F(ViewCommands, ARelatedActivityWithoutALineGoesOnItsRelatedActivitysLine) {
  open();
  layout().setNetworkLine(activity("A110")->getUuid(), 6);
  chart().createDrawnNetworkActivity(1, false, -1, activity("A110"), true, false, false, nullptr, std::nullopt,
                                     schedule::BaseSpan(1, schedule::BaseUnit::Days));
  const schedule::Activity* added = selection().getFocusedActivity();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(layout().getNetworkLine(added->getUuid()), 6);
  EXPECT_EQ(added->getCurrentStart(), activity("A110")->getCurrentFinish()) << "a successor starts at the finish";
  EXPECT_TRUE(link("A110", added->getId(), schedule::Relationship::FS).has_value());
}

// ---- Typing into a network box ----

namespace {

// Commits the typing through the same event that Enter raises in a text control. The view lets go
// of its box while handling it, so a caller should ask the view again instead of using the old
// pointer.
void pressEnter(wxWindow* box) {
  wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
  enter.SetEventObject(box);
  box->HandleWindowEvent(enter);
}

}  // namespace

TEST_F(ViewCommands, ADurationTypedInTheBoxIsReadAsItsLeadingWholeNumber) {
  open();
  activity("A130")->setOriginalDuration(schedule::BaseSpan(5, schedule::BaseUnit::Days));
  struct Case {
    const char* typed;
    std::int32_t units;
  };
  // Reading stops at the first character that is not a digit, so "12a" gives 12, and text without
  // a leading number gives 0 instead of being refused.
  for (const Case& c : {Case{"12", 12}, Case{"12a", 12}, Case{"abc", 0}}) {
    // The first flag picks the field, true for the description and false for the duration. The
    // second tells whether the box opens with the present text, true, or empty, false.
    view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A130"), false, true);
    wxTextCtrl* box = view->getTextBox().getDirectVisualTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetId(), 1173);
    EXPECT_EQ(box->GetName(), "text");
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    const std::string shown = box->GetValue().utf8_string();
    EXPECT_EQ(to - from, static_cast<long>(shown.size())) << "the whole duration is selected";
    // ChangeValue replaces the text without raising a text event, so the commit by Enter is the
    // one event the box gets here.
    box->ChangeValue(c.typed);
    pressEnter(box);
    EXPECT_EQ(view->getTextBox().getDirectVisualTextBox(), nullptr);
    EXPECT_EQ(activity("A130")->getOriginalDuration(),
              schedule::BaseSpan(c.units, document->getProjectManager().getBaseUnit()))
        << c.typed;
    wxtest::pumpPending();
  }
}

// Enter submits a command even if the text is still the "5" it opened with, so the history grows
// by one. The description is set directly on the activity, outside the history, which is why undo
// returns to "Pour slab" and not to an empty text.
TEST_F(ViewCommands, TheBoxShowsTheDurationAndCommitsUnchangedTextAsAStep) {
  open();
  activity("A130")->setOriginalDuration(schedule::BaseSpan(5, schedule::BaseUnit::Days));
  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A130"), false, true);
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox()->GetValue(), "5");
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox()->GetStringSelection(), "5");
  const std::size_t before = historySize();
  pressEnter(view->getTextBox().getDirectVisualTextBox());
  EXPECT_EQ(historySize(), before + 1);

  activity("A130")->setDescription("Pour slab");
  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A130"), true, true);
  view->getTextBox().getDirectVisualTextBox()->AppendText(" B");
  pressEnter(view->getTextBox().getDirectVisualTextBox());
  EXPECT_EQ(activity("A130")->getDescription(), "Pour slab B");
  undo();
  EXPECT_EQ(activity("A130")->getDescription(), "Pour slab");
  wxtest::pumpPending();
}

// Three ways out of the box are tried in turn: Escape, a zoom command, and a close followed by a
// commit with no box open. The history size taken before the first has to hold after the second
// too, and the last must not even send an update hint.
TEST_F(ViewCommands, EscapeAndClosingDropTheTypingAndAClosedBoxSendsNoHint) {
  open();
  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A110"), true, false);
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox()->GetValue(), "") << "a box opened by typing starts empty";
  view->getTextBox().getDirectVisualTextBox()->ChangeValue("typed");
  const std::size_t before = historySize();
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  view->getTextBox().getDirectVisualTextBox()->HandleWindowEvent(escape);
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox(), nullptr);
  EXPECT_EQ(historySize(), before);
  EXPECT_EQ(activity("A110")->getDescription(), "");

  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A110"), true, true);
  view->getTextBox().getDirectVisualTextBox()->ChangeValue("zoomed");
  post(command::ZoomIn);
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox(), nullptr) << "zooming drops the typing";
  EXPECT_EQ(historySize(), before);

  view->updates.clear();
  view->getTextBox().closeDirectVisualTextBox();
  view->getTextBox().commitDirectVisualText();
  EXPECT_TRUE(view->updates.empty());
  wxtest::pumpPending();
}

// The activity is deleted by an undoable command while its box is open. The history size is taken
// after that step, so Enter must log an error and add nothing. Undo then brings A130 back with its
// empty description, showing that "late" was not written.
TEST_F(ViewCommands, ABoxWhoseActivityWasDeletedClosesWithoutACommand) {
  open();
  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A130"), true, true);
  view->getTextBox().getDirectVisualTextBox()->ChangeValue("late");
  ASSERT_TRUE(document->submit(std::make_unique<editing::ActivityDeleteCommand>(
      std::vector<const schedule::Activity*>{activity("A130")}, view->getCommandMessages())));
  const std::size_t before = historySize();
  LogCapture log;
  pressEnter(view->getTextBox().getDirectVisualTextBox());
  EXPECT_EQ(view->getTextBox().getDirectVisualTextBox(), nullptr);
  EXPECT_EQ(historySize(), before);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Activity being edited no longer exists"));
  wxtest::pumpPending();
  undo();
  EXPECT_EQ(activity("A130")->getDescription(), "");
}

TEST_F(ViewCommands, TheBoxFontIsItalicAndAtLeastOnePointAtTheSmallestZoom) {
  open();
  schedule::font_t font = layout().getNetworkDescriptionFont();
  // A size of 4 points at zoom 0.2 comes to 0.8, which would be 0 in whole points. The box opens
  // on a description, so this is the font it takes its size from.
  font.points = 4;
  layout().setNetworkDescriptionFont(font);
  layout().setZoom(0.2);
  view->getTextBox().createDirectVisualTextBox(wxPoint(10, 10), wxSize(80, 20), *activity("A100"), true, true);
  const wxFont shown = view->getTextBox().getDirectVisualTextBox()->GetFont();
  EXPECT_GE(shown.GetPointSize(), 1);
  EXPECT_EQ(shown.GetStyle(), wxFONTSTYLE_ITALIC);
  view->getTextBox().closeDirectVisualTextBox();
  wxtest::pumpPending();
}

TEST(DirectVisualText, TheZoomedFontKeepsWholePointsAndNeverFallsBelowOne) {
  struct Case {
    int points;
    double zoom;
    int expected;
  };
  // The product is cut off, not rounded: 9 at 1.5 is 13.5 and gives 13, and 10 at 0.25 is 2.5 and
  // gives 2. Results below one, as from 4 at 0.2 or from 0 points, are raised to 1.
  for (const Case& c : {Case{4, 0.2, 1}, Case{8, 1.0, 8}, Case{9, 1.5, 13}, Case{10, 0.25, 2}, Case{0, 2.0, 1}}) {
    EXPECT_EQ(zoomedFontPoints(c.points, c.zoom), c.expected) << c.points << " at " << c.zoom;
  }
}

TEST_F(ViewCommands, AnInsertedLineGoesBelowTheRelatedActivityAndPushesTheLinesBelowDown) {
  open();
  layout().setNetworkLine(activity("A110")->getUuid(), 6);
  layout().setNetworkLine(activity("A120")->getUuid(), 7);
  layout().setNetworkLine(activity("A100")->getUuid(), 2);
  chart().createDrawnNetworkActivity(1, true, -1, activity("A110"), false, false, false, nullptr, std::nullopt,
                                     schedule::BaseSpan(1, schedule::BaseUnit::Days));
  const schedule::Activity* added = selection().getFocusedActivity();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(layout().getNetworkLine(added->getUuid()), 7);
  EXPECT_EQ(lineOf("A120"), 8);
  EXPECT_EQ(lineOf("A100"), 2);
  EXPECT_EQ(added->getCurrentStart(), activity("A110")->getCurrentStart()) << "a predecessor starts with it";
  EXPECT_TRUE(link(added->getId(), "A110", schedule::Relationship::FS).has_value());
}

TEST_F(ViewCommands, ThePaneToolsToggleTheirPanesAndTheGraphs) {
  open();
  struct Case {
    int tool;
    const char* pane;
  };
  const Case cases[] = {{command::ToggleActivityEditor, "ae"},
                        {command::ToggleActivityCodes, "acs"},
                        {command::TogglePredecessors, "pred"},
                        {command::ToggleSuccessors, "succ"},
                        {command::ToggleResourceAssignments, "resources"},
                        {command::ToggleUserDefinedFields, "userdefined"}};
  for (const Case& c : cases) {
    // The state is read before toggling, so the test does not depend on which panes a new view
    // shows. The second post puts the pane back before the next one is tried.
    const bool shown = view->isDockPaneShown(c.pane);
    post(c.tool);
    EXPECT_EQ(view->isDockPaneShown(c.pane), !shown) << c.pane;
    post(c.tool);
    EXPECT_EQ(view->isDockPaneShown(c.pane), shown) << c.pane;
  }
  const bool graphs = layout().getGraphsShown();
  post(command::ToggleTimescaledGraphs);
  EXPECT_EQ(layout().getGraphsShown(), !graphs);
  post(command::ToggleTimescaledGraphs);
  EXPECT_EQ(layout().getGraphsShown(), graphs);
}

// This call takes the wanted state instead of toggling, so the outcome does not depend on whether
// the pane was open before.
TEST_F(ViewCommands, TheTextEditorPaneShowsAndHides) {
  open();
  view->getLooseItemSelection().showLooseTextEditor(true);
  EXPECT_TRUE(view->isDockPaneShown("loosetext"));
  view->getLooseItemSelection().showLooseTextEditor(false);
  EXPECT_FALSE(view->isDockPaneShown("loosetext"));
}

TEST_F(ViewCommands, TheDeveloperToolsFlipTheFrameRateAndEmptyTheFileHistory) {
  open();
  post(command::ToggleFps);
  EXPECT_TRUE(view->isFpsShown());
  post(command::ToggleFps);
  EXPECT_FALSE(view->isFpsShown());

  wxFileHistory* history = manager->GetFileHistory();
  ASSERT_NE(history, nullptr);
  // The history stores names and does not need the files to exist. Two entries are added so that a
  // count of 0 can come from nothing but the command.
  history->AddFileToHistory((folder / "a.ovx").string());
  history->AddFileToHistory((folder / "b.ovx").string());
  post(command::ClearFileHistory);
  EXPECT_EQ(history->GetCount(), 0u);
}
