/*
 * Checks the XER export dialog through its controls and the options it returns. Most tests build a
 * one-activity project, make a dialog on it without showing it, change controls and compare
 * getOptions(); the project is declared before the dialog and so outlives it. Two go further: one
 * runs the dialog modally with scripted answers to see which missing field is reported, the other
 * shows it and inspects positions and pixels.
 */
#include "dialogs/exportxer.h"

#include "activitymanager.h"
#include "messageanswer.h"
#include "native/projectfile.h"
#include "storepoint.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/imagpng.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>
#include <set>

using namespace orvanto;

namespace {

// A project titled `title` whose one unstarted activity has `remaining` of its `original` duration left.
std::unique_ptr<schedule::ProjectManager> projectWith(const std::string& title, schedule::BaseSpan original,
                                                      schedule::BaseSpan remaining) {
  // The activity goes into the manager of the "Current" storepoint, which therefore has to be
  // created first. Its two durations decide whether the dialog starts with them linked.
  auto project = prj_convert::makeEmptyProject();
  project->title = title;
  schedule::ActivityManager& schedule = *project->createStorepoint("Current", true)->activityManager;
  project->addDefaultLayout();
  schedule::Activity activity("A10", original.unit);
  activity.setOriginalDuration(original);
  activity.restoreRemainingDuration(remaining);
  schedule.addActivity(activity);
  return project;
}

std::unique_ptr<ExportXerDialog> dialogFor(const schedule::ProjectManager& project) {
  return std::make_unique<ExportXerDialog>(project, nullptr, wxID_ANY, "Export XER", wxDefaultPosition,
                                           wxSize(267, 185));
}

const schedule::BaseSpan kFiveDays(5, schedule::BaseUnit::Days);

// SetValue() switches the button without an event, so the radio event is sent by hand for the
// dialog's handlers to run.
void click(wxRadioButton* button) {
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST(ExportXerDialog, ProposesAShortNameFromTheProjectName) {
  const auto project = projectWith("Tower ABC123 Phase 2", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  EXPECT_EQ(dialog->getOptions().projectName, "Tower ABC123 Phase 2");
  EXPECT_EQ(dialog->getOptions().shortName, "ABC123");
  // A word mixing letters and digits wins, as with "ABC123" above. Otherwise three words give
  // their initials in the case they have, one letter a word, so "McDonald" adds just "M". Two
  // words give the first one, cut to 20 characters in the last case.
  const std::pair<const char*, const char*> cases[] = {
      {"New Office Building", "NOB"},
      {"new office building", "nob"},
      {"My Plan", "My"},
      {"McDonald Field Office", "MFO"},
      {"", ""},
      {"Averyveryverylongfirstwordindeed plan", "Averyveryverylongfir"}};
  for (const auto& [name, shortName] : cases) {
    // SetValue() sends a text event, and that is what makes the short name follow.
    dialog->getProjectNameCtrl()->SetValue(name);
    EXPECT_EQ(dialog->getShortNameCtrl()->GetValue(), shortName) << name;
  }
  // The proposal is no edit: the short name goes on following.
  EXPECT_FALSE(dialog->getShortNameCtrl()->IsModified());
}

TEST(ExportXerDialog, AHandEditedShortNameNoLongerFollows) {
  const auto project = projectWith("New Office Building", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  // ChangeValue() sends no event and leaves the field unmodified; MarkDirty() then sets the flag
  // typing would set. With the flag clear, the new project name below would propose "ABC123".
  dialog->getShortNameCtrl()->ChangeValue("NOFF");
  dialog->getShortNameCtrl()->MarkDirty();
  dialog->getProjectNameCtrl()->SetValue("Tower ABC123");
  EXPECT_EQ(dialog->getOptions().shortName, "NOFF");
}

TEST(ExportXerDialog, StartsWithTheDefaultsAndLinkedDurations) {
  const auto project = projectWith("Demo", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  const prj_convert::XerExportOptions options = dialog->getOptions();
  EXPECT_EQ(options.wbsSource, prj_convert::XerExportOptions::kWbsFromLevelCodes);
  EXPECT_TRUE(options.skipLumpSum);
  EXPECT_EQ(options.percentCompleteType, 0);
  // The option is the reverse of the check box: linked durations mean unlinkDurations is false.
  EXPECT_FALSE(options.unlinkDurations);
  EXPECT_TRUE(dialog->getDurationLinkCtrl()->GetValue());
}

TEST(ExportXerDialog, ARemainingDurationApartFromTheOriginalStartsUnlinked) {
  // Five days were planned. Four days differ in count, 40 hours in both count and unit.
  const schedule::BaseSpan remaining[] = {{4, schedule::BaseUnit::Days}, {40, schedule::BaseUnit::Hours}};
  for (const auto& left : remaining) {
    // 40 hours are 5 days of work, but another span: only count and unit together are equal.
    const auto project = projectWith("Demo", kFiveDays, left);
    const auto dialog = dialogFor(*project);
    EXPECT_FALSE(dialog->getDurationLinkCtrl()->GetValue()) << left.count;
    EXPECT_TRUE(dialog->getOptions().unlinkDurations);
  }
}

TEST(ExportXerDialog, RadioButtonsStayExclusive) {
  const auto project = projectWith("Demo", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  click(dialog->getWbsButton(2));
  // The buttons are read as well as the option, since a button left on beside the clicked one
  // would make the choice ambiguous.
  EXPECT_FALSE(dialog->getWbsButton(0)->GetValue());
  EXPECT_FALSE(dialog->getWbsButton(1)->GetValue());
  EXPECT_EQ(dialog->getOptions().wbsSource, prj_convert::XerExportOptions::kNoWbs);
  click(dialog->getWbsButton(1));
  EXPECT_FALSE(dialog->getWbsButton(2)->GetValue());
  EXPECT_EQ(dialog->getOptions().wbsSource, prj_convert::XerExportOptions::kWbsFromShownCodes);
  click(dialog->getPercentButton(1));
  EXPECT_FALSE(dialog->getPercentButton(0)->GetValue());
  EXPECT_EQ(dialog->getOptions().percentCompleteType, 1);
  // Another reversed pair: ticking the lump sum box turns skipLumpSum off.
  dialog->getLumpSumCtrl()->SetValue(true);
  EXPECT_FALSE(dialog->getOptions().skipLumpSum);
}

namespace {

// Presses OK in the dialog as shown, then leaves it with Cancel if it is still open.
class PressOk : public wxExpectModalBase<ExportXerDialog, PressOk> {
 public:
  explicit PressOk(wxString name) : name_(std::move(name)) {}

 protected:
  // Runs in place of the modal loop. If OK finds a field missing, its message opens inside
  // ProcessEvent() and is answered there; the returned wxID_CANCEL then becomes the result of
  // ShowModal().
  int OnInvoked(ExportXerDialog* dialog) const override {
    dialog->getProjectNameCtrl()->SetValue(name_);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(ok);
    return wxID_CANCEL;
  }

 private:
  wxString name_;
};

}  // namespace

TEST(ExportXerDialog, OkWithoutAProjectNameTellsWhatIsMissing) {
  const auto project = projectWith("", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  wxString told;
  wxString title;
  int result = 0;
  // The expectations stand in the order the dialogs open: first the export dialog, then the
  // message its OK brings up.
  wxTEST_DIALOG(result = dialog->ShowModal(), PressOk(""), MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "Project Name is required.");
  EXPECT_EQ(title, "Missing field");
  EXPECT_EQ(result, wxID_CANCEL);
  // A name of blanks counts as filled; it proposes no short name.
  wxTEST_DIALOG(result = dialog->ShowModal(), PressOk("   "), MessageAnswer(told, wxID_OK, &title));
  // The name check let the blanks through, so the complaint has moved on to the short name.
  EXPECT_EQ(told, "Short Name is required.");
}

// The dialog as a planner sees it: every control inside the window. With
// ORVANTO_XER_DIALOG_SHOT set to a file name, the dialog is saved there as
// PNG for a person to look at.
TEST(ExportXerDialog, ShownDialogHoldsEveryControl) {
  const auto project = projectWith("New Office Building", kFiveDays, kFiveDays);
  const auto dialog = dialogFor(*project);
  dialog->Show();
  // Layout and mapping take some turns of the event loop; before that the positions below would
  // mean nothing.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return dialog->IsShownOnScreen() && dialog->GetClientSize().x > 0; }));
  const wxRect client(dialog->GetClientSize());
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           dialog->getProjectNameCtrl(), dialog->getShortNameCtrl(), dialog->getWbsButton(0), dialog->getWbsButton(2),
           dialog->getDurationLinkCtrl(), dialog->getPercentButton(1), dialog->getLumpSumCtrl()}) {
    // Positions go through screen coordinates, so the comparison holds even for a control that is
    // not a direct child of the dialog.
    const wxRect shown(dialog->ScreenToClient(control->GetScreenPosition()), control->GetSize());
    EXPECT_TRUE(client.Contains(shown)) << control->GetLabel();
  }
  // Drawn once the picture holds more than one colour.
  wxImage shot;
  // Reads the window anew at each try and samples every third pixel both ways. Three different
  // colours are enough, and the row loop stops as soon as they are found.
  const bool drawn = wxtest::pumpUntil([&] {
    shot = wxtest::readClientArea(*dialog);
    std::set<unsigned long> colours;
    for (int y = 0; y < shot.GetHeight() && colours.size() < 3; y += 3)
      for (int x = 0; x < shot.GetWidth(); x += 3)
        colours.insert((shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y));
    return colours.size() > 2;
  });
  // The picture is saved before `drawn` is checked, so a failed run leaves it to look at too.
  if (const char* path = std::getenv("ORVANTO_XER_DIALOG_SHOT")) {
    // Registered when absent, because the image library keeps one list of handlers for the whole
    // process.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  }
  EXPECT_TRUE(drawn) << "the dialog shows nothing";
  dialog->Hide();
}
