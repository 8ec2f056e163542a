// Begin Update in a real toolkit: what it offers, its progress bar following
// the picked day, its refusals of a storepoint name, and Schedule > Begin
// Update answered by the program's own dialog.

#include "dialogs/beginupdatedlg.h"

#include "activitymanager.h"
#include "datadatewindow.h"
#include "ground/commandids.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace {

using BeginUpdatePlanner = DialogPlanner<BeginUpdateDlg>;

// The fixture's own part is open(), which builds the dialog directly so that a test can work its
// controls one by one with no modal loop. The two menu tests leave it alone: they send the
// command, and BeginUpdatePlanner acts on the dialog the program itself shows.
class BeginUpdateTest : public DataDateWindow {
 protected:
  // The caller owns the dialog although the project frame is its parent, so it has to be gone
  // before the fixture tears the frame down. A local in the test body sees to that.
  std::unique_ptr<BeginUpdateDlg> open() {
    return std::make_unique<BeginUpdateDlg>(frame(), project(), "Update", wxSize(267, 185));
  }
};

// SetValue sends a text event, unlike ChangeValue, so the dialog checks the name again just as it
// does for typing.
void type(wxTextCtrl& box, const wxString& text) { box.SetValue(text); }

}  // namespace

TEST_F(BeginUpdateTest, OpensOnTheLaterOfTodayAndTheDataDateProposingTheNextUpdateName) {
  // The bar values below rest on this span: 1 to 11 January is 10 days, so one day is worth 100 of
  // the 1000 steps.
  ASSERT_EQ(project().getActiveActivityManager()->getLatestFinish(), at(2024, 1, 11));
  const auto dialog = open();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetParent(), frame());
  EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
  // The storepoint's data date is the 5th and the fixture's today is the 3rd, so the data date is
  // the later and wins.
  EXPECT_EQ(shownDay(*dialog->getDateCtrl()), at(2024, 1, 5));
  EXPECT_EQ(dialog->getCurrentDataDateLabel()->GetLabel().utf8_string(), project().formatDate(at(2024, 1, 5)));
  EXPECT_TRUE(dialog->getNewStorepointBox()->GetValue());
  EXPECT_EQ(dialog->getNameBox()->GetValue(), "Update 4");
  EXPECT_EQ(dialog->getNameMessage()->GetLabel(), "");
  EXPECT_EQ(dialog->getBeginButton()->GetLabel(), "Begin &Update");
  EXPECT_TRUE(dialog->getBeginButton()->IsEnabled());
  // 4 of the 10 days from the project start to the latest finish.
  EXPECT_EQ(dialog->getGauge()->GetRange(), 1000);
  EXPECT_TRUE(dialog->getGauge()->IsEnabled());
  EXPECT_EQ(dialog->getGauge()->GetValue(), 400);

  // With today moved to the 9th, past the data date, a newly opened dialog takes today instead.
  // The 16:00 must not show in the day it offers. The first dialog was built before the override
  // and plays no part here.
  const base::ClockOverride later([] { return at(2024, 1, 9, 16); });
  EXPECT_EQ(shownDay(*open()->getDateCtrl()), at(2024, 1, 9));
}

TEST_F(BeginUpdateTest, TheBarFollowsThePickedDay) {
  const auto dialog = open();
  struct Case {
    schedule::Instant picked;
    bool enabled;
    int value;
  };
  // One dialog takes the days in turn, so the bar must also recover after being disabled. The 6th
  // is 5 of 10 days, hence 500; 1 March lies past the end and stays at 1000. 29 December and 1
  // January both give 0, and only the enabled state tells a day before the start from the start
  // itself.
  for (const Case& c :
       {Case{at(2024, 1, 6), true, 500}, Case{at(2023, 12, 29), false, 0}, Case{at(2024, 1, 11), true, 1000},
        Case{at(2024, 3, 1), true, 1000}, Case{at(2024, 1, 1), true, 0}}) {
    SCOPED_TRACE(project().formatDate(c.picked));
    pickDay(*dialog->getDateCtrl(), c.picked);
    EXPECT_EQ(dialog->getGauge()->IsEnabled(), c.enabled);
    EXPECT_EQ(dialog->getGauge()->GetValue(), c.value);
    // The picked day is handed back as it is, even where the bar cannot show it.
    EXPECT_EQ(dialog->getDataDate(), c.picked);
  }
}

TEST_F(BeginUpdateTest, ANewStorepointNeedsAFreeNameWhileTheBoxIsChecked) {
  const auto dialog = open();
  struct Case {
    const char* name;
    bool checked;
    wxString typed;
    std::string message;
    bool canBegin;
  };
  const std::string inUse = "This name is already in use";
  // "Update 3" is the name of the storepoint the fixture starts with. Only a clash earns a
  // message; a blank or empty name just keeps the button disabled.
  const Case cases[] = {
      {"a name a storepoint has", true, "Update 3", inUse, false},
      {"blanks", true, "   ", "", false},
      {"nothing", true, "", "", false},
      {"a free name", true, "Update 3b", "", true},
      {"unchecked, a name in use is kept and not asked about", false, "Update 3", "", true},
      {"unchecked, no name", false, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->getNewStorepointBox()->SetValue(c.checked);
    // SetValue on a checkbox sends no event, so the click is fired by hand; without it the dialog
    // would not enable or disable the name box.
    ASSERT_TRUE(wxtest::fire(*dialog->getNewStorepointBox(), wxEVT_CHECKBOX));
    type(*dialog->getNameBox(), c.typed);
    EXPECT_EQ(dialog->getNameBox()->IsEnabled(), c.checked);
    EXPECT_EQ(dialog->getNameMessage()->GetLabel().utf8_string(), c.message);
    EXPECT_EQ(dialog->getBeginButton()->IsEnabled(), c.canBegin);
    // The button state and tryAccept must give the same verdict, because OK can be asked for
    // without going through the button's state.
    EXPECT_EQ(dialog->tryAccept(), c.canBegin);
    EXPECT_EQ(dialog->isCreateNewStorepoint(), c.checked);
    // The name comes back exactly as typed, so the three blanks are still three blanks and an
    // unused name is not cleared.
    EXPECT_EQ(dialog->getStorepointName(), c.typed.utf8_string());
  }
}

TEST_F(BeginUpdateTest, AStorepointWithoutADataDateOffersTodayWithAWarning) {
  // A default Instant stands for no data date. It is set before open(), as is the log capture,
  // because the dialog picks its day and warns while it is being built.
  storepoint().dataDate = schedule::Instant();
  LogCapture log;
  const auto dialog = open();
  EXPECT_EQ(shownDay(*dialog->getDateCtrl()), at(2024, 1, 3));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "no data date"));
  EXPECT_TRUE(dialog->getBeginButton()->IsEnabled());
}

TEST_F(BeginUpdateTest, OkThroughTheMenuBeginsTheUpdateWithWhatTheDialogShows) {
  struct Case {
    const char* name;
    std::function<void(BeginUpdateDlg&)> act;
    std::size_t storepoints;
    std::string activeName;
  };
  // Both cases pick the 8th. They differ in whether a second storepoint appears and which name the
  // active one then has.
  const Case cases[] = {
      {"on a new storepoint under the proposed name",
       [](BeginUpdateDlg& d) { pickDay(*d.getDateCtrl(), at(2024, 1, 8)); }, 2, "Update 4"},
      {"in place, the name unused",
       [](BeginUpdateDlg& d) {
         pickDay(*d.getDateCtrl(), at(2024, 1, 8));
         d.getNewStorepointBox()->SetValue(false);
         wxtest::fire(*d.getNewStorepointBox(), wxEVT_CHECKBOX);
       },
       1, "Update 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string seen;
    // The macro answers the modal dialog that the command brings up and reports a failure if none
    // appears.
    wxTEST_DIALOG(EXPECT_TRUE(command(command::BeginUpdate)), BeginUpdatePlanner(c.act, frame(), seen));
    EXPECT_EQ(seen, "Update over the project window");
    // Exactly one command is recorded, which is why a single Undo below takes back the storepoint
    // and the date together. In the second turn the undone command of the first has been dropped
    // by the new submit, so the count is one again.
    EXPECT_EQ(guitest::doneCommands(*document), std::vector<std::string>{"Begin Update"});
    EXPECT_EQ(project().getStorepoints().size(), c.storepoints);
    EXPECT_EQ(storepoint().name, c.activeName);
    // Beginning an update moves the proposed data date only; the data date itself stays on the
    // 5th.
    EXPECT_EQ(storepoint().dataDate, at(2024, 1, 5));
    EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 8));
    // The undo also resets the shared project for the next case, so a failure here has to stop the
    // test.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(project().getStorepoints().size(), 1u);
    EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 5));
  }
}

TEST_F(BeginUpdateTest, ARefusedNameLeftForCancelBeginsNothing) {
  std::string seen;
  // The box for a new storepoint is still checked, so the empty name is refused and the dialog
  // ends without an update. The menu command counts as handled all the same.
  wxTEST_DIALOG(EXPECT_TRUE(command(command::BeginUpdate)),
                BeginUpdatePlanner([](BeginUpdateDlg& d) { type(*d.getNameBox(), ""); }, frame(), seen));
  EXPECT_EQ(seen, "Update over the project window");
  // An empty history, the old proposed date and an unmodified document together show that nothing
  // was begun and then taken back.
  EXPECT_TRUE(guitest::doneCommands(*document).empty());
  EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 5));
  EXPECT_FALSE(document->IsModified());
}
