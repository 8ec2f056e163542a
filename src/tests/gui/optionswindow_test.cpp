// The Format window over a real project window: its tabs, the order its OK
// applies the pages in and the one update that follows, Cancel, the Bars
// page's revert, Help, and the openers reaching it through the menus.

#include "dialogs/optionswindow.h"
#include "activitymanager.h"
#include "dialogs/columnspageview.h"
#include "dialogs/dialogseam.h"
#include "dialogs/fieldlistctrl.h"
#include "dialogs/formathost.h"
#include "dialogs/formatoptionspage.h"
#include "dialogs/formatorganization.h"
#include "dialogs/formatpagetable.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "formatpagewindow.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "recordingview.h"
#include "uuid.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/html/helpdata.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/testing.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// What the window did, in order: the pages' applies and reverts, and the
// host's holds, releases and help sections.
using Journal = std::vector<std::string>;

// The real host, noting what the window asks of it; at the release it notes
// the hint the held view then runs as its one update.
class NotingHost : public FormatHost {
 public:
  NotingHost(guitest::FormatPageWindow& window, Journal& journal) : window_(window), journal_(journal) {}

  ProjectDocument& document() override { return window_.host().document(); }
  void holdUpdates() override {
    journal_.push_back("hold");
    window_.host().holdUpdates();
  }
  void releaseUpdates() override {
    const editing::ProjectViewUpdateHints& pending = window_.view->getUpdatePipeline().getPendingHint();
    journal_.push_back("release " + std::to_string(pending.getFlags()) + " " + pending.getReason());
    window_.host().releaseUpdates();
  }
  std::unique_ptr<TimescalePreview> makeTimescalePreview(wxWindow* parent,
                                                         const schedule::TimescaleTiers* tiers) override {
    return window_.host().makeTimescalePreview(parent, tiers);
  }
  void timescaleTiersChanged() override { window_.host().timescaleTiersChanged(); }
  void refreshEditPanes(bool rebuildCodes) override { window_.host().refreshEditPanes(rebuildCodes); }
  void clearVisualizerCaches() override { window_.host().clearVisualizerCaches(); }
  void showHelp(int section) override { journal_.push_back("help " + std::to_string(section)); }
  ColumnsPageView* columnsPageView() override { return window_.host().columnsPageView(); }

 private:
  guitest::FormatPageWindow& window_;
  Journal& journal_;
};

// How a test page behaves: the hint its apply sends (flags 0: none), whether
// its apply renames the layout as a page writing its state would, and what
// it answers to hasChanged.
struct PageBehaviour {
  unsigned hintFlags = 0;
  std::string hintReason;
  bool writesLayout = false;
  bool changed = false;
};

class TestPage : public FormatOptionsPage {
 public:
  TestPage(FormatHost& host, wxWindow* parent, std::string name, PageBehaviour behaviour, Journal& journal)
      : FormatOptionsPage(host, parent), name_(std::move(name)), behaviour_(std::move(behaviour)), journal_(journal) {}

  bool apply() override {
    journal_.push_back("apply " + name_);
    if (behaviour_.writesLayout) activeLayout()->setName("Written by " + name_);
    if (behaviour_.hintFlags != 0) {
      ProjectViewUpdateHints hints(behaviour_.hintFlags, behaviour_.hintReason);
      host().document().UpdateAllViews(nullptr, &hints);
    }
    return true;
  }
  bool hasChanged() const override { return behaviour_.changed; }
  void revert() override { journal_.push_back("revert " + name_); }

 private:
  std::string name_;
  PageBehaviour behaviour_;
  Journal& journal_;
};

// The program's rows with test pages at the indexes of `pages`; the other
// rows stay without a maker.
std::vector<FormatPageRow> tableWith(const std::map<int, PageBehaviour>& pages, Journal& journal) {
  std::vector<FormatPageRow> table = formatPageTable();
  for (FormatPageRow& row : table) {
    const auto page = pages.find(row.index);
    // Only the test's pages: the program's own would write and hint too.
    row.maker = {};
    if (page == pages.end()) continue;
    const std::string name = row.label.utf8_string();
    const PageBehaviour behaviour = page->second;
    row.maker = [name, behaviour, &journal](FormatHost& host, wxWindow* notebook) -> FormatOptionsPage* {
      return new TestPage(host, notebook, name, behaviour, journal);
    };
  }
  return table;
}

std::map<int, PageBehaviour> everyPage() {
  std::map<int, PageBehaviour> pages;
  for (int index = 0; index < formatpage::Count; ++index) pages[index] = {};
  return pages;
}

// A click on the window's button `id`, as the toolkit sends it.
void click(OptionsWindow& window, wxWindowID id) {
  auto* button = dynamic_cast<wxButton*>(window.FindWindow(id));
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

void pressEscape(OptionsWindow& window) {
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(escape);
}

// The way the planner leaves the window without OK.
enum class Leave { CancelButton, Escape, CloseBox };

void leave(OptionsWindow& window, Leave how) {
  switch (how) {
    case Leave::CancelButton:
      click(window, wxID_CANCEL);
      break;
    case Leave::Escape:
      pressEscape(window);
      break;
    case Leave::CloseBox:
      window.Close();
      break;
  }
}

const char* nameOf(Leave how) {
  switch (how) {
    case Leave::CancelButton:
      return "Cancel";
    case Leave::Escape:
      return "Escape";
    case Leave::CloseBox:
      return "close box";
  }
  return "";
}

class OptionsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(window.view, nullptr);
    window.layout().setModified(false);
    window.document->Modify(false);
    window.view->updates.clear();
  }

  // A window over the project window's frame at `page`, with `table`.
  std::unique_ptr<OptionsWindow> open(const std::vector<FormatPageRow>& table, int page = formatpage::Timescale) {
    auto made = std::make_unique<OptionsWindow>(host, window.view->GetFrame(), page, table);
    journal.clear();
    window.view->updates.clear();
    return made;
  }

  guitest::FormatPageWindow window;
  Journal journal;
  NotingHost host{window, journal};
};

}  // namespace

// ---- The tabs ----

TEST_F(OptionsWindowTest, TheEightTabsStandInIndexOrderAndTheOpenersPageShows) {
  for (int page = 0; page < formatpage::Count; ++page) {
    SCOPED_TRACE(page);
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), page);
    EXPECT_EQ(shown->GetTitle(), "Format");
    wxNotebook* notebook = shown->getNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetId(), 10000);
    ASSERT_EQ(notebook->GetPageCount(), 8u);
    const char* labels[] = {"Timescale",  "Columns",      "Bars",  "Network",
                            "Sightlines", "Organization", "Dates", "Critical"};
    for (std::size_t tab = 0; tab < 8; ++tab) {
      EXPECT_EQ(notebook->GetPageText(tab), labels[tab]);
      EXPECT_EQ(notebook->GetPage(tab), shown->getPage(static_cast<int>(tab)));
    }
    EXPECT_EQ(shown->currentPage(), page);
    EXPECT_EQ(notebook->GetSelection(), page);
    for (const wxWindowID id : {wxID_OK, wxID_CANCEL, wxID_HELP}) EXPECT_NE(shown->FindWindow(id), nullptr) << id;
  }
}

// A table given out of order still makes the tabs in index order; an index
// the table lacks leaves "Timescale" showing.
TEST_F(OptionsWindowTest, TabsFollowTheIndexesAndAnUnknownPageShowsTheTimescale) {
  std::vector<FormatPageRow> reversed = formatPageTable();
  std::reverse(reversed.begin(), reversed.end());
  const std::unique_ptr<OptionsWindow> shown = open(reversed, formatpage::Dates);
  EXPECT_EQ(shown->getNotebook()->GetPageText(0), "Timescale");
  EXPECT_EQ(shown->getNotebook()->GetPageText(7), "Critical");
  EXPECT_EQ(shown->currentPage(), formatpage::Dates);
  for (const int page : {-1, 8}) {
    SCOPED_TRACE(page);
    LogCapture log;
    const std::unique_ptr<OptionsWindow> unknown = open(formatPageTable(), page);
    EXPECT_EQ(unknown->currentPage(), formatpage::Timescale);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "The Format window has no page " + std::to_string(page)));
  }
}

// ---- OK ----

// Every built page applies, visited or not, in the window's order and not
// the tab order; the Bars page and the pages the table lacks do not. The
// pages' own hints only merge into the held view's one update.
TEST_F(OptionsWindowTest, OkAppliesThePagesInItsOrderAndTheViewUpdatesOnce) {
  const PageBehaviour columns{editing::ProjectViewUpdateHints::Reorganized, "formatting columns"};
  const PageBehaviour timescale{editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "formatting timescale"};
  struct Case {
    const char* name;
    std::map<int, PageBehaviour> pages;
    Journal journal;
    std::vector<std::string> hintsSent;
  };
  std::map<int, PageBehaviour> all = everyPage();
  all[formatpage::Columns] = columns;
  all[formatpage::Timescale] = timescale;
  const std::vector<Case> cases = {
      {"every page",
       all,
       {"hold", "apply Columns", "apply Timescale", "apply Network", "apply Dates", "apply Organization",
        "apply Sightlines", "apply Critical",
        "release 6156 formatting columns, formatting timescale, all formats window update"},
       {"6156 formatting columns", "4096 formatting timescale", "6156 all formats window update"}},
      {"without the Columns page",
       {{formatpage::Timescale, timescale}, {formatpage::Dates, {}}, {formatpage::Bars, {}}},
       {"hold", "apply Timescale", "apply Dates", "release 6156 formatting timescale, all formats window update"},
       {"4096 formatting timescale", "6156 all formats window update"}},
      {"no page built", {}, {"hold", "release 6156 all formats window update"}, {"6156 all formats window update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<OptionsWindow> shown = open(tableWith(c.pages, journal), formatpage::Sightlines);
    shown->Show();
    LogCapture log;
    click(*shown, wxID_OK);
    EXPECT_EQ(journal, c.journal);
    // The view received every hint while held, and ran them as one update.
    EXPECT_EQ(window.view->updates, c.hintsSent);
    EXPECT_EQ(log.count(google::GLOG_INFO, "  Sync scrollbars"), 1);
    EXPECT_FALSE(window.view->getUpdatePipeline().isHeld());
    EXPECT_FALSE(shown->IsShown());
  }
}

// The program's own pages: OK with no change still rewrites the layout and
// reaches the view as one update, the columns and timescale pages' hints
// merged in; Cancel leaves the project as it was and updates nothing.
TEST_F(OptionsWindowTest, TheProgramsPagesApplyAsOneUpdateOnOkAndNothingOnCancel) {
  {
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), formatpage::Dates);
    click(*shown, wxID_OK);
  }
  EXPECT_EQ(window.view->updates, (std::vector<std::string>{"6156 formatting columns", "4096 formatting timescale",
                                                            "6156 all formats window update"}));
  EXPECT_EQ(journal.back(), "release 6156 formatting columns, formatting timescale, all formats window update");
  EXPECT_TRUE(window.document->IsModified());

  window.layout().setModified(false);
  window.document->Modify(false);
  const std::string before = projectfiletest::fileBytes(window.project(), false);
  for (const Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseBox}) {
    SCOPED_TRACE(nameOf(how));
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), formatpage::Organization);
    shown->Show();
    leave(*shown, how);
    EXPECT_EQ(window.view->updates, std::vector<std::string>{});
    EXPECT_EQ(projectfiletest::fileBytes(window.project(), false), before);
    EXPECT_FALSE(window.layout().isModified());
    EXPECT_FALSE(window.document->IsModified());
  }
}

// Five controls a code make a page of a hundred codes slow to fill: its rows
// wait until its tab first shows, and an OK without it writes the options
// the page holds all the same.
TEST_F(OptionsWindowTest, TheOrganizationRowsAreMadeWhenItsTabFirstShows) {
  schedule::ActivityManager& plan = *window.project().getActiveActivityManager();
  for (const char* name : {"Trade", "Floor"}) {
    ASSERT_TRUE(plan.addActivityCode(schedule::ActivityCode(name, schedule::newUuid())));
  }
  std::vector<std::string> library;
  for (const schedule::ActivityCode& code : plan.getActivityCodes()) library.push_back(code.getName());
  {
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), formatpage::Timescale);
    shown->Show();
    auto* organization = dynamic_cast<FormatOrganization*>(shown->getPage(formatpage::Organization));
    ASSERT_NE(organization, nullptr);
    EXPECT_FALSE(organization->hasRows());
    // As a click on the tab: the notebook reports the change.
    shown->getNotebook()->SetSelection(formatpage::Organization);
    EXPECT_TRUE(organization->hasRows());
    EXPECT_EQ(organization->getGrid()->getRowCount(), library.size());
    EXPECT_GE(shown->GetSize().x, organization->getGrid()->GetMinSize().x) << "the window grew to the filled grid";
  }
  {
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), formatpage::Organization);
    auto* organization = dynamic_cast<FormatOrganization*>(shown->getPage(formatpage::Organization));
    ASSERT_NE(organization, nullptr);
    EXPECT_TRUE(organization->hasRows()) << "opened at its tab";
  }
  window.layout().setCodeOptions({});
  {
    const std::unique_ptr<OptionsWindow> shown = open(formatPageTable(), formatpage::Dates);
    click(*shown, wxID_OK);
  }
  std::vector<std::string> written;
  for (const schedule::CodeOption& option : window.layout().getCodeOptions()) {
    written.push_back(plan.getActivityCode(option.codeUuid)->getName());
  }
  EXPECT_EQ(written, library);
}

// The pages' writes are no commands: OK tells the document that the layout
// changed, and an OK that wrote nothing leaves it as it was.
TEST_F(OptionsWindowTest, OkMarksTheDocumentModifiedWhenThePagesModifiedTheLayout) {
  for (const bool writes : {true, false}) {
    SCOPED_TRACE(writes ? "a page writes" : "nothing written");
    window.layout().setModified(false);
    window.document->Modify(false);
    const std::string nameBefore = window.layout().getName();
    std::map<int, PageBehaviour> pages = everyPage();
    pages[formatpage::Dates].writesLayout = writes;
    const std::unique_ptr<OptionsWindow> shown = open(tableWith(pages, journal));
    click(*shown, wxID_OK);
    EXPECT_EQ(window.layout().isModified(), writes);
    EXPECT_EQ(window.document->IsModified(), writes);
    EXPECT_EQ(window.layout().getName() != nameBefore, writes);
  }
}

// ---- Cancel, Escape and the close box ----

TEST_F(OptionsWindowTest, LeavingWithoutOkAppliesNothingAndSendsNothing) {
  std::map<int, PageBehaviour> pages = everyPage();
  for (auto& [index, behaviour] : pages) {
    behaviour.writesLayout = true;
    behaviour.hintFlags = editing::ProjectViewUpdateHints::Reorganized;
    behaviour.hintReason = "page";
  }
  const std::string before = projectfiletest::fileBytes(window.project(), false);
  for (const Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseBox}) {
    SCOPED_TRACE(nameOf(how));
    const std::unique_ptr<OptionsWindow> shown = open(tableWith(pages, journal), formatpage::Network);
    shown->Show();
    leave(*shown, how);
    EXPECT_EQ(journal, Journal{});
    EXPECT_TRUE(window.view->updates.empty());
    EXPECT_FALSE(window.document->IsModified());
    EXPECT_FALSE(shown->IsShown());
    EXPECT_EQ(projectfiletest::fileBytes(window.project(), false), before);
  }
}

// The Bars page writes as the planner works: leaving without OK reverts it and
// repaints the chart once; OK keeps its changes and marks them unsaved. A page
// with no change is left alone either way.
TEST_F(OptionsWindowTest, TheBarsPagesChangesAreRevertedOnCancelAndMarkedOnOk) {
  struct Case {
    bool changed;
    bool ok;
    Leave how;
    Journal journal;
    std::vector<std::string> hints;
    bool modified;
  };
  const std::vector<Case> cases = {
      {true, false, Leave::CancelButton, {"revert Bars"}, {"256 all formats window cancel"}, false},
      {true, false, Leave::Escape, {"revert Bars"}, {"256 all formats window cancel"}, false},
      {true, false, Leave::CloseBox, {"revert Bars"}, {"256 all formats window cancel"}, false},
      {false, false, Leave::CancelButton, {}, {}, false},
      {false, false, Leave::CloseBox, {}, {}, false},
      {true,
       true,
       Leave::CancelButton,
       {"hold", "release 6156 all formats window update"},
       {"6156 all formats window update"},
       true},
      {false,
       true,
       Leave::CancelButton,
       {"hold", "release 6156 all formats window update"},
       {"6156 all formats window update"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.changed ? "changed, " : "unchanged, ") + (c.ok ? "OK" : nameOf(c.how)));
    window.layout().setModified(false);
    window.document->Modify(false);
    PageBehaviour bars;
    bars.changed = c.changed;
    const std::unique_ptr<OptionsWindow> shown = open(tableWith({{formatpage::Bars, bars}}, journal), formatpage::Bars);
    shown->Show();
    if (c.ok) {
      click(*shown, wxID_OK);
    } else {
      leave(*shown, c.how);
    }
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(window.view->updates, c.hints);
    EXPECT_EQ(window.layout().isModified(), c.modified);
    EXPECT_EQ(window.document->IsModified(), c.modified);
  }
}

// ---- Help ----

TEST_F(OptionsWindowTest, HelpShowsTheManualsSectionOfThePageOnShow) {
  const std::unique_ptr<OptionsWindow> shown = open(formatPageTable());
  shown->Show();
  const int sections[] = {1025, 1026, 1027, 1028, 1029, 1022, 1030, 1031};
  for (int page = 0; page < formatpage::Count; ++page) {
    SCOPED_TRACE(page);
    shown->getNotebook()->SetSelection(static_cast<std::size_t>(page));
    journal.clear();
    click(*shown, wxID_HELP);
    EXPECT_EQ(journal, Journal{"help " + std::to_string(sections[page])});
    EXPECT_TRUE(shown->IsShown());
  }
  for (const int outside : {-1, 8}) EXPECT_EQ(formatHelpSection(formatPageTable(), outside), 1022) << outside;
}

// Each section the window asks for is a page of the program's manual.
TEST(OptionsWindowHelp, EverySectionOfTheWindowIsAPageOfTheManual) {
  wxHtmlHelpData manual;
  ASSERT_TRUE(manual.AddBook(wxString::FromUTF8(ORVANTO_MANUAL_DIR "/manual.hhp")));
  const std::map<int, std::string> pages = {
      {1025, "format-timescale.html"}, {1026, "format-columns.html"},    {1027, "format-bars.html"},
      {1028, "format-network.html"},   {1029, "format-sightlines.html"}, {1022, "format-organization.html"},
      {1030, "format-dates.html"},     {1031, "format-critical.html"},
  };
  for (const FormatPageRow& row : formatPageTable()) {
    SCOPED_TRACE(row.label.utf8_string());
    const wxString page = manual.FindPageById(row.helpSection);
    EXPECT_TRUE(page.EndsWith(wxString::FromUTF8(pages.at(row.helpSection)))) << page;
  }
}

// ---- The openers, answered by the real window ----

namespace {

// Where the window opened: the page on show and whether over the view's frame.
struct Opened {
  int page = -1;
  wxWindow* parent = nullptr;
  wxString title;
};

class NoteOpening : public wxExpectModalBase<OptionsWindow, NoteOpening> {
 public:
  explicit NoteOpening(Opened& opened) : opened_(opened) {}

 protected:
  int OnInvoked(OptionsWindow* shown) const override {
    opened_.page = shown->currentPage();
    opened_.parent = shown->GetParent();
    opened_.title = shown->GetTitle();
    return wxID_CANCEL;
  }

 private:
  Opened& opened_;
};

// The program's window and its table, with every page offered, as once every
// page is built.
class EveryPageSeam : public DialogSeam {
 public:
  bool isFormatPageAvailable(int) const override { return true; }
};

bool menuCommand(wxWindow& frame, int id) {
  wxCommandEvent item(wxEVT_MENU, id);
  return frame.GetEventHandler()->ProcessEvent(item);
}

}  // namespace

// Each Format item is enabled exactly when its page exists, and an enabled
// item opens the window over the view's frame at its page. With the program's
// own seam that is whatever pages the program has; a seam offering every
// page shows all eight openings with the real window.
TEST(OptionsWindowOpeners, TheFormatItemsOpenTheirPagesOverTheFrame) {
  const std::vector<std::pair<int, int>> items = {
      {command::FormatTimescale, 0}, {command::FormatColumns, 1},    {command::FormatBars, 2},
      {command::FormatNetwork, 3},   {command::FormatSightlines, 4}, {command::FormatOrganization, 5},
      {command::FormatDates, 6},     {command::FormatCritical, 7},
  };
  for (const bool everyPage : {false, true}) {
    SCOPED_TRACE(everyPage ? "every page" : "the program's pages");
    std::unique_ptr<ScopedDialogSeam> seam;
    if (everyPage) seam = std::make_unique<ScopedDialogSeam>(std::make_unique<EveryPageSeam>());
    guitest::FormatPageWindow window;
    ASSERT_NE(window.view, nullptr);
    wxFrame* frame = dynamic_cast<wxFrame*>(window.view->GetFrame());
    ASSERT_NE(frame, nullptr);
    for (const auto& [id, page] : items) {
      SCOPED_TRACE(page);
      const wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->IsEnabled(), dialogSeam().isFormatPageAvailable(page));
      // The program has every page.
      EXPECT_TRUE(item->IsEnabled());
      if (!item->IsEnabled()) continue;
      Opened opened;
      wxTEST_DIALOG(menuCommand(*frame, id), NoteOpening(opened));
      EXPECT_EQ(opened.page, page);
      EXPECT_EQ(opened.parent, frame);
      EXPECT_EQ(opened.title, "Format");
    }
  }
}

// The timescale's double click opens "Timescale", the table's and the column
// header's "Format Columns..." open "Columns", all over no window.
TEST(OptionsWindowOpeners, TheTimescaleAndTheTableOpenTheirPagesOverNoWindow) {
  ScopedDialogSeam seam(std::make_unique<EveryPageSeam>());
  guitest::FormatPageWindow window;
  ASSERT_NE(window.view, nullptr);
  {
    Opened opened;
    TimescaleWindow* timescale = window.view->getTimescaleWindow();
    ASSERT_NE(timescale, nullptr);
    wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
    doubleClick.SetEventObject(timescale);
    wxTEST_DIALOG(timescale->GetEventHandler()->ProcessEvent(doubleClick), NoteOpening(opened));
    EXPECT_EQ(opened.page, formatpage::Timescale);
    EXPECT_EQ(opened.parent, nullptr);
  }
  {
    Opened opened;
    ListControlView* table = window.view->getListControlView();
    ASSERT_NE(table, nullptr);
    LogCapture log;
    wxTEST_DIALOG(menuCommand(*table, command::FormatColumns), NoteOpening(opened));
    EXPECT_EQ(opened.page, formatpage::Columns);
    EXPECT_EQ(opened.parent, nullptr);
    EXPECT_FALSE(log.contains(google::GLOG_INFO, "waits for the format options window"));
  }
}
