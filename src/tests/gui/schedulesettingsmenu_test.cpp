// Schedule > Calculations and Schedule > Scheduling Options from a project
// window, answered by the program's own dialogs: OK stores what the planner
// chose and tells the views, Cancel changes nothing.

#include "dialogs/calculationsdialog.h"
#include "dialogs/schedulingoptionsdialog.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduleoptionstesting.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/docmdi.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using scheduleoptionstest::describe;
using scheduleoptionstest::optionsWith;

namespace {

// Answers the dialog of class Dialog as a planner would: works it with
// `planner`, then ends it with `end`; notes its caption and whether its
// parent was `expectedParent`.
template <class Dialog>
class PlannerAnswer : public wxExpectModalBase<Dialog, PlannerAnswer<Dialog>> {
 public:
  // Keeps a reference to the caller's `asked`, so that string must outlive the expectation.
  // `expectedParent` is only compared, never dereferenced.
  PlannerAnswer(std::function<void(Dialog&)> planner, int end, std::string& asked, const wxWindow* expectedParent)
      : planner_(std::move(planner)), end_(end), asked_(asked), expectedParent_(expectedParent) {}

 protected:
  // The testing hook makes ShowModal return this result at once, without a modal loop or a click
  // on a button. Whatever `planner_` does must therefore have reached the dialog before this
  // returns.
  int OnInvoked(Dialog* dialog) const override {
    // Assigning is allowed in this const method because `asked_` is a reference to a string
    // outside the object.
    asked_ = dialog->GetTitle().utf8_string() +
             (dialog->GetParent() == expectedParent_ ? " over the expected parent" : " over another parent");
    planner_(*dialog);
    return end_;
  }

 private:
  std::function<void(Dialog&)> planner_;
  int end_;
  std::string& asked_;
  const wxWindow* expectedParent_;
};

// The menu fixture's schedule in a project window, with the program's own
// dialog seam.
class ScheduleSettingsWindow : public ::testing::Test {
 protected:
  // The manager must exist before the parent frame, and the frame before the project window that
  // opens in it.
  ScheduleSettingsWindow() {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    view = projectwindowtest::openNewWindow<guitest::RecordingView>(*manager, folder.path() / "settings.ovx",
                                                                    menufixture::project());
    EXPECT_NE(view, nullptr);
    document = dynamic_cast<ProjectDocument*>(view->GetDocument());
    // Drops whatever opening the window recorded, so a test that finds one update, or none, is
    // judging its own command.
    view->updates.clear();
  }
  // The windows close while the manager they are closed through still exists; only then is it
  // released.
  ~ScheduleSettingsWindow() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  // False for a missing item as well as for a disabled one.
  bool enabled(int id) {
    const wxMenuItem* item = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar()->FindItem(id);
    return item != nullptr && item->IsEnabled();
  }
  schedule::ProjectManager& project() { return document->getProjectManager(); }
  // Refers to the active layout's live options, so a test can both prepare and inspect them
  // through it.
  schedule::ScheduleOptions& options() { return project().getActiveLayout()->getScheduleOptions(); }
  // Cost to date, resource statusing and link as stored integers. The link runs opposite to its
  // check box: "0 2 0" is linked, "1 2 1" is unlinked.
  std::string calculations() {
    return std::to_string(static_cast<int>(project().costToDateCalculation)) + " " +
           std::to_string(static_cast<int>(project().resourceStatusing)) + " " +
           std::to_string(static_cast<int>(project().remainingDurationLink));
  }

  // Declared first and so destroyed last, after the windows and the manager are gone.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

}  // namespace

TEST_F(ScheduleSettingsWindow, SchedulingOptionsOkStoresTheChoiceAndCancelChangesNothing) {
  ASSERT_TRUE(enabled(command::SchedulingOptions));
  // No control shows this flag, so setting it proves that OK carries it through. It is the final 1
  // in the `optionsWith` calls below.
  options().useGraphScheduler = 1;
  std::string asked;
  // SetValue sends no event of its own, so each change is followed by the event a click would
  // send. Setting fixed values instead of toggling lets both passes use the same steps.
  const auto toMaster = [](SchedulingOptionsDialog& dialog) {
    dialog.getStatusOnMaster()->SetValue(true);
    wxtest::fire(*dialog.getStatusOnMaster(), wxEVT_RADIOBUTTON);
    dialog.getIgnoreActuals()->SetValue(true);
    wxtest::fire(*dialog.getIgnoreActuals(), wxEVT_CHECKBOX);
  };

  LogCapture log;
  // The command counts as handled even when the planner cancels. The parent expected here is the
  // application's top window, whereas Calculations expects the project window's frame.
  wxTEST_DIALOG(EXPECT_TRUE(command(command::SchedulingOptions)),
                PlannerAnswer<SchedulingOptionsDialog>(toMaster, wxID_CANCEL, asked, wxTheApp->GetTopWindow()));
  EXPECT_EQ(asked, "Scheduling Options over the expected parent");
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "User cancelled scheduling options changes"));
  EXPECT_EQ(describe(options()), describe(optionsWith(1, 0, 1, 0, 1, 0, 1)));
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(project().getActiveLayout()->isModified());
  EXPECT_TRUE(view->updates.empty());

  wxTEST_DIALOG(EXPECT_TRUE(command(command::SchedulingOptions)),
                PlannerAnswer<SchedulingOptionsDialog>(toMaster, wxID_OK, asked, wxTheApp->GetTopWindow()));
  // From 1, 0, 1, 0, 1, 0, 1 only the first and third values drop to 0: status on master, and
  // actuals ignored.
  EXPECT_EQ(describe(options()), describe(optionsWith(0, 0, 0, 0, 1, 0, 1)));
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(project().getActiveLayout()->isModified());
  // Compares the whole list, so a second notification would fail as surely as a missing one.
  EXPECT_EQ(view->updates, std::vector<std::string>{"6156 schedule > scheduling options"});
}

TEST_F(ScheduleSettingsWindow, CalculationsOkStoresTheChoiceAndCancelChangesNothing) {
  ASSERT_TRUE(enabled(command::Calculations));
  // The planner never touches this choice, so its 2 must appear in the dialog and survive both
  // Cancel and OK.
  project().resourceStatusing = schedule::CostToDateMethod::PhysicalPercentComplete;
  std::string asked;
  std::string shown;
  const auto work = [&shown](CalculationsDialog& dialog) {
    // Read before the changes below, so it holds what the dialog opened with.
    shown = std::to_string(dialog.getCostToDateBox()->GetSelection()) + " " +
            std::to_string(dialog.getResourceStatusingBox()->GetSelection()) + " " +
            (dialog.getLinkBox()->GetValue() ? "linked" : "unlinked");
    dialog.getCostToDateBox()->SetSelection(1);
    wxtest::fire(*dialog.getCostToDateBox(), wxEVT_RADIOBOX);
    dialog.getLinkBox()->SetValue(false);
    wxtest::fire(*dialog.getLinkBox(), wxEVT_CHECKBOX);
  };

  wxTEST_DIALOG(EXPECT_TRUE(command(command::Calculations)),
                PlannerAnswer<CalculationsDialog>(work, wxID_CANCEL, asked, view->GetFrame()));
  EXPECT_EQ(asked, "Calculations over the expected parent");
  EXPECT_EQ(shown, "0 2 linked");
  EXPECT_EQ(calculations(), "0 2 0");
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(view->updates.empty());

  wxTEST_DIALOG(EXPECT_TRUE(command(command::Calculations)),
                PlannerAnswer<CalculationsDialog>(work, wxID_OK, asked, view->GetFrame()));
  // Cost to date goes from 0 to 1, and clearing the link box stores 1 where linked was 0.
  EXPECT_EQ(calculations(), "1 2 1");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(view->updates, std::vector<std::string>{"6156 schedule > calculations"});
}
