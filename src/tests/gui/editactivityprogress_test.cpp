// The activity editor's "On Schedule", which progresses the activity to the
// update data date and commits at once, and its cost account button, which
// asks the picker through the dialog seam.

#include "activityeditorwindow.h"
#include "dialogs/costaccountassigndialog.h"
#include "dialogs/dialogseam.h"
#include "logcapture.h"
#include "view/schedulemenu.h"

#include <wx/testing.h>
#include <wx/treelist.h>

namespace {

using editing::FormRow;
using orvanto::EditActivity;

class OnScheduleTest : public ActivityEditorWindow {
 protected:
  // An update in progress to 2025-03-`updateDay`, automatic scheduling off,
  // A100 in the pane.
  void openUpdate(int updateDay) {
    // The order matters: the document must be open before its project can be put into update mode,
    // and A100 is selected last so that the pane loads with the update date already set.
    open();
    view->getMenuHandlers().get<orvanto::ScheduleMenu>().setAutoScheduling(false);
    document->getProjectManager().setUpdateMode(true);
    document->getProjectManager().getActiveStorepoint()->proposedDataDate = day(updateDay);
    select({"A100"});
  }

  void clickOnSchedule() {
    wxWindow* button = control(EditActivity::OnSchedule);
    // The event below goes straight to the handler, which would run even for a disabled button, so
    // the enabled state is checked here. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(button->IsEnabled());
    wxCommandEvent clicked(wxEVT_BUTTON, EditActivity::OnSchedule);
    clicked.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(clicked);
    wxtest::pumpPending();
  }
};

TEST_F(OnScheduleTest, AnActivityFinishedBeforeTheUpdateDateIsMarkedCompleteAndCommitted) {
  // A100 runs from the 3rd to the 8th, so an update on the 17th lies after its whole duration:
  // nothing remains and both dates become actual.
  openUpdate(17);
  clickOnSchedule();
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity Change");
  const schedule::Activity& a100 = activity("A100");
  EXPECT_EQ(a100.getActualStart(), day(3));
  EXPECT_EQ(a100.getActualFinish(), day(8));
  EXPECT_TRUE(control<wxCheckBox>(EditActivity::StartActual)->GetValue());
  EXPECT_TRUE(control<wxCheckBox>(EditActivity::FinishActual)->GetValue());
  EXPECT_EQ(text(EditActivity::RemainingDurationField), "0");
  EXPECT_EQ(text(EditActivity::PercentCompleteField), "100%");
  EXPECT_EQ(text(EditActivity::CostToDateField), "10.00");
}

TEST_F(OnScheduleTest, AnActivityUnderWayKeepsItsRemainingWork) {
  // By the 5th, two of the five working days, the 3rd and 4th, are done. That leaves 3 days and
  // gives 2 / 5 = 40%.
  openUpdate(5);
  clickOnSchedule();
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_TRUE(control<wxCheckBox>(EditActivity::StartActual)->GetValue());
  EXPECT_FALSE(control<wxCheckBox>(EditActivity::FinishActual)->GetValue());
  EXPECT_EQ(text(EditActivity::RemainingDurationField), "3");
  EXPECT_EQ(text(EditActivity::PercentCompleteField), "40%");
  // The three remaining days, the 5th to the 7th, still end at the 8th, so progress exactly on
  // schedule leaves the finish where it was.
  EXPECT_EQ(activity("A100").getCurrentFinish(), day(8));
  EXPECT_TRUE(activity("A100").isStarted());
  EXPECT_FALSE(activity("A100").isFinished());
}

TEST_F(OnScheduleTest, WithoutACalendarTheDatesCannotBeEdited) {
  openUpdate(17);
  plan().clearCalendars();
  // The capture starts before A100 is selected again, because loading the activity into the pane
  // is what logs the missing calendar.
  LogCapture log;
  select({"A100"});
  EXPECT_EQ(log.count(google::GLOG_ERROR, "No calendar for activity 'A100'"), 1);
  EXPECT_FALSE(control(EditActivity::OnSchedule)->IsEnabled());
  EXPECT_EQ(mark(FormRow::Start), "normal red");
  EXPECT_EQ(mark(FormRow::Finish), "normal red");
  EXPECT_EQ(items(choice(EditActivity::CalendarChoice)).front(), "Default ()");
  typeInto(field(EditActivity::DescriptionField), "Still named");
  // Even a change of the description alone, which touches no date, is refused while the activity
  // has no calendar.
  EXPECT_FALSE(editor->enter());
  EXPECT_EQ(commandCount(), 0u);
}

// The cost account picker, answering the account the test names and writing
// down how it was asked.
class PickingSeam : public orvanto::DialogSeam {
 public:
  // The seam is handed over to a ScopedDialogSeam, so the test can't easily read it afterwards. It
  // records into the test's own vector instead, which must outlive the seam.
  PickingSeam(int answer, schedule::Uuid picked, std::vector<std::string>& asked)
      : answer_(answer), picked_(picked), asked_(asked) {}
  bool isAvailable(orvanto::DialogKind kind) const override {
    return kind == orvanto::DialogKind::CostAccountAssign || DialogSeam::isAvailable(kind);
  }
  int showCostAccountAssign(const orvanto::DialogPlacement& placement, wxView& view,
                            orvanto::CostAccountAssignAnswer& answer) override {
    // One call becomes one line, for example "Assign to Cost Account 267x185 frame ''": caption,
    // size, whether the parent is the view's frame, and the prompt as it was passed in.
    asked_.push_back(placement.caption.utf8_string() + " " + std::to_string(placement.size.GetWidth()) + "x" +
                     std::to_string(placement.size.GetHeight()) +
                     (placement.parent == view.GetFrame() ? " frame" : " other") + " '" + answer.prompt.utf8_string() +
                     "'");
    // The account is written only for OK. On Cancel the answer stays as the caller filled it, so a
    // caller that ignores the return value gains nothing from this seam.
    if (answer_ == wxID_OK) answer.pickedAccount = picked_;
    return answer_;
  }

 private:
  int answer_;
  schedule::Uuid picked_;
  std::vector<std::string>& asked_;
};

class CostAccountButtonTest : public ActivityEditorWindow {
 protected:
  // Opens with "Site works" under the root account and A100 in the pane.
  schedule::Uuid openWithSiteWorks() {
    schedule::Uuid siteWorks{};
    // The lambda writes to a local variable by reference, and only the account's UUID leaves it;
    // the account itself is handed to the root account.
    open([&siteWorks](schedule::ProjectManager& project) {
      schedule::ActivityManager* plan = project.getActiveActivityManager();
      const auto root = plan->getRootCostAccount();
      auto account = std::make_shared<schedule::CostAccount>("Site works", plan);
      root->addChild(account);
      siteWorks = account->getUuid();
    });
    select({"A100"});
    return siteWorks;
  }

  void clickAccountButton() {
    wxWindow* button = control(EditActivity::CostAccountButton);
    wxCommandEvent clicked(wxEVT_BUTTON, EditActivity::CostAccountButton);
    clicked.SetEventObject(button);
    // The event is processed synchronously, so the picker has been asked and answered by the time
    // this returns.
    button->GetEventHandler()->ProcessEvent(clicked);
  }
};

// A seam without the picker keeps the button disabled.
class NoPickerSeam : public orvanto::DialogSeam {
 public:
  bool isAvailable(orvanto::DialogKind kind) const override {
    return kind != orvanto::DialogKind::CostAccountAssign && DialogSeam::isAvailable(kind);
  }
};

TEST_F(CostAccountButtonTest, WaitsForThePicker) {
  openWithSiteWorks();
  orvanto::ScopedDialogSeam without(std::make_unique<NoPickerSeam>());
  // The pane was already filled while the picker was available. Selecting A100 again makes it ask
  // the new seam.
  select({"A100"});
  EXPECT_FALSE(control(EditActivity::CostAccountButton)->IsThisEnabled());
}

// Picks the account named `name` in the program's own picker, then OK.
class PickByName : public wxExpectModalBase<orvanto::CostAccountAssignDialog, PickByName> {
 public:
  explicit PickByName(std::string name, std::string& prompt) : name_(std::move(name)), prompt_(prompt) {}

 protected:
  // Runs in place of the modal loop, and its return value becomes the result of showing the
  // dialog. The method is const, yet it can store the prompt because prompt_ is a reference to the
  // test's string.
  int OnInvoked(orvanto::CostAccountAssignDialog* picker) const override {
    prompt_ = picker->getPrompt().utf8_string();
    wxTreeListCtrl& tree = *picker->getTree();
    for (wxTreeListItem item = tree.GetFirstItem(); item.IsOk(); item = tree.GetNextItem(item)) {
      if (tree.GetItemText(item, 0).utf8_string() == name_) tree.Select(item);
    }
    // The OK handler has to run before the selected UUID is read. If no item had the wanted name
    // the UUID is nil, and the dialog answers Cancel instead of OK.
    wxCommandEvent pressed(wxEVT_BUTTON, wxID_OK);
    pressed.SetEventObject(picker->FindWindow(wxID_OK));
    picker->GetEventHandler()->ProcessEvent(pressed);
    return picker->getSelectedAccountUuid().is_nil() ? wxID_CANCEL : wxID_OK;
  }

 private:
  std::string name_;
  std::string& prompt_;
};

TEST_F(CostAccountButtonTest, TheProgramsPickerSetsTheAccount) {
  const schedule::Uuid siteWorks = openWithSiteWorks();
  ASSERT_TRUE(control(EditActivity::CostAccountButton)->IsThisEnabled());
  std::string prompt;
  // The macro expects the dialog to appear while the click is processed; if it does not, the test
  // fails.
  wxTEST_DIALOG(clickAccountButton(), PickByName("Site works", prompt));
  EXPECT_EQ(prompt, "Select Cost Account:");
  EXPECT_EQ(text(EditActivity::AccountField), "Site works");
  ASSERT_TRUE(editor->enter());
  EXPECT_EQ(activity("A100").getCostAccount(), siteWorks);
}

TEST_F(CostAccountButtonTest, ThePickedAccountIsCommittedWithTheActivity) {
  std::vector<std::string> asked;
  const schedule::Uuid siteWorks = openWithSiteWorks();
  // The seam needs the UUID that exists only once the project is open, so it is installed
  // afterwards and A100 is selected again.
  orvanto::ScopedDialogSeam picking(std::make_unique<PickingSeam>(wxID_OK, siteWorks, asked));
  select({"A100"});
  EXPECT_TRUE(control(EditActivity::CostAccountButton)->IsThisEnabled());
  clickAccountButton();
  EXPECT_EQ(asked, std::vector<std::string>{"Assign to Cost Account 267x185 frame ''"});
  EXPECT_EQ(text(EditActivity::AccountField), "Site works");
  EXPECT_EQ(wxWindow::FindFocus(), field(EditActivity::BudgetField));
  EXPECT_EQ(mark(FormRow::Account), "bold");
  // Picking only fills the field and marks the row bold. The activity gets the account, as one
  // command, when the pane is entered.
  ASSERT_TRUE(editor->enter());
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(activity("A100").getCostAccount(), siteWorks);
}

TEST_F(CostAccountButtonTest, CancelChangesNothing) {
  std::vector<std::string> asked;
  const schedule::Uuid siteWorks = openWithSiteWorks();
  orvanto::ScopedDialogSeam picking(std::make_unique<PickingSeam>(wxID_CANCEL, siteWorks, asked));
  select({"A100"});
  clickAccountButton();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(text(EditActivity::AccountField), "Total Project");
  EXPECT_EQ(mark(FormRow::Account), "normal");
  // With nothing changed there is nothing to commit, so enter returns false and adds no command.
  EXPECT_FALSE(editor->enter());
  EXPECT_EQ(commandCount(), 0u);
}

}  // namespace
