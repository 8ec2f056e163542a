// The project window's Tools menu: its items as the spell checker, the
// developer tools and the dialogs at hand make them, every handler reached
// through the child frame with a dialog seam of the test's own, the imports
// reaching the main frame, and the spell check with the test's engine and
// dialog.

#include "../fakespellcheck.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "app/mainorvantoframe.h"
#include "bitmapmanager.h"
#include "checker/cpmchecker.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "ground/spellcheckstartup.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "menupictures.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace toolsmenutest {

// The project view with the test's settings and spell checker, writing down
// the hints that reach it ("1000 stop cpm checker").
class ToolsMenuTestView : public ProjectView {
 public:
  SettingsStore* getSettings() const override { return settings; }
  const SpellCheckHandOver* getSpellCheck() const override { return spellCheck; }
  void OnUpdate(wxView* sender, wxObject* hint) override {
    hintsSent.push_back(guitest::hintText(hint));
    ProjectView::OnUpdate(sender, hint);
  }

  static SettingsStore* settings;
  static const SpellCheckHandOver* spellCheck;
  std::vector<std::string> hintsSent;

  wxDECLARE_DYNAMIC_CLASS(ToolsMenuTestView);
};

SettingsStore* ToolsMenuTestView::settings = nullptr;
const SpellCheckHandOver* ToolsMenuTestView::spellCheck = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(ToolsMenuTestView, ProjectView);

}  // namespace toolsmenutest

namespace {

using spellchecktest::DialogRecord;
using spellchecktest::ListEngine;
using spellchecktest::ScriptedDialog;
using toolsmenutest::ToolsMenuTestView;
using Answers = std::map<std::string, SpellCheckAnswer, std::less<>>;

// The spell checker as the main frame holds it: none, started and failed,
// or ready.
enum class Engine { None, NotReady, Ready };

// The Tools menu's dialogs, each writing down how it was asked: "<dialog>
// '<caption>' <w>x<h> <parent>", the parent "frame" (the view's) or
// "other". The spell-check dialog answers from `answers`; on each answer it
// shows the misspelled word's activity, as the real one does, writing down
// the selection, and a Close tells the view the check was cancelled.
class ToolsDialogs : public DialogSeam {
 public:
  ToolsDialogs(bool available, std::vector<std::string>& asked) : available_(available), asked_(asked) {}

  bool isAvailable(DialogKind) const override { return available_; }

  std::unique_ptr<SpellCheckUserInterface> createSpellCheckDialog(const DialogPlacement& placement,
                                                                  SpellCheckEngine& engine, wxView& view) override {
    note("SpellCheck", placement, view);
    if (&engine != expectedEngine) asked_.push_back("another engine");
    auto& projectView = dynamic_cast<ProjectView&>(view);
    return std::make_unique<ScriptedDialog>(answers, record, [this, &projectView](const SpellCheckAnswer& answer) {
      projectView.showMisspelledWord();
      const auto selected = projectDocumentOf(&projectView)->getEditedProject().getSelection().getActivities();
      shown.push_back(selected.size() == 1 ? selected.front()->getId() : "?");
      if (answer.action == SpellCheckAnswer::Close) projectView.setSpellCheckCancelled(true);
    });
  }
  int showFilters(const DialogPlacement& placement, wxView& view) override {
    note("Filters", placement, view);
    return wxID_OK;
  }
  int showFiltersDev(const DialogPlacement& placement, wxView& view) override {
    note("FiltersDev", placement, view);
    return wxID_OK;
  }
  int showReports(const DialogPlacement& placement, wxView& view) override {
    note("Reports", placement, view);
    return wxID_OK;
  }
  int showCpmCheckerSettings(const DialogPlacement& placement, wxView& view) override {
    note("CpmCheckerSettings", placement, view);
    return wxID_SAVE;
  }
  int showReviewExplanations(const DialogPlacement& placement, wxView& view) override {
    note("ReviewExplanations", placement, view);
    return wxID_OK;
  }

  const ProjectView* expectedView = nullptr;
  const SpellCheckEngine* expectedEngine = nullptr;
  Answers answers;
  DialogRecord record;
  // The activity shown at each question.
  std::vector<std::string> shown;

 private:
  void note(const std::string& dialog, const DialogPlacement& placement, const wxView& view) {
    if (&view != expectedView) asked_.push_back("another view");
    const bool frame = expectedView != nullptr && placement.parent == expectedView->GetFrame();
    asked_.push_back(dialog + " '" + placement.caption.utf8_string() + "' " +
                     std::to_string(placement.size.GetWidth()) + "x" + std::to_string(placement.size.GetHeight()) +
                     (frame ? " frame" : " other"));
  }

  bool available_;
  std::vector<std::string>& asked_;
};

// The menu fixture's schedule, its three activities described as given, in
// a project window with settings of the test's own, the spell checker as
// asked and the dialogs above (available or not). The main window writes
// down the commands that reach it.
class ToolsWindow {
 public:
  ToolsWindow(bool developerTools, Engine engineState, bool dialogsAvailable,
              const std::vector<std::string>& descriptions = {}) {
    settings.loadSettings();
    settings.setBoolSetting("developer.tools.enable", developerTools);
    ToolsMenuTestView::settings = &settings;
    if (engineState != Engine::None) {
      auto owned = std::make_unique<ListEngine>(std::set<std::string, std::less<>>{"Excavaton", "concreet", "Instal"});
      engine = owned.get();
      spellCheck.adopt(std::move(owned));
      spellCheck.publishReady(engineState == Engine::Ready);
      ToolsMenuTestView::spellCheck = &spellCheck;
    }
    auto owned = std::make_unique<ToolsDialogs>(dialogsAvailable, asked);
    dialogs = owned.get();
    dialogs->expectedEngine = engine;
    seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ToolsMenuTestView));
    parent->Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { reachedMainWindow.push_back(event.GetId()); }, command::ImportP3,
        command::ImportXer);
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "tools.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    auto project = menufixture::project();
    const char* ids[] = {"A100", "A110", "A120"};
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      project->getActiveActivityManager()->findActivityById(ids[i])->setDescription(descriptions[i]);
    }
    document->setProjectManager(std::move(project));
    view = dynamic_cast<ToolsMenuTestView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    dialogs->expectedView = view;
    wxtest::pumpPending();
  }
  ~ToolsWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
    ToolsMenuTestView::settings = nullptr;
    ToolsMenuTestView::spellCheck = nullptr;
  }
  ToolsWindow(const ToolsWindow&) = delete;
  ToolsWindow& operator=(const ToolsWindow&) = delete;

  wxMenuBar& bar() { return *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar(); }
  wxMenu& menu() { return *bar().GetMenu(bar().FindMenu("&Tools")); }

  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  std::vector<std::string> doneCommands() { return guitest::doneCommands(*document); }
  std::vector<std::string> descriptions() {
    std::vector<std::string> texts;
    for (const char* id : {"A100", "A110", "A120"}) {
      texts.push_back(document->getProjectManager().getActiveActivityManager()->findActivityById(id)->getDescription());
    }
    return texts;
  }

  filetest::ScratchFolder folder;
  SettingsStore settings{folder.path() / "user", folder.path() / "program", [] { return false; }};
  SpellCheckHandOver spellCheck;
  ListEngine* engine = nullptr;
  std::vector<std::string> asked;
  ToolsDialogs* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  ToolsMenuTestView* view = nullptr;
  std::vector<int> reachedMainWindow;
};

// "<id> <label> | <help>" with " (off)" for a disabled item, "---" for a
// separator, and the submenu's lines indented under its item.
std::vector<std::string> describeItems(const wxMenu& menu, const std::string& indent = "") {
  std::vector<std::string> lines;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      lines.push_back(indent + "---");
      continue;
    }
    lines.push_back(indent + std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string() + " | " +
                    item->GetHelp().utf8_string() + (item->IsEnabled() ? "" : " (off)") +
                    (item->IsCheckable() ? " [check]" : ""));
    if (const wxMenu* submenu = item->GetSubMenu()) {
      const std::vector<std::string> inner = describeItems(*submenu, indent + "  ");
      lines.insert(lines.end(), inner.begin(), inner.end());
    }
  }
  return lines;
}

// "Entering ..." and "Leaving ..." of the Tools menu, in order.
std::vector<std::string> menuTrace(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : log.lines()) {
    if (line.severity == google::GLOG_INFO &&
        (line.text.starts_with("Entering Tools > ") || line.text.starts_with("Leaving Tools > "))) {
      lines.push_back(line.text);
    }
  }
  return lines;
}

std::vector<std::string> traceOf(const std::string& item) {
  return {"Entering Tools > " + item, "Leaving Tools > " + item};
}

// Keeps what a message box said, how it looked, and answers OK.
class ToolsMessageAnswer : public wxExpectModal<wxMessageDialog> {
 public:
  explicit ToolsMessageAnswer(std::string& told) : wxExpectModal<wxMessageDialog>(wxID_OK), told_(told) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    told_ = dialog->GetMessage().utf8_string() + " / " + dialog->GetTitle().utf8_string() +
            ((dialog->GetMessageDialogStyle() & wxICON_ERROR) != 0 ? " (error)" : "");
    return wxID_OK;
  }

 private:
  std::string& told_;
};

const std::vector<std::string> kImportAndExport = {
    "1108 &Import | ",
    "  1114 Primavera P6 &XER... | ",
    "  1109 &Primavera 3.1... | ",
    "  1110 Primavera &Suretrak... | ",
    "  1112 Microsoft Pro&ject XML... | ",
    "  1111 &MPX... | ",
    "  1113 &CSV... | ",
    "1115 &Export... | ",
    "  1121 &SDEF... | ",
    "  1120 Primavera P6 &XER... | ",
    "  1117 Microsoft Pro&ject XML... | ",
    "  1116 &MPX... | ",
    "  1119 &Excel... | ",
    "  1118 &CSV... | ",
    "  1122 R&aw Relationships... | ",
};

}  // namespace

// Spell Checker comes with a ready engine only, Filters (DEV) with the
// developer tools only; the dialog items follow the seam, and Import and
// Export always sit between the filters and Reports.
TEST(ToolsMenu, ItemsFollowTheSpellCheckerTheDeveloperToolsAndTheDialogs) {
  initIconGraphics();
  initFugueGraphics();
  struct Case {
    const char* name;
    Engine engine;
    bool developerTools;
    bool dialogs;
    std::vector<std::string> before;
    std::string reports;
  };
  const Case cases[] = {
      {"no spell checker, no dialogs",
       Engine::None,
       false,
       false,
       {"1106 &Filters... |  (off)"},
       "1123 &Reports... |  (off)"},
      {"spell checker ready, dialogs",
       Engine::Ready,
       false,
       true,
       {"1105 &Spell Checker... | Check the spelling on all activity descriptions.", "---", "1106 &Filters... | "},
       "1123 &Reports... | "},
      {"spell checker not ready, developer tools, dialogs",
       Engine::NotReady,
       true,
       true,
       {"1106 &Filters... | ", "1107 &Filters (DEV)... | "},
       "1123 &Reports... | "},
      {"spell checker ready, developer tools, no dialogs",
       Engine::Ready,
       true,
       false,
       {"1105 &Spell Checker... | Check the spelling on all activity descriptions. (off)", "---",
        "1106 &Filters... |  (off)", "1107 &Filters (DEV)... |  (off)"},
       "1123 &Reports... |  (off)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolsWindow window(c.developerTools, c.engine, c.dialogs);
    ASSERT_EQ(window.bar().FindMenu("&Tools"), 5);
    EXPECT_EQ(window.bar().GetMenuLabel(4), "F&ormat");
    EXPECT_EQ(window.bar().GetMenuLabel(6), "&Schedule");
    std::vector<std::string> expected = c.before;
    expected.insert(expected.end(), kImportAndExport.begin(), kImportAndExport.end());
    expected.push_back(c.reports);
    const std::string off = c.dialogs ? "" : " (off)";
    expected.insert(expected.end(), {"---", "1168 &CPM Checker... | ", "1170 CPM Checker &Settings... | " + off,
                                     "1171 &Review Explanations... | " + off});
    EXPECT_EQ(describeItems(window.menu()), expected);

    wxWindow& frame = *window.view->GetFrame();
    const std::map<int, std::string> pictures = {{command::SpellCheck, "spell-check-@x.png"},
                                                 {command::Filters, "funnel-@x.png"},
                                                 {command::FiltersDeveloper, "funnel-@x.png"},
                                                 {command::ToolsImportMenu, ""},
                                                 {command::ToolsExportMenu, ""},
                                                 {command::Reports, ""},
                                                 {command::CpmChecker, ""},
                                                 {command::CpmCheckerSettings, ""},
                                                 {command::ReviewExplanations, ""}};
    for (const wxMenuItem* item : window.menu().GetMenuItems()) {
      if (item->IsSeparator()) continue;
      SCOPED_TRACE(item->GetId());
      EXPECT_TRUE(menutest::showsPicture(*item, pictures.at(item->GetId()), frame));
    }
  }
}

// Each handler as the planner reaches it: its trace, the dialog it asks for
// and how, or the main window's import command it passes on.
TEST(ToolsMenu, HandlersOpenTheirDialogsAndPassImportsToTheMainWindow) {
  struct Case {
    int command;
    std::vector<std::string> trace;
    std::vector<std::string> asked;
    std::vector<int> reachedMainWindow;
  };
  const Case cases[] = {
      {command::Filters, traceOf("Filters"), {"Filters 'Filters' 267x185 frame"}, {}},
      {command::FiltersDeveloper, traceOf("Filters (DEV)"), {"FiltersDev 'Filters' 267x185 frame"}, {}},
      {command::Reports, traceOf("Reports"), {"Reports 'Reports' 267x123 frame"}, {}},
      {command::CpmCheckerSettings,
       traceOf("CPM Checker Settings"),
       {"CpmCheckerSettings 'CPM Checker Settings' 267x185 frame"},
       {}},
      {command::ToolsImportXer, traceOf("Import XER"), {}, {command::ImportXer}},
      {command::ToolsImportMsProjectXml, traceOf("Import MSXML"), {}, {command::ImportMsProjectXml}},
      {command::ToolsImportMpx, traceOf("Import MPX"), {}, {command::ImportMpx}},
      {command::ToolsImportP3, traceOf("Import P3"), {}, {command::ImportP3}},
      {command::ToolsImportSureTrak, traceOf("Import SureTrak"), {}, {command::ImportSureTrak}},
  };
  ToolsWindow window(true, Engine::None, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    window.asked.clear();
    window.reachedMainWindow.clear();
    LogCapture log;
    EXPECT_TRUE(window.command(c.command));
    EXPECT_EQ(menuTrace(log), c.trace);
    EXPECT_EQ(window.asked, c.asked);
    EXPECT_EQ(window.reachedMainWindow, c.reachedMainWindow);
  }
  EXPECT_TRUE(window.doneCommands().empty());

  window.view->getMenuHandlers().get<CpmCheckerWalk>().setCpmCheckingMode(true);
  window.view->hintsSent.clear();
  window.view->getMenuHandlers().get<CpmCheckerWalk>().stopCpmChecker();
  EXPECT_FALSE(window.view->getMenuHandlers().get<CpmCheckerWalk>().isCpmCheckingMode());
  EXPECT_EQ(window.view->hintsSent, std::vector<std::string>{"1000 stop cpm checker"});
}

// Review Explanations asks for its dialog only when the active schedule has
// an explanation; with none, a message says so and the dialog is not asked.
TEST(ToolsMenu, ReviewExplanationsWithoutExplanationsOnlySaysSo) {
  ToolsWindow window(false, Engine::None, true);
  std::string told;
  LogCapture log;
  wxTEST_DIALOG(EXPECT_TRUE(window.command(command::ReviewExplanations)), ToolsMessageAnswer(told));
  EXPECT_EQ(told, "There are no explanations to review. / Review Explanations");
  EXPECT_EQ(menuTrace(log), traceOf("Review Explanations"));
  EXPECT_TRUE(window.asked.empty());

  schedule::ActivityManager& schedule = *window.document->getProjectManager().getActiveActivityManager();
  ASSERT_TRUE(schedule.getCpmChecker().setExplanation(
      schedule::Explanation("Long lead", schedule::ExplanationType::ExcessiveLag),
      schedule.findActivityById("A110")->getUuid()));
  EXPECT_TRUE(window.command(command::ReviewExplanations));
  EXPECT_EQ(window.asked, std::vector<std::string>{"ReviewExplanations 'Review Explanations' 267x185 frame"});
}

// The whole check from the menu command: without a ready engine only the
// box; with one, one undoable step per corrected activity, the dialog asked
// with the checked activity selected, and "Spelling check finished." only
// when the planner did not close the dialog.
TEST(ToolsMenu, SpellCheckerCorrectsEachActivityAsOneUndoStep) {
  const std::string problem =
      "There was a problem initializing the spell check engine\nMake sure the dictionaries are installed / Spell "
      "Checker (error)";
  const std::string finished = "Spelling check finished. / Message";
  Answers correctAll = {{"Excavaton", {SpellCheckAnswer::Replace, "Excavation"}},
                        {"concreet", {SpellCheckAnswer::Replace, "concrete"}},
                        {"Instal", {SpellCheckAnswer::Replace, "Install"}}};
  Answers closeAtInstal = correctAll;
  closeAtInstal["Instal"] = {SpellCheckAnswer::Close, ""};
  struct Case {
    const char* name;
    Engine engine;
    std::vector<std::string> descriptions;
    Answers answers;
    std::string told;
    std::vector<std::string> asked;
    std::vector<std::string> shown;
    std::vector<std::string> after;
    std::size_t steps;
  };
  const Case cases[] = {
      {"no spell checker",
       Engine::None,
       {"Excavaton works", "Pour concrete", "Instal formwork"},
       correctAll,
       problem,
       {},
       {},
       {"Excavaton works", "Pour concrete", "Instal formwork"},
       0},
      {"spell checker not ready",
       Engine::NotReady,
       {"Excavaton works", "Pour concrete", "Instal formwork"},
       correctAll,
       problem,
       {},
       {},
       {"Excavaton works", "Pour concrete", "Instal formwork"},
       0},
      {"the middle activity spelled right",
       Engine::Ready,
       {"Excavaton works", "Pour concrete", "Instal formwork"},
       correctAll,
       finished,
       {"SpellCheck 'Spell Checker' 267x154 frame"},
       {"A100", "A120"},
       {"Excavation works", "Pour concrete", "Install formwork"},
       2},
      {"closed at the third activity",
       Engine::Ready,
       {"Excavaton works", "Pour concreet", "Instal formwork"},
       closeAtInstal,
       "",
       {"SpellCheck 'Spell Checker' 267x154 frame"},
       {"A100", "A110", "A120"},
       {"Excavation works", "Pour concrete", "Instal formwork"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolsWindow window(false, c.engine, true, c.descriptions);
    window.dialogs->answers = c.answers;
    LogCapture log;
    std::string told;
    {
      wxTestingModalHook hook(__FILE__, __LINE__, c.name);
      const ToolsMessageAnswer answer(told);
      if (!c.told.empty()) hook.AddExpectation(answer);
      EXPECT_TRUE(window.command(command::SpellCheck));
      hook.CheckUnmetExpectations();
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(menuTrace(log), traceOf("Spell Checker"));
    EXPECT_EQ(window.asked, c.asked);
    EXPECT_EQ(window.dialogs->shown, c.shown);
    EXPECT_EQ(window.descriptions(), c.after);
    EXPECT_EQ(window.doneCommands(), std::vector<std::string>(c.steps, "Activity Change"));
    if (!c.asked.empty()) {
      EXPECT_TRUE(window.dialogs->record.destroyed) << "the dialog stayed attached";
      EXPECT_EQ(window.engine->getUserInterface(), nullptr);
    }
  }
}

// In the program's own main window: a project window opened once the
// window's spell checker is ready offers it, and Tools > Import reaches the
// window's own import, which asks for the file.
TEST(ToolsMenu, TheMainWindowsSpellCheckerAndImportsServeTheProjectWindow) {
  filetest::ScratchFolder folder;
  SettingsStore settings{folder.path() / "user", folder.path() / "program", [] { return false; }};
  settings.loadSettings();
  auto manager = std::make_unique<wxDocManager>();
  projectwindowtest::addProjectTemplate(*manager);
  MainFrameServices services;
  services.makeSpellCheckEngine = [] {
    return std::make_unique<ListEngine>(std::set<std::string, std::less<>>{"Excavaton"});
  };
  MainOrvantoFrame* main = guitest::showMainFrame(*manager, settings, std::move(services), wxSize(1000, 700));
  ASSERT_TRUE(wxtest::pumpUntil([main] { return main->isSpellCheckReady(); }));
  auto* document = dynamic_cast<ProjectDocument*>(
      manager->CreateDocument((folder.path() / "main.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  document->setProjectManager(menufixture::project());
  ProjectView* view = dynamic_cast<ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
  ASSERT_NE(view, nullptr);
  wxtest::pumpPending();

  wxMenuBar& bar = *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  const wxMenu& tools = *bar.GetMenu(bar.FindMenu("&Tools"));
  ASSERT_GE(tools.GetMenuItemCount(), 2u);
  EXPECT_EQ(tools.FindItemByPosition(0)->GetId(), command::SpellCheck);
  EXPECT_TRUE(tools.FindItemByPosition(1)->IsSeparator());

  {
    guitest::CancelledDialogs dialogs;
    LogCapture log;
    EXPECT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), command::ToolsImportXer));
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Import XER file..."});
    EXPECT_EQ(menuTrace(log), traceOf("Import XER"));
  }
  {
    // The toolbar's Spell Check tool, as the main window hands it on; the
    // program has no spell-check dialog yet, so the check ends there.
    LogCapture log;
    guitest::sendMenuCommand(*main->GetToolBar(), command::SpellCheck);
    EXPECT_EQ(menuTrace(log), traceOf("Spell Checker"));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "is not available"));
  }

  guitest::closeMainFrame(*manager, main);
}
