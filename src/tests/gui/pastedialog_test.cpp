/*
 * Tests the paste dialog through its controls, without showing it. Each test builds a dialog,
 * changes controls found by their window IDs, and reads the outcome back from the getters and from
 * getPasteOptions(). Setting a wxWidgets control from code sends no click event, so the tests set
 * the value first and then send the event themselves, which is what sets off the enabling and
 * disabling of fields. The mode numbers that getPasteMode() returns are the IDs of the radio
 * buttons, so renumbering a button changes both.
 */
#include "dialogs/pastedialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <memory>

using editing::PasteMode;
using orvanto::PasteDialog;

namespace {

// Top-level windows in wxWidgets are taken down with Destroy(), not delete, because events for the
// window may still be queued.
struct DialogDeleter {
  void operator()(PasteDialog* dialog) const { dialog->Destroy(); }
};
using DialogPtr = std::unique_ptr<PasteDialog, DialogDeleter>;

DialogPtr makeDialog() { return DialogPtr(new PasteDialog(nullptr, "Paste", wxSize(267, 185))); }

template <typename T>
T* control(PasteDialog& dialog, int id) {
  // Null for an ID that is not there and for a control of another class.
  return dynamic_cast<T*>(dialog.FindWindow(id));
}

// What a click on the radio button does.
void click(PasteDialog& dialog, int id) {
  auto* button = control<wxRadioButton>(dialog, id);
  // Selecting the button clears the others of its group but sends nothing; the event below is what
  // tells the dialog.
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, id);
  event.SetEventObject(button);
  event.SetInt(1);
  button->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST(PasteDialog, OpensOnAutoNumberWithEveryBoxTicked) {
  DialogPtr dialog = makeDialog();
  EXPECT_EQ(dialog->GetTitle(), "Paste");
  EXPECT_EQ(dialog->getPasteMode(), 10008);
  const struct {
    int id;
    const char* label;
  } boxes[] = {{10004, "Apply Activity Codes"},
               {10005, "Copy Relationships"},
               {10015, "Copy Calendars"},
               {10016, "Merge pasted Calendars if identical Calendar exists"},
               {10013, "Copy Resource Assignments"},
               {10014, "Merge pasted Resources if identical Resource exists"}};
  for (const auto& box : boxes) {
    auto* check = control<wxCheckBox>(*dialog, box.id);
    ASSERT_NE(check, nullptr) << box.label;
    EXPECT_EQ(check->GetLabel(), box.label);
    EXPECT_TRUE(check->GetValue()) << box.label;
  }
  // Auto number needs no text or number, so the fields of the other modes start disabled, yet
  // their values can be read.
  for (const int field : {10003, 10007, 10009, 10010, 10012}) {
    EXPECT_FALSE(dialog->FindWindow(field)->IsEnabled()) << field;
  }
  EXPECT_EQ(dialog->getIncrement(), 10);
  EXPECT_EQ(dialog->getAddToIdValue(), 10);
  EXPECT_TRUE(dialog->isPrefix());

  const editing::PasteOptions options = dialog->getPasteOptions();
  EXPECT_EQ(options.mode, PasteMode::AutoNumber);
  EXPECT_TRUE(options.applyActivityCodes && options.copyRelationships && options.copyCalendars &&
              options.mergeIdenticalCalendars && options.copyResourceAssignments && options.mergeIdenticalResources);
}

TEST(PasteDialog, EachModeEnablesItsFieldsAndHandsOnItsValuesOnly) {
  DialogPtr dialog = makeDialog();
  // The four fields get different values, so a mode that handed on its neighbour's field would
  // show up: "B" with 5, "X-" alone, 7 alone.
  control<wxTextCtrl>(*dialog, 10007)->ChangeValue("X-");
  control<wxTextCtrl>(*dialog, 10009)->ChangeValue("B");
  control<wxSpinCtrl>(*dialog, 10010)->SetValue(5);
  control<wxSpinCtrl>(*dialog, 10012)->SetValue(7);

  click(*dialog, 10006);
  EXPECT_EQ(dialog->getPasteMode(), 10006);
  EXPECT_FALSE(control<wxRadioButton>(*dialog, 10008)->GetValue());
  EXPECT_TRUE(dialog->FindWindow(10009)->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(10007)->IsEnabled());
  editing::PasteOptions options = dialog->getPasteOptions();
  EXPECT_EQ(options.mode, PasteMode::AutoIncrement);
  EXPECT_EQ(options.text, "B");
  EXPECT_EQ(options.number, 5);

  click(*dialog, 10001);
  options = dialog->getPasteOptions();
  EXPECT_EQ(options.mode, PasteMode::PrefixSuffix);
  EXPECT_EQ(options.text, "X-");
  // This mode has no number, so 0 comes back although the spin controls hold 5 and 7.
  EXPECT_EQ(options.number, 0);
  EXPECT_TRUE(options.prefix);

  click(*dialog, 10011);
  options = dialog->getPasteOptions();
  EXPECT_EQ(options.mode, PasteMode::AddToId);
  EXPECT_EQ(options.number, 7);
  EXPECT_TRUE(options.text.empty());
  EXPECT_TRUE(dialog->FindWindow(10012)->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(10009)->IsEnabled());

  click(*dialog, 10002);
  EXPECT_EQ(dialog->getPasteOptions().mode, PasteMode::MergeActivities);
  // The field keeps its value while disabled.
  EXPECT_EQ(dialog->getAffixText(), "X-");
}

TEST(PasteDialog, UntickingResourceAssignmentsDisablesTheMergeBoxButKeepsItsTick) {
  DialogPtr dialog = makeDialog();
  auto* copy = control<wxCheckBox>(*dialog, 10013);
  copy->SetValue(false);
  wxCommandEvent event(wxEVT_CHECKBOX, 10013);
  event.SetEventObject(copy);
  copy->GetEventHandler()->ProcessEvent(event);
  EXPECT_FALSE(dialog->FindWindow(10014)->IsEnabled());
  EXPECT_TRUE(dialog->mergeIdenticalResources());
  EXPECT_FALSE(dialog->copyResourceAssignments());
}
