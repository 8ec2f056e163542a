// The project window's developer diagnostics: the network as a DOT file, and
// the table as a comparison with an XER import's dates.

#include "activitymanager.h"
#include "app/mainorvantoframe.h"
#include "app/xerimportcommand.h"
#include "document/projectdocument.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "networkdump.h"
#include "progress.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "view/barsplitter.h"
#include "view/projectview.h"
#include "wxtesting.h"
#include "xer/xerimport.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace orvanto;
namespace fs = std::filesystem;

namespace {

// Imports the sample with createComparisonFields set to 1. The chooser ignores the list of
// projects it is handed and returns the same options each time. An outcome that holds no project
// comes back as null, which open() reports as a failure.
std::unique_ptr<schedule::ProjectManager> minimalXerWithComparisonFields() {
  prj_convert::XerImportOptions options;
  options.createComparisonFields = 1;
  XerImportOutcome outcome = importXerFile(
      fs::path(ORVANTO_TEST_DATA_DIR) / "xer" / "minimal.xer",
      [options](const prj_convert::XerProjectList&) { return prj_convert::XerImportChoice(options); },
      base::silentProgress());
  // get_if looks into the variant without throwing, so another outcome gives a null pointer here
  // instead of an exception.
  auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&outcome);
  return project != nullptr ? std::move(*project) : nullptr;
}

// A project window of the program's main frame over the given project.
class DeveloperDiagnostics : public ::testing::Test {
 protected:
  // The order matters: settings are loaded before the frame is built on them, and the template is
  // registered before open() asks the manager to create a document.
  void SetUp() override {
    settings.loadSettings();
    manager = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager, wxCLASSINFO(guitest::RecordingView));
    mainFrame = guitest::showMainFrame(*manager, settings, {}, wxSize(1280, 800));
  }

  void TearDown() override { guitest::closeMainFrame(*manager, mainFrame); }

  // A window of its own for each project; the main frame closes them all.
  void open(std::unique_ptr<schedule::ProjectManager> project) {
    ASSERT_NE(project, nullptr);
    // The counter gives each project of a test its own path: the first call makes
    // diagnostics1.ovx, the second diagnostics2.ovx.
    const std::string name = "diagnostics" + std::to_string(++opened_) + ".ovx";
    auto* opened = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / name).string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(opened, nullptr);
    // The project goes in before CreateView, so the view is made over a document that already
    // holds it.
    opened->setProjectManager(std::move(project));
    view = dynamic_cast<guitest::RecordingView*>(opened->GetDocumentTemplate()->CreateView(opened));
    wxtest::pumpPending();
    ASSERT_NE(view, nullptr);
    // From here on schedule() and layout() read the project opened last, since both go through
    // this pointer on every call.
    document = opened;
  }

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }

  filetest::ScratchFolder folder;
  // Declared after the folder because its initializer builds both paths from it; members are
  // initialized in declaration order.
  SettingsStore settings{folder / "user", folder / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager;
  wxWeakRef<MainOrvantoFrame> mainFrame;
  guitest::RecordingView* view = nullptr;
  ProjectDocument* document = nullptr;

 private:
  int opened_ = 0;
};

}  // namespace

TEST_F(DeveloperDiagnostics, ExportDotWritesTheNetworkAddingGvOnlyToANameWithoutExtension) {
  open(minimalXerWithComparisonFields());
  std::ostringstream expected;
  // The expected text comes from the same writer the command should use, so the files can be
  // compared whole. The check for "digraph activities" keeps an empty text from matching an empty
  // file.
  prj_convert::writeActivityNetworkDot(schedule(), expected);
  ASSERT_NE(expected.str().find("digraph activities"), std::string::npos);

  struct Case {
    const char* chosen;
    const char* written;
  };
  // "plan" has no extension and gains .gv. "plan.dot" keeps its own although the filter offers
  // only *.gv, and "other.gv" does not get a second one.
  const std::vector<Case> cases = {{"plan", "plan.gv"}, {"plan.dot", "plan.dot"}, {"other.gv", "other.gv"}};
  for (const Case& c : cases) {
    guitest::OfferedFile offered;
    wxTEST_DIALOG(EXPECT_TRUE(command(command::ExportDot)), guitest::FileAnswer(folder.path() / c.chosen, offered));
    EXPECT_EQ(offered.message, "Export DOT File...");
    EXPECT_EQ(offered.wildcard, "DOT Files|*.gv");
    EXPECT_TRUE(offered.style & wxFD_SAVE);
    EXPECT_TRUE(offered.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(filetest::contentsOf(folder.path() / c.written), expected.str()) << c.chosen;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "plan.dot.gv"));

  // Cancel writes nothing.
  guitest::OfferedFile offered;
  // A default-constructed directory_iterator is the end, so the distance is the number of entries.
  // It is taken after the loop, with the three exported files already counted.
  const auto before = std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
  wxTEST_DIALOG(command(command::ExportDot), guitest::FileAnswer(std::nullopt, offered));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), before);

  // A file that cannot be made (a folder holds its name): the planner is told.
  fs::create_directory(folder.path() / "blocked.gv");
  wxString told;
  wxString title;
  // The answers are used in order, first the file dialog, then the message box. "blocked" has no
  // extension, so the target becomes blocked.gv, which is the folder just made.
  wxTEST_DIALOG(command(command::ExportDot), guitest::FileAnswer(folder.path() / "blocked", offered),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "Could not open file for writing.");
  EXPECT_EQ(title, "Export Error");
}

TEST_F(DeveloperDiagnostics, HighlightXerDifferencesTurnsTheTableIntoTheComparison) {
  struct Case {
    const char* name;
    bool xerFields;
    std::size_t columns;
    std::size_t rules;
  };
  // With the XER fields the comparison has 16 columns and 6 color rules. Without them the command
  // still succeeds, but leaves 4 columns and no rules.
  const std::vector<Case> cases = {{"an XER import with its fields", true, 16, 6},
                                   {"a project without XER fields", false, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.xerFields ? minimalXerWithComparisonFields() : menufixture::project());
    // Opening a project may already mark the layout or send hints. Both are cleared here so that
    // the checks below see only what the command did.
    layout().setModified(false);
    view->updates.clear();
    // Whatever its check state says.
    ASSERT_TRUE(command(command::HighlightXerDifferences));
    wxtest::pumpPending();
    const auto& columns = layout().getTableManager().getColumns();
    ASSERT_EQ(columns.size(), c.columns);
    EXPECT_EQ(columns[0].label, "Topological\nIndex");
    EXPECT_EQ(layout().getCellColorRules().size(), c.rules);
    // Fatal on a wrong count, because the next line reads element 0.
    ASSERT_EQ(layout().getSortColumns().size(), 1u);
    EXPECT_STREQ(layout().getSortColumns()[0].column->name(), "Topological Index");
    EXPECT_TRUE(layout().isModified());
    // Searched for anywhere in the list, so other hints before or after it do not matter.
    EXPECT_NE(std::find(view->updates.begin(), view->updates.end(), "6156 formatting columns"), view->updates.end());
    BarSplitter* splitter = view->getBarSplitter();
    ASSERT_NE(splitter, nullptr);
    // The sash is compared with the table's width only while the splitter is split; unsplit, there
    // is no sash to place.
    if (splitter->IsSplit()) {
      EXPECT_EQ(splitter->GetSashPosition(), splitter->getTableWidth());
    }
  }
}
