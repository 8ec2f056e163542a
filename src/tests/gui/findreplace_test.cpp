// Edit > Find/Replace in a project window: the dialog's events posted to the
// child frame over a small schedule whose descriptions show each case, with
// what the view did written down in order: the activities scrolled to, the
// characters selected in the description, the search's hints and the boxes
// shown.

#include "activity.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "organization/organization.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/custommdichildframe.h"
#include "view/projectview.h"
#include "view/viewupdatesink.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/fdrepdlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace findreplacetest {

// Writes down, in one list, what the search made the view do: "scroll <id>
// centred", "select <id> <from>-<to>" (the only selected activity, and the
// characters), "hint <flags> <reason>" for the search's own hints.
class FindReplaceTestView : public ProjectView {
 public:
  // Notes the hint before the base view acts on it, so entries stand in the order the search sent
  // them. hintText gives "<flags> <reason>", for example "400 find", and the part after the first
  // space is compared. With no space, find returns npos, npos + 1 wraps to 0 and the whole text is
  // compared. Hints with other reasons go unrecorded but still reach ProjectView.
  void OnUpdate(wxView* sender, wxObject* hint) override {
    const std::string text = guitest::hintText(hint);
    const std::string reason = text.substr(text.find(' ') + 1);
    if (reason == "find" || reason == "replace" || reason == "replace all") events.push_back("hint " + text);
    ProjectView::OnUpdate(sender, hint);
  }
  // Only records; the base version is not called, so nothing is selected in a real text control.
  // The activity is read from the project's selection at this moment, so the search must have
  // selected the found activity before it asks for its characters. With none or several selected
  // the entry shows "?" and the comparison fails.
  void selectDescriptionText(long start, long end) override {
    const auto selected = projectDocumentOf(this)->getEditedProject().getSelection().getActivities();
    events.push_back("select " + (selected.size() == 1 ? selected.front()->getId() : std::string("?")) + " " +
                     std::to_string(start) + "-" + std::to_string(end));
  }

  std::vector<std::string> events;

 protected:
  // The sink is how scroll requests become visible to the test, and it writes into this view's
  // events, so scrolls, hints and selections share one ordered list.
  std::unique_ptr<ViewUpdateSink> makeUpdateSink() override { return std::make_unique<ScrollRecordingSink>(*this); }

 private:
  class ScrollRecordingSink : public ViewUpdateSink {
   public:
    explicit ScrollRecordingSink(FindReplaceTestView& view) : ViewUpdateSink(view), view_(view) {}
    // Records first and then forwards, so the window really scrolls and anything the scroll sets
    // off is listed after it.
    void scrollToActivity(const schedule::Activity& activity, bool centre) override {
      view_.events.push_back("scroll " + activity.getId() + (centre ? " centred" : ""));
      ViewUpdateSink::scrollToActivity(activity, centre);
    }

   private:
    FindReplaceTestView& view_;
  };

  // The document template creates its view from class information, which is why the class needs
  // this macro pair and a constructor without arguments.
  wxDECLARE_DYNAMIC_CLASS(FindReplaceTestView);
};

wxIMPLEMENT_DYNAMIC_CLASS(FindReplaceTestView, ProjectView);

}  // namespace findreplacetest

namespace {

using findreplacetest::FindReplaceTestView;

// Every modal box answers OK unshown; the view's list gets "box <message> /
// <title>", and " (dialog disabled)" when the find dialog took no input then.
class FindBoxes : public wxModalDialogHook {
 public:
  // The hook is in force exactly as long as this object lives, and it holds references to the view
  // and frame, so it must be destroyed before the window that owns them.
  FindBoxes(FindReplaceTestView& view, CustomMDIChildFrame& frame) : view_(view), frame_(frame) { Register(); }
  ~FindBoxes() override { Unregister(); }
  FindBoxes(const FindBoxes&) = delete;
  FindBoxes& operator=(const FindBoxes&) = delete;

 protected:
  // Returning something other than wxID_NONE makes ShowModal return that value without showing the
  // dialog, so no test waits for a click. The state of the find dialog has to be read here, at the
  // moment the box would open. A dialog that is not a message box is listed with "?" as its
  // message.
  int Enter(wxDialog* dialog) override {
    const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    const wxFindReplaceDialog* find = frame_.getFindReplaceDialog();
    view_.events.push_back("box " + (box != nullptr ? box->GetMessage().utf8_string() : std::string("?")) + " / " +
                           dialog->GetTitle().utf8_string() +
                           (find != nullptr && !find->IsEnabled() ? " (dialog disabled)" : "") +
                           (find != nullptr && dialog->GetParent() == find ? " over dialog" : ""));
    return wxID_OK;
  }
  // Has to be defined because the base declares it pure virtual; there is nothing to undo since
  // Enter keeps every dialog from opening.
  void Exit(wxDialog*) override {}

 private:
  FindReplaceTestView& view_;
  CustomMDIChildFrame& frame_;
};

// The rows, in this order, each described to show one case.
const std::vector<std::pair<std::string, std::string>> kRows = {
    {"A090",
     "\xC3\xA4"
     "b"},
    {"A100", "Pour slab B12"},
    {"A110", "Grid B.2 set out"},
    {"A120", "Piles and pile caps"},
    {"A130", "Caf\xC3\xA9 fit-out"},
    {"A150", "Install concrete"},
    {"A160", "formwork, formwork"},
    {"A170", "Strip formwork"},
    {"A200", "Deck 1"},
    {"A210", "Deck 2"},
    {"A220", "Deck 3"},
    {"A230", "Deck 4"},
    {"A240", "Deck 5"},
};

// One open project window over kRows. The tests use its members directly; folder is declared
// first, so it is destroyed after everything that may use a path inside it.
class FindReplaceWindow {
 public:
  // The order matters: the parent frame comes before the document, and the filled project is
  // handed over before the view is created, so the view is built over the finished rows. Checks
  // here are EXPECT_ because the ASSERT_ macros contain a return and cannot be used in a
  // constructor.
  FindReplaceWindow() {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(FindReplaceTestView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "find.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    auto project = projectfiletest::smallProject("Find");
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(scheduletest::at(2024, 1, 1));
    for (const auto& [id, description] : kRows) {
      // Every task has the same start and length, so rows differ only in id and description.
      menufixture::addTask(schedule, id, scheduletest::at(2024, 1, 1), 1)->setDescription(description);
    }
    document->setProjectManager(std::move(project));
    view = dynamic_cast<FindReplaceTestView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    frame = dynamic_cast<CustomMDIChildFrame*>(view->GetFrame());
    EXPECT_NE(frame, nullptr);
    wxtest::pumpPending();
  }
  // The windows are closed while the manager still exists, because closing goes through it; only
  // then is the manager released.
  ~FindReplaceWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  FindReplaceWindow(const FindReplaceWindow&) = delete;
  FindReplaceWindow& operator=(const FindReplaceWindow&) = delete;

  // Reads the rows from the view's organization, not from the schedule, so this is the order the
  // planner sees.
  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (const schedule::Activity* row : view->getActiveOrganization()->getActivities()) ids.push_back(row->getId());
    return ids;
  }
  // The descriptions that differ from the fixture's: "<id> <description>".
  std::vector<std::string> changedDescriptions() const {
    // The schedule is looked up anew on each call and compared in kRows order, so the result has a
    // fixed order whatever order the changes were made in. Every id in kRows must still exist, as
    // the result of the lookup is used unchecked.
    std::vector<std::string> changed;
    const schedule::ActivityManager& schedule = *document->getProjectManager().getActiveActivityManager();
    for (const auto& [id, description] : kRows) {
      const std::string now = schedule.findActivityById(id)->getDescription();
      if (now != description) changed.push_back(id + " " + now);
    }
    return changed;
  }
  // The dialog closed, every change undone and forgotten, nothing noted.
  void reset() {
    // Closing goes through the same event as the dialog's own close, so the next menu command
    // builds a new dialog and its search starts afresh.
    if (wxFindReplaceDialog* dialog = frame->getFindReplaceDialog()) post(*dialog, wxEVT_FIND_CLOSE, "", "", 0);
    wxCommandProcessor& processor = *document->GetCommandProcessor();
    while (processor.CanUndo()) ASSERT_TRUE(processor.Undo());
    // Must follow the undo loop: clearing only drops the history, and descriptions not yet undone
    // would stay changed for the next case.
    processor.ClearCommands();
    document->Modify(false);
    // Comes last because closing the dialog and undoing may add entries of their own.
    view->events.clear();
  }
  // The dialog's event as the dialog sends it on to its parent.
  void post(wxFindReplaceDialog& dialog, wxEventType type, const std::string& find, const std::string& replace,
            int flags) {
    wxFindDialogEvent event(type, dialog.GetId());
    event.SetEventObject(&dialog);
    // The texts in the cases are UTF-8 bytes, so they are converted explicitly; "\xC3\x89" has to
    // arrive as one character.
    event.SetFindString(wxString::FromUTF8(find));
    event.SetReplaceString(wxString::FromUTF8(replace));
    event.SetFlags(flags);
    // ProcessEvent runs the handlers before it returns, so the view's list is complete as soon as
    // post is done. This path bypasses the dialog, whose stored texts and options are therefore
    // not updated by it; the second test uses Send for that.
    frame->GetEventHandler()->ProcessEvent(event);
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  FindReplaceTestView* view = nullptr;
  CustomMDIChildFrame* frame = nullptr;
};

// One action of the planner: Edit > Find/Replace, or a button of the dialog
// with the texts and options it shows.
enum class Action { Open, Find, FindNext, Replace, ReplaceAll };

// The defaults let a step name only what it needs: {Action::Open} has no texts, and flags of 0
// mean neither match case nor whole word.
struct Step {
  Action action;
  const char* find = "";
  const char* replace = "";
  int flags = 0;
};

// One row of the table. The events are compared as a complete list, so an extra scroll fails a
// case just as a missing box does.
struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> events;
  // The undoable steps done, and the descriptions they changed.
  std::size_t commands;
  std::vector<std::string> changed;
};

// Must match what FindBoxes::Enter builds, suffixes in the same order. It thereby also requires
// that the find dialog is the box's parent and is disabled while the box is up.
const std::string kFinished = "box Finished Searching / Finished Searching (dialog disabled) over dialog";

// The three entries one match leaves, in order: the scroll to the activity, the search's hint,
// then the characters as start and end, the end not included.
std::vector<std::string> foundAt(const std::string& id, const std::string& range) {
  return {"scroll " + id + " centred", "hint 400 find", "select " + id + " " + range};
}

// Joins expected lists inside the table's initialisers. The first list is taken by value and
// extended, so foundAt results and the shared replaced list can be chained without changing
// either.
std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(FindReplace, TheDialogsEventsSearchAndReplaceTheShownDescriptions) {
  FindReplaceWindow window;
  std::vector<std::string> expectedRows;
  for (const auto& row : kRows) expectedRows.push_back(row.first);
  // The expectations rely on the search going down the rows in this order, so a different order
  // ends the test here instead of failing every case.
  ASSERT_EQ(window.rowIds(), expectedRows);
  // Declared after window and so destroyed before it, while the view and frame it refers to still
  // exist.
  FindBoxes boxes(*window.view, *window.frame);
  // What a replacement adds before the search moves on: it scrolls to the changed activity and
  // sends its hint, but selects no characters.
  const std::vector<std::string> replaced = {"scroll A160 centred", "hint 500 replace"};

  // Ranges can be counted from kRows: in "Grid B.2 set out", "B.2" starts at 5 and ends before 8.
  // A100 comes earlier and holds "B12", which would be found first if the dot were a wildcard. In
  // A120 "Piles" is passed over for the whole word at 10-14. In A090 "b" is at 1-2 although the
  // letter before it takes two bytes.
  const Case cases[] = {
      {"special characters are searched literally", {{Action::Find, "B.2"}}, foundAt("A110", "5-8"), 0, {}},
      {"whole word", {{Action::Find, "pile", "", wxFR_WHOLEWORD}}, foundAt("A120", "10-14"), 0, {}},
      {"without match case capitals find small letters", {{Action::Find, "CONCRETE"}}, foundAt("A150", "8-16"), 0, {}},
      {"with match case they do not", {{Action::FindNext, "CONCRETE", "", wxFR_MATCHCASE}}, {kFinished}, 0, {}},
      {"Finished Searching, then the first row again",
       {{Action::Find, "B.2"}, {Action::FindNext, "B.2"}, {Action::Find, "B.2"}},
       foundAt("A110", "5-8") + std::vector<std::string>{kFinished} + foundAt("A110", "5-8"),
       0,
       {}},
      {"two places in one description are one step, then the next match",
       {{Action::Find, "formwork"}, {Action::Replace, "formwork", "shutters"}},
       foundAt("A160", "0-8") + replaced + foundAt("A170", "6-14"),
       1,
       {"A160 shutters, shutters"}},
      {"Replace All over five activities: five steps, one hint, no scrolling between",
       {{Action::ReplaceAll, "deck", "Slab"}},
       foundAt("A200", "0-4") + std::vector<std::string>{kFinished, "hint 500 replace all"},
       5,
       {"A200 Slab 1", "A210 Slab 2", "A220 Slab 3", "A230 Slab 4", "A240 Slab 5"}},
      {"Replace All from the activity found last",
       {{Action::Find, "deck"}, {Action::Find, "deck"}, {Action::Find, "deck"}, {Action::ReplaceAll, "deck", "x"}},
       foundAt("A200", "0-4") + foundAt("A210", "0-4") + foundAt("A220", "0-4") +
           std::vector<std::string>{kFinished, "hint 500 replace all"},
       3,
       {"A220 x 3", "A230 x 4", "A240 x 5"}},
      {"find equal to replace: no command",
       {{Action::ReplaceAll, "Deck", "Deck", wxFR_MATCHCASE}},
       foundAt("A200", "0-4") + std::vector<std::string>{kFinished, "hint 500 replace all"},
       0,
       {}},
      {"the angle-bracket format puts the found text between brackets",
       {{Action::Find, "grid"}, {Action::Replace, "grid", "<$&>"}},
       foundAt("A110", "0-4") + std::vector<std::string>{"scroll A110 centred", "hint 500 replace", kFinished},
       1,
       {"A110 <Grid> B.2 set out"}},
      {"reopening while open does nothing: the search goes on",
       {{Action::Find, "B.2"}, {Action::Open}, {Action::Find, "B.2"}},
       foundAt("A110", "5-8") + std::vector<std::string>{kFinished},
       0,
       {}},
      {"an empty find text: Replace and Replace All change nothing",
       {{Action::Find, "", "X"}, {Action::Replace, "", "X"}, {Action::ReplaceAll, "", "X"}},
       foundAt("A090", "0-0"),
       0,
       {}},
      {"without match case a capital accented letter finds its small letter",
       {{Action::Find, "\xC3\x89"}},
       foundAt("A130", "3-4"),
       0,
       {}},
      {"positions count characters", {{Action::Find, "b", "", wxFR_MATCHCASE}}, foundAt("A090", "1-2"), 0, {}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one window, so each begins by restoring the fixture; a case then does not
    // depend on those before it.
    window.reset();
    ASSERT_TRUE(guitest::sendMenuCommand(*window.frame, command::FindReplace));
    wxFindReplaceDialog* dialog = window.frame->getFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Step& step : c.steps) {
      switch (step.action) {
        case Action::Open:
          ASSERT_TRUE(guitest::sendMenuCommand(*window.frame, command::FindReplace));
          // The same pointer shows that the second command kept the open dialog rather than
          // replacing it.
          EXPECT_EQ(window.frame->getFindReplaceDialog(), dialog);
          break;
        case Action::Find:
          window.post(*dialog, wxEVT_FIND, step.find, step.replace, step.flags);
          break;
        case Action::FindNext:
          window.post(*dialog, wxEVT_FIND_NEXT, step.find, step.replace, step.flags);
          break;
        case Action::Replace:
          window.post(*dialog, wxEVT_FIND_REPLACE, step.find, step.replace, step.flags);
          break;
        case Action::ReplaceAll:
          window.post(*dialog, wxEVT_FIND_REPLACE_ALL, step.find, step.replace, step.flags);
          break;
      }
    }
    EXPECT_EQ(window.view->events, c.events);
    // Counts the commands done since reset cleared the history, so A160 with its two places counts
    // as 1 and Replace All over the five decks as 5.
    EXPECT_EQ(guitest::doneCommands(*window.document).size(), c.commands);
    EXPECT_EQ(window.changedDescriptions(), c.changed);
    // The Finished Searching box appears with the dialog disabled, so it must have been enabled
    // again by the end.
    EXPECT_TRUE(dialog->IsEnabled());
  }
}

TEST(FindReplace, TheDialogsOwnEventsReachTheFrameWhichKeepsItsTextsWhenItCloses) {
  FindReplaceWindow window;
  // Must exist before the menu command, whose two log lines are counted below.
  LogCapture log;
  ASSERT_TRUE(guitest::sendMenuCommand(*window.frame, command::FindReplace));
  wxFindReplaceDialog* dialog = window.frame->getFindReplaceDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Find/Replace");
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_NE(dialog->GetWindowStyle() & wxFR_REPLACEDIALOG, 0);
  EXPECT_NE(dialog->GetWindowStyle() & wxFR_NOUPDOWN, 0);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Edit > Find/Replace"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving Edit > Find/Replace"), 1);

  // The dialog keeps what the planner typed in the frame's data as it sends
  // a button's event on.
  wxFindDialogEvent replace(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
  replace.SetEventObject(dialog);
  replace.SetFindString("Deck");
  // The dialog stores the replace text only for Replace and Replace All events, which is why a
  // Replace All is sent here. Equal texts leave the descriptions as they are.
  replace.SetReplaceString("Deck");
  replace.SetFlags(wxFR_WHOLEWORD | wxFR_MATCHCASE);
  {
    // Replace All ends with a modal box, which would wait for an answer without the hook; the
    // block limits the hook to this one event.
    FindBoxes boxes(*window.view, *window.frame);
    // Send first stores the event's texts and flags in the dialog's data and then passes the event
    // to the parent, a step that post leaves out.
    dialog->Send(replace);
  }
  // Stops here if nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(window.view->events.empty()) << "the dialog's event missed the frame";
  EXPECT_EQ(window.view->events.back(), "hint 500 replace all");
  window.post(*dialog, wxEVT_FIND_CLOSE, "Deck", "Deck", wxFR_WHOLEWORD | wxFR_MATCHCASE);
  EXPECT_EQ(window.frame->getFindReplaceDialog(), nullptr);
  // Lets work left pending by the close run before a second dialog is opened.
  wxtest::pumpPending();

  ASSERT_TRUE(guitest::sendMenuCommand(*window.frame, command::FindReplace));
  const wxFindReplaceDialog* reopened = window.frame->getFindReplaceDialog();
  ASSERT_NE(reopened, nullptr);
  // The new dialog was given no texts by the test, so these values can only come from data the
  // frame kept after the first one closed.
  EXPECT_EQ(reopened->GetData()->GetFindString(), "Deck");
  EXPECT_EQ(reopened->GetData()->GetReplaceString(), "Deck");
  EXPECT_EQ(reopened->GetData()->GetFlags(), static_cast<wxUint32>(wxFR_WHOLEWORD | wxFR_MATCHCASE));
}

}  // namespace
