#pragma once
// A real project window over a small plan, for the tests of what the window
// does around the activity editor's pending typing: base unit days, "5 Day"
// the default calendar, project start and data date Monday 2025-03-03, the
// bar chart sorted by ID, and
//
//   A100 "Task A"    2025-03-03 to 2025-03-07, 5 days
//   A110 "Task B"    FS 0 after A100, 2025-03-10 to 2025-03-14
//   A120 "Handover"  finish milestone, FF 0 after A110
//
// The view stands in for the editor: every time the window hands the
// editor's edits over, the view notes what was selected then and submits the
// typing a test left pending, or else lets the real editor commit.
//
//   view->pending = typedDuration("A100", 7);
//   press(wxEVT_LEFT_DOWN, *pointOnBar("A110", Body));
//   EXPECT_EQ(view->entered, std::vector<std::string>{"A100"});

#include "activitymanager.h"
#include "mouseregionsactivity.h"
#include "recordingview.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanto {
class ProjectDocument;
class ProjectViewVisualWindow;
}  // namespace orvanto

namespace editing {
class ActivitySelection;
}

namespace schedule {
class Layout;
}

namespace guitest {

// The plan above, with a budget of 10.00 on the account "Total Project" and
// the notes "Check the piles" on A100, and the update data date 2025-03-03.
std::unique_ptr<schedule::ProjectManager> editorPlan();

class EditorStandInView : public RecordingView {
 public:
  void enterActivityEdits() override;

  // The selection at each hand-over: its IDs in ID order joined by blanks,
  // "-" for none.
  std::vector<std::string> entered;
  // The editor's typing, submitted at the next hand-over.
  std::function<void()> pending;

 private:
  wxDECLARE_DYNAMIC_CLASS(EditorStandInView);
};

}  // namespace guitest

class EditorPlanWindow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  schedule::ActivityManager& schedule();
  schedule::Layout& layout();
  schedule::Activity* find(const std::string& id) { return schedule().findActivityById(id); }
  editing::ActivitySelection& selection();
  // The selected IDs in ID order joined by blanks, "-" for none.
  std::string selectedIds();
  // Only these activities selected, in this order, the first focused; the
  // view updates as after a click.
  void select(const std::vector<std::string>& ids);
  // The names of the done commands, oldest first.
  std::vector<std::string> doneCommands();

  // What typing `days` into the duration of activity `id` submits when the
  // editor's edits are handed over: one "Activity Change" keeping its start.
  std::function<void()> typedDuration(const std::string& id, int days);

  // Shows the network (true) or the bar chart and paints it.
  void showNetwork(bool network);
  void repaint();
  // A window point on `part` of the activity's bar or network box, as the
  // last paint placed it.
  std::optional<wxPoint> pointOnBar(const std::string& id, visualization::MR_BarchartActivity::Part part);
  std::optional<wxPoint> pointOnBox(const std::string& id, visualization::MR_NetworkActivity::Part part);
  // A window point over no region.
  std::optional<wxPoint> pointOnNothing();
  // A mouse event of `type` at `at`; `held` is the buttons down during it
  // (wxMOUSE_BTN_LEFT, ...), the pressed one by default. The chart paints
  // again afterwards, as it would between events.
  void send(wxEventType type, const wxPoint& at, bool control = false, std::optional<int> held = std::nullopt);

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::EditorStandInView* view = nullptr;
  orvanto::ProjectViewVisualWindow* chart = nullptr;
  // The chart's right-button menus, which the test keeps from showing.
  int menusShown = 0;
};
