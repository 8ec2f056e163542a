// Edit > Cut and Edit > Copy in a project window: what the clipboard then
// holds, what Cut deletes, and the status bar's progress panel on the way.

#include "dialogs/dialogseam.h"
#include "dialogs/pastedialog.h"
#include "document/activitydataobject.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/orvantostatusbar.h"
#include "layout/layout.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// The panel at one forced repaint: of the gauge, or of the whole panel for a
// new caption.
struct ClipboardPanelState {
  std::string caption;
  int range;
  int value;
  bool shown;
  bool operator==(const ClipboardPanelState&) const = default;
};

// The main frame's status bar, noting the progress panel at each of its
// forced repaints: what the planner sees while the event loop is blocked.
class ClipboardProgressBar : public OrvantoStatusBar {
 public:
  explicit ClipboardProgressBar(wxWindow* parent) : OrvantoStatusBar(parent) {}
  std::vector<ClipboardPanelState> gaugeStates;
  std::vector<ClipboardPanelState> captionStates;

 protected:
  void repaintNow(wxWindow& window) override {
    const ClipboardPanelState state{getProgressText()->GetLabel().utf8_string(), getGauge()->GetRange(),
                                    getGauge()->GetValue(), getProgressPanel()->IsShown()};
    (&window == getGauge() ? gaugeStates : captionStates).push_back(state);
    OrvantoStatusBar::repaintNow(window);
  }
};

// Cancels the Paste dialog, noting its title.
class ClipboardPasteCancel : public orvanto::DialogSeam {
 public:
  explicit ClipboardPasteCancel(std::string& title) : title_(title) {}

  int showPaste(const orvanto::DialogPlacement& placement, editing::PasteOptions& answer) override {
    return showPasteDialog(placement, answer, [this](orvanto::PasteDialog& dialog) {
      title_ = dialog.GetTitle().utf8_string();
      return wxID_CANCEL;
    });
  }

 private:
  std::string& title_;
};

class ProjectViewClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
    wxStatusBar* plain = parent->GetStatusBar();
    bar = new ClipboardProgressBar(parent);
    parent->SetStatusBar(bar);
    plain->Destroy();
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "clipboard.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    wxtest::pumpPending();
  }

  void TearDown() override {
    projectwindowtest::emptyClipboard();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }

  void relate(const std::string& predecessor, const std::string& successor) {
    schedule::Relationship r(schedule().findActivityById(predecessor), schedule().findActivityById(successor));
    r.setType(schedule::Relationship::FS);
    ASSERT_EQ(schedule().addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
  }

  std::vector<std::string> history() {
    std::vector<std::string> labels;
    for (const wxObject* done : document->GetCommandProcessor()->GetCommands()) {
      labels.push_back(static_cast<const wxCommand*>(done)->GetName().utf8_string());
    }
    return labels;
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ClipboardProgressBar* bar = nullptr;
  ProjectDocument* document = nullptr;
  ProjectView* view = nullptr;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// A100 and A110 selected of the three rows, with A100 -> A110 -> A120: the
// clipboard offers both formats, the bundle holds the two copies and the one
// relationship between them, the CSV quotes every field; the panel runs
// through both captions over three times the rows and is hidden after; Cut
// then deletes the two as one step, Copy leaves the schedule and Paste opens
// its dialog.
TEST_F(ProjectViewClipboardTest, CutAndCopyPutTheSelectionOnTheClipboardWhileTheGaugeRuns) {
  const struct {
    int command;
    const char* verb;
  } cases[] = {{command::Copy, "Copying"}, {command::Cut, "Cutting"}};
  relate("A100", "A110");
  relate("A110", "A120");
  // Copy first: it leaves the schedule as it was for Cut.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verb);
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    ASSERT_TRUE(selection.addActivity(schedule().findActivityById("A100")));
    ASSERT_TRUE(selection.addActivity(schedule().findActivityById("A110")));
    bar->gaugeStates.clear();
    bar->captionStates.clear();

    ASSERT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), c.command));

    // The panel: each caption shown once, the second once every row was
    // walked; the gauge from 0 to three times the rows, never back.
    const std::string activities = std::string(c.verb) + " (activities)";
    const std::string relationships = std::string(c.verb) + " (relationships)";
    EXPECT_EQ(bar->captionStates,
              (std::vector<ClipboardPanelState>{{activities, 9, 0, true}, {relationships, 9, 3, true}}));
    ASSERT_FALSE(bar->gaugeStates.empty());
    EXPECT_EQ(bar->gaugeStates.front().value, 0);
    EXPECT_EQ(bar->gaugeStates.back().value, 9);
    for (std::size_t k = 0; k < bar->gaugeStates.size(); ++k) {
      EXPECT_EQ(bar->gaugeStates[k].range, 9) << k;
      EXPECT_TRUE(bar->gaugeStates[k].shown) << k;
      if (k > 0) {
        EXPECT_GE(bar->gaugeStates[k].value, bar->gaugeStates[k - 1].value) << k;
      }
    }
    EXPECT_FALSE(bar->getProgressPanel()->IsShown());

    // The clipboard.
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(activityDataFormat()));
    EXPECT_TRUE(wxTheClipboard->IsSupported(csvDataFormat()));
    ActivityDataObject copied;
    ASSERT_TRUE(wxTheClipboard->GetData(copied));
    wxCustomDataObject csvData(csvDataFormat());
    ASSERT_TRUE(wxTheClipboard->GetData(csvData));
    wxTheClipboard->Close();
    const prj_convert::ActivityBundle& bundle = copied.bundle();
    ASSERT_EQ(bundle.activities.size(), 2U);
    EXPECT_EQ(bundle.activities[0].getId(), "A100");
    EXPECT_EQ(bundle.activities[1].getId(), "A110");
    ASSERT_EQ(bundle.relationships.size(), 1U);
    EXPECT_EQ(bundle.relationships[0].getPredecessor(), &bundle.activities[0]);
    EXPECT_EQ(bundle.relationships[0].getSuccessor(), &bundle.activities[1]);

    const std::string csv(static_cast<const char*>(csvData.GetData()), csvData.GetSize());
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n');
    EXPECT_EQ(csv.find('\r'), std::string::npos);
    const std::vector<std::string> lines = linesOf(csv);
    ASSERT_EQ(lines.size(), 3U) << csv;
    std::string header;
    for (const schedule::TableColumn& entry :
         document->getProjectManager().getActiveLayout()->getTableManager().getColumns()) {
      if (!entry.column) continue;
      header += std::string(header.empty() ? "\"" : ",\"") + entry.column->name() + "\"";
    }
    EXPECT_EQ(lines[0], header);
    EXPECT_EQ(lines[1].rfind("\"A100\",", 0), 0U) << lines[1];
    EXPECT_EQ(lines[2].rfind("\"A110\",", 0), 0U) << lines[2];
    for (const std::string& line : lines) {
      EXPECT_TRUE(line.front() == '"' && line.back() == '"') << line;
    }

    // What stays.
    const bool cut = c.command == command::Cut;
    EXPECT_EQ(schedule().findActivityById("A100") == nullptr, cut);
    EXPECT_EQ(schedule().findActivityById("A110") == nullptr, cut);
    EXPECT_NE(schedule().findActivityById("A120"), nullptr);
    EXPECT_EQ(history().size(), cut ? 1U : 0U);
    if (!cut) {
      std::string title;
      {
        const ScopedDialogSeam seam(std::make_unique<ClipboardPasteCancel>(title));
        guitest::sendMenuCommand(*view->GetFrame(), command::Paste);
      }
      EXPECT_EQ(title, "Paste");
      EXPECT_EQ(schedule().getActivityCount(), 3U);
    }
    document->GetCommandProcessor()->ClearCommands();
  }
}
