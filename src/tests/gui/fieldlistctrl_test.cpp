// The field list in a frame on the virtual display: row ids, removal and
// moves with the grid that places the controls, filler texts, column widths,
// clicks, the selected row's colours and the lookups that throw.

#include "dialogs/fieldlistctrl.h"
#include "dialogs/fieldlistctrlparts.h"
#include "logcapture.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvanto::FieldListCtrl;

// An id of its own, so the click handler can check that the event names the list and not one of
// its parts.
constexpr wxWindowID kListId = 10009;

// Four columns as the relationship editor has them: a label, a choice, a text field and a check box.
std::vector<FieldListCtrl::ColumnDefinition> columns() {
  // The tests use the title also as the column's id, as in setControl("Name", ...).
  FieldListCtrl::ColumnDefinition name("Name");
  name.growable = true;
  name.horizontalAlignment = 0;
  return {name, FieldListCtrl::ColumnDefinition("Type"), FieldListCtrl::ColumnDefinition("Lag"),
          FieldListCtrl::ColumnDefinition("Driving")};
}

// Holds one list in a shown frame and records the row clicks it reports. clicks_ collects the row
// indexes; when a test sets box_, the handler also notes that box's value at the moment of the
// event, which shows whether the host was told before the box toggled.
class FieldListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "field list", wxPoint(0, 0), wxSize(600, 400));
    list_ = new FieldListCtrl(frame_, kListId);
    frame_->Show();
    // The columns come before any row, since a row's controls are placed by column id.
    list_->setColumnDefinitions(columns());
    list_->Bind(orvanto::EVT_FIELDLISTCTRL_ROW_CLICKED, [this](wxCommandEvent& event) {
      clicks_.push_back(event.GetInt());
      EXPECT_EQ(event.GetId(), kListId);
      if (box_ != nullptr) boxValueAtClick_ = box_->GetValue();
    });
    wxtest::pumpPending();
  }
  void TearDown() override {
    // frame_ is a weak reference that turns null if the frame is already gone. The list is a child
    // of the frame and is destroyed with it.
    if (frame_) frame_->Destroy();
    wxtest::pumpPending();
  }

  // A full row: the name's label, a choice, a text field and a check box, made with the frame as their parent.
  FieldListCtrl::Row& addFullRow(const std::string& name) {
    FieldListCtrl::Row& row = list_->addRow();
    row.setControl("Name", new wxStaticText(frame_, wxID_ANY, wxString::FromUTF8(name)));
    // The vector is a temporary that lives to the end of this statement; wxArrayString copies the
    // strings before that.
    row.setControl("Type", new wxChoice(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxArrayString(2, std::vector<wxString>{"FS", "SS"}.data())));
    row.setControl("Lag", new wxTextCtrl(frame_, wxID_ANY, "0d"));
    row.setControl("Driving", new wxCheckBox(frame_, wxID_ANY, ""));
    return row;
  }

  FieldListCtrl::Body& body() const { return *findChild<FieldListCtrl::Body>(); }
  FieldListCtrl::Header& header() const { return *findChild<FieldListCtrl::Header>(); }
  // The list's header and body are child windows, found here by their type. The first match is
  // returned.
  template <typename T>
  T* findChild() const {
    for (wxWindow* child : list_->GetChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    ADD_FAILURE() << "the list has no such part";
    return nullptr;
  }

  // The grid row the control sits in, -1 when the grid does not hold it.
  int gridRowOf(wxWindow* control) const {
    // FindItem() gives null for a window the sizer does not hold, which becomes -1 here, a value
    // no real row has.
    wxGBSizerItem* item = body().grid().FindItem(control);
    return item == nullptr ? -1 : item->GetPos().GetRow();
  }

  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (std::size_t index = 0; index < list_->getRowCount(); ++index) ids.push_back(list_->getRowIdAt(index));
    return ids;
  }

  std::string selection() const { return list_->hasSelection() ? list_->getSelectedRowId() : "none"; }

  // A filler is a label made of blanks, five more than the column id has characters: 9 for "Type",
  // 8 for "Lag", 12 for "Driving". The cast also turns a null control into "not a filler".
  static bool isFiller(const wxControl* control, const std::string& columnId) {
    const auto* text = dynamic_cast<const wxStaticText*>(control);
    return text != nullptr && text->GetLabel() == wxString(' ', columnId.size() + 5);
  }

  // A left press at a point of the body, as the toolkit would send it.
  void pressBody(int y) {
    // The event goes directly to the body's handler, so y alone decides which row is hit; x stays
    // at 10. Rows are found without moving the real pointer.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(&body());
    press.m_x = 10;
    press.m_y = y;
    press.SetLeftDown(true);
    body().GetEventHandler()->ProcessEvent(press);
  }

  wxWeakRef<wxFrame> frame_;
  FieldListCtrl* list_ = nullptr;
  std::vector<int> clicks_;
  wxCheckBox* box_ = nullptr;
  bool boxValueAtClick_ = false;
};

TEST_F(FieldListTest, AutomaticIdsNeverGoBackAndSkipTakenOnes) {
  const struct {
    const char* name;
    std::function<void(FieldListCtrl&)> steps;
    std::vector<std::string> ids;
  } cases[] = {
      {"three rows",
       [](FieldListCtrl& list) {
         for (int i = 0; i < 3; ++i) list.addRow();
       },
       {"0", "1", "2"}},
      {"after removing the middle row",
       [](FieldListCtrl& list) {
         for (int i = 0; i < 3; ++i) list.addRow();
         // Row "1" is gone, but its number is not used to fill the gap; the next row gets 3.
         list.removeRow("1");
         list.addRow();
       },
       {"0", "2", "3"}},
      {"after a row given its id",
       [](FieldListCtrl& list) {
         for (int i = 0; i < 7; ++i) list.addRow();
         // Seven automatic rows take 0 to 6. The next number would be 7, which is taken by hand,
         // so the following automatic row becomes 8.
         list.addRowWithId("7");
         list.addRow();
       },
       {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
      {"after clearing",
       [](FieldListCtrl& list) {
         for (int i = 0; i < 2; ++i) list.addRow();
         // The last number given was 1. Clearing frees it without resetting the counter, so the
         // new row is "1" and not "0".
         list.clear();
         list.addRow();
       },
       {"1"}},
  };
  for (const auto& c : cases) {
    // A new list for each case, because the counter survives clear(). It lives on the stack and
    // leaves the frame at the end of the turn.
    FieldListCtrl fresh(frame_, wxID_ANY);
    fresh.setColumnDefinitions(columns());
    c.steps(fresh);
    // The ids are gathered here because rowIds() reads the fixture's list, not this one.
    EXPECT_EQ(
        [&] {
          std::vector<std::string> ids;
          for (std::size_t i = 0; i < fresh.getRowCount(); ++i) ids.push_back(fresh.getRowIdAt(i));
          return ids;
        }(),
        c.ids)
        << c.name;
  }

  // Asking for an id that exists returns the row already there, its data untouched, and adds none.
  FieldListCtrl::Row& kept = list_->addRowWithId("x");
  kept.setData(42);
  FieldListCtrl::Row& again = list_->addRowWithId("x");
  EXPECT_EQ(&again, &kept);
  EXPECT_EQ(std::any_cast<int>(again.getData()), 42);
  EXPECT_EQ(list_->getRowCount(), 1u);
}

TEST_F(FieldListTest, RemovingTheSelectedRowPassesTheSelectionOn) {
  const struct {
    std::size_t rows;
    std::size_t removed;
    int selectedAfter;  // the index among the rows before the removal; -1 for none
  } cases[] = {
      {3, 2, 1},  // the last row: the new last row
      {3, 1, 2},  // the middle row: the one that followed it
      {3, 0, 1},
      {1, 0, -1},
  };
  for (const auto& c : cases) {
    // Clearing leaves the id counter running, so the ids are read from the new rows and not
    // assumed to start at "0".
    list_->clear();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < c.rows; ++i) ids.push_back(addFullRow("row " + std::to_string(i)).getId());
    ASSERT_TRUE(list_->selectRow(ids[c.removed]));
    ASSERT_TRUE(list_->removeRow(ids[c.removed]));
    // With three rows, removing index 2 selects the former index 1, and removing index 1 selects
    // the former index 2, which moved into its place. `ids` still has the order from before the
    // removal.
    EXPECT_EQ(selection(), c.selectedAfter < 0 ? "none" : ids[c.selectedAfter])
        << "removing row " << c.removed << " of " << c.rows;
    EXPECT_FALSE(list_->hasRow(ids[c.removed]));
    // Passing on the selection includes the colours: the label of the newly selected row has to be
    // repainted, not just the remembered id changed.
    if (list_->hasSelection()) {
      const wxControl* name = list_->getSelectedRow().getControl("Name");
      EXPECT_EQ(name->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT))
          << "the row that took the selection is highlighted";
    }
  }
  // The last case removed its only row, so there is neither such a row nor a selection left.
  EXPECT_FALSE(list_->removeRow("no such row"));
  EXPECT_FALSE(list_->removeSelectedRow()) << "nothing is selected";
}

TEST_F(FieldListTest, RemovingTheFirstRowMovesTheRestUpAndFillsTheNewFirstRow) {
  addFullRow("first");
  // A second row with only its name, a third full one.
  FieldListCtrl::Row& second = list_->addRow();
  auto* secondName = new wxStaticText(frame_, wxID_ANY, "second");
  second.setControl("Name", secondName);
  FieldListCtrl::Row& third = addFullRow("third");
  // The first row got its own four controls; a row further down may keep empty cells, which read
  // as null.
  EXPECT_EQ(second.getControl("Type"), nullptr) << "only the first row is filled";
  EXPECT_EQ(gridRowOf(third.getControl("Lag")), 2);

  // `second` and `third` are used after this call, so removing one row must leave references to
  // the others valid.
  ASSERT_TRUE(list_->removeRow("0"));
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(second.getControl("Name"), secondName);
  // The second row is now the first and had just a name, so its three empty cells have to receive
  // fillers, placed in grid row 0.
  for (const char* column : {"Type", "Lag", "Driving"}) {
    EXPECT_TRUE(isFiller(second.getControl(column), column)) << column;
    EXPECT_EQ(gridRowOf(second.getControl(column)), 0) << column;
  }
  EXPECT_EQ(gridRowOf(secondName), 0);
  for (const char* column : {"Name", "Type", "Lag", "Driving"}) EXPECT_EQ(gridRowOf(third.getControl(column)), 1);
  EXPECT_EQ(body().GetRowCount(), 2u);

  // The cell of the first row is never left empty; a later row's is.
  EXPECT_TRUE(second.removeControl("Name"));
  EXPECT_TRUE(isFiller(second.getControl("Name"), "Name"));
  EXPECT_TRUE(third.removeControl("Name"));
  EXPECT_EQ(third.getControl("Name"), nullptr);
  EXPECT_FALSE(third.removeControl("Name"));
}

TEST_F(FieldListTest, MovesThatCannotBeMadeChangeNothingAndSetControlReplaces) {
  for (int i = 0; i < 3; ++i) addFullRow("row " + std::to_string(i));
  // This control serves as a tracer: its grid row tells where row "0" is really shown, apart from
  // the order of the ids.
  wxControl* firstLag = list_->getRow("0").getControl("Lag");
  const std::vector<std::string> before = rowIds();
  // The first row cannot go up, the last cannot go down, and a row cannot be swapped with itself.
  // These return false, unlike an unknown id, which throws.
  EXPECT_FALSE(list_->moveRowUp("0"));
  EXPECT_FALSE(list_->moveRowDown("2"));
  EXPECT_FALSE(list_->swapRows("1", "1"));
  EXPECT_EQ(rowIds(), before);
  EXPECT_EQ(gridRowOf(firstLag), 0);

  // A move that can be made swaps the rows and their grid rows.
  ASSERT_TRUE(list_->moveRowDown("0"));
  // Both the id order and the grid are checked, since the two are kept separately and have to
  // change together.
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"1", "0", "2"}));
  EXPECT_EQ(gridRowOf(firstLag), 1);
  EXPECT_EQ(gridRowOf(list_->getRow("1").getControl("Lag")), 0);

  // The weak reference turns null when the control is destroyed, so the old pointer need not be
  // touched to find out.
  wxWeakRef<wxControl> old = list_->getRow("2").getControl("Lag");
  auto* replacement = new wxTextCtrl(frame_, wxID_ANY, "5d");
  // The result tells whether a control was replaced: true here, false for the empty cell of the
  // fourth row below.
  EXPECT_TRUE(list_->getRow("2").setControl("Lag", replacement));
  EXPECT_FALSE(old) << "the old control is destroyed";
  // The control was made with the frame as parent; setControl() has to move it, or its position
  // would not be relative to the body.
  EXPECT_EQ(replacement->GetParent(), &body()) << "moved into the body";
  EXPECT_EQ(list_->getRow("2").getControl("Lag"), replacement);
  EXPECT_EQ(gridRowOf(replacement), 2);
  const FieldListCtrl::ControlLocation location = list_->locateControl(replacement);
  EXPECT_EQ(location.rowId, "2");
  EXPECT_EQ(location.columnId, "Lag");
  FieldListCtrl::Row& fourth = list_->addRow();
  EXPECT_FALSE(fourth.setControl("Lag", new wxTextCtrl(frame_, wxID_ANY, "1d"))) << "the cell was empty";
}

TEST_F(FieldListTest, AfterRemovalsSwapsAndAClearTheGridHoldsEachRowInItsPlace) {
  for (int i = 0; i < 5; ++i) addFullRow("row " + std::to_string(i));
  const auto expectGridMatchesRows = [&](const std::string& step) {
    // Four full columns make four sizer items a row. A larger count would mean that an item of a
    // removed or replaced control stayed behind.
    EXPECT_EQ(body().grid().GetChildren().GetCount(), 4 * list_->getRowCount()) << step;
    for (std::size_t index = 0; index < list_->getRowCount(); ++index) {
      FieldListCtrl::Row& row = list_->getRow(list_->getRowIdAt(index));
      for (const char* column : {"Name", "Type", "Lag", "Driving"})
        EXPECT_EQ(gridRowOf(row.getControl(column)), static_cast<int>(index)) << step << ", " << column;
    }
  };
  // The ids run 0 1 3 4 after this removal, 4 1 3 0 after the swap and 1 3 0 after the last
  // removal, which leaves 12 items in the grid.
  ASSERT_TRUE(list_->removeRow("2"));
  expectGridMatchesRows("a middle row removed");
  ASSERT_TRUE(list_->swapRows("0", "4"));
  expectGridMatchesRows("the ends swapped");
  ASSERT_TRUE(list_->removeRow("4"));
  expectGridMatchesRows("the first row removed");
  // A replaced control takes the cell of the one it replaces.
  list_->getRow("3").setControl("Lag", new wxTextCtrl(frame_, wxID_ANY, "9d"));
  expectGridMatchesRows("a control replaced");

  list_->clear();
  // The grid must be empty before it is refilled, because the new rows claim the same cells again.
  EXPECT_EQ(body().grid().GetChildren().GetCount(), 0u);
  addFullRow("again");
  addFullRow("once more");
  expectGridMatchesRows("filled again after a clear");
}

TEST_F(FieldListTest, ATitleWideColumnWidensANarrowControlOnly) {
  FieldListCtrl::ColumnDefinition wide("A column with a rather long title");
  // The width -2 stands for "as wide as the title": a narrower control is stretched to it, a wider
  // one keeps its size.
  wide.width = -2;
  list_->setColumnDefinitions({wide});
  // The title is measured in the default GUI font; the expected widths hold as long as the list
  // measures it in that font too.
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  int titleWidth = 0;
  header().GetTextExtent(wxString::FromUTF8(wide.title), &titleWidth, nullptr, nullptr, nullptr, &font);

  auto* narrow = new wxCheckBox(frame_, wxID_ANY, "");
  // Without this the test would prove nothing: a box already as wide as the title needs no
  // widening.
  ASSERT_LT(narrow->GetBestSize().x, titleWidth);
  list_->addRow().setControl(wide.id, narrow);
  EXPECT_EQ(narrow->GetSize().x, titleWidth);

  // 80 pixels more than the title, so shrinking to the title's width would be noticed.
  auto* wider = new wxTextCtrl(frame_, wxID_ANY, "", wxDefaultPosition, wxSize(titleWidth + 80, -1));
  list_->addRow().setControl(wide.id, wider);
  EXPECT_EQ(wider->GetSize().x, titleWidth + 80);
}

TEST_F(FieldListTest, AListWithoutColumnsPaintsOnlyItsBackground) {
  auto* empty = new FieldListCtrl(frame_, wxID_ANY, wxPoint(0, 0), wxSize(200, 120));
  // The new list overlaps the fixture's list in the same frame, so it is raised to keep it
  // uncovered when its pixels are read.
  empty->Raise();
  FieldListCtrl::Body* emptyBody = nullptr;
  // findChild() searches the fixture's list, so the body of this one is looked up by hand.
  for (wxWindow* child : empty->GetChildren()) {
    if (auto* found = dynamic_cast<FieldListCtrl::Body*>(child)) emptyBody = found;
  }
  ASSERT_NE(emptyBody, nullptr);
  // An unknown column has width 0 here; it does not throw as getColumnDefinition() does.
  EXPECT_EQ(emptyBody->getColumnWidth("anything"), 0);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return emptyBody->GetClientSize().y > 20; }));
  // Refresh() marks the window for painting and Update() paints it now, so the pixels read below
  // are current.
  emptyBody->Refresh();
  emptyBody->Update();
  wxtest::pumpPending();
  const wxImage shown = wxtest::readClientArea(*emptyBody);
  ASSERT_TRUE(shown.IsOk());
  const wxColour listBox = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
  // A point near the corner and the centre have to show the plain list colour, so neither a border
  // line nor a row band may reach them.
  for (const wxPoint point : {wxPoint(1, 1), wxPoint(shown.GetWidth() / 2, shown.GetHeight() / 2)})
    EXPECT_EQ(
        wxColour(shown.GetRed(point.x, point.y), shown.GetGreen(point.x, point.y), shown.GetBlue(point.x, point.y)),
        listBox);
  empty->Destroy();
}

TEST_F(FieldListTest, HeaderAndScrollFollowTheGridPlusFive) {
  wxtest::pumpUntil([&] { return body().GetClientSize().x > 0; });
  // Without rows the grid has no widths to offer, so the four columns share the window by
  // whole-number division: 590 pixels would give 147 each.
  const int clientWidth = body().GetClientSize().x;
  for (const char* column : {"Name", "Type", "Lag", "Driving"})
    EXPECT_EQ(body().getColumnWidth(column), clientWidth / 4) << "equal shares before the first row";

  addFullRow("first");
  addFullRow("second");
  const wxArrayInt& widths = body().grid().GetColWidths();
  // From the first row on, a column spans its grid width plus 5 pixels. Header and body use the
  // same sum, which keeps the titles above their controls.
  for (std::size_t column = 0; column < 4; ++column)
    EXPECT_EQ(body().getColumnWidth(list_->getColumnIdAt(column)), widths[column] + 5);
  // Rows follow the same rule: a grid row 25 pixels high puts the next top 30 pixels lower. The
  // real positions of the labels have to agree with it.
  EXPECT_EQ(body().rowTop(1) - body().rowTop(0), body().grid().GetRowHeights()[0] + 5);
  EXPECT_EQ(
      list_->getRow("1").getControl("Name")->GetPosition().y - list_->getRow("0").getControl("Name")->GetPosition().y,
      body().rowTop(1) - body().rowTop(0));

  // Hot and pressed follow the pointer over the spans laid end to end.
  const auto mouse = [&](wxEventType type, int x, bool leftHeld) {
    wxMouseEvent event(type);
    event.SetEventObject(&header());
    event.m_x = x;
    event.m_y = 10;
    event.SetLeftDown(leftHeld);
    header().GetEventHandler()->ProcessEvent(event);
    return std::pair{header().getHotColumn(), header().getPressedColumn()};
  };
  // Two pixels past the end of the first column, so the pointer is over index 1.
  const int secondColumnX = body().getColumnWidth("Name") + 2;
  EXPECT_EQ(mouse(wxEVT_MOTION, secondColumnX, false), std::pair(1, -1));
  EXPECT_EQ(mouse(wxEVT_LEFT_DOWN, secondColumnX, true), std::pair(1, 1));
  EXPECT_EQ(mouse(wxEVT_LEFT_UP, secondColumnX, false), std::pair(1, -1));
  // Moving with the button held presses the column under the pointer, although no press was sent
  // there. Leaving the header clears both, even while the button is down.
  EXPECT_EQ(mouse(wxEVT_MOTION, 2, true), std::pair(0, 0));
  EXPECT_EQ(mouse(wxEVT_LEAVE_WINDOW, 2, true), std::pair(-1, -1));
}

TEST_F(FieldListTest, ClicksSelectTheRowAndTellTheHostFirst) {
  for (int i = 0; i < 3; ++i) addFullRow("row " + std::to_string(i));
  wxtest::pumpPending();

  const int rowHeight = body().rowTop(1) - body().rowTop(0);
  ASSERT_GT(rowHeight, 5);
  // Two pixels below the third row's end: with rows 30 high its top is 60 and the press lands at
  // 92. It must neither select a row nor send an event.
  pressBody(body().rowTop(2) + rowHeight + 2);
  EXPECT_TRUE(clicks_.empty()) << "a press below the last row";
  EXPECT_FALSE(list_->hasSelection());

  pressBody(body().rowTop(1) + 1);
  // The event carries the row's index, while the selection is kept as an id; here both happen to
  // be 1.
  EXPECT_EQ(clicks_, std::vector<int>{1});
  EXPECT_EQ(selection(), "1");

  // A real click on the check box of an unselected row.
  clicks_.clear();
  // From now on the click handler also records this box's value. The earlier press selected row
  // "1", so this row is not selected yet.
  box_ = dynamic_cast<wxCheckBox*>(list_->getRow("2").getControl("Driving"));
  ASSERT_NE(box_, nullptr);
  ASSERT_FALSE(box_->GetValue());
  // The simulated pointer clicks whatever is on top at that place of the screen, so the frame is
  // brought to the front first.
  frame_->Raise();
  wxtest::pumpPending();
  // A real click is needed here: an event handed to the handler would not make the native box
  // toggle.
  wxUIActionSimulator mouse;
  // Half the size added to the top left corner gives the centre of the box in screen coordinates.
  mouse.MouseMove(box_->GetScreenRect().GetPosition() + box_->GetSize() / 2);
  wxtest::pumpPending();
  mouse.MouseClick();
  EXPECT_TRUE(wxtest::pumpUntil([&] { return box_->GetValue(); })) << "the box gets its click";
  // One click reports one row event, even though it lands on a child control and not on the body.
  EXPECT_EQ(clicks_, std::vector<int>{2});
  EXPECT_FALSE(boxValueAtClick_) << "the host hears of the click before the box toggles";
  EXPECT_EQ(selection(), "2");
}

TEST_F(FieldListTest, TheSelectedRowShowsHighlightColoursOnItsLabelsOnly) {
  addFullRow("first");
  FieldListCtrl::Row& second = addFullRow("second");
  wxControl* text = second.getControl("Lag");
  wxControl* choice = second.getControl("Type");
  // Noted before the selection, because these two controls are expected to keep the colours they
  // have now.
  const wxColour textForeground = text->GetForegroundColour();
  const wxColour textBackground = text->GetBackgroundColour();
  const wxColour choiceBackground = choice->GetBackgroundColour();

  ASSERT_TRUE(list_->selectRow("1"));
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  // The label and the check box draw their text straight on the row, so they take the highlight
  // colours; the text field and the choice do not.
  for (const char* column : {"Name", "Driving"}) {
    EXPECT_EQ(second.getControl(column)->GetForegroundColour(), highlightText) << column;
    EXPECT_EQ(second.getControl(column)->GetBackgroundColour(), highlight) << column;
  }
  EXPECT_EQ(text->GetForegroundColour(), textForeground);
  EXPECT_EQ(text->GetBackgroundColour(), textBackground);
  EXPECT_EQ(choice->GetBackgroundColour(), choiceBackground);

  // The band is painted under the row.
  wxtest::pumpPending();
  body().Update();
  const wxImage shown = wxtest::readClientArea(body());
  // One pixel below the row's top and one from the left edge, where the band itself is expected
  // and not a control.
  const int bandY = body().rowTop(1) + 1;
  EXPECT_EQ(wxColour(shown.GetRed(1, bandY), shown.GetGreen(1, bandY), shown.GetBlue(1, bandY)), highlight);

  // Selecting another row gives the old one its normal colours back. They come from the system
  // settings, as the highlight does.
  ASSERT_TRUE(list_->selectRow("0"));
  EXPECT_EQ(second.getControl("Name")->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  EXPECT_EQ(second.getControl("Name")->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  // A failed selection returns false and leaves the previous one in place.
  EXPECT_FALSE(list_->selectRow("no such row"));
  EXPECT_EQ(selection(), "0");
}

TEST_F(FieldListTest, EachLookupThatFindsNothingLogsAndThrows) {
  addFullRow("only");
  // Has the same frame as parent as the controls of the rows, but was not given to a row, so
  // locateControl() must not find it.
  wxStaticText stranger(frame_, wxID_ANY, "not in the list");
  // The logged and the thrown text are listed apart because they differ, in the ending and in some
  // cases in the first letter. The indexes are the first ones out of range: 1 with a single row
  // and 4 with four columns.
  const struct {
    const char* name;
    std::function<void()> lookup;
    const char* logged;
    const char* thrown;
  } cases[] = {
      {"getRow", [&] { list_->getRow("9"); }, "no row with the specified id exists in this FieldListCtrl",
       "no row with the specified id exists"},
      {"getRowIndex", [&] { list_->getRowIndex("9"); }, "no row with the specified id exists in this FieldListCtrl",
       "no row with the specified id exists"},
      {"moveRowUp", [&] { list_->moveRowUp("9"); }, "no row with the specified id exists in this FieldListCtrl",
       "no row with the specified id exists"},
      {"getRowIdAt", [&] { list_->getRowIdAt(1); }, "index requested higher than highest index in this FieldListCtrl",
       "index requested higher than highest index"},
      {"getColumnIdAt", [&] { list_->getColumnIdAt(4); },
       "index requested higher than highest index in this FieldListCtrl", "index requested higher than highest index"},
      {"getColumnIndex", [&] { list_->getColumnIndex("Lead"); },
       "No column with the specified id exists in this FieldListCtrl", "no column with the specified id exists"},
      {"getColumnDefinition", [&] { list_->getColumnDefinition("Lead"); },
       "No column definition with the specified id in this FieldListCtrl",
       "no column definition with the specified id"},
      {"getSelectedRowId", [&] { list_->getSelectedRowId(); }, "No selected row in this FieldListCtrl",
       "no selected row"},
      {"getSelectedRow", [&] { list_->getSelectedRow(); },
       "The row marked as selected doesn't exist in this FieldListCtrl", "the row marked as selected doesn't exist"},
      {"locateControl", [&] { list_->locateControl(&stranger); }, "Could not locate control in this FieldListCtrl",
       "could not locate control"},
  };
  for (const auto& c : cases) {
    // A capture for each case, so the log holds this lookup's messages alone.
    LogCapture log;
    try {
      c.lookup();
      // Reached only when the lookup returned normally, since an exception jumps to the handler
      // below.
      ADD_FAILURE() << c.name << " threw nothing";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.thrown) << c.name;
    }
    // Compares the whole list, so a lookup that logs its error twice fails as well.
    EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{c.logged}) << c.name;
  }
  EXPECT_EQ(rowIds(), std::vector<std::string>{"0"}) << "nothing changed";
}

TEST_F(FieldListTest, GetSelectedRowIgnoresTheNoSelectionFlag) {
  addFullRow("first");
  addFullRow("second");
  // Row "1" is remembered as selected. clear() drops the selection flag but keeps that id, and the
  // counter also stays at 1, so the first row added afterwards is "1" again and matches it.
  ASSERT_TRUE(list_->selectRow("1"));
  list_->clear();
  EXPECT_FALSE(list_->hasSelection());
  addFullRow("third");
  addFullRow("fourth");
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"1", "2"})) << "the counter stays at the last id it gave";
  // getSelectedRow() looks up the remembered id alone, while getSelectedRowId() checks the flag
  // first and throws. Code that needs a real selection has to ask hasSelection().
  EXPECT_EQ(list_->getSelectedRow().getId(), "1") << "the remembered id, though nothing is selected";
  EXPECT_THROW(list_->getSelectedRowId(), std::runtime_error);
}

}  // namespace
