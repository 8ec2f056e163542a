// Project Info in a real toolkit: what it shows of the project, and File >
// Project Info answered by the program's own dialog, writing the project and
// telling the views whether a date moved.

#include "dialogs/projectinfo.h"

#include "activity.h"
#include "activitymanager.h"
#include "datadatewindow.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "projectviewupdatehints.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace {

using Hints = editing::ProjectViewUpdateHints;

using ProjectInfoPlanner = DialogPlanner<ProjectInfo>;

// The fixture's project titled and described, its last task finishing on 1
// June 2024 at 00:00.
class ProjectInfoTest : public DataDateWindow {
 protected:
  void SetUp() override {
    project().title = "Quay wall";
    project().description = "North berth";
    storepoint().idIncrement = 5;
    schedule::Activity last("A900", schedule::BaseUnit::Days);
    // The end is exclusive: midnight on 1 June means that the last worked day is 31 May.
    last.setCurrentPeriod(schedule::Period(at(2024, 5, 27), at(2024, 6, 1)));
    ASSERT_NE(project().getActiveActivityManager()->addActivity(last), nullptr);
  }

  // File > Project Info answered by `act` and `answer`.
  std::string projectInfo(const std::function<void(ProjectInfo&)>& act, int answer = wxID_OK) {
    // Filled by the planner while the dialog is up, and returned so that a test can check which
    // dialog came and over which window.
    std::string seen;
    wxTEST_DIALOG(EXPECT_TRUE(command(command::ProjectInfo)), ProjectInfoPlanner(act, frame(), seen, answer));
    return seen;
  }

  schedule::Instant projectStart() { return project().getActiveActivityManager()->getProjectStart(); }
  // Builds the text that the view's update list is compared with: the flags as a decimal number,
  // followed by the reason.
  static std::string hint(unsigned flags) { return std::to_string(flags) + " changing project info"; }
};

// For tests in which the planner presses a button without changing a control.
const auto untouched = [](ProjectInfo&) {};

}  // namespace

TEST_F(ProjectInfoTest, ShowsTheProjectAndTheLastInstantInsideIt) {
  // Set before the dialog is built, so that the ticked box checked at the end reflects the
  // project.
  project().compressFile = true;
  ProjectInfo dialog(frame(), project(), "Project Info", wxSize(233, 123));
  EXPECT_EQ(dialog.GetId(), 10000);
  EXPECT_EQ(dialog.GetParent(), frame());
  EXPECT_EQ(dialog.getTitleCtrl()->GetValue(), "Quay wall");
  EXPECT_EQ(dialog.getDescriptionCtrl()->GetValue(), "North berth");
  EXPECT_TRUE(dialog.getDescriptionCtrl()->IsMultiLine());
  EXPECT_EQ(shownDay(*dialog.getStartCtrl()), at(2024, 1, 1));
  // One microsecond before the stored finish: 1 June 00:00 becomes 31 May 23:59:59.999999, so the
  // label names a day on which work is still done.
  const schedule::Instant lastInstant(boost::gregorian::date(2024, 5, 31),
                                      boost::posix_time::time_duration(23, 59, 59, 999999));
  EXPECT_EQ(dialog.getFinishLabel()->GetLabel().utf8_string(), project().formatDate(lastInstant));
  EXPECT_EQ(shownDay(*dialog.getDataDateCtrl()), at(2024, 1, 5));
  EXPECT_EQ(dialog.getIdIncrementCtrl()->GetValue(), 5);
  EXPECT_EQ(dialog.getIdIncrementCtrl()->GetMin(), 1);
  EXPECT_EQ(dialog.getIdIncrementCtrl()->GetMax(), 100000);
  EXPECT_TRUE(dialog.getCompressCtrl()->GetValue());
}

TEST_F(ProjectInfoTest, OkUnchangedMarksTheProjectModifiedAndAsksNoReschedule) {
  EXPECT_EQ(projectInfo(untouched), "Project Info over the project window");
  EXPECT_TRUE(document->IsModified());
  // Comparing whole vectors also proves that exactly one update was sent, here without the
  // Reschedule flag.
  EXPECT_EQ(view->updates, std::vector<std::string>{hint(Hints::AllPanesOfCurrentView)});
  EXPECT_EQ(project().title, "Quay wall");
  EXPECT_EQ(projectStart(), at(2024, 1, 1));
  EXPECT_EQ(storepoint().dataDate, at(2024, 1, 5));
  EXPECT_EQ(storepoint().idIncrement, 5);
  // Accepting the dialog puts no command in the history, so this change offers no undo step.
  EXPECT_TRUE(guitest::doneCommands(*document).empty());
}

TEST_F(ProjectInfoTest, OkWritesWhatWasChangedAndAMovedDateAsksAReschedule) {
  // One edit in the dialog, with the start, data date and flags expected after OK. Dates a case
  // does not touch are listed with the fixture's values, which shows that they were left alone.
  struct Case {
    const char* name;
    std::function<void(ProjectInfo&)> act;
    schedule::Instant start;
    schedule::Instant dataDate;
    unsigned flags;
  };
  const Case cases[] = {
      {"the data date", [](ProjectInfo& d) { pickDay(*d.getDataDateCtrl(), at(2024, 1, 12)); }, at(2024, 1, 1),
       at(2024, 1, 12), Hints::AllPanesOfCurrentView | Hints::Reschedule},
      {"the project start", [](ProjectInfo& d) { pickDay(*d.getStartCtrl(), at(2023, 12, 25)); }, at(2023, 12, 25),
       at(2024, 1, 5), Hints::AllPanesOfCurrentView | Hints::Reschedule},
      {"the texts, the increment and the compression",
       [](ProjectInfo& d) {
         d.getTitleCtrl()->SetValue("Quay wall, phase 2");
         // An emptied description has to be stored as empty and not be taken for "no change".
         d.getDescriptionCtrl()->SetValue("");
         d.getIdIncrementCtrl()->SetValue(20);
         d.getCompressCtrl()->SetValue(true);
       },
       at(2024, 1, 1), at(2024, 1, 5), Hints::AllPanesOfCurrentView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    projectInfo(c.act);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(view->updates, std::vector<std::string>{hint(c.flags)});
    EXPECT_EQ(projectStart(), c.start);
    EXPECT_EQ(storepoint().dataDate, c.dataDate);
    // The proposed date follows the data date, even in the cases where neither was edited.
    EXPECT_EQ(storepoint().proposedDataDate, c.dataDate);
    // Each case starts from the fixture's dates again.
    project().getActiveActivityManager()->setProjectStart(at(2024, 1, 1));
    storepoint().setDataDate(at(2024, 1, 5));
    storepoint().setProposedDataDate(at(2024, 1, 5));
    // Both resets are needed: the next case expects the modified flag to be set anew and a list
    // holding just its own update.
    document->Modify(false);
    view->updates.clear();
  }
  // The texts, increment and compression are not reset between cases, so the last case's values
  // can be checked here.
  EXPECT_EQ(project().title, "Quay wall, phase 2");
  EXPECT_EQ(project().description, "");
  EXPECT_EQ(storepoint().idIncrement, 20);
  EXPECT_TRUE(project().compressFile);
}

TEST_F(ProjectInfoTest, CancelWritesNothingAndTellsNobody) {
  projectInfo(
      [](ProjectInfo& d) {
        // Edits one text and one date, so that Cancel is shown to drop both kinds of change.
        d.getTitleCtrl()->SetValue("Renamed");
        pickDay(*d.getDataDateCtrl(), at(2024, 1, 12));
      },
      wxID_CANCEL);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(view->updates.empty());
  EXPECT_EQ(project().title, "Quay wall");
  EXPECT_EQ(storepoint().dataDate, at(2024, 1, 5));
}

TEST_F(ProjectInfoTest, AStorepointWithoutADataDateOpensOnTodayAndKeepsItUnsetWhenUntouched) {
  // A default Instant is not_a_date_time, which stands for an unset date.
  storepoint().dataDate = schedule::Instant();
  storepoint().proposedDataDate = schedule::Instant();
  LogCapture log;
  schedule::Instant shown;
  // The shown day is read while the dialog is open, since the control is gone once projectInfo
  // returns.
  projectInfo([&shown](ProjectInfo& d) { shown = shownDay(*d.getDataDateCtrl()); });
  EXPECT_EQ(shown, at(2024, 1, 3));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "no data date"));
  // The control displays a day although none is stored. OK must not write that day back, or just
  // looking at the dialog would set a data date.
  EXPECT_TRUE(storepoint().dataDate.is_not_a_date_time());
  EXPECT_EQ(view->updates, std::vector<std::string>{hint(Hints::AllPanesOfCurrentView)});
}
