// The add-resource-assignment dialog over a project window whose library
// holds resources named and typed to show its orders: what the list shows,
// when "&OK" is enabled, and what the getters give.

#include "dialogs/addresourceassignmentdialog.h"
#include "resourcelibrary.h"
#include "taskswindowtest.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orvanto::AddResourceAssignmentDialog;
using schedule::Resource;
using schedule::ResourceAssignment;

// The fixture opens a project window through the base class and builds the dialog over it without
// showing it modally. Tests call open() first, work the controls through the helpers, and read the
// result from the list, the OK button and the getters.
class AddAssignmentTest : public TasksWindowTest {
 protected:
  // What a test varies in a resource; open() gives the rest of the constructor's arguments the
  // same values for each one, such as the "hours" that rows() shows after the maximum.
  struct Made {
    const char* name;
    Resource::Type type;
    double maximum;
  };
  void open(const std::vector<Made>& resources) {
    openTasks("add.ovx", [&](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
      for (const Made& made : resources) {
        ASSERT_TRUE(schedule.getResourceLibrary().addResource(
            std::make_shared<Resource>(made.name, made.type, "hours", schedule::BaseUnit::Days, made.maximum, 8.0,
                                       schedule::currency_t(0), schedule::currency_t(0))));
      }
    });
    // An ASSERT inside the lambda only leaves the lambda, so this check keeps the dialog from
    // being built over a library that was filled in part.
    if (HasFatalFailure()) return;
    dialog = std::make_unique<AddResourceAssignmentDialog>(view, parent, "Add Resource Assignment", wxSize(267, 185));
  }
  void TearDown() override {
    // The dialog was built on the base fixture's view and parent, so it goes before the base tears
    // down. If open() stopped early the pointer is null and reset() does nothing.
    dialog.reset();
    TasksWindowTest::TearDown();
  }
  // The list's rows, "name|type|maximum".
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    wxListView& list = *dialog->getList();
    for (long row = 0; row < list.GetItemCount(); ++row) {
      shown.push_back(
          (list.GetItemText(row, 0) + "|" + list.GetItemText(row, 1) + "|" + list.GetItemText(row, 2)).utf8_string());
    }
    return shown;
  }
  void select(long row) {
    dialog->getList()->Select(row);
    wxtest::pumpPending();
  }
  // Sends the header click as the list would, with its id, source and column. ProcessEvent runs
  // the handler before it returns, so rows() can be read at once.
  void clickColumn(int column) {
    wxListEvent event(wxEVT_LIST_COL_CLICK, AddResourceAssignmentDialog::kListId);
    event.SetEventObject(dialog->getList());
    event.m_col = column;
    dialog->getList()->GetEventHandler()->ProcessEvent(event);
  }
  void typeAllocation(const wxString& text) {
    // ChangeValue sends no event of its own, so the dialog hears of the text once, through the
    // event fired next.
    dialog->getAllocationCtrl()->ChangeValue(text);
    wxtest::fire(*dialog->getAllocationCtrl(), wxEVT_TEXT);
  }
  bool okEnabled() const { return dialog->getOkButton()->IsEnabled(); }

  std::unique_ptr<AddResourceAssignmentDialog> dialog;
};

TEST_F(AddAssignmentTest, ListsInNaturalOrderAndSortsByTypeOrMaximumWithNamesBreakingTies) {
  open({{"crane 2", Resource::NonLabor, 2.5},
        {"Crane 10", Resource::Material, 8},
        {"Crane 9", Resource::Labor, 2.5},
        {"Welder", Resource::Labor, 0.4}});
  // Upper-case letters before lower-case ones.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Crane 9|Labor|3 hours", "Crane 10|Material|8 hours",
                                              "Welder|Labor|0 hours", "crane 2|Non-Labor|3 hours"}));
  // Types sort as Labor, Non-Labor, Material, which is not alphabetical. Within Labor the name
  // order decides, so Crane 9 comes before Welder.
  clickColumn(1);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Crane 9|Labor|3 hours", "Welder|Labor|0 hours",
                                              "crane 2|Non-Labor|3 hours", "Crane 10|Material|8 hours"}));
  // The maximums run 0.4, 2.5, 2.5, 8 and are shown rounded as 0, 3, 3, 8. The two at 2.5 fall
  // back to name order, with Crane 9 before crane 2.
  clickColumn(2);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Welder|Labor|0 hours", "Crane 9|Labor|3 hours",
                                              "crane 2|Non-Labor|3 hours", "Crane 10|Material|8 hours"}));
  clickColumn(0);
  EXPECT_EQ(rows().front(), "Crane 9|Labor|3 hours");
}

TEST_F(AddAssignmentTest, OkNeedsASelectedRowAndAnAllocationThatReads) {
  open({{"Crew", Resource::Labor, 4}, {"Crane", Resource::NonLabor, 1}});
  EXPECT_FALSE(okEnabled());
  EXPECT_FALSE(dialog->getDetails()->IsEnabled());
  EXPECT_EQ(dialog->getResource(), nullptr);

  // The list is in name order, Crane then Crew, so row 1 is Crew although it was added first.
  select(1);
  EXPECT_TRUE(okEnabled());
  EXPECT_TRUE(dialog->getDetails()->IsEnabled());
  EXPECT_EQ(dialog->getResource()->getName(), "Crew");
  // Untouched: Total, 0, Prorated.
  EXPECT_EQ(dialog->getFixedType(), ResourceAssignment::Total);
  EXPECT_EQ(dialog->getAllocation(), 0.0);
  EXPECT_EQ(dialog->getAccrueAt(), ResourceAssignment::Prorated);

  // The cases share one dialog and depend on their order: text that does not read turns OK off and
  // leaves the last good number, so 2.5 stays through "2e", "" and "1,5" until "-4" replaces it.
  const struct {
    const char* typed;
    bool ok;
    double allocation;
  } cases[] = {{"2.5", true, 2.5}, {"2e", false, 2.5}, {"", false, 2.5}, {"1,5", false, 2.5}, {"-4", true, -4}};
  for (const auto& c : cases) {
    typeAllocation(c.typed);
    EXPECT_EQ(okEnabled(), c.ok) << c.typed;
    EXPECT_EQ(dialog->getAllocation(), c.allocation) << c.typed;
  }

  // A refill leaves no row selected.
  clickColumn(1);
  // The last allocation typed, -4, does read, so it is the lost selection alone that turns OK off
  // here.
  EXPECT_FALSE(okEnabled());
  EXPECT_FALSE(dialog->getDetails()->IsEnabled());
}

TEST_F(AddAssignmentTest, TheRadiosGiveTheFixedTypeAndTheAccrual) {
  open({{"Crew", Resource::Labor, 4}});
  // SetValue on a radio button sends no event, so the getters have to follow the buttons' state
  // without one. No row is selected either.
  dialog->getRadio(AddResourceAssignmentDialog::kDailyId)->SetValue(true);
  EXPECT_EQ(dialog->getFixedType(), ResourceAssignment::Base);
  // Prorated is what an untouched dialog gives, so it is tried last, after Start and End have
  // moved the choice away from it.
  const struct {
    wxWindowID radio;
    ResourceAssignment::AccrueAt accrueAt;
  } cases[] = {{AddResourceAssignmentDialog::kStartId, ResourceAssignment::Start},
               {AddResourceAssignmentDialog::kEndId, ResourceAssignment::End},
               {AddResourceAssignmentDialog::kProratedId, ResourceAssignment::Prorated}};
  for (const auto& c : cases) {
    dialog->getRadio(c.radio)->SetValue(true);
    EXPECT_EQ(dialog->getAccrueAt(), c.accrueAt) << c.radio;
  }
}

TEST_F(AddAssignmentTest, AnEmptyLibraryGivesAnEmptyListAndNoOk) {
  open({});
  EXPECT_EQ(dialog->getList()->GetItemCount(), 0);
  EXPECT_FALSE(okEnabled());
}

}  // namespace
