/*
 * Checks the node date dialog alone and then through the View menu of the main frame. The dialog
 * starts from a memory shared by the whole process: an alignment is kept there on OK, a font as
 * soon as the font dialog confirms it. Because that memory outlives a dialog, both fixtures reset
 * it before and after a case. The dialog cases click buttons on a modeless dialog, while the menu
 * cases answer a modal one and read the options that were stored in the layout.
 */
#include "activityselection.h"
#include "app/mainorvantoframe.h"
#include "controls/fontbutton.h"
#include "dialogs/dialogseam.h"
#include "dialogs/nodedateoptionsdialog.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/fontdlg.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace orvanto;
using schedule::NodeDateOptions;

namespace {

// Ends a dialog with the toolkit's own Destroy instead of delete, since a top-level window may
// still have events waiting and its deletion can be put off until they are handled.
struct DestroyNodeDateDialog {
  void operator()(wxWindow* window) const { window->Destroy(); }
};
using NodeDateDialogPointer = std::unique_ptr<NodeDateOptionsDialog, DestroyNodeDateDialog>;

NodeDateDialogPointer makeNodeDateDialog() {
  return NodeDateDialogPointer(new NodeDateOptionsDialog(wxTheApp->GetTopWindow(), "Start Node Date Options"));
}

// Clicks the button of `id`. OK and Cancel end a dialog shown modelessly by
// hiding it.
void clickNodeDateButton(wxDialog& dialog, wxWindowID id) {
  wxWindow* button = dialog.FindWindow(id);
  // A fatal assertion in a helper returns from the helper only; the calling test goes on with its
  // next line.
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  // The event is handled before this returns, so callers can check the dialog's state on the next
  // line without pumping events.
  button->ProcessWindowEvent(event);
}

// Setting the selection from code sends no event, so the choice counts only because the dialog
// reads the box when it ends. FindString keeps a misspelt label from passing as a choice.
void chooseNodeDateAlignment(NodeDateOptionsDialog& dialog, const wxString& label) {
  const int choice = dialog.getAlignmentBox()->FindString(label);
  ASSERT_NE(choice, wxNOT_FOUND) << label;
  dialog.getAlignmentBox()->SetSelection(choice);
}

// Answers the font dialog with `chosen` in `colour`, or cancels it.
class NodeDateFontAnswer : public wxExpectModalBase<wxFontDialog, NodeDateFontAnswer> {
 public:
  NodeDateFontAnswer(const wxFont& chosen, const wxColour& colour, int answer)
      : chosen_(chosen), colour_(colour), answer_(answer) {}

 protected:
  // The font and colour are put into the dialog's data even when the answer is Cancel. That lets a
  // test show that the caller goes by the answer and not by the data.
  int OnInvoked(wxFontDialog* dialog) const override {
    dialog->GetFontData().SetChosenFont(chosen_);
    dialog->GetFontData().SetColour(colour_);
    return answer_;
  }

 private:
  wxFont chosen_;
  wxColour colour_;
  int answer_;
};

// Chooses an alignment in the node date dialog and ends it with OK or Cancel,
// as a planner would; keeps the caption.
class NodeDateDialogAnswer : public wxExpectModalBase<NodeDateOptionsDialog, NodeDateDialogAnswer> {
 public:
  NodeDateDialogAnswer(wxString alignment, wxWindowID button, wxString& caption)
      : alignment_(std::move(alignment)), button_(button), caption_(caption) {}

 protected:
  int OnInvoked(NodeDateOptionsDialog* dialog) const override {
    // The method is const, but the caption is a reference to the test's own string, which can
    // still be written and has to outlive this object.
    caption_ = dialog->GetTitle();
    chooseNodeDateAlignment(*dialog, alignment_);
    clickNodeDateButton(*dialog, button_);
    // The click ended the dialog with its id.
    return button_;
  }

 private:
  wxString alignment_;
  wxWindowID button_;
  wxString& caption_;
};

wxString previewText(const NodeDateOptionsDialog& dialog) { return dialog.getPreview()->GetValue(); }

wxTextAttr previewStyle(const NodeDateOptionsDialog& dialog) {
  wxTextAttr style;
  // Position 1 lies inside the preview's text, so the style read is that of the text shown.
  EXPECT_TRUE(dialog.getPreview()->GetStyle(1, style));
  return style;
}

// A screenshot for a person to look at, when ORVANTO_SCREENSHOTS names a
// folder.
void nodeDateScreenshot(wxDialog& dialog, const std::string& name) {
  const char* folder = std::getenv("ORVANTO_SCREENSHOTS");
  if (folder == nullptr) return;
  dialog.Show();
  // The condition is never true, so events are handled for the full 300 milliseconds and the
  // dialog has time to be drawn.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  // Waits for the command to end; otherwise the dialog could be hidden before the picture is
  // taken.
  wxExecute("import -window root " + std::string(folder) + "/" + name + ".png", wxEXEC_SYNC);
  dialog.Hide();
}

// Every case starts from a fresh run's memory and leaves one behind.
class NodeDateOptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { NodeDateMemory::instance().reset(); }
  void TearDown() override { NodeDateMemory::instance().reset(); }
};

}  // namespace

TEST_F(NodeDateOptionsDialogTest, TheFirstDialogOfARunIsLeftNinePointsBlack) {
  NodeDateDialogPointer dialog = makeNodeDateDialog();
  nodeDateScreenshot(*dialog, "nodedateoptions");
  EXPECT_EQ(dialog->GetTitle(), "Start Node Date Options");
  wxRadioBox* box = dialog->getAlignmentBox();
  ASSERT_EQ(box->GetCount(), 4u);
  // Joining the four labels checks their wording and their order in one comparison.
  EXPECT_EQ(box->GetString(0) + box->GetString(1) + box->GetString(2) + box->GetString(3), "LeftTopBottomRight");
  EXPECT_EQ(box->GetLabel(), "Alignment");
  EXPECT_EQ(box->GetStringSelection(), "Left");
  EXPECT_EQ(dialog->getFontButton()->GetId(), NodeDateOptionsDialog::kFontButtonId);

  // The face is what the toolkit resolved the face-less font to.
  const wxFont& remembered = NodeDateMemory::instance().font;
  EXPECT_EQ(remembered.GetPointSize(), 9);
  EXPECT_FALSE(remembered.GetFaceName().empty());
  EXPECT_EQ(previewText(*dialog), remembered.GetFaceName() + " (9 point)");
  const wxTextAttr style = previewStyle(*dialog);
  // The preview is drawn at 8 points while its text names the remembered 9. The size in the text
  // and the size of the text are separate things.
  EXPECT_EQ(style.GetFont().GetPointSize(), 8);
  EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 0));
  EXPECT_EQ(style.GetBackgroundColour(), wxColour(255, 255, 255));

  // OK untouched: shown on the left in the button's font and colour.
  dialog->Show();
  clickNodeDateButton(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->IsShown()) << "OK ends the dialog";
  const NodeDateOptions& options = dialog->getOptions();
  EXPECT_TRUE(options.shown);
  EXPECT_EQ(options.position, NodeDateOptions::Left);
  EXPECT_EQ(options.font, fromWxFont(*dialog->getFontButton()->getCurrentFont()));
  EXPECT_EQ(options.font.points, 9);
  // Colour parts run from 0 to 1 here, not to 255, so opaque black is 0, 0, 0, 1.
  EXPECT_EQ(options.foreground, schedule::rgb_t(0, 0, 0, 1));
}

TEST_F(NodeDateOptionsDialogTest, TheAlignmentIsRememberedOnOkOnly) {
  // One dialog of the sequence: what is chosen, how it ends, the position expected in its options
  // and the alignment the next dialog should start on. The position is read only after OK, so the
  // Cancel row holds -1 as a filler.
  struct Case {
    const char* choice;
    wxWindowID button;
    int position;
    const char* nextStartsOn;
  };
  // In order: each dialog starts where the previous left the memory.
  const std::vector<Case> cases = {
      {"Bottom", wxID_OK, NodeDateOptions::Bottom, "Bottom"}, {"Top", wxID_CANCEL, -1, "Bottom"},
      {"Right", wxID_OK, NodeDateOptions::Right, "Right"},    {"Top", wxID_OK, NodeDateOptions::Top, "Top"},
      {"Left", wxID_OK, NodeDateOptions::Left, "Left"},
  };
  // The second row shows the rule: Bottom was kept by the OK before it, Top is then chosen but
  // cancelled, and the next dialog still starts on Bottom.
  for (const Case& c : cases) {
    NodeDateDialogPointer dialog = makeNodeDateDialog();
    chooseNodeDateAlignment(*dialog, c.choice);
    dialog->Show();
    clickNodeDateButton(*dialog, c.button);
    EXPECT_FALSE(dialog->IsShown()) << c.choice;
    if (c.button == wxID_OK) {
      EXPECT_EQ(dialog->getOptions().position, c.position) << c.choice;
      EXPECT_TRUE(dialog->getOptions().shown);
    } else {
      EXPECT_EQ(dialog->getOptions(), NodeDateOptions{}) << "Cancel gives the defaults";
    }
    // A further dialog is made just to see what the memory holds. It is destroyed at the end of
    // the statement and never ended by a button, so it leaves the alignment for the next row
    // untouched.
    EXPECT_EQ(makeNodeDateDialog()->getAlignmentBox()->GetStringSelection(), c.nextStartsOn) << c.choice;
  }
}

TEST_F(NodeDateOptionsDialogTest, AConfirmedFontIsKeptEvenWhenTheDialogIsCancelled) {
  const wxFont serif(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().FaceName("Serif"));
  {
    // The inner block destroys this dialog before the next one is made, so whatever the next one
    // shows has come through the memory.
    NodeDateDialogPointer dialog = makeNodeDateDialog();
    const wxString before = previewText(*dialog);
    // A cancelled font dialog changes nothing.
    wxTEST_DIALOG(clickNodeDateButton(*dialog, NodeDateOptionsDialog::kFontButtonId),
                  NodeDateFontAnswer(serif, *wxBLUE, wxID_CANCEL));
    // The answer carried a 14 point serif in blue, but with Cancel neither the preview nor the
    // remembered colour may take it.
    EXPECT_EQ(previewText(*dialog), before);
    EXPECT_EQ(NodeDateMemory::instance().colour, wxColour(0, 0, 0));

    wxTEST_DIALOG(clickNodeDateButton(*dialog, NodeDateOptionsDialog::kFontButtonId),
                  NodeDateFontAnswer(serif, *wxBLUE, wxID_OK));
    // Only the text names the size; the preview stays at 8 points.
    EXPECT_EQ(previewText(*dialog), serif.GetFaceName() + " (14 point)");
    EXPECT_EQ(previewStyle(*dialog).GetFont().GetPointSize(), 8);
    EXPECT_EQ(previewStyle(*dialog).GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(previewStyle(*dialog).GetTextColour(), *wxBLUE);
    chooseNodeDateAlignment(*dialog, "Right");
    dialog->Show();
    clickNodeDateButton(*dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown()) << "Cancel ends the dialog";
    EXPECT_EQ(dialog->getOptions(), NodeDateOptions{}) << "the caller has nothing to apply";
  }
  NodeDateDialogPointer next = makeNodeDateDialog();
  // Right was chosen in the cancelled dialog and is forgotten, while the font confirmed in that
  // same dialog is kept, as the lines below show.
  EXPECT_EQ(next->getAlignmentBox()->GetStringSelection(), "Left");
  EXPECT_EQ(previewText(*next), serif.GetFaceName() + " (14 point)");
  EXPECT_EQ(previewStyle(*next).GetFont().GetPointSize(), 8);
  const wxFont* held = next->getFontButton()->getCurrentFont();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetPointSize(), 14);
  EXPECT_EQ(held->GetFaceName(), serif.GetFaceName());
  // This dialog was never shown; the click still fills its options from the font and colour it
  // started with.
  clickNodeDateButton(*next, wxID_OK);
  EXPECT_EQ(next->getOptions().font.points, 14);
  EXPECT_EQ(next->getOptions().font.weight, schedule::font_t::Bold);
  // The toolkit's blue is 0, 0, 255, which becomes 0, 0, 1 with an opacity of 1.
  EXPECT_EQ(next->getOptions().foreground, schedule::rgb_t(0, 0, 1, 1));
}

namespace {

// The menu fixture's schedule in a project window of the program's main
// frame, with the program's own dialogs.
class NodeDateMenuTest : public ::testing::Test {
 protected:
  // The order matters: settings are loaded before the frame uses them, and the project template is
  // registered before a document is asked for. A failed assertion here skips the test body, but
  // TearDown still runs.
  void SetUp() override {
    NodeDateMemory::instance().reset();
    settings.loadSettings();
    manager = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager, wxCLASSINFO(guitest::RecordingView));
    mainFrame = guitest::showMainFrame(*manager, settings, {}, wxSize(1280, 800));
    // With wxDOC_NEW the document is made and not read from disk, so no file needs to exist at
    // this path.
    auto* opened = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "dates.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(opened, nullptr);
    // The project is put in before the view is created, so this view is built on the fixture's
    // schedule from the start.
    opened->setProjectManager(menufixture::project());
    view = dynamic_cast<guitest::RecordingView*>(opened->GetDocumentTemplate()->CreateView(opened));
    wxtest::pumpPending();
    ASSERT_NE(view, nullptr);
    document = opened;
  }

  void TearDown() override {
    guitest::closeMainFrame(*manager, mainFrame);
    NodeDateMemory::instance().reset();
  }

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }

  filetest::ScratchFolder folder;
  // Built from the folder's path, so the folder has to be declared before it; members are
  // initialised in the order they are declared.
  SettingsStore settings{folder / "user", folder / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager;
  wxWeakRef<MainOrvantoFrame> mainFrame;
  // View and document belong to the document framework. These plain pointers are no longer to be
  // used once TearDown has closed the frame.
  guitest::RecordingView* view = nullptr;
  ProjectDocument* document = nullptr;
};

}  // namespace

TEST_F(NodeDateMenuTest, ShowStartNodeDateOpensTheDialogAndStoresItsOptionsOnEverySelectedBox) {
  ASSERT_TRUE(dialogSeam().isAvailable(DialogKind::NodeDateOptions));
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  // Two activities are selected, but only A100 becomes the context activity below. Options found
  // on A120 as well show that the command works on the selection.
  for (const char* id : {"A100", "A120"}) ASSERT_TRUE(selection.addActivity(schedule().findActivityById(id)));
  view->getMenuHandlers().get<ViewMenu>().setContextActivity(schedule().findActivityById("A100"));

  // Cancelled: nothing is stored.
  wxString caption;
  wxTEST_DIALOG(guitest::sendMenuCommand(*view->GetFrame(), command::ViewStartNodeDate),
                NodeDateDialogAnswer("Right", wxID_CANCEL, caption));
  EXPECT_EQ(caption, "Start Node Date Options");
  // Right was chosen before Cancel, so any entry here would mean that a cancelled choice had been
  // stored.
  EXPECT_TRUE(layout().getStartNodeDates().empty());

  wxTEST_DIALOG(guitest::sendMenuCommand(*view->GetFrame(), command::ViewStartNodeDate),
                NodeDateDialogAnswer("Bottom", wxID_OK, caption));
  std::map<std::string, int> stored;
  for (const auto& [id, options] : layout().getStartNodeDates()) {
    EXPECT_TRUE(options.shown) << id;
    EXPECT_EQ(options.font, fromWxFont(NodeDateMemory::instance().font)) << id;
    stored[id] = options.position;
  }
  // Comparing whole maps shows that both selected activities got Bottom and that no other activity
  // got an entry.
  EXPECT_EQ(stored, (std::map<std::string, int>{{"A100", NodeDateOptions::Bottom}, {"A120", NodeDateOptions::Bottom}}));
  // Start and finish options are kept apart: the start command has filled its own map with two
  // entries and left this one empty.
  EXPECT_TRUE(layout().getFinishNodeDates().empty());

  wxTEST_DIALOG(guitest::sendMenuCommand(*view->GetFrame(), command::ViewFinishNodeDate),
                NodeDateDialogAnswer("Top", wxID_OK, caption));
  EXPECT_EQ(caption, "Finish Node Date Options");
  EXPECT_EQ(layout().getFinishNodeDates().size(), 2u);
}
