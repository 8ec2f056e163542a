// The project window's Format and Info menus: their items, with the
// program's own dialog seam and with one that has every dialog, and each
// handler reached through the child frame with the test's dialogs answering.

#include "dialogs/costaccountdialog.h"
#include "dialogs/dialogseam.h"
#include "dialogs/formathost.h"
#include "dialogs/userdefinedfieldsanswer.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "menupictures.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "userdefinedfield.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// The Format and Info dialogs, answering `answer` and writing down how each
// was asked: "<dialog> '<caption>' <w>x<h> <parent>", the parent "frame"
// (the view's) or "none", the options window with " page <n>" after it.
class FormatInfoDialogs : public DialogSeam {
 public:
  // Both references point into the FormatInfoWindow that made this object, so a test can change
  // the answer between two commands.
  FormatInfoDialogs(int& answer, std::vector<std::string>& asked) : answer_(answer), asked_(asked) {}

  bool isAvailable(DialogKind) const override { return true; }
  bool isFormatPageAvailable(int) const override { return true; }

  int showOptionsWindow(const DialogPlacement& placement, FormatHost& host, int page) override {
    // A wrong argument is written down as an extra entry instead of being asserted here. The tests
    // compare the whole list, so the entry makes them fail with a readable text.
    if (&host.document() != expectedView->GetDocument()) asked_.push_back("another document");
    return note("OptionsWindow", placement, *expectedView, " page " + std::to_string(page));
  }
  int showCodeLibrary(const DialogPlacement& placement, wxView& view) override {
    return note("CodeLibrary", placement, view);
  }
  int showCostAccounts(const DialogPlacement& placement, wxView& view) override {
    return note("CostAccountDialog", placement, view);
  }
  int showResourceLibrary(const DialogPlacement& placement, wxView& view) override {
    return note("ResourceLibraryDialog", placement, view);
  }
  // The answer object is left untouched, so confirming this dialog means OK without any calendar
  // change.
  int showCalendarCreator(const DialogPlacement& placement, schedule::Storepoint& storepoint,
                          CalendarCreatorAnswer&) override {
    if (&storepoint != expectedView->getProjectManager()->getActiveStorepoint()) asked_.push_back("another storepoint");
    return note("CalendarCreator", placement, *expectedView);
  }
  // Adds one field to the library it is given, which must be the project's.
  int showUserDefinedFields(const DialogPlacement& placement, wxView& view, UserDefinedFieldsAnswer& answer) override {
    // Compares before the insertion below, since afterwards the two collections would differ by
    // the added field.
    if (!std::ranges::equal(
            answer.fields,
            projectDocumentOf(&view)->getProjectManager().getActiveActivityManager()->getUserDefinedFields())) {
      asked_.push_back("not the project's fields");
    }
    // The field goes in whatever `answer_` is. A cancelled dialog therefore hands back a changed
    // collection too, and the handler has to drop it.
    answer.fields.insert({schedule::newUuid(), "Room", schedule::UserDefinedType::Text});
    return note("UserDefinedFieldsDialog", placement, view);
  }

  // Null until the window has made its view. The show methods dereference it, directly or through
  // note(), so no dialog may be opened before then.
  const ProjectView* expectedView = nullptr;

 private:
  // Writes one entry and returns the current answer. Caption "Cost Accounts", size 267 by 185 and
  // the view's frame as parent give "CostAccountDialog 'Cost Accounts' 267x185 frame".
  int note(const std::string& dialog, const DialogPlacement& placement, const wxView& view,
           const std::string& more = "") {
    if (&view != expectedView) asked_.push_back("another view");
    // A parent that is neither null nor the view's frame reads "other", which no expected entry
    // contains, so a dialog over the wrong window fails the comparison.
    const char* parent = placement.parent == nullptr ? "none" : "other";
    if (placement.parent != nullptr && placement.parent == expectedView->GetFrame()) parent = "frame";
    asked_.push_back(dialog + " '" + placement.caption.utf8_string() + "' " +
                     std::to_string(placement.size.GetWidth()) + "x" + std::to_string(placement.size.GetHeight()) +
                     " " + parent + more);
    return answer_;
  }

  int& answer_;
  std::vector<std::string>& asked_;
};

// The menu fixture's schedule, with the date field "Inspection", in a
// project window, with the test's dialogs
// or the program's own seam.
class FormatInfoWindow {
 public:
  explicit FormatInfoWindow(bool fakeDialogs) {
    // The pictures are loaded before any window exists, because the menu items that show them are
    // built with the project window.
    initIconGraphics();
    initFugueGraphics();
    initSilkGraphics();
    // The test's dialogs go in before the project window is created, so its menus find them from
    // the start. The plain pointer is taken before the move because the seam owns the object
    // afterwards.
    if (fakeDialogs) {
      auto owned = std::make_unique<FormatInfoDialogs>(answer, asked);
      dialogs = owned.get();
      seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    }
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "formats.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    // The field is added before the document gets the project, so it is part of the starting state
    // and does not appear among the document's done commands.
    auto project = menufixture::project();
    EXPECT_TRUE(project->getActiveActivityManager()->addUserDefinedField(
        {schedule::newUuid(), "Inspection", schedule::UserDefinedType::Date}));
    document->setProjectManager(std::move(project));
    // Made after the project is in place, so the view is built over the fixture's schedule.
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    if (dialogs != nullptr) dialogs->expectedView = view;
    // Events left over from opening run first, and only then are the recorded updates and the
    // modified flag cleared. In the other order the opening's own updates would be counted against
    // the first command.
    wxtest::pumpPending();
    view->updates.clear();
    document->Modify(false);
  }
  // Closes the windows while the manager still exists, then drops the manager. The body runs
  // before any member is destroyed, so the dialogs and the scratch folder are still there during
  // closing.
  ~FormatInfoWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  FormatInfoWindow(const FormatInfoWindow&) = delete;
  FormatInfoWindow& operator=(const FormatInfoWindow&) = delete;

  // Positions count from zero. The title, with its mnemonic, is checked so that a menu inserted
  // earlier in the bar shows up as a wrong title and not just as wrong items.
  wxMenu& menu(size_t index, const char* title) {
    wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(index), title);
    return *bar->GetMenu(index);
  }
  wxMenu& formatMenu() { return menu(4, "F&ormat"); }
  wxMenu& infoMenu() { return menu(7, "&Info"); }

  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  std::vector<std::string> doneCommands() { return guitest::doneCommands(*document); }
  // Joins the names with a semicolon after each, so the starting project gives "Inspection;" and
  // one with the added field "Inspection;Room;".
  std::string fieldNames() {
    std::string names;
    for (const auto& field : document->getProjectManager().getActiveActivityManager()->getUserDefinedFields()) {
      names += field.name + ";";
    }
    return names;
  }

  filetest::ScratchFolder folder;
  // Members are destroyed from the last one up, so `answer` and `asked` must stay above `seam`,
  // whose dialogs hold references to them.
  int answer = wxID_OK;
  std::vector<std::string> asked;
  // Borrowed from the seam; this and `seam` stay null when the window runs with the program's own
  // dialogs.
  FormatInfoDialogs* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

// The INFO lines of one menu's traces and of what its handlers log
// otherwise, in order.
std::vector<std::string> infoLines(const LogCapture& log, const std::string& menu) {
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : log.lines()) {
    // Other severities are dropped, and so are INFO lines that match none of the prefixes below.
    if (line.severity != google::GLOG_INFO) continue;
    // Traces count only for the given menu, but a line starting with "User cancelled" is taken
    // whichever menu logged it. It keeps its place in the log, so the tests can tell that it came
    // between entering and leaving.
    if (line.text.starts_with("Entering " + menu + " > ") || line.text.starts_with("Leaving " + menu + " > ") ||
        line.text.starts_with("User cancelled")) {
      lines.push_back(line.text);
    }
  }
  return lines;
}

// What one item has to show. The label includes the mnemonic ampersand, because GetItemLabel
// returns it that way.
struct MenuRow {
  int id;
  const char* label;
  const char* help;
  const char* picture;
};

// Each row's item enabled as `enabled` says for its position.
void expectRows(wxMenu& menu, const std::vector<MenuRow>& rows, const std::function<bool(int)>& enabled,
                wxWindow& frame) {
  const wxMenuItemList& items = menu.GetMenuItems();
  // Must be a fatal check: the loop steps the item iterator once per row and would run past the
  // end of a shorter menu.
  ASSERT_EQ(items.size(), rows.size());
  auto item = items.begin();
  int position = 0;
  for (const MenuRow& row : rows) {
    const wxMenuItem& shown = **item++;
    SCOPED_TRACE(row.label);
    EXPECT_EQ(shown.GetId(), row.id);
    EXPECT_EQ(shown.GetItemLabel().utf8_string(), row.label);
    EXPECT_EQ(shown.GetHelp().utf8_string(), row.help);
    EXPECT_EQ(shown.GetKind(), wxITEM_NORMAL);
    EXPECT_TRUE(menutest::showsPicture(shown, row.picture, frame));
    // The position counts rows from zero; the Format test uses it as a page number, the Info test
    // as an index into its own list.
    EXPECT_EQ(shown.IsEnabled(), enabled(position++));
  }
}

}  // namespace

// In menu order, which is not the order of the ids but is the window's page
// order. With the program's own seam an item is enabled exactly when the
// window has its page; a seam with every page enables them all.
TEST(FormatMenu, ItemsAreTabledAndEnabledWhereTheWindowHasTheirPage) {
  // A row's position doubles as its page number, so the rows cannot be reordered freely:
  // "&Dates..." is at position 6, and its state is compared with isFormatPageAvailable(6).
  const std::vector<MenuRow> rows = {
      {command::FormatTimescale, "&Timescale...", "Adjust the display options for the timescale.", ""},
      {command::FormatColumns, "&Columns...", "Change column options for the Barchart view.", ""},
      {command::FormatBars, "&Bars...", "Change the color and information displayed on activity bars.", ""},
      {command::FormatNetwork, "&Network...", "Change the color and fonts displayed on the Network Diagram.", ""},
      {command::FormatSightlines, "&Sightlines...", "Adjust the display options for sightlines.", ""},
      {command::FormatOrganization, "&Organization...", "Change the way the schedule is organized.", ""},
      {command::FormatDates, "&Dates...", "Adjust the display dates and times throughout the program.", ""},
      {command::FormatCritical, "Cr&itical...",
       "Change the definition and appearance of critical activities and relationships.", ""},
  };
  for (const bool fakeDialogs : {false, true}) {
    SCOPED_TRACE(fakeDialogs ? "every dialog" : "the program's own seam");
    FormatInfoWindow window(fakeDialogs);
    // Fetched after the window is built, because the window's constructor is what installs the
    // test's dialogs.
    const DialogSeam& seam = dialogSeam();
    EXPECT_TRUE(seam.isAvailable(DialogKind::OptionsWindow));
    expectRows(
        window.formatMenu(), rows, [&seam](int page) { return seam.isFormatPageAvailable(page); },
        *window.view->GetFrame());
  }
}

// Each item opens the window over the project window at its page, and
// nothing follows whatever the window answers: it applies its pages itself.
// The timescale's and the column header's openings come over no window.
TEST(FormatMenu, EveryItemOpensTheOptionsWindowAtItsPage) {
  // `logName` is the name in the trace lines, which is not always the menu label: the item
  // "&Network..." logs "Network Diagram".
  struct Case {
    int command;
    const char* logName;
    int page;
  };
  // One window serves all sixteen commands, eight items with two answers each, so the answer and
  // the list of openings are set afresh before each command.
  FormatInfoWindow window(true);
  for (const int answer : {wxID_OK, wxID_CANCEL}) {
    for (const Case& c :
         {Case{command::FormatTimescale, "Timescale", 0}, Case{command::FormatColumns, "Columns", 1},
          Case{command::FormatBars, "Bars", 2}, Case{command::FormatNetwork, "Network Diagram", 3},
          Case{command::FormatSightlines, "Sightlines", 4}, Case{command::FormatOrganization, "Organization", 5},
          Case{command::FormatDates, "Dates", 6}, Case{command::FormatCritical, "Critical", 7}}) {
      SCOPED_TRACE(std::string(c.logName) + (answer == wxID_OK ? " confirmed" : " cancelled"));
      window.answer = answer;
      window.asked.clear();
      LogCapture log;
      EXPECT_TRUE(window.command(c.command));
      // The expected lines are the same for both answers: cancelling this window logs nothing of
      // its own.
      EXPECT_EQ(infoLines(log, "Format"), (std::vector<std::string>{std::string("Entering Format > ") + c.logName,
                                                                    std::string("Leaving Format > ") + c.logName}));
      // The size -1x-1 is wxDefaultSize, which leaves the window to choose its own.
      EXPECT_EQ(window.asked,
                std::vector<std::string>{"OptionsWindow 'Format' -1x-1 frame page " + std::to_string(c.page)});
      // The updates are not cleared between passes, so this fails for an update sent by this
      // command or by an earlier one.
      EXPECT_TRUE(window.view->updates.empty());
      EXPECT_FALSE(window.document->IsModified());
    }
  }
  window.asked.clear();
  // Called on the view directly and not through the menu, which is why the entry reads "none"
  // where the menu commands read "frame".
  window.view->showFormatOptions(ProjectView::ColumnsPage);
  EXPECT_EQ(window.asked, std::vector<std::string>{"OptionsWindow 'Format' -1x-1 none page 1"});
}

TEST(InfoMenu, ItemsAreTabledWithPicturesAndWaitForTheirDialogs) {
  // The program's own seam has every editor of the Info menu.
  const std::vector<bool> ownDialogs = {true, true, true, true, true};
  const std::vector<MenuRow> rows = {
      {command::CodeLibrary, "&Code Library...", "", "tables-stacks-@x.png"},
      {command::Calendars, "Ca&lendars...", "", "calendar-month-@x.png"},
      {command::CostAccounts, "Cost &Accounts...", "", "money-@x.png"},
      {command::ResourceLibrary, "&Resource Library...", "", "block-@x.png"},
      {command::UserDefinedFields, "&User Defined Fields...", "", "card--plus-@x.png"},
  };
  for (const bool fakeDialogs : {false, true}) {
    SCOPED_TRACE(fakeDialogs ? "every dialog" : "the program's own seam");
    FormatInfoWindow window(fakeDialogs);
    expectRows(
        window.infoMenu(), rows, [&](int position) { return fakeDialogs || ownDialogs[position]; },
        *window.view->GetFrame());
  }
}

// Each handler with its dialog confirmed or cancelled. The visualizer is
// anchored elsewhere before each command, so that a handler rebuilding its
// caches shows in the buffer coming back to the default.
TEST(InfoMenu, EachHandlerActsOnWhatItsDialogAnswers) {
  // `hints` are the updates the view recorded, `commands` the names of the commands done on the
  // document, and `fields` the project's field names afterwards.
  struct Case {
    const char* name;
    int command;
    int answer;
    std::vector<std::string> asked;
    std::vector<std::string> log;
    std::vector<std::string> hints;
    bool modified;
    bool cachesRebuilt;
    std::vector<std::string> commands;
    std::string fields;
  };
  // Builds the expected log of one handler. With the item "Calendars" and the cancel message in
  // `between` it gives three lines: entering, the message, leaving.
  const auto trace = [](const std::string& item, const std::vector<std::string>& between = {}) {
    std::vector<std::string> lines{"Entering Info > " + item};
    lines.insert(lines.end(), between.begin(), between.end());
    lines.push_back("Leaving Info > " + item);
    return lines;
  };
  const std::string calendars = "CalendarCreator 'Calendar Creator' 267x185 frame";
  const std::string fields = "UserDefinedFieldsDialog 'User Defined Fields' 267x185 frame";
  // Two cases change the document. Confirmed calendars mark it modified without a command, and
  // confirmed user defined fields do so through one. "WBS" has no row in the Info menu test, yet
  // its command is handled: it opens no dialog and just leaves its trace.
  const std::vector<Case> cases = {
      {"code library",
       command::CodeLibrary,
       wxID_OK,
       {"CodeLibrary 'Code Library' 267x185 frame"},
       trace("Code Library"),
       {},
       false,
       false,
       {},
       "Inspection;"},
      {"calendars confirmed without a change",
       command::Calendars,
       wxID_OK,
       {calendars},
       trace("Calendars"),
       {"6150 info > calendars"},
       true,
       true,
       {},
       "Inspection;"},
      {"calendars cancelled",
       command::Calendars,
       wxID_CANCEL,
       {calendars},
       trace("Calendars", {"User cancelled calendar changes"}),
       {},
       false,
       false,
       {},
       "Inspection;"},
      {"cost accounts",
       command::CostAccounts,
       wxID_OK,
       {"CostAccountDialog 'Cost Accounts' 267x185 frame"},
       trace("Cost Accounts"),
       {},
       false,
       false,
       {},
       "Inspection;"},
      {"resource library",
       command::ResourceLibrary,
       wxID_OK,
       {"ResourceLibraryDialog 'Resource Library' 267x185 frame"},
       trace("Resource Library"),
       {},
       false,
       false,
       {},
       "Inspection;"},
      {"user defined fields confirmed",
       command::UserDefinedFields,
       wxID_OK,
       {fields},
       trace("User Defined Fields"),
       {"6148 udf library manipulation command"},
       true,
       false,
       {"User Defined Library Change"},
       "Inspection;Room;"},
      {"user defined fields cancelled",
       command::UserDefinedFields,
       wxID_CANCEL,
       {fields},
       trace("User Defined Fields"),
       {},
       false,
       false,
       {},
       "Inspection;"},
      {"WBS", command::Wbs, wxID_OK, {}, trace("WBS"), {}, false, false, {}, "Inspection;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, since a confirmed change, such as the field "Room", would
    // otherwise still be there in the next one.
    FormatInfoWindow window(true);
    window.answer = c.answer;
    visualization::ScheduleVisualizer& visualizer = window.view->getVisualizer();
    // Sets the buffer to 2, a value the check below can tell from the default. If the handler
    // rebuilds the caches the buffer is the default again; otherwise it is still 2.
    visualizer.setOrigin(scheduletest::at(2023, 6, 1), 2);
    // Starts after the window is open, so what opening logs is not captured.
    LogCapture log;
    EXPECT_TRUE(window.command(c.command));
    EXPECT_EQ(window.asked, c.asked);
    EXPECT_EQ(infoLines(log, "Info"), c.log);
    EXPECT_EQ(window.view->updates, c.hints);
    EXPECT_EQ(window.document->IsModified(), c.modified);
    EXPECT_EQ(visualizer.getBuffer(), c.cachesRebuilt ? visualization::ScheduleVisualizer::defaultBuffer : 2);
    EXPECT_EQ(window.doneCommands(), c.commands);
    // In the cancelled case the dialog has still added "Room" to the fields it was given, so
    // "Inspection;" here shows that the handler did not store them.
    EXPECT_EQ(window.fieldNames(), c.fields);
  }
}

// Confirms the program's own cost account editor as it is, noting how it was
// opened.
class ConfirmCostAccounts : public wxExpectModalBase<CostAccountDialog, ConfirmCostAccounts> {
 public:
  explicit ConfirmCostAccounts(std::string& opened) : opened_(opened) {}

 protected:
  // Runs in place of showing the dialog. It is const, but may write through `opened_` because that
  // member is a reference.
  int OnInvoked(CostAccountDialog* dialog) const override {
    opened_ = dialog->GetTitle().utf8_string() + (dialog->GetParent() != nullptr ? " over a window" : " alone");
    // Sends the press of OK to the dialog itself, so that its own handler runs. Returning wxID_OK
    // alone would set ShowModal's result without the editor having done anything.
    wxCommandEvent pressed(wxEVT_BUTTON, wxID_OK);
    pressed.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->GetEventHandler()->ProcessEvent(pressed);
    return wxID_OK;
  }

 private:
  std::string& opened_;
};

// The menu item opens the program's editor over the view's frame, and its OK
// reaches the view's document as one undoable command.
TEST(InfoMenu, CostAccountsOpensTheProgramsEditorWhoseOkIsOneCommand) {
  // False keeps the program's own seam, so the command opens the real CostAccountDialog that the
  // hook waits for.
  FormatInfoWindow window(false);
  std::string opened;
  // The macro also fails the test when the command opens no such dialog, so the checks below do
  // not pass on an editor that never appeared.
  wxTEST_DIALOG(EXPECT_TRUE(window.command(command::CostAccounts)), ConfirmCostAccounts(opened));
  EXPECT_EQ(opened, "Cost Accounts over a window");
  // Nothing is edited before OK is pressed, so confirming alone already makes one command.
  EXPECT_EQ(window.doneCommands(), std::vector<std::string>{"Cost Account Change(s)"});
  EXPECT_TRUE(window.document->GetCommandProcessor()->CanUndo());
}
