// The cost account editor and picker over a small tree, answered in place:
// Root > Civil > Drains > Pipes, where Pipes holds P1 and P2 and Civil C1.

#include "dialogs/costaccountdialog.h"
#include "dialogs/costaccountassigndialog.h"

#include "activitymanager.h"
#include "commandtesting.h"
#include "costaccount.h"
#include "dialogs/costaccountclientdata.h"
#include "dialogs/costaccounttree.h"
#include "dialogs/dialogseam.h"
#include "messageanswer.h"
#include "projectmanager.h"
#include "promptradioanswer.h"

#include <wx/button.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using orvanto::CostAccountAssignDialog;
using orvanto::CostAccountDialog;
using schedule::CostAccount;
using schedule::Uuid;

namespace {

// Answers the next text entry with `text` and `answer`.
class TextAnswer : public wxExpectModalBase<wxTextEntryDialog, TextAnswer> {
 public:
  // The answer is OK unless a test passes another one, as the cancelled entry does.
  explicit TextAnswer(wxString text, int answer = wxID_OK) : text_(std::move(text)), answer_(answer) {}

 protected:
  // Runs in place of the modal loop, and the value returned here is what the dialog's caller
  // receives. The text is filled in even for Cancel, so a caller that ignored the answer would
  // still find it.
  int OnInvoked(wxTextEntryDialog* dialog) const override {
    dialog->SetValue(text_);
    return answer_;
  }

 private:
  wxString text_;
  int answer_;
};

// Lets unique_ptr hold a dialog. Top-level windows are taken down with Destroy rather than delete,
// so that events still pending for them do not reach a deleted object.
template <class Dialog>
struct Destroyer {
  void operator()(Dialog* dialog) const { dialog->Destroy(); }
};

// Each test gets a fresh project with the same tree and charges, and answers the editor's dialogs
// through wxTEST_DIALOG.
class CostAccountWindow : public ::testing::Test, public commandtest::CommandTestProject {
 protected:
  CostAccountWindow() {
    schedule::ActivityManager& plan = schedule();
    root = std::make_shared<CostAccount>("Root", &plan);
    civil = std::make_shared<CostAccount>("Civil", &plan);
    drains = std::make_shared<CostAccount>("Drains", &plan);
    pipes = std::make_shared<CostAccount>("Pipes", &plan);
    drains->addChild(pipes);
    civil->addChild(drains);
    root->addChild(civil);
    // The tree enters the plan before the activities are charged, because charge names an account
    // only by its UUID.
    EXPECT_TRUE(plan.setRootCostAccount(root));
    // An amount of 1'000'000 is shown as $1,000.00. Pipes thus holds $3,000.00, and Civil comes to
    // $7,000.00 with its own $4,000.00 from C1.
    charge("P1", pipes, 1'000'000);
    charge("P2", pipes, 2'000'000);
    charge("C1", civil, 4'000'000);
    // Taken last, so it contains the tree and the charges. Tests compare against it to show that
    // the project is untouched, or restored by undo.
    before = commandtest::canonicalSchedule(plan);
  }

  void charge(const std::string& id, const std::shared_ptr<CostAccount>& account, std::int64_t cost) {
    schedule::Activity* activity = add(id);
    activity->setTotalCost(schedule::currency_t(cost));
    schedule().setCostAccountOf(*activity, account->getUuid());
  }

  std::unique_ptr<CostAccountDialog, Destroyer<CostAccountDialog>> openEditor() {
    // The editor does not change the project by itself but hands a command to this callback. The
    // callback captures the fixture, so the dialog must not outlive the test.
    return std::unique_ptr<CostAccountDialog, Destroyer<CostAccountDialog>>(new CostAccountDialog(
        edited.getProjectManager(),
        [this](std::unique_ptr<editing::CostAccountManipCommand> command) {
          // The label is read while the command is still here, since it is moved away below.
          submitted.push_back(command->getLabel());
          const bool done = edited.doCommand(*command).succeeded;
          // Kept after running, so that a test can undo the very command that was carried out.
          commands.push_back(std::move(command));
          return done;
        },
        &messages, nullptr, "Cost Accounts", wxSize(267, 185)));
  }

  // A click on the row, as the planner's.
  static void selectRow(CostAccountDialog& dialog, const Uuid& account) {
    wxTreeListCtrl* tree = dialog.getTree();
    // The selection is made first, as the handler of the event sent below may ask the tree what is
    // selected.
    tree->Select(dialog.rowOf(account));
    wxTreeListEvent changed;
    changed.SetEventType(wxEVT_TREELIST_SELECTION_CHANGED);
    changed.SetId(tree->GetId());
    changed.SetEventObject(tree);
    // ProcessEvent runs the handlers before it returns, so the buttons can be checked directly
    // after selectRow.
    tree->GetEventHandler()->ProcessEvent(changed);
  }

  // The event goes to the button and rises to the dialog like a real click, but a disabled button
  // does not hold it back. The tests use this to press buttons that the root disables. A failed
  // ASSERT leaves only this function.
  static void press(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent pressed(wxEVT_BUTTON, id);
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
  }

  // The id must exist in the dialog. A button also counts as disabled while the panel around it
  // is.
  static bool enabled(wxDialog& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

  // The account of the selected row, by name.
  static std::string selectedName(CostAccountDialog& dialog) {
    const auto account = orvanto::costAccountOfRow(*dialog.getTree(), dialog.getTree()->GetSelection());
    // Gives "(none)" when the selection has no account behind it, so a comparison fails with a
    // readable text instead of a null pointer.
    return account ? account->getName() : "(none)";
  }

  // Column 0 is the name, column 1 the budgeted cost and column 2 the cost to date.
  static wxString column(CostAccountDialog& dialog, const Uuid& account, unsigned at) {
    return dialog.getTree()->GetItemText(dialog.rowOf(account), at);
  }

  // The working tree as the rows show it, "name(children...)".
  static std::string rows(const wxTreeListCtrl& tree, wxTreeListItem item) {
    // Siblings are joined by a space, and brackets are added only where there are children. Called
    // on the tree's invisible root item, it gives "Root(Civil(Drains(Pipes) Site A))" after Site A
    // is added under Civil.
    std::string text;
    for (wxTreeListItem child = tree.GetFirstChild(item); child.IsOk(); child = tree.GetNextSibling(child)) {
      if (!text.empty()) text += " ";
      text += tree.GetItemText(child, 0).ToStdString();
      const std::string below = rows(tree, child);
      if (!below.empty()) text += "(" + below + ")";
    }
    return text;
  }

  // The project's own accounts, kept so that tests can ask for a row or an edited account by UUID.
  std::shared_ptr<CostAccount> root, civil, drains, pipes;
  std::string before;
  // One label for each submitted command, so an empty vector shows that the dialog submitted
  // nothing.
  std::vector<std::string> submitted;
  std::vector<std::unique_ptr<editing::CostAccountManipCommand>> commands;
};

// These have to match the ids the editor gives its buttons, since press and enabled find the
// buttons by them.
enum : int { kCheckSpelling = 10002, kEdit = 10003, kAddChild = 10007, kAddSibling = 10008, kDelete = 10010 };

TEST_F(CostAccountWindow, OpensWithNothingSelectedAndTheRootRefusesSiblingAndDelete) {
  // Costs to date by the project's method: P1 is half done physically, not
  // by its dates.
  edited.getProjectManager().costToDateCalculation = schedule::CostToDateMethod::PhysicalPercentComplete;
  find("P1")->setPhysicalPercentComplete(schedule::percent_t(0.5));
  auto dialog = openEditor();
  dialog->Show();
  // Lets the events of showing the window run first, so a row that became selected on showing
  // would be noticed below.
  wxYield();
  EXPECT_EQ(dialog->GetTitle(), "Cost Accounts");
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root(Civil(Drains(Pipes)))");
  EXPECT_FALSE(dialog->getTree()->GetSelection().IsOk());
  EXPECT_FALSE(dialog->FindWindow(10004)->IsEnabled()) << "the button panel";
  for (const int button : {kAddChild, kAddSibling, kEdit, kDelete, kCheckSpelling})
    EXPECT_FALSE(enabled(*dialog, button)) << button;
  // The sums include the accounts below.
  EXPECT_EQ(column(*dialog, civil->getUuid(), 1), "$7,000.00");
  // Drains has no activity of its own: this is P1's $1,000.00 plus P2's $2,000.00 from Pipes.
  EXPECT_EQ(column(*dialog, drains->getUuid(), 1), "$3,000.00");
  // Half of P1's $1,000.00. P2 adds nothing, and neither does C1 to the root's figure below.
  EXPECT_EQ(column(*dialog, drains->getUuid(), 2), "$500.00");
  EXPECT_EQ(column(*dialog, root->getUuid(), 2), "$500.00");
  EXPECT_EQ(column(*dialog, civil->getUuid(), 0), "Civil");
  // Wide enough for the largest amount, the root's.
  wxTreeListCtrl* tree = dialog->getTree();
  EXPECT_GT(tree->GetColumnWidth(1), tree->GetTextExtent(column(*dialog, root->getUuid(), 1)).GetWidth());

  // The root can take children and a new name, but it can have no sibling and has to stay.
  selectRow(*dialog, root->getUuid());
  EXPECT_TRUE(enabled(*dialog, kAddChild));
  EXPECT_TRUE(enabled(*dialog, kEdit));
  EXPECT_FALSE(enabled(*dialog, kAddSibling));
  EXPECT_FALSE(enabled(*dialog, kDelete));
  selectRow(*dialog, drains->getUuid());
  EXPECT_TRUE(enabled(*dialog, kAddSibling));
  EXPECT_TRUE(enabled(*dialog, kDelete));
}

TEST_F(CostAccountWindow, AddChildOnCivilMovesOnlyCivilsOwnActivity) {
  auto dialog = openEditor();
  selectRow(*dialog, civil->getUuid());
  wxString asked;
  // The answers are used in this order: first the name, then the question about activities.
  // wxTEST_DIALOG reports a failure if one of the expected dialogs does not appear.
  wxTEST_DIALOG(press(*dialog, kAddChild), TextAnswer("Site A"), MessageAnswer(asked, wxID_YES));
  EXPECT_EQ(asked,
            "There are activities assigned to the parent of your new account.\nWould you like to assign them to this "
            "new account instead?");
  EXPECT_EQ(selectedName(*dialog), "Site A");
  EXPECT_TRUE(enabled(*dialog, kDelete));
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root(Civil(Drains(Pipes) Site A))");
  // The new account is selected after it is added, so its generated UUID can be read from the
  // selected row.
  const auto site = orvanto::costAccountOfRow(*dialog->getTree(), dialog->getTree()->GetSelection());
  // C1's $4,000.00 has moved from Civil to the new account.
  EXPECT_EQ(column(*dialog, site->getUuid(), 1), "$4,000.00");
  EXPECT_EQ(column(*dialog, drains->getUuid(), 1), "$3,000.00") << "Pipes' activities stay";
  // getEdits is the dialog's working state. The activity itself still belongs to the project,
  // which the last check finds unchanged.
  EXPECT_EQ(dialog->getEdits().accountOf(*find("C1")), site->getUuid());
  EXPECT_EQ(dialog->getEdits().accountOf(*find("P1")), pipes->getUuid());
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before) << "nothing before OK";
}

// Answered No, or with an empty name, the question's activities stay put.
TEST_F(CostAccountWindow, AddChildAnsweredNoOrNamelessLeavesTheActivities) {
  auto dialog = openEditor();
  selectRow(*dialog, civil->getUuid());
  wxString asked;
  wxTEST_DIALOG(press(*dialog, kAddChild), TextAnswer("Site B"), MessageAnswer(asked, wxID_NO));
  const auto site = orvanto::costAccountOfRow(*dialog->getTree(), dialog->getTree()->GetSelection());
  // The account is added even though the question was answered No. It just receives nothing.
  EXPECT_EQ(column(*dialog, site->getUuid(), 1), "$0.00");
  EXPECT_EQ(dialog->getEdits().accountOf(*find("C1")), civil->getUuid());

  // Selected again, because adding Site B moved the selection to the new row.
  selectRow(*dialog, civil->getUuid());
  // Only the name is answered here, as a cancelled entry must not lead on to the question. No
  // account is added, and Site B from the first press stays.
  wxTEST_DIALOG(press(*dialog, kAddChild), TextAnswer("", wxID_CANCEL));
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root(Civil(Drains(Pipes) Site B))");
}

TEST_F(CostAccountWindow, DeleteAsksWhereTheSubtreesActivitiesGo) {
  struct Case {
    int choice;
    Uuid receiver;
  };
  // Choice 0 sends the activities to the root, choice 1 to the parent of the deleted account.
  // Neither pass presses OK, so the second editor again starts from the full tree.
  for (const Case& c : {Case{0, root->getUuid()}, Case{1, civil->getUuid()}}) {
    SCOPED_TRACE(c.choice);
    auto dialog = openEditor();
    selectRow(*dialog, drains->getUuid());
    wxString asked;
    wxTEST_DIALOG(press(*dialog, kDelete), PromptRadioAnswer(c.choice, wxID_OK, &asked));
    EXPECT_EQ(asked,
              "There are activities assigned to the cost account(s) being deleted.\nWhat do you want to do with these "
              "activities?");
    EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root(Civil)");
    // Pipes goes together with Drains above it, and so its activities are the ones asked about.
    EXPECT_FALSE(dialog->rowOf(pipes->getUuid()).IsOk());
    EXPECT_EQ(dialog->getEdits().accountOf(*find("P1")), c.receiver);
    EXPECT_EQ(dialog->getEdits().accountOf(*find("P2")), c.receiver);
    EXPECT_EQ(selectedName(*dialog), "Civil") << "no next sibling: the parent";
  }
}

TEST_F(CostAccountWindow, ADeclinedQuestionDeletesNothing) {
  auto dialog = openEditor();
  selectRow(*dialog, drains->getUuid());
  // A choice is marked but the dialog is cancelled, so the choice must have no effect on the rows,
  // the activities or the selection.
  wxTEST_DIALOG(press(*dialog, kDelete), PromptRadioAnswer(1, wxID_CANCEL));
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root(Civil(Drains(Pipes)))");
  EXPECT_EQ(dialog->getEdits().accountOf(*find("P1")), pipes->getUuid());
  EXPECT_EQ(selectedName(*dialog), "Drains");
}

TEST_F(CostAccountWindow, DeletingTheRootsOnlyChildSelectsTheRootWhichCannotGo) {
  auto dialog = openEditor();
  selectRow(*dialog, civil->getUuid());
  // Deletes everything below the root in one step, as Drains and Pipes lie under Civil.
  wxTEST_DIALOG(press(*dialog, kDelete), PromptRadioAnswer(0, wxID_OK));
  EXPECT_EQ(selectedName(*dialog), "Root");
  EXPECT_FALSE(enabled(*dialog, kDelete)) << "the buttons follow a selection made from code";
  EXPECT_FALSE(enabled(*dialog, kAddSibling));
  // Pressed all the same, it refuses.
  wxString told, title;
  // Both buttons are disabled by now, but press sends its event regardless. This reaches the
  // refusals inside the handlers themselves.
  wxTEST_DIALOG(press(*dialog, kDelete), MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "The root cost account can not be deleted.");
  EXPECT_EQ(title, "Delete Cost Account");
  wxTEST_DIALOG(press(*dialog, kAddSibling), MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "Sibling accounts can not be added to the root cost account.");
  EXPECT_EQ(title, "New Cost Account");
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), "Root");
}

TEST_F(CostAccountWindow, DeleteSelectsTheNextSibling) {
  auto dialog = openEditor();
  selectRow(*dialog, civil->getUuid());
  // No question about activities is expected here, unlike with Add Child. The answers list just
  // the name.
  wxTEST_DIALOG(press(*dialog, kAddSibling), TextAnswer("Plant"));
  wxTEST_DIALOG(press(*dialog, kAddSibling), TextAnswer("Labour"));
  // Adding a sibling moves the selection, so Civil has to be chosen again before it is deleted.
  selectRow(*dialog, civil->getUuid());
  wxTEST_DIALOG(press(*dialog, kDelete), PromptRadioAnswer(1, wxID_OK));
  // Plant comes right after Civil, so it is preferred to both Labour and the parent.
  EXPECT_EQ(selectedName(*dialog), "Plant");
  // Civil's parent is the root, so choice 1 leads there.
  EXPECT_EQ(dialog->getEdits().accountOf(*find("C1")), root->getUuid());
}

TEST_F(CostAccountWindow, EditRenamesTheRowAndTheAccount) {
  auto dialog = openEditor();
  selectRow(*dialog, pipes->getUuid());
  // The umlaut shows that the name survives the way from wxString to the account's UTF-8 string
  // and back into the row.
  wxTEST_DIALOG(press(*dialog, kEdit), TextAnswer(wxString::FromUTF8("Rohre ü")));
  EXPECT_EQ(column(*dialog, pipes->getUuid(), 0), wxString::FromUTF8("Rohre ü"));
  EXPECT_EQ(dialog->getEdits().find(pipes->getUuid())->getName(), "Rohre ü");
  // The row is still selected after the first renaming, so Edit can be pressed again straight
  // away.
  wxTEST_DIALOG(press(*dialog, kEdit), TextAnswer(""));
  EXPECT_EQ(dialog->getEdits().find(pipes->getUuid())->getName(), "") << "an empty name is taken";
  EXPECT_EQ(column(*dialog, pipes->getUuid(), 0), "");
  // Check Spelling does nothing.
  const std::string shown = rows(*dialog->getTree(), dialog->getTree()->GetRootItem());
  press(*dialog, kCheckSpelling);
  EXPECT_EQ(rows(*dialog->getTree(), dialog->getTree()->GetRootItem()), shown);
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
}

TEST_F(CostAccountWindow, CancelLeavesTheProjectAndOkSubmitsOneUndoableCommand) {
  // Moves C1 to the new Site A, then deletes Drains and sends P1 and P2 to the root. Both halves
  // below make the same edits, so they differ only in the button that closes the dialog.
  const auto edit = [this](CostAccountDialog& dialog) {
    selectRow(dialog, civil->getUuid());
    wxString asked;
    wxTEST_DIALOG(press(dialog, kAddChild), TextAnswer("Site A"), MessageAnswer(asked, wxID_YES));
    selectRow(dialog, drains->getUuid());
    wxTEST_DIALOG(press(dialog, kDelete), PromptRadioAnswer(0, wxID_OK));
  };
  {
    auto dialog = openEditor();
    edit(*dialog);
    // The block ends right after this and destroys the dialog, so the checks below see the project
    // with no editor left.
    press(*dialog, wxID_CANCEL);
  }
  EXPECT_TRUE(submitted.empty());
  EXPECT_EQ(schedule().getRootCostAccount(), root);
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
  // Pipes still carries P1's 1'000'000 and P2's 2'000'000.
  EXPECT_EQ(root->findCostAccount(pipes->getUuid())->getBudgetedCost(), schedule::currency_t(3'000'000));

  {
    auto dialog = openEditor();
    edit(*dialog);
    press(*dialog, wxID_OK);
  }
  // Stops the test unless exactly one command came, which also makes commands.front() below valid.
  ASSERT_EQ(submitted, std::vector<std::string>{"Cost Account Change(s)"});
  EXPECT_EQ(schedule().getRootCostAccount()->findCostAccount(pipes->getUuid()), nullptr);
  EXPECT_EQ(find("P1")->getCostAccount(), root->getUuid());
  // Only the root's own charges count here: P1 and P2, which came from Pipes. C1's 4'000'000
  // belongs to Site A and is left out.
  EXPECT_EQ(schedule().getRootCostAccount()->getOwnBudgetedCost(), schedule::currency_t(3'000'000));
  ASSERT_TRUE(edited.undoCommand(*commands.front()).succeeded);
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
  // Compares pointers, so undo must bring back the same root object and not just an equal tree.
  EXPECT_EQ(schedule().getRootCostAccount(), root);
}

// ---- The picker ----

class CostAccountPicker : public CostAccountWindow {
 protected:
  // With an empty prompt the dialog keeps its own label, "Select Cost Account:".
  std::unique_ptr<CostAccountAssignDialog, Destroyer<CostAccountAssignDialog>> openPicker(const wxString& prompt) {
    return std::unique_ptr<CostAccountAssignDialog, Destroyer<CostAccountAssignDialog>>(new CostAccountAssignDialog(
        edited.getProjectManager(), nullptr, prompt, "Assign to Cost Account", wxSize(267, 185)));
  }
  // The row of `account` in the picker's tree, found by its data.
  static wxTreeListItem rowIn(wxTreeListCtrl& tree, const Uuid& account) {
    // Visits the rows of all levels, since GetNextItem goes down into children as well as on to
    // siblings.
    for (wxTreeListItem item = tree.GetFirstItem(); item.IsOk(); item = tree.GetNextItem(item)) {
      if (const auto shown = orvanto::costAccountOfRow(tree, item); shown && shown->getUuid() == account) return item;
    }
    // An invalid item stands for "not found", so callers should pass an account that the tree
    // shows.
    return {};
  }
};

TEST_F(CostAccountPicker, OkWantsAnAccountAndTheRootIsOne) {
  auto picker = openPicker("");
  picker->Show();
  wxYield();
  EXPECT_FALSE(picker->getTree()->GetSelection().IsOk()) << "opens with nothing selected";
  EXPECT_EQ(picker->getPrompt(), "Select Cost Account:");
  EXPECT_EQ(picker->getTree()->GetItemText(rowIn(*picker->getTree(), civil->getUuid()), 1), "$7,000.00");
  wxString told, title;
  // Nothing is selected yet, so OK must complain and leave the picker open with a nil UUID.
  wxTEST_DIALOG(press(*picker, wxID_OK), MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "No cost account has been selected.");
  EXPECT_EQ(title, "Assign to Cost Account");
  EXPECT_TRUE(picker->IsShown()) << "still open";
  EXPECT_TRUE(picker->getSelectedAccountUuid().is_nil());

  // No selection event is sent by hand here, unlike in selectRow. The picker only needs the row to
  // be selected when OK is pressed. The root is accepted like any other account.
  picker->getTree()->Select(rowIn(*picker->getTree(), root->getUuid()));
  press(*picker, wxID_OK);
  EXPECT_FALSE(picker->IsShown());
  EXPECT_EQ(picker->getSelectedAccountUuid(), root->getUuid());
}

TEST_F(CostAccountPicker, OnlyOkPicksAndACallersPromptReplacesTheLabel) {
  struct Case {
    int pressed;
    bool picked;
  };
  // The same row is selected in both passes, so only the button decides whether an account is
  // returned.
  for (const Case& c : {Case{wxID_OK, true}, Case{wxID_CANCEL, false}}) {
    SCOPED_TRACE(c.pressed);
    auto picker = openPicker("Charge A100 to:");
    EXPECT_EQ(picker->getPrompt(), "Charge A100 to:");
    picker->getTree()->Select(rowIn(*picker->getTree(), drains->getUuid()));
    press(*picker, c.pressed);
    EXPECT_EQ(picker->getSelectedAccountUuid() == drains->getUuid(), c.picked);
    // Checked besides the comparison above, so that Cancel has to give a nil UUID and not merely
    // some other account.
    EXPECT_EQ(picker->getSelectedAccountUuid().is_nil(), !c.picked);
  }
}

// Uses no fixture and puts no seam in place, so the answer comes from the seam that dialogSeam
// returns by itself.
TEST(CostAccountSeam, TheProgramHasBothCostAccountDialogs) {
  const orvanto::DialogSeam& seam = orvanto::dialogSeam();
  EXPECT_TRUE(seam.isAvailable(orvanto::DialogKind::CostAccountDialog));
  EXPECT_TRUE(seam.isAvailable(orvanto::DialogKind::CostAccountAssign));
}

// The row data keeps its account alive; the tree deletes the data.
TEST_F(CostAccountWindow, RowDataHoldsItsAccountAsOneMoreOwner) {
  auto account = std::make_shared<CostAccount>("Held", &schedule());
  // Watches the account without owning it, so it expires as soon as the last owner lets go.
  const std::weak_ptr<CostAccount> watch = account;
  // A plain pointer, because a tree would normally take over the data and delete it. No tree is
  // involved here, so the test deletes it below.
  auto* data = new orvanto::CostAccountClientData(account);
  std::shared_ptr<CostAccount> taken = data->getCostAccount();
  EXPECT_EQ(taken, account);
  // Leaves two owners, the row data and taken. Deleting the data next leaves only taken.
  account.reset();
  delete data;
  EXPECT_FALSE(watch.expired()) << "the caller's copy keeps it";
  taken.reset();
  // The last owner has let go. Had the data kept a reference of its own somewhere, the account
  // would still be alive.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
