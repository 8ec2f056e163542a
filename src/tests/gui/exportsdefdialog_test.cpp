// The SDEF export dialog in a real window: what it opens with, its markers,
// the mapping list, the OK checks and what OK and Cancel leave in the project.

#include "dialogs/exportsdefdlg.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

using Text = ExportSdefDialog::Text;

// A project whose schedule has a code "Crew" with the values 1, 2, abc and
// 1000, and a code "Area"; a frame to hold the dialog.
class SdefDialogWindow : public ::testing::Test {
 protected:
  // Every test starts from this state; the dialog itself is built later by open(), so a test can
  // first put settings into project_.
  void SetUp() override {
    // The title is longer than the 48 characters the name field takes, so opening the dialog has
    // to cut it.
    project_ = projectfiletest::smallProject("A schedule for the new tower by the river, with its car parks");
    schedule::ActivityManager* schedule = project_->getActiveActivityManager();
    schedule::ActivityCode crew("Crew", schedule::newUuid());
    // The values are picked for the warnings of a numeric field three characters wide: "1" and "2"
    // fit, "abc" fits but is no number, and "1000" is one character too long.
    for (const char* value : {"1", "2", "abc", "1000"}) crew.addValue({value, schedule::newUuid()});
    ASSERT_TRUE(schedule->addActivityCode(crew));
    ASSERT_TRUE(schedule->addActivityCode(schedule::ActivityCode("Area", schedule::newUuid())));
    // The project's mapping refers to a code by its uuid, so the tests need this one to compare
    // with what OK writes.
    crew_ = crew.getUuid();
    frame_ = new wxFrame(nullptr, wxID_ANY, "sdef");
    frame_->Show();
  }

  // The dialog goes before its parent frame. Destroying a top-level window queues its deletion, so
  // the pending work is run here, while project_, which the dialog was built on, still exists.
  void TearDown() override {
    if (dialog_) dialog_->Destroy();
    frame_->Destroy();
    wxtest::pumpPending();
  }

  // Shows the dialog modelessly, so the test keeps control and can drive it. marker() and row()
  // read dialog_, so they need this call first, and whatever the dialog should load must be in
  // project_ by then.
  ExportSdefDialog& open() {
    dialog_ = new ExportSdefDialog(*project_, frame_, wxID_ANY, "Export SDEF", wxDefaultPosition, wxSize(267, 185));
    dialog_->Show();
    wxtest::pumpPending();
    return *dialog_;
  }

  // The marker's text, or "hidden".
  std::string marker(Text text) const {
    wxStaticText* shown = dialog_->getMarker(text);
    return shown->IsShown() ? shown->GetLabel().utf8_string() : "hidden";
  }

  // Hands the event straight to the control's handlers, without a pointer. A command event climbs
  // to the parents, so a handler bound on the dialog is reached too. A disabled control would also
  // be served, which is why tests look at IsEnabled() first.
  void click(wxWindow& control, wxEventType type) {
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    control.GetEventHandler()->ProcessEvent(event);
  }

  // SetStringSelection() sends no event, so the choice event follows by hand; without it the
  // dialog would not learn of the selection. If the item is missing, the helper returns before
  // sending it.
  void choose(wxChoice& choice, const wxString& item) {
    ASSERT_TRUE(choice.SetStringSelection(item)) << item;
    click(choice, wxEVT_CHOICE);
  }

  // The four cells are the field, the code, the field's width and the warnings.
  std::vector<std::string> row(long index) const {
    std::vector<std::string> cells;
    for (int column = 0; column < 4; ++column) {
      cells.push_back(dialog_->getMappingList()->GetItemText(index, column).utf8_string());
    }
    return cells;
  }

  std::vector<std::string> items(const wxChoice& choice) const {
    std::vector<std::string> found;
    for (const wxString& item : choice.GetStrings()) found.push_back(item.utf8_string());
    return found;
  }

  std::unique_ptr<schedule::ProjectManager> project_;
  schedule::Uuid crew_;
  wxFrame* frame_ = nullptr;
  ExportSdefDialog* dialog_ = nullptr;
};

TEST_F(SdefDialogWindow, ANewProjectOpensWithItsTitleRequiredMarkersAndEverySwitchOn) {
  ExportSdefDialog& dialog = open();
  // Exactly 48 characters remain, the last one the blank after "with", hence "0 left" in the
  // marker.
  EXPECT_EQ(dialog.getTextCtrl(Text::ProjectName)->GetValue(), "A schedule for the new tower by the river, with ");
  EXPECT_EQ(marker(Text::ProjectName), "0 left");
  for (const Text empty : {Text::ProjectIdentifier, Text::ContractNumber, Text::ContractorName}) {
    EXPECT_TRUE(dialog.getTextCtrl(empty)->IsEmpty());
    EXPECT_EQ(marker(empty), "required");
  }
  // SwitchCount closes the enumeration, so the loop also covers a switch added before it.
  for (int which = 0; which < ExportSdefDialog::SwitchCount; ++which) {
    EXPECT_TRUE(dialog.getSwitch(static_cast<ExportSdefDialog::Switch>(which))->GetValue());
  }
  EXPECT_EQ(dialog.getMappingList()->GetItemCount(), 0);
  EXPECT_EQ(dialog.getFieldChoice()->GetCount(), 8u);
  EXPECT_EQ(items(*dialog.getCodeChoice()), (std::vector<std::string>{"Crew", "Area"}));
  EXPECT_FALSE(dialog.getAddButton()->IsEnabled());
  EXPECT_FALSE(dialog.getRemoveButton()->IsEnabled());
}

TEST_F(SdefDialogWindow, MarkersFollowWhatIsTyped) {
  ExportSdefDialog& dialog = open();
  wxTextCtrl* name = dialog.getTextCtrl(Text::ProjectName);
  struct Case {
    Text text;
    std::string typed;
    std::string marker;
  };
  // A marker counts down from the field's limit once more than half is used. For the name's 48, 25
  // characters give 48 - 25 = 23 left, while 24 are just half and show nothing. The identifier
  // takes 4, so "DEM" leaves 1.
  const Case cases[] = {
      {Text::ProjectName, std::string(25, 'n'), "23 left"},
      {Text::ProjectName, std::string(24, 'n'), "hidden"},
      {Text::ProjectName, "", "required"},
      {Text::ProjectIdentifier, "DEM", "1 left"},
      {Text::ProjectIdentifier, "DEMO", "0 left"},
      {Text::ContractorName, "ACME", "hidden"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.typed);
    // SetValue() sends the text event that refreshes the marker, and does so before it returns, so
    // no pumping is needed.
    dialog.getTextCtrl(each.text)->SetValue(each.typed);
    EXPECT_EQ(marker(each.text), each.marker);
  }
  // A fifth character is refused by the field.
  dialog.getTextCtrl(Text::ProjectIdentifier)->AppendText("X");
  EXPECT_EQ(dialog.getTextCtrl(Text::ProjectIdentifier)->GetValue().length(), 4u);
  // The third case emptied the name; typing in the other fields has not brought anything back.
  EXPECT_TRUE(name->IsEmpty());
}

TEST_F(SdefDialogWindow, MappingACodeListsItWithItsWarningsAndRemovingItOffersTheFieldAgain) {
  ExportSdefDialog& dialog = open();
  // Add needs both a field and a code, so the button is checked after the first choice and again
  // after the second.
  choose(*dialog.getFieldChoice(), "Workers Per Day");
  EXPECT_FALSE(dialog.getAddButton()->IsEnabled()) << "no code chosen yet";
  choose(*dialog.getCodeChoice(), "Crew");
  ASSERT_TRUE(dialog.getAddButton()->IsEnabled());
  click(*dialog.getAddButton(), wxEVT_BUTTON);

  ASSERT_EQ(dialog.getMappingList()->GetItemCount(), 1);
  // "1000" draws the first warning, being longer than 3, and "abc" the second. The wording is
  // compared letter by letter.
  EXPECT_EQ(row(0), (std::vector<std::string>{"Workers Per Day", "Crew", "3",
                                              "Some values with be truncated, Non-numeric values will use 0"}));
  // A field can be mapped once, so it leaves the choice: 8 - 1 = 7. Both selections are cleared,
  // which disables Add until a new pair is chosen.
  EXPECT_EQ(dialog.getFieldChoice()->GetCount(), 7u);
  EXPECT_EQ(dialog.getFieldChoice()->FindString("Workers Per Day"), wxNOT_FOUND);
  EXPECT_EQ(dialog.getFieldChoice()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dialog.getCodeChoice()->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(dialog.getAddButton()->IsEnabled());

  // Remove follows the list's selection, so the selection is made and pending events run before
  // the button is checked.
  dialog.getMappingList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxtest::pumpPending();
  ASSERT_TRUE(dialog.getRemoveButton()->IsEnabled());
  click(*dialog.getRemoveButton(), wxEVT_BUTTON);
  EXPECT_EQ(dialog.getMappingList()->GetItemCount(), 0);
  EXPECT_EQ(dialog.getFieldChoice()->GetCount(), 8u);
  EXPECT_FALSE(dialog.getRemoveButton()->IsEnabled());
}

TEST_F(SdefDialogWindow, OkAsksForTheFirstEmptyTextAndOnlyThenWritesTheProject) {
  ExportSdefDialog& dialog = open();
  // Now all four texts are empty, so the message shows which one is checked first: the identifier.
  dialog.getTextCtrl(Text::ProjectName)->SetValue("");
  wxString told;
  wxString caption;
  // The click does not return until the message box is answered; MessageAnswer does that and notes
  // its text and caption.
  wxTEST_DIALOG(click(*dialog.FindWindow(wxID_OK), wxEVT_BUTTON), MessageAnswer(told, wxID_OK, &caption));
  EXPECT_EQ(told, "SDEF export requires that a Project Identifier is specified");
  EXPECT_EQ(caption, "Message");
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_TRUE(project_->sdefProjectName.empty());

  dialog.getTextCtrl(Text::ProjectIdentifier)->SetValue("DEMO");
  dialog.getTextCtrl(Text::ProjectName)->SetValue("Demo Tower");
  dialog.getTextCtrl(Text::ContractorName)->SetValue("ACME");
  dialog.getTextCtrl(Text::ContractNumber)->SetValue("C123");
  // SetValue() on a check box sends no event, so the new state reaches the project only if OK
  // reads the box.
  dialog.getSwitch(ExportSdefDialog::NegativeLag)->SetValue(false);
  choose(*dialog.getFieldChoice(), "Work Area Code");
  choose(*dialog.getCodeChoice(), "Crew");
  click(*dialog.getAddButton(), wxEVT_BUTTON);
  // No answer is prepared for a message here: with the four texts filled, OK has to go through
  // without asking.
  click(*dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
  EXPECT_EQ(project_->sdefProjectIdentifier, "DEMO");
  EXPECT_EQ(project_->sdefProjectName, "Demo Tower");
  EXPECT_EQ(project_->sdefContractorName, "ACME");
  EXPECT_EQ(project_->sdefContractNumber, "C123");
  EXPECT_FALSE(project_->negativeLag);
  EXPECT_TRUE(project_->yearlessHolidays);
  // The mapping is stored as the field's number with the code's uuid; "Work Area Code" is field 3.
  EXPECT_EQ(project_->codeMapping, (std::vector<schedule::SdefCodeMapping>{{3, crew_}}));
}

TEST_F(SdefDialogWindow, CancelLeavesTheProjectsSettingsAsTheyWere) {
  // Stored before open(), so that the dialog loads these values and Cancel has something to
  // preserve.
  project_->sdefProjectIdentifier = "OLD";
  project_->sdefContractorName = "Stored contractor";
  project_->codeMapping = {{1, crew_}};
  ExportSdefDialog& dialog = open();
  EXPECT_EQ(dialog.getTextCtrl(Text::ContractorName)->GetValue(), "Stored contractor");
  ASSERT_EQ(dialog.getMappingList()->GetItemCount(), 1);
  // One edit of each kind, a text, a switch and the mapping list, so that a control writing
  // through to the project at once would show up below.
  dialog.getTextCtrl(Text::ProjectIdentifier)->SetValue("NEW");
  dialog.getSwitch(ExportSdefDialog::YearlessHolidays)->SetValue(false);
  dialog.getMappingList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxtest::pumpPending();
  click(*dialog.getRemoveButton(), wxEVT_BUTTON);
  click(*dialog.FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  EXPECT_EQ(project_->sdefProjectIdentifier, "OLD");
  EXPECT_TRUE(project_->yearlessHolidays);
  EXPECT_EQ(project_->codeMapping, (std::vector<schedule::SdefCodeMapping>{{1, crew_}}));
}

}  // namespace
