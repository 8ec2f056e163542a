/*
 * Drives the activity table of a project view with hand-made mouse, wheel and key events and
 * checks what reaches the selection, the layout, the log and the view. The fixture builds a
 * document of sixty activities whose view writes down the calls and update hints it gets, instead
 * of acting on the calls. Events go straight to the table's event handler, so a test reads the
 * outcome right after sending them. Mouse hits are looked up among the regions the last paint
 * recorded, so a test must paint, or place a region by hand, before it clicks. The menu tests at
 * the end build the context menu from plain values and need no window.
 */
#include "view/listcontrolview.h"

#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "dialogs/dialogseam.h"
#include "dialogs/formatpagetable.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionstable.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/chartgestures.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace orvanto;

namespace tabletest {

// The project view with the seams the table calls written down, and every
// hint the document sends it.
class TableRecordingView : public ProjectView {
 public:
  // None of the recording overrides except OnUpdate calls its base, so a recorded insert adds no
  // activity and the rows stay as SetUp made them.
  void insertActivity() override { calls.emplace_back("insert activity"); }
  // The flags that are set are appended as words, so a test can compare one string: extend gives
  // "select previous extend".
  void selectPrevious(bool extend) override {
    calls.push_back(std::string("select previous") + (extend ? " extend" : ""));
  }
  // The words come in a fixed order, so fromFocus with createAtEnd always reads "select next from
  // focus create at end".
  void selectNext(bool extend, bool fromFocus, bool createAtEnd) override {
    calls.push_back(std::string("select next") + (extend ? " extend" : "") + (fromFocus ? " from focus" : "") +
                    (createAtEnd ? " create at end" : ""));
  }
  // A null column is written as "none" and a null key adds nothing. The letter k on a column named
  // X gives "editor field X key 107".
  void focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key) override {
    calls.push_back("editor field " + (column ? std::string(column->name()) : std::string("none")) +
                    (key ? " key " + std::to_string(key->GetKeyCode()) : std::string()));
  }
  void showFormatOptions(int page) override { calls.push_back("format options page " + std::to_string(page)); }
  // Only project hints are written down, but every update goes on to the base class, so the view
  // still reacts as it would outside the test.
  void OnUpdate(wxView* sender, wxObject* hint) override {
    if (const auto* hints = dynamic_cast<const ProjectViewUpdateHints*>(hint)) {
      updates.emplace_back(hints->getFlags(), hints->getReason());
    }
    ProjectView::OnUpdate(sender, hint);
  }

  std::vector<std::string> calls;
  // Flags and reason of each hint, in order of arrival. SetUp empties it at its end, so a test
  // finds only what its own events caused.
  std::vector<std::pair<unsigned, std::string>> updates;

  // The document template makes its views from class information, which needs this declaration and
  // a default constructor.
  wxDECLARE_DYNAMIC_CLASS(TableRecordingView);
};

// Has to stand in a namespace that encloses the class, because it defines static members of it; so
// it cannot move into the unnamed namespace below.
wxIMPLEMENT_DYNAMIC_CLASS(TableRecordingView, ProjectView);

}  // namespace tabletest

namespace {

using tabletest::TableRecordingView;
using visualization::MR_ColumnCell;

// More rows than the window shows: at the 18 units a row that placeCell assumes, 60 rows are 1080
// units high. The scrolling tests and the check that the last row is unpainted depend on this.
constexpr int kActivities = 60;

// Each test gets its own manager, frame, document and view. Only the mouse handler and the gesture
// factory are shared between tests, and TearDown resets both.
class ListControlViewTest : public ::testing::Test {
 protected:
  // The order matters: frame, document, project, view, then the first paint. A failed ASSERT here
  // makes gtest skip the test body, so the tests use the pointers without checking them.
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    // Passing the recording class makes the template create it in place of the plain project view;
    // the cast of CreateView's result below depends on that.
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(TableRecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "table.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    auto project = projectfiletest::smallProject("Table");
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    for (int k = 0; k < kActivities; ++k) {
      char id[16];
      // Three digits keep the IDs in the same order as text and as numbers: 7 becomes "A007" and
      // the last one is "A059".
      std::snprintf(id, sizeof id, "A%03d", k);
      schedule::Activity activity(id, schedule::BaseUnit::Days);
      activity.setDescription(std::string("Task ") + id);
      ASSERT_NE(schedule.addActivity(activity), nullptr);
    }
    // The document takes the project over, so from here on it is reached through the document. The
    // view is made afterwards and starts with the rows in place.
    document->setProjectManager(std::move(project));
    view = dynamic_cast<TableRecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    table = view->getListControlView();
    ASSERT_NE(table, nullptr);
    // Stands in for showing the menu, which would wait for a user. The labels are copied at once,
    // as the menu is only lent for the call.
    table->setMenuPresenter([this](wxWindow&, wxMenu& menu, const wxPoint&) { menus.push_back(menuLabels(menu)); });
    paint();
    // Making and painting the view may send hints of its own; they are dropped so that tests can
    // compare the whole list.
    view->updates.clear();
  }

  // The factory goes first, since a test's lambda refers to locals that no longer exist by now.
  // Then a drag still under way is cancelled, the windows are closed, and only then the manager
  // they depend on is deleted.
  void TearDown() override {
    setGestureFactory(MouseAction::ColumnDragSelect, {});
    MouseHandler::instance().cancelAction();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  static std::vector<std::string> menuLabels(const wxMenu& menu) {
    std::vector<std::string> labels;
    // GetItemLabel keeps the mnemonic marks, so expected texts contain the ampersand, as in
    // "&Format Columns...".
    for (const wxMenuItem* item : menu.GetMenuItems()) labels.push_back(item->GetItemLabel().ToStdString());
    return labels;
  }

  // Paints the table now.
  void paint() {
    // What the chart left for later (the first row after a wheel) comes first.
    wxtest::pumpPending();
    table->Refresh();
    // Update paints the invalid area at once, but a window that is not ready yet may not paint, so
    // it is repeated until an image exists. A failure leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(wxtest::pumpUntil([&] {
      table->Update();
      return table->getCachedImage() != nullptr;
    }));
  }

  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  const std::vector<schedule::TableColumn>& columns() { return layout().getTableManager().getColumns(); }
  // Answers a copy in the order of the painted rows. The copy keeps its order when the project
  // changes, but its pointers are not owning: one to a deleted activity must not be followed.
  std::vector<schedule::Activity*> rows() { return view->getUpdatePipeline().getBarOrganization().getActivities(); }

  // A cell as the table's paint records it, `row` rows below the window's top,
  // 100 units wide from `left`; answers its middle in window pixels (the
  // table is at zoom 1 on a 96 PPI screen: a unit is a pixel). A paint
  // forgets it.
  wxPoint placeCell(const schedule::Activity* activity, const schedule::TableColumn& column, int row,
                    double left = 0.0) {
    // Regions are kept in canvas units, so the scroll offset is added here, while the answered
    // point is in window pixels and leaves it out. Unscrolled, row 4 gets top 72 and the point
    // (50, 81).
    const double top = table->windowToCanvas(0, 0).y + 18.0 * row;
    table->getRegions().add(std::make_unique<MR_ColumnCell>(activity, column.column, "", left, top, 100.0, 18.0, 5.0));
    table->getRegions().sort();
    return {static_cast<int>(left) + 50, 18 * row + 9};
  }

  // The cell the last paint recorded for `column` of the row's activity.
  const MR_ColumnCell* paintedCell(const schedule::Activity* activity, const schedule::TableColumn& column) {
    // Regions of other kinds fail the cast and are passed over. The answered pointer belongs to
    // the region list, so it must be used before the next paint.
    for (const auto& region : table->getRegions().getRegions()) {
      const auto* cell = dynamic_cast<const MR_ColumnCell*>(region.get());
      if (cell && cell->getActivity() == activity && cell->getColumn() == column.column) return cell;
    }
    return nullptr;
  }

  // Bits that can be combined. LeftHeld is for motion events, where the event type does not tell
  // whether the button is down.
  enum Keys : unsigned { Plain = 0, Ctrl = 1, Shift = 2, Alt = 4, LeftHeld = 8 };

  // Handlers run before this returns, and no real pointer moves. The answer is whether some
  // handler took the event.
  bool mouse(wxEventType type, wxPoint at, unsigned keys = Plain) {
    wxMouseEvent event(type);
    event.SetEventObject(table);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_controlDown = (keys & Ctrl) != 0;
    event.m_shiftDown = (keys & Shift) != 0;
    // A press or double click counts as button down by its type. A release reports it up unless
    // LeftHeld is passed.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || (keys & LeftHeld) != 0;
    event.m_rightDown = type == wxEVT_RIGHT_DOWN;
    return table->GetEventHandler()->ProcessEvent(event);
  }

  void click(wxPoint at, unsigned keys = Plain) {
    mouse(wxEVT_LEFT_DOWN, at, keys);
    mouse(wxEVT_LEFT_UP, at, keys);
  }

  // One notch of the wheel towards the user, over the table.
  void wheelDown() {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(table);
    // The rotation divided by the delta is the number of notches, here -120 / 120 = -1. An event
    // made by hand has no useful values for these fields, so they are set.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    table->GetEventHandler()->ProcessEvent(wheel);
  }

  // Whether the table let the key go on.
  bool keySkipped(int code, unsigned keys = Plain) {
    wxKeyEvent event(wxEVT_CHAR);
    event.SetEventObject(table);
    event.m_keyCode = code;
    event.m_controlDown = (keys & Ctrl) != 0;
    event.m_shiftDown = (keys & Shift) != 0;
    event.m_altDown = (keys & Alt) != 0;
    table->GetEventHandler()->ProcessEvent(event);
    // Read after the handlers have run: true means the table called Skip, false that it kept the
    // key, even if it did nothing with it.
    return event.GetSkipped();
  }

  // Declared first and so destroyed last, after the manager whose document was given a path in it.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  // This and the pointers below are borrowed from wxWidgets. They are dangling once TearDown has
  // closed the windows.
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  TableRecordingView* view = nullptr;
  ListControlView* table = nullptr;
  // One list of labels for each menu opened, so its size also counts the openings.
  std::vector<std::vector<std::string>> menus;
};

TEST_F(ListControlViewTest, TheTableIsAPanelThatTakesEveryKeyAndPaintsIntoAnImageOfItsSize) {
  EXPECT_EQ(table->GetName(), "panel");
  // Without this style wxWidgets may use Tab and Enter for moving between controls, and the
  // table's key handling would not see them.
  EXPECT_TRUE(table->HasFlag(wxWANTS_CHARS));
  cairo_surface_t* image = table->getCachedImage();
  ASSERT_NE(image, nullptr);
  EXPECT_GE(cairo_image_surface_get_width(image), table->GetClientSize().x);
  EXPECT_GE(cairo_image_surface_get_height(image), table->GetClientSize().y);
}

TEST_F(ListControlViewTest, ThePaintRecordsACellPerColumnOfEachRowInViewFromTheChartsFirstRow) {
  const std::vector<schedule::Activity*> shown = rows();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kActivities));
  for (const schedule::TableColumn& column : columns()) {
    SCOPED_TRACE(column.label);
    EXPECT_NE(paintedCell(shown.front(), column), nullptr);
  }
  // The rows below the window are not painted.
  EXPECT_EQ(paintedCell(shown.back(), columns().front()), nullptr);

  // Where the paint put a cell, a Ctrl-click takes its row (zoom 1 at 96 PPI,
  // not scrolled: a table unit is a pixel).
  const MR_ColumnCell* cell = paintedCell(shown[2], columns()[1]);
  ASSERT_NE(cell, nullptr);
  click({static_cast<int>(cell->getX() + cell->getWidth() / 2), static_cast<int>(cell->getY() + cell->getHeight() / 2)},
        Ctrl);
  EXPECT_TRUE(selection().contains(shown[2]));

  wheelDown();
  paint();
  const std::size_t first = view->getChartWindow()->GetVisibleRowsBegin();
  // With no scrolling the check below would hold trivially for row 0.
  ASSERT_GT(first, 0u);
  // Regions are looked up in canvas units, so the window point near the top is converted first;
  // after scrolling the two differ.
  const wxRealPoint top = table->windowToCanvas(10, 5);
  const auto* atTop = dynamic_cast<const MR_ColumnCell*>(table->getRegions().findFirstAt(top.x, top.y));
  ASSERT_NE(atTop, nullptr);
  EXPECT_EQ(atTop->getActivity(), shown[first]);
}

TEST_F(ListControlViewTest, CtrlClickOnACellTogglesItsRowAndFocusesTheActivityAndTheColumnWhenItAdds) {
  const std::vector<schedule::Activity*> shown = rows();
  const schedule::TableColumn& description = columns()[1];
  // A row selected beforehand shows that the toggle adds to the selection and does not replace it.
  selection().addActivity(shown[0]);
  // Left 55 and row 2 put the click at (105, 45).
  const wxPoint at = placeCell(shown[2], description, 2, 55.0);

  click(at, Ctrl);
  EXPECT_TRUE(selection().contains(shown[2]));
  EXPECT_TRUE(selection().contains(shown[0]));
  EXPECT_EQ(selection().getFocusedActivity(), shown[2]);
  EXPECT_EQ(selection().getFocusedColumn(), description.column);
  // Press and release together send one hint, not one each.
  EXPECT_EQ(view->updates, (std::vector<std::pair<unsigned, std::string>>{
                               {editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "columns mouse cell"}}));

  // Placed anew because the update after the first click may have led to a paint, which forgets
  // cells added by hand.
  placeCell(shown[2], description, 2, 55.0);
  click(at, Ctrl);
  EXPECT_FALSE(selection().contains(shown[2]));
  EXPECT_EQ(selection().size(), 1u);

  // A click without Ctrl changes no selection by itself: that is the drag
  // selection's gesture.
  placeCell(shown[2], description, 2, 55.0);
  click(at);
  EXPECT_EQ(selection().size(), 1u);
}

// A drag selection that writes down the events it is handed and finishes at
// the release.
class RecordedDrag : public MouseAction {
 public:
  // Keeps a reference to the test's vector, so the action must not be used after the test body has
  // ended.
  RecordedDrag(wxView* view, std::vector<wxEventType>& seen) : MouseAction(view, ColumnDragSelect), seen_(seen) {}
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) override {
    seen_.push_back(event.GetEventType());
    // True ends the gesture. The handler then drops the action and the table gives up the mouse
    // capture, as the test below checks.
    return event.LeftUp();
  }

 private:
  std::vector<wxEventType>& seen_;
};

TEST_F(ListControlViewTest, APressOnACellDragSelectsFromItsRowOrWithShiftFromTheFocusedOne) {
  std::vector<const schedule::Activity*> anchors;
  std::vector<wxEventType> seen;
  // Replaces the real drag selection and notes the activity each request starts from. One anchor
  // is added per gesture started, so the list also shows which presses started none.
  setGestureFactory(MouseAction::ColumnDragSelect, [&](const GestureRequest& request) {
    anchors.push_back(request.activity);
    return std::make_shared<RecordedDrag>(request.view, seen);
  });
  const std::vector<schedule::Activity*> shown = rows();
  selection().addActivity(shown[0]);
  const wxPoint at = placeCell(shown[4], columns()[0], 4);
  MouseHandler& handler = MouseHandler::instance();

  mouse(wxEVT_LEFT_DOWN, at);
  EXPECT_EQ(anchors, std::vector<const schedule::Activity*>{shown[4]});
  ASSERT_NE(handler.getAction(), nullptr);
  EXPECT_EQ(handler.getSource(), MouseSource::ActivityTable);
  EXPECT_TRUE(table->HasCapture());
  mouse(wxEVT_MOTION, at, LeftHeld);
  mouse(wxEVT_LEFT_UP, at);
  // The press only creates the action and is not handed to it, so the first event seen is the
  // motion.
  EXPECT_EQ(seen, (std::vector<wxEventType>{wxEVT_MOTION, wxEVT_LEFT_UP}));
  EXPECT_EQ(handler.getAction(), nullptr);
  EXPECT_FALSE(table->HasCapture());

  mouse(wxEVT_LEFT_DOWN, at, Shift);
  mouse(wxEVT_LEFT_UP, at, Shift);
  // Ctrl toggles the row instead.
  mouse(wxEVT_LEFT_DOWN, at, Ctrl);
  // The second anchor is the focused row 0, although the pointer was on row 4. The Ctrl press
  // added no third one.
  EXPECT_EQ(anchors, (std::vector<const schedule::Activity*>{shown[4], shown[0]}));
  EXPECT_EQ(handler.getAction(), nullptr);
}

TEST_F(ListControlViewTest, DeletingAnActivityLeavesNoCellToClickBeforeTheNextPaint) {
  const std::vector<schedule::Activity*> shown = rows();
  const wxPoint at = placeCell(shown[1], columns()[0], 1);
  document->getProjectManager().getActiveActivityManager()->deleteActivity(shown[1]);
  // A recorded cell points at its activity, so the regions have to go along with the deletion and
  // not wait for the next paint, or a click would follow a dangling pointer.
  EXPECT_TRUE(table->getRegions().empty());
  click(at, Ctrl);
  EXPECT_TRUE(selection().empty());
}

TEST_F(ListControlViewTest, ARightClickFocusesTheCellsColumnKeepsTheSelectionAndOpensTheMenu) {
  const std::vector<schedule::Activity*> shown = rows();
  selection().addActivity(shown[0]);
  const schedule::TableColumn& finish = columns().back();
  const wxPoint at = placeCell(shown[3], finish, 3, 320.0);
  mouse(wxEVT_RIGHT_DOWN, at);
  mouse(wxEVT_RIGHT_UP, at);
  EXPECT_EQ(selection().getFocusedColumn(), finish.column);
  // Row 3 was clicked but row 0 stays the only one selected; just the column focus moves.
  EXPECT_EQ(selection().getActivities(), (std::vector<const schedule::Activity*>{shown[0]}));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus.front().back(), "&Format Columns...");
}

TEST_F(ListControlViewTest, AClickBelowTheRowsInsertsAnActivityUnlessCtrlOrShiftIsHeld) {
  const wxPoint below(20, table->GetClientSize().y - 2);
  // Sixty rows reach below the window: the wheel takes the chart, and the
  // table with it, down to the spare rows after the last.
  for (int turn = 0; turn < 40; ++turn) wheelDown();
  paint();
  const wxRealPoint there = table->windowToCanvas(below.x, below.y);
  // Makes sure the point is really free of cells, otherwise the clicks below would test something
  // else.
  ASSERT_EQ(table->getRegions().findFirstAt(there.x, there.y), nullptr);
  click(below, Shift);
  click(below, Ctrl);
  EXPECT_TRUE(view->calls.empty());
  click(below);
  EXPECT_EQ(view->calls, std::vector<std::string>{"insert activity"});
  // A release there without a press there inserts nothing.
  mouse(wxEVT_LEFT_UP, below);
  EXPECT_EQ(view->calls.size(), 1u);
}

TEST_F(ListControlViewTest, ADoubleClickOnACodeGroupRowRollsItUpOrOutAndMarksTheDocumentModified) {
  // Fresh identifiers match no group of the project, so the chain starts out not rolled up.
  const schedule::RolledUpChain group{{schedule::newUuid(), schedule::newUuid()}};
  const auto addHeading = [&] {
    table->getRegions().add(
        std::make_unique<visualization::MR_ColumnActivityCode>(group, 0.0, 400.0, 100.0, 18.0, 5.0));
    table->getRegions().sort();
  };
  addHeading();
  // Clears the modified mark left by the set-up, so that finding it set later is the double
  // click's doing.
  document->Modify(false);
  // The table is not scrolled, so y 405 falls in the heading that spans 400 to 418.
  mouse(wxEVT_LEFT_DOWN, {10, 405});
  mouse(wxEVT_LEFT_UP, {10, 405});
  EXPECT_FALSE(layout().isRolledUp(group));
  mouse(wxEVT_LEFT_DCLICK, {10, 405});
  EXPECT_TRUE(layout().isRolledUp(group));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(view->updates,
            (std::vector<std::pair<unsigned, std::string>>{
                {editing::ProjectViewUpdateHints::ReorganizedChartAndTable, "columns mouse activity code"}}));

  // The first roll-up reorganized the table, so the heading is recorded again before the second
  // double click.
  addHeading();
  mouse(wxEVT_LEFT_DCLICK, {10, 405});
  EXPECT_FALSE(layout().isRolledUp(group));
}

TEST_F(ListControlViewTest, TheWheelScrollsTheChartAndTheTableFollowsItsFirstRow) {
  ProjectViewVisualWindow* chart = view->getChartWindow();
  ASSERT_NE(chart, nullptr);
  std::vector<wxObject*> reached;
  // A bound handler runs before the chart's own; Skip lets the event go on to it, without which
  // nothing would scroll. The event object shows that the table passes the wheel on in the chart's
  // name.
  chart->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) {
    reached.push_back(event.GetEventObject());
    event.Skip();
  });
  wheelDown();
  EXPECT_EQ(reached, std::vector<wxObject*>{chart});

  paint();
  const std::size_t first = chart->GetVisibleRowsBegin();
  ASSERT_GT(first, 0u);
  // The table's top is the top of the chart's first row.
  const schedule::Organization& organization = view->getUpdatePipeline().getBarOrganization();
  // Sums the real row heights rather than assuming one: three rows of 18 above the first visible
  // one would give 54.
  double above = 0.0;
  for (std::size_t row = 0; row < first; ++row) {
    above += organization.getRowHeight(static_cast<int>(row), document->getProjectManager());
  }
  EXPECT_DOUBLE_EQ(table->windowToCanvas(10, 0).y, above);
}

TEST_F(ListControlViewTest, TheKeysMoveTheFocusedColumnTheSelectionOrIntoTheActivityEditor) {
  const std::vector<schedule::Activity*> shown = rows();
  const auto& entries = columns();
  const auto last = entries.size() - 1;
  // Each case starts with the first `selected` rows selected and one column focused, and then
  // sends a single key.
  struct Case {
    const char* name;
    std::size_t selected;
    std::size_t focusedColumn;
    int key;
    unsigned keys;
    // The focused column afterwards; the calls the view saw; whether the key
    // went on.
    std::size_t expectedColumn;
    std::vector<std::string> calls;
    bool skipped;
  };
  const std::string id = entries[0].column->name();
  // Column moves wrap round at both ends. With two rows selected, Enter and letters are kept by
  // the table but do nothing, whereas keys with Ctrl or Alt, space and delete go on to others. The
  // cases use column indexes up to 2, so the layout needs at least three columns.
  const std::vector<Case> cases{
      {"Tab goes right", 1, 0, WXK_TAB, Plain, 1, {}, false},
      {"Tab on the last column goes to the first", 1, last, WXK_TAB, Plain, 0, {}, false},
      {"Shift+Tab on the first column goes to the last", 1, 0, WXK_TAB, Shift, last, {}, false},
      {"keypad Tab", 1, 1, WXK_NUMPAD_TAB, Plain, 2, {}, false},
      {"Left", 1, 2, WXK_LEFT, Plain, 1, {}, false},
      {"keypad Right", 1, last, WXK_NUMPAD_RIGHT, Plain, 0, {}, false},
      {"Up", 1, 0, WXK_UP, Ctrl, 0, {"select previous extend"}, false},
      {"keypad Down", 1, 0, WXK_NUMPAD_DOWN, Plain, 0, {"select next from focus create at end"}, false},
      {"Enter", 1, 0, WXK_RETURN, Plain, 0, {"editor field " + id}, false},
      {"Enter with two selected", 2, 0, WXK_NUMPAD_ENTER, Plain, 0, {}, false},
      {"a letter", 1, 0, 'k', Plain, 0, {"editor field " + id + " key 107"}, false},
      {"a letter with two selected", 2, 0, 'k', Plain, 0, {}, false},
      {"Ctrl and a letter", 1, 0, 'k', Ctrl, 0, {}, true},
      {"Alt and a letter", 1, 0, 'k', Alt, 0, {}, true},
      {"space", 1, 0, ' ', Plain, 0, {}, true},
      {"delete", 1, 0, 127, Plain, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection().clear();
    for (std::size_t k = 0; k < c.selected; ++k) selection().addActivity(shown[k]);
    selection().setFocusedColumn(entries[c.focusedColumn].column);
    // Emptied only after the selection is set up, so hints from the preparation do not count.
    view->calls.clear();
    view->updates.clear();
    EXPECT_EQ(keySkipped(c.key, c.keys), c.skipped);
    EXPECT_EQ(selection().getFocusedColumn(), entries[c.expectedColumn].column);
    EXPECT_EQ(view->calls, c.calls);
    using Updates = std::vector<std::pair<unsigned, std::string>>;
    // A hint is due exactly when the focused column changes; keys that go to the selection or the
    // editor send none from the table.
    const bool moved = c.expectedColumn != c.focusedColumn;
    const Updates expected =
        moved ? Updates{{editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "columns key down"}} : Updates{};
    EXPECT_EQ(view->updates, expected);
  }
}

TEST_F(ListControlViewTest, InTheNetworkEveryKeyGoesOn) {
  // Selection and column are set as in the cases above where these keys are taken, so the network
  // layout alone accounts for their going on.
  selection().addActivity(rows()[0]);
  selection().setFocusedColumn(columns()[0].column);
  layout().setViewKind(schedule::Layout::Network);
  for (const int key : {int{WXK_TAB}, int{WXK_RETURN}, int{WXK_DOWN}, int{'k'}}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(keySkipped(key));
  }
  EXPECT_TRUE(view->calls.empty());
  EXPECT_EQ(selection().getFocusedColumn(), columns()[0].column);
}

TEST_F(ListControlViewTest, OnceClosingThePaintAndTheMouseOnlyLogThatTheyWereBlocked) {
  // On the first row's ID cell.
  const wxPoint at(20, 9);
  ProjectViewVisualWindow* chart = view->getChartWindow();
  int wheels = 0;
  chart->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) {
    ++wheels;
    event.Skip();
  });
  // Has to exist before the first blocked event, since it counts the messages.
  LogCapture log;
  table->setClosing();
  click(at, Ctrl);
  wheelDown();
  table->Refresh();
  // Waits for the message and not for an image as paint() does: the image from SetUp is still
  // there and would end that wait at once.
  EXPECT_TRUE(wxtest::pumpUntil([&] {
    table->Update();
    return log.contains(google::GLOG_ERROR,
                        "Blocked wx event hander ListControlView::onPaint while application was closing");
  }));
  // The wheel is a mouse event too: refused there, it goes no further.
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Blocked wx event hander ListControlView::onMouseEvent while application was closing"),
            3);
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(wheels, 0);
}

namespace {

// The Format window, with or without its Columns page.
class ColumnsPageSeam : public DialogSeam {
 public:
  ColumnsPageSeam(bool window, bool columns) : window_(window), columns_(columns) {}
  bool isAvailable(DialogKind kind) const override { return kind == DialogKind::OptionsWindow && window_; }
  bool isFormatPageAvailable(int page) const override { return page == formatpage::Columns && columns_; }

 private:
  bool window_;
  bool columns_;
};

}  // namespace

// "&Format Columns..." opens the Columns page, so it waits for the window and
// for that page both.
TEST(TableContextMenu, FormatColumnsIsEnabledOnlyWhileTheWindowHasItsColumnsPage) {
  for (const auto& [window, columns, enabled] :
       {std::tuple{true, true, true}, std::tuple{true, false, false}, std::tuple{false, true, false}}) {
    SCOPED_TRACE(std::to_string(window) + " " + std::to_string(columns));
    // Has to be in place before the menu is built, because the entry's enabled state is asked for
    // then. It lasts for one turn of the loop.
    ScopedDialogSeam seam(std::make_unique<ColumnsPageSeam>(window, columns));
    const std::vector<ChartMenuEntry> menu = tableContextMenu(1, false);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back().id, command::FormatColumns);
    EXPECT_EQ(menu.back().enabled, enabled);
  }
}

TEST_F(ListControlViewTest, FormatColumnsOpensTheColumnsPage) {
  LogCapture log;
  // Sent straight to the table, as choosing the menu entry would do, so no menu has to be opened.
  wxCommandEvent item(wxEVT_MENU, command::FormatColumns);
  table->GetEventHandler()->ProcessEvent(item);
  EXPECT_EQ(view->calls, std::vector<std::string>{"format options page 1"});
  for (const LogCapture::Line& line : log.lines()) EXPECT_EQ(line.text.find("waits"), std::string::npos) << line.text;
}

TEST(TableContextMenu, CutCopyDeleteFillAndCopyCellsFollowTheSelectionAndTheLinksNeedTwo) {
  struct Case {
    std::size_t selected;
    bool developerTools;
  };
  // 0, 1 and 2 are the counts at which entries change: one selected row enables the editing
  // entries, two enable the links.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{0, true}, Case{2, true}}) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.developerTools ? " with developer tools" : ""));
    const bool any = c.selected > 0;
    const bool two = c.selected >= 2;
    // (id, text, enabled); 0 for a separator.
    std::vector<std::tuple<int, std::string, bool>> expected{{command::Cut, "C&ut\tCtrl+X", any},
                                                             {command::Copy, "&Copy\tCtrl+C", any},
                                                             {command::Paste, "&Paste\tCtrl+V", true},
                                                             {command::Delete, "&Delete\tDelete", any},
                                                             {0, "", true},
                                                             {command::FillCell, "Fill Cell\tCtrl+E", any},
                                                             {1, "Copy Cells To", any},
                                                             {0, "", true},
                                                             {command::RenumberSelected, "Renumber...", true}};
    // The extra entry brings its own separator and stands between Renumber and the links, so the
    // order of these inserts matters.
    if (c.developerTools)
      expected.insert(expected.end(),
                      {{0, "", true}, {command::ViewHideOtherPaths, "Hide Other Paths (feature preview)", any}});
    // No seam is installed here, so the last entry is compared with whatever the current one
    // answers.
    expected.insert(expected.end(), {{0, "", true},
                                     {command::LinkMenu, "&Link Selection", two},
                                     {command::UnlinkMenu, "&Unlink Selection", two},
                                     {0, "", true},
                                     {command::FormatColumns, "&Format Columns...",
                                      dialogSeam().isFormatPageAvailable(formatpage::Columns)}});
    // Only id, text and state are compared here; the link entries are compared whole with the
    // chart's further down.
    std::vector<std::tuple<int, std::string, bool>> entries;
    for (const ChartMenuEntry& entry : tableContextMenu(c.selected, c.developerTools)) {
      entries.emplace_back(entry.id, entry.text, entry.enabled);
    }
    EXPECT_EQ(entries, expected);
  }
  // The link submenus are the chart's.
  std::vector<ChartMenuEntry> chartLinks;
  // Built for the same count of two as the table's menu, since the count decides whether the links
  // are enabled. Link comes first and Unlink right after it, in both lists.
  addLinkSubmenus(chartLinks, 2);
  const std::vector<ChartMenuEntry> table = tableContextMenu(2, false);
  const auto link =
      std::find_if(table.begin(), table.end(), [](const ChartMenuEntry& e) { return e.id == command::LinkMenu; });
  ASSERT_NE(link, table.end());
  EXPECT_EQ(*link, chartLinks[0]);
  EXPECT_EQ(*std::next(link), chartLinks[1]);
}

}  // namespace
