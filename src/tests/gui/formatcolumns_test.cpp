// The Columns page of the Format window and its Column Settings dialog, on a
// real project window: new entries' labels and widths, where added columns
// go, Enter in the search field, the commands on one of two equal entries,
// apply and its absence, and the header preview of a table wider than a
// drawing surface.

#include "dialogs/formatcolumns.h"

#include "columns/columncatalogue.h"
#include "controls/colorbutton.h"
#include "dialogs/columnsettings.h"
#include "dialogs/columnspageview.h"
#include "dialogs/dialogseam.h"
#include "dialogs/formathost.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/optionswindow.h"
#include "document/projectdocument.h"
#include "formatpagewindow.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "pagecontrols.h"
#include "projectmanager.h"
#include "recordingview.h"
#include "view/barsplitter.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using orvanto::ColumnSettings;
using orvanto::ColumnSettingsAnswer;
using orvanto::FormatColumns;
using schedule::TableColumn;

namespace {

// Reduces entries to their columns' names, so that one comparison checks both content and order.
// Labels and widths are left out, and two entries of one column give the same name twice.
std::vector<std::string> namesOf(const std::vector<TableColumn>& entries) {
  std::vector<std::string> names;
  for (const TableColumn& entry : entries) names.emplace_back(entry.column->name());
  return names;
}

using pagetest::click;

// Column Settings answered in place with a new label and width.
class ColumnSettingsSeam : public orvanto::DialogSeam {
 public:
  // Runs the real dialog through showColumnSettingsDialog with a callback in place of a person:
  // the callback fills the fields and its return value stands for the button pressed. The page
  // therefore gets its answer from what the dialog's fields hold, not from values made up here.
  int showColumnSettings(const orvanto::DialogPlacement& placement, ColumnSettingsAnswer& answer) override {
    // Kept from the placement so that a test can check, once the command has run, what the page
    // asked for.
    caption = placement.caption.utf8_string();
    parent = placement.parent;
    return orvanto::showColumnSettingsDialog(placement, answer, [this](ColumnSettings& dialog) {
      dialog.getLabelField()->SetValue(wxString::FromUTF8(label));
      dialog.getWidthField()->SetValue(width);
      return wxID_OK;
    });
  }

  // With these defaults an edited ID entry reads "ID:Renamed:120" in the tests below.
  std::string label = "Renamed";
  int width = 120;
  std::string caption;
  wxWindow* parent = nullptr;
};

// Gives each test its own project window and layout. The page is a child of the notebook, which
// destroys it, so the raw pointer here only refers to the page opened last and must be set anew
// when the notebook is renewed.
class FormatColumnsTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests may use the view
  // unchecked. Both modified marks are cleared because several tests take a mark found later as
  // the work of the page.
  void SetUp() override {
    ASSERT_NE(window.view, nullptr);
    window.layout().setModified(false);
    window.document->Modify(false);
  }

  // Builds the page from the layout as it stands, so a test that needs another table must change
  // the layout before calling this. The dialog is sized, shown and laid out before the events are
  // pumped, which gives the preview and the lists real sizes.
  FormatColumns& open() {
    page = new FormatColumns(window.host(), window.notebook);
    window.notebook->AddPage(page, "Columns");
    window.dialog->SetSize(900, 640);
    window.dialog->Show();
    window.dialog->Layout();
    wxtest::pumpPending();
    // Last, so that updates sent while the window was built are not counted as the test's own.
    window.view->updates.clear();
    return *page;
  }

  // Selects exactly the available entries named, as extended selection
  // clicks would.
  void chooseAvailable(const std::vector<std::string>& names) {
    // An index in the list box is taken to be the index in listedColumns(), not in
    // availableColumns(): the two differ while a search narrows the list. The assertion in the
    // loop returns from this helper only, and the caller goes on.
    wxListBox& list = *page->getAvailableList();
    list.DeselectAll();
    for (const std::string& name : names) {
      const auto& listed = page->listedColumns();
      const auto at =
          std::find_if(listed.begin(), listed.end(), [&](const auto& each) { return name == each->name(); });
      ASSERT_NE(at, listed.end()) << name;
      // In a list box with extended selection this adds to what is already selected, which is why
      // everything was deselected first.
      list.SetSelection(static_cast<int>(at - listed.begin()));
    }
  }

  std::string shownText(long item, int listColumn) {
    return page->getShownList()->GetItemText(item, listColumn).utf8_string();
  }

  // Owns the dialog, notebook, layout and recording view that the tests reach through it.
  guitest::FormatPageWindow window;
  FormatColumns* page = nullptr;
};

}  // namespace

// Covers a label broken in two and one left whole: "Early Start Calendar Ordinal" breaks before
// "Calendar", while the single word "Description" has no place to break and keeps its one line.
TEST_F(FormatColumnsTest, AnAddedColumnBreaksItsLabelBeforeTheFirstListedWordAndFitsItsWidth) {
  struct Case {
    const char* name;
    const char* label;
    int width;
  };
  // One page serves all three cases, so the working table grows by one entry with each of them.
  open();
  for (const Case& c : {Case{"Early Start Calendar Ordinal", "Early Start\nCalendar Ordinal", 93},
                        Case{"Description", "Description", 75},
                        Case{"Early Start Variance Ascending", "Early Start\nVariance Ascending", 104}}) {
    SCOPED_TRACE(c.name);
    // The case before left its new entry selected, and a column added then would go after a
    // selected entry. Clearing the selection makes each case append, which is what the use of
    // back() below relies on.
    if (const std::optional<std::size_t> selected = page->selectedIndex()) {
      // A state of 0 under the selected mask clears just that one bit of the item.
      page->getShownList()->SetItemState(static_cast<long>(*selected), 0, wxLIST_STATE_SELECTED);
    }
    chooseAvailable({c.name});
    click(*page, FormatColumns::kAddId);
    // A reference into the page's table, taken after the click so that it shows the added entry.
    const std::vector<TableColumn>& entries = page->workingTable().getColumns();
    const std::optional<std::size_t> selected = page->selectedIndex();
    // Nothing was selected in the shown list: appended, and selected.
    ASSERT_EQ(selected, entries.size() - 1);
    EXPECT_EQ(entries.back().column->name(), std::string(c.name));
    EXPECT_EQ(entries.back().label, c.label);
    EXPECT_EQ(entries.back().width, c.width);
    EXPECT_FALSE(entries.back().flag);
    // The list shows the label on one line.
    std::string oneLine = c.label;
    // The stored label keeps its line break; the list is expected to show a blank in its place, as
    // in "Early Start Calendar Ordinal".
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    // The dereference is covered by the assertion above, which fails for an empty selection.
    EXPECT_EQ(shownText(static_cast<long>(*selected), 1), oneLine);
  }
  // Three columns were added to the page's working copy, yet the layout still has the five it
  // began with.
  EXPECT_EQ(window.layout().getTableManager().getColumns().size(), 5u) << "the layout waits for apply";
}

// With Description selected at index 1, adding a and b ends as b at 2 and a at 3, as if each in
// turn were put directly behind Description. With nothing selected they land at 5 and 6 in list
// order. In both cases the selection ends on b.
TEST_F(FormatColumnsTest, ColumnsAddedAfterASelectedEntryComeReversedAndAppendedOnesInOrder) {
  open();
  // A before B in the available list.
  std::vector<std::string> ab;
  // The order of the two names is read from the page instead of being written down, so the test
  // holds whichever of them the list shows first.
  for (const auto& column : page->listedColumns()) {
    const std::string name = column->name();
    if (name == "Free Float" || name == "Total Float") ab.push_back(name);
  }
  ASSERT_EQ(ab.size(), 2u);
  const std::string a = ab[0];
  const std::string b = ab[1];
  const std::vector<std::string> d = namesOf(window.layout().getTableManager().getColumns());
  // The cases below index up to d[4], so the count has to be certain before they are built.
  ASSERT_EQ(d.size(), 5u);
  struct Case {
    std::optional<std::size_t> selected;
    std::vector<std::string> names;
    std::size_t selectedAfter;
  };
  for (const Case& c : {
           Case{1, {d[0], d[1], b, a, d[2], d[3], d[4]}, 2},
           Case{std::nullopt, {d[0], d[1], d[2], d[3], d[4], a, b}, 6},
       }) {
    SCOPED_TRACE(c.selected ? "after Description" : "nothing selected");
    // A new page starts from the layout's table again. As nothing was applied, the additions of
    // the case before are gone, which the comparison with d confirms.
    window.renewNotebook();
    open();
    ASSERT_EQ(namesOf(page->workingTable().getColumns()), d);
    // The second case selects nothing and so relies on a new page opening without a selected
    // entry.
    if (c.selected) page->selectIndex(*c.selected);
    chooseAvailable({a, b});
    click(*page, FormatColumns::kAddId);
    EXPECT_EQ(namesOf(page->workingTable().getColumns()), c.names);
    EXPECT_EQ(page->selectedIndex(), c.selectedAfter);
  }
}

// Sends a real key press instead of a ready-made event, since one press of Enter may reach more
// than one handler. The comparison of the whole table would show a column added twice.
TEST_F(FormatColumnsTest, OneEnterInTheSearchAddsTheFirstMatchOnceAndShowsEveryColumnAgain) {
  open();
  wxSearchCtrl& search = *page->getSearch();
  // A window can take the focus only once it is on screen, so the test waits for that before
  // asking for it.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return search.IsShownOnScreen(); }));
  window.dialog->Raise();
  search.SetFocus();
  ASSERT_TRUE(wxtest::pumpUntil([&] {
    // On some platforms a search control is made of several windows and the focus lies in its
    // inner text field, so a direct child counts as well.
    const wxWindow* focus = wxWindow::FindFocus();
    return focus == &search || (focus != nullptr && focus->GetParent() == &search);
  }));
  // The words stand in another order and case than in a column's name, and the search must still
  // find something.
  search.SetValue("float FREE");
  // Guards the front() in the next statement, which needs a match.
  ASSERT_FALSE(page->listedColumns().empty());
  const std::string firstMatch = page->listedColumns().front()->name();
  // The first match is selected and the add button enabled before Enter is pressed, so the key has
  // something to add.
  EXPECT_TRUE(page->getAvailableList()->IsSelected(0));
  EXPECT_TRUE(page->FindWindow(FormatColumns::kAddId)->IsEnabled());

  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  // The emptied field is the sign that Enter has been handled. Pending events are then pumped as
  // well, so that a late second addition would still be seen below.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return search.GetValue().empty(); }));
  wxtest::pumpPending();

  // The page began with the layout's columns and nothing was applied, so the layout still gives
  // the starting list; the match is expected once, at its end.
  std::vector<std::string> expected = namesOf(window.layout().getTableManager().getColumns());
  expected.push_back(firstMatch);
  EXPECT_EQ(namesOf(page->workingTable().getColumns()), expected);
  // Emptying the search must refill both the page's own list of columns and the list box, as
  // indices into one are used for the other.
  EXPECT_EQ(page->listedColumns().size(), page->availableColumns().size());
  EXPECT_EQ(page->getAvailableList()->GetCount(), page->availableColumns().size());
  wxArrayInt chosen;
  // GetSelections returns the number of selected items: exactly one, and it is the first of the
  // full list.
  ASSERT_EQ(page->getAvailableList()->GetSelections(chosen), 1);
  EXPECT_EQ(chosen[0], 0);
}

// Of two equal entries the selected one moves, changes and goes, and a
// removal of the last entry selects the one now last.
TEST_F(FormatColumnsTest, CommandsActOnTheSelectedOfTwoEqualEntries) {
  // A reference to the layout's own table, changed before open() so that the page copies the
  // arranged entries.
  schedule::TableManager& table = window.layout().getTableManager();
  // A copy, because the loop below empties the table it comes from.
  const std::vector<TableColumn> defaults = table.getColumns();
  ASSERT_EQ(namesOf(defaults).front(), "ID");
  const TableColumn id = defaults.front();
  const TableColumn start = defaults[3];
  const TableColumn finish = defaults[4];
  while (!table.getColumns().empty()) table.removeColumn(table.getColumns().front());
  // The equal entries stand at 1 and 3. A command that looked its entry up by value would find the
  // one at 1, so the test works on the one at 3.
  for (const TableColumn& entry : {start, id, finish, id}) table.addColumn(entry);
  const std::string startText =
      std::string(start.column->name()) + ":" + start.label + ":" + std::to_string(start.width);
  const std::string finishText =
      std::string(finish.column->name()) + ":" + finish.label + ":" + std::to_string(finish.width);
  // Name, label and width in one text make an edited entry differ from its former equal, which the
  // name alone would not.
  const std::string idText = "ID:" + id.label + ":" + std::to_string(id.width);
  ColumnSettingsSeam* seam = nullptr;
  auto owned = std::make_unique<ColumnSettingsSeam>();
  // Ownership moves into scoped on the next line, so this pointer is kept to read what the seam
  // recorded. It may be used only while scoped lives.
  seam = owned.get();
  orvanto::ScopedDialogSeam scoped(std::move(owned));
  open();
  // Reads the working table afresh at each call, so it shows the state after the latest command.
  const auto labels = [&] {
    std::vector<std::string> result;
    for (const TableColumn& entry : page->workingTable().getColumns()) {
      result.push_back(std::string(entry.column->name()) + ":" + entry.label + ":" + std::to_string(entry.width));
    }
    return result;
  };

  page->selectIndex(3);
  for (const int button : {FormatColumns::kMoveUpId, FormatColumns::kEditId, FormatColumns::kRemoveId}) {
    EXPECT_TRUE(page->FindWindow(button)->IsEnabled()) << button;
  }
  // The ID at 3 changes places with the finish entry at 2. The selection must follow it to 2, or
  // the edit below would change another entry.
  click(*page, FormatColumns::kMoveUpId);
  EXPECT_EQ(labels(), (std::vector<std::string>{startText, idText, idText, finishText}));
  EXPECT_EQ(page->selectedIndex(), 2u);

  click(*page, FormatColumns::kEditId);
  EXPECT_EQ(seam->caption, "Column Settings");
  EXPECT_EQ(seam->parent, page);
  // Only the entry at 2 takes the new label and width; its former equal at 1 stays as it was.
  EXPECT_EQ(labels(), (std::vector<std::string>{startText, idText, "ID:Renamed:120", finishText}));

  // Index 3 is now the finish entry, the last one. Once it is gone three entries are left, and the
  // selection falls back to 2.
  page->selectIndex(3);
  click(*page, FormatColumns::kRemoveId);
  EXPECT_EQ(labels(), (std::vector<std::string>{startText, idText, "ID:Renamed:120"}));
  EXPECT_EQ(page->selectedIndex(), 2u);
  EXPECT_EQ(page->getShownList()->GetItemCount(), 3);
  // Moving the first up and the last down changes nothing.
  page->selectIndex(0);
  click(*page, FormatColumns::kMoveUpId);
  page->selectIndex(2);
  click(*page, FormatColumns::kMoveDownId);
  EXPECT_EQ(labels(), (std::vector<std::string>{startText, idText, "ID:Renamed:120"}));
}

// Makes one change of each kind the page offers, checks that the layout stays untouched, then
// applies and compares everything written with the page's own copy.
TEST_F(FormatColumnsTest, ApplyWritesTableAndRowsFitsTheSashAndSendsOneUpdate) {
  orvanto::BarSplitter& splitter = *window.view->getBarSplitter();
  ASSERT_TRUE(splitter.IsSplit());
  splitter.SetSashPosition(200);
  // Setting the position from code is no drag, so the handler is called by hand to have 200 stored
  // as well.
  splitter.doOnSashPosChanged();
  ASSERT_EQ(splitter.getStoredSashPosition(), 200);
  // A copy, not a reference: apply overwrites the layout's table, and the old values are compared
  // before that.
  const schedule::TableManager before = window.layout().getTableManager();
  const std::int32_t rowSize = window.layout().getCustomRowSize();

  open();
  chooseAvailable({"Total Float"});
  click(*page, FormatColumns::kAddId);
  // Choice 2 of the horizontal alignment is expected as Right and choice 0 of the vertical one as
  // Top further down.
  pagetest::choose(*page, FormatColumns::kHorizontalId, 2);
  pagetest::choose(*page, FormatColumns::kVerticalId, 0);
  pagetest::control<wxSpinCtrl>(*page, FormatColumns::kRowHeightId)->SetValue(rowSize + 7);
  pagetest::control<orvanto::ColorButton>(*page, FormatColumns::kGridLinesId)->setColour(wxColour(255, 0, 0));
  // Copied before apply, so that the written table is compared with what the page held when it was
  // asked to write.
  const schedule::TableManager edited = page->workingTable();

  // Until apply the layout keeps its table, rows and sash.
  EXPECT_EQ(window.layout().getTableManager().getColumns(), before.getColumns());
  EXPECT_EQ(window.layout().getTableManager().getHorizontalAlign(), before.getHorizontalAlign());
  EXPECT_EQ(window.layout().getCustomRowSize(), rowSize);
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_EQ(splitter.GetSashPosition(), 200);

  EXPECT_TRUE(page->apply());
  const schedule::TableManager& written = window.layout().getTableManager();
  EXPECT_EQ(written.getColumns(), edited.getColumns());
  EXPECT_EQ(namesOf(written.getColumns()).back(), "Total Float");
  EXPECT_EQ(written.getHorizontalAlign(), schedule::HAlign::Right);
  EXPECT_EQ(written.getVerticalAlign(), schedule::VAlign::Top);
  EXPECT_EQ(window.layout().getCustomRowSize(), rowSize + 7);
  // The button's red of 255 arrives as 1, since the layout's colour counts its channels from 0 to
  // 1.
  EXPECT_EQ(window.layout().getRowGridLinesColor(), schedule::rgb_t(1, 0, 0, 1));
  EXPECT_EQ(splitter.GetSashPosition(), splitter.getTableWidth());
  // Shows that the sash did move: had the table been 200 wide, the comparison above would hold for
  // a sash left in place.
  EXPECT_GT(splitter.getTableWidth(), 200);
  EXPECT_EQ(splitter.getStoredSashPosition(), splitter.GetSashPosition()) << "kept as if dragged there, at 96 PPI";
  // The whole list is compared, so a second update or one with another text fails. Those from
  // building the page were cleared by open().
  EXPECT_EQ(window.view->updates, std::vector<std::string>{"6156 formatting columns"});
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
}

// Draws the preview at the start and again scrolled by 301, and checks that the second image is
// the first one shifted. Both images must have the size of the visible area, not of the whole
// header.
TEST_F(FormatColumnsTest, ThePreviewPaintsOnlyItsClientWidthAtTheScrollOffset) {
  // Sixty columns of 600 pixels: far wider than a drawing surface may be.
  schedule::TableManager& table = window.layout().getTableManager();
  // Copied before the table is emptied, as its column serves for all sixty entries.
  const TableColumn first = table.getColumns().front();
  while (!table.getColumns().empty()) table.removeColumn(table.getColumns().front());
  for (int k = 0; k < 60; ++k) table.addColumn(TableColumn(first.column, "Column " + std::to_string(k), 600));
  open();
  // Sixty times 600 makes 36000, which is beyond the 32767 that a signed 16-bit coordinate can
  // hold.
  ASSERT_GT(page->previewVirtualWidth(), 32767);
  wxScrolledWindow& preview = *page->getPreview();
  const wxSize client = preview.GetClientSize();
  ASSERT_GT(client.x, 200);

  const wxImage atStart = page->drawPreview();
  ASSERT_TRUE(atStart.IsOk());
  EXPECT_EQ(atStart.GetWidth(), client.x);
  EXPECT_EQ(atStart.GetHeight(), client.y);
  // Regions cover all sixty columns although the visible area shows only a few of them.
  EXPECT_EQ(page->headerRegions().size(), 60u) << "every column's region, shown or not";

  // Smaller than one column's 600, so the scrolled view begins in the middle of the first column.
  const int offset = 301;
  // Leaves more than 100 pixel columns that both images show; without such an overlap the
  // comparison would prove little.
  ASSERT_GT(client.x, offset + 100);
  preview.Scroll(offset, 0);
  // Scroll and GetViewStart count in scroll units. The pixel comparison below takes one unit as
  // one pixel.
  ASSERT_EQ(preview.GetViewStart().x, offset);
  const wxImage scrolled = page->drawPreview();
  ASSERT_TRUE(scrolled.IsOk());
  EXPECT_EQ(scrolled.GetWidth(), client.x);
  EXPECT_EQ(page->headerRegions().size(), 60u);
  // The same header moved left by the offset: where both show the same part
  // of it, every pixel agrees; elsewhere the scrolled one shows what lay
  // beyond the start's right edge.
  int mismatches = 0;
  for (int y = 0; y < client.y; ++y) {
    // Only this part has a counterpart: with a width of 800, x runs from 0 to 498 and is compared
    // with 301 to 799.
    for (int x = 0; x + offset < client.x; ++x) {
      if (scrolled.GetRed(x, y) != atStart.GetRed(x + offset, y) ||
          scrolled.GetGreen(x, y) != atStart.GetGreen(x + offset, y) ||
          scrolled.GetBlue(x, y) != atStart.GetBlue(x + offset, y)) {
        // Counted rather than checked pixel by pixel, so a failure gives one number instead of
        // thousands of messages.
        ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Two evenly coloured images would pass the comparison above, so the scrolled one must also
  // differ somewhere from the unscrolled one. One differing red value is enough, and the flag in
  // the outer condition ends both loops.
  bool sameAsStart = true;
  for (int y = 0; y < client.y && sameAsStart; ++y) {
    for (int x = 0; x < client.x; ++x) {
      if (scrolled.GetRed(x, y) != atStart.GetRed(x, y)) {
        sameAsStart = false;
        break;
      }
    }
  }
  EXPECT_FALSE(sameAsStart) << "the scrolled preview shows another part of the header";
}

// Edits the page inside the real window and leaves by Cancel. The checks come after the block, so
// they also cover whatever the window does while it is being destroyed.
TEST_F(FormatColumnsTest, TheOptionsWindowBuildsThePageAndCancelLeavesTheLayout) {
  const schedule::TableManager before = window.layout().getTableManager();
  EXPECT_TRUE(orvanto::dialogSeam().isFormatPageAvailable(orvanto::formatpage::Columns));
  {
    orvanto::OptionsWindow shown(window.host(), window.view->GetFrame(), orvanto::formatpage::Columns);
    auto* columns = dynamic_cast<FormatColumns*>(shown.getPage(orvanto::formatpage::Columns));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(shown.currentPage(), orvanto::formatpage::Columns);
    // The page belongs to the window in this block, so the fixture's pointer must not be used
    // after the block ends.
    page = columns;
    columns->selectIndex(0);
    click(*columns, FormatColumns::kRemoveId);
    // Proves that the removal reached the working table; otherwise an unchanged layout would say
    // nothing about Cancel.
    ASSERT_EQ(columns->workingTable().getColumns().size(), before.getColumns().size() - 1);
    shown.Show();
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(shown.FindWindow(wxID_CANCEL));
    // ProcessEvent runs the handlers before it returns, so the window has dealt with Cancel when
    // the block ends.
    shown.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
  }
  EXPECT_EQ(window.layout().getTableManager().getColumns(), before.getColumns());
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_FALSE(window.document->IsModified());
  EXPECT_TRUE(window.view->updates.empty());
}

namespace {

// The project view as the page sees it, with the developer setting as asked.
class DeveloperColumnsView : public orvanto::ColumnsPageView {
 public:
  // Passes every call on to the wrapped view except the question about the developer tools, which
  // it answers itself. It keeps a reference, so the wrapped view must outlive it.
  DeveloperColumnsView(orvanto::ColumnsPageView& view, bool developer) : view_(view), developer_(developer) {}
  visualization::ScheduleVisualizer& visualizer() override { return view_.visualizer(); }
  int headerHeight() const override { return view_.headerHeight(); }
  bool developerToolsEnabled() const override { return developer_; }
  void fitTableToColumns() override { view_.fitTableToColumns(); }

 private:
  orvanto::ColumnsPageView& view_;
  bool developer_;
};

// Stands between a page and the real host: calls are forwarded, but the columns view it hands out
// is its own wrapper. A page built on it sees the chosen setting while no stored setting is
// changed.
class DeveloperHost : public orvanto::FormatHost {
 public:
  // Dereferences the host's columns view, so that must not be null; the test asserts this before
  // it builds one.
  DeveloperHost(orvanto::FormatHost& host, bool developer) : host_(host), view_(*host.columnsPageView(), developer) {}
  orvanto::ProjectDocument& document() override { return host_.document(); }
  void holdUpdates() override { host_.holdUpdates(); }
  void releaseUpdates() override { host_.releaseUpdates(); }
  std::unique_ptr<orvanto::TimescalePreview> makeTimescalePreview(wxWindow* parent,
                                                                  const schedule::TimescaleTiers* tiers) override {
    return host_.makeTimescalePreview(parent, tiers);
  }
  void timescaleTiersChanged() override { host_.timescaleTiersChanged(); }
  void refreshEditPanes(bool rebuildCodes) override { host_.refreshEditPanes(rebuildCodes); }
  void clearVisualizerCaches() override { host_.clearVisualizerCaches(); }
  void showHelp(int section) override { host_.showHelp(section); }
  orvanto::ColumnsPageView* columnsPageView() override { return &view_; }

 private:
  orvanto::FormatHost& host_;
  DeveloperColumnsView view_;
};

}  // namespace

// The topological index is offered, last, only with the developer tools on;
// the program's own view reads the setting, off without settings.
TEST_F(FormatColumnsTest, TheDeveloperColumnIsOfferedOnlyWithTheDeveloperTools) {
  // The constructor of DeveloperHost below depends on this.
  ASSERT_NE(window.host().columnsPageView(), nullptr);
  EXPECT_FALSE(window.host().columnsPageView()->developerToolsEnabled());
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    window.renewNotebook();
    // Local to the loop body, while the page holds on to it. The notebook is therefore renewed at
    // the end of each pass, before this host is destroyed.
    DeveloperHost host(window.host(), developer);
    page = new FormatColumns(host, window.notebook);
    window.notebook->AddPage(page, "Columns");
    std::vector<std::string> offered;
    for (const auto& column : page->availableColumns()) offered.emplace_back(column->name());
    const auto index = std::find(offered.begin(), offered.end(), "Topological Index");
    // Checks both directions: found with the tools on, missing with them off.
    EXPECT_EQ(index != offered.end(), developer);
    if (developer) {
      EXPECT_EQ(index, offered.end() - 1);
    }
    page->getSearch()->SetValue("topological");
    // The search must not bring up the column either when it is not offered: one match with the
    // tools on, none with them off.
    EXPECT_EQ(page->listedColumns().size(), developer ? 1u : 0u);
    window.renewNotebook();
    page = nullptr;
  }
}

// ---- Column Settings ----

TEST(ColumnSettingsDialog, OpensOnTheEntryWithinItsWidthsAndHandsBackWhatOkLeaves) {
  struct Case {
    std::int32_t width;
    int shown;
  };
  auto* parent = new wxDialog(nullptr, wxID_ANY, "parent");
  // The catalogue is made from null arguments, so this test needs no project window.
  const auto duration =
      schedule::findColumnByName("Original Duration", schedule::makeAvailableColumns(nullptr, nullptr, false, false));
  ASSERT_NE(duration, nullptr);
  // The width field shows 500 for 600, 2 for 0 and for 1, and 65 unchanged. OK hands back the
  // width shown, so an entry outside the limits comes back changed even if nobody touched it.
  for (const Case& c : {Case{600, 500}, Case{0, 2}, Case{1, 2}, Case{65, 65}}) {
    SCOPED_TRACE(c.width);
    ColumnSettingsAnswer answer{TableColumn(duration, "Original\nDuration", c.width)};
    std::string name;
    wxFont nameFont;
    std::string labelShown;
    // The callback plays the person at the dialog. What it reads is copied into the variables
    // outside, to be checked after the dialog has been answered.
    const int result = orvanto::showColumnSettingsDialog(
        {parent, "Column Settings", wxDefaultSize}, answer, [&](ColumnSettings& dialog) {
          EXPECT_EQ(dialog.GetId(), ColumnSettings::kDialogId);
          EXPECT_EQ(dialog.GetTitle(), "Column Settings");
          name = dialog.getNameText()->GetLabel().utf8_string();
          nameFont = dialog.getNameText()->GetFont();
          labelShown = dialog.getLabelField()->GetValue().utf8_string();
          // The line break in the label must appear as a second line of the field, not as a blank.
          EXPECT_EQ(dialog.getLabelField()->GetNumberOfLines(), 2);
          EXPECT_EQ(dialog.getWidthField()->GetValue(), c.shown);
          return wxID_OK;
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(name, "Original Duration");
    EXPECT_EQ(nameFont.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(nameFont.GetFaceName(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
    EXPECT_EQ(labelShown, "Original\nDuration");
    EXPECT_EQ(answer.column.label, "Original\nDuration");
    EXPECT_EQ(answer.column.width, c.shown);
    // The entry still refers to the very same column; label and width are what the dialog changes.
    EXPECT_EQ(answer.column.column, duration);
  }
  // Cancel hands back nothing, whatever was typed.
  ColumnSettingsAnswer answer{TableColumn(duration, "Original\nDuration", 65)};
  // Both fields get values other than the entry's, and 300 lies within the limits, so only the
  // Cancel can explain that the answer keeps its label and its 65.
  EXPECT_EQ(orvanto::showColumnSettingsDialog({parent, "Column Settings", wxDefaultSize}, answer,
                                              [](ColumnSettings& dialog) {
                                                dialog.getLabelField()->SetValue("Typed");
                                                dialog.getWidthField()->SetValue(300);
                                                return wxID_CANCEL;
                                              }),
            wxID_CANCEL);
  EXPECT_EQ(answer.column.label, "Original\nDuration");
  EXPECT_EQ(answer.column.width, 65);
  // Top-level windows are released with Destroy, not delete, so that events still waiting for them
  // can be dealt with.
  parent->Destroy();
}
