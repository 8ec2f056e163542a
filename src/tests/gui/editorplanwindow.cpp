#include "editorplanwindow.h"

#include "activechain.h"
#include "activity.h"
#include "activitydateeditor.h"
#include "activitymanipcommand.h"
#include "activityselection.h"
#include "app/customcursors.h"
#include "bitmapmanager.h"
#include "columns/columncatalogue.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "menucommands.h"
#include "menufixture.h"
#include "mouseregionlist.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "relationship.h"
#include "scheduletime.h"
#include "storepoint.h"
#include "view/chartcontextmenus.h"
#include "view/mousehandler.h"
#include "view/projectviewvisualwindow.h"
#include "wxtesting.h"

#include <algorithm>
#include <tuple>

namespace guitest {

// The document machinery creates the view from its class info, which SetUp passes to the parent
// frame, so the class needs wxWidgets' run-time creation support.
wxIMPLEMENT_DYNAMIC_CLASS(EditorStandInView, RecordingView);

// Records the selection before any typing runs, so an entry shows what was selected when the
// window asked for the edits, whatever the typing changes afterwards. Every call adds exactly one
// entry, even with nothing pending, which lets tests count the hand-overs.
void EditorStandInView::enterActivityEdits() {
  orvanto::ProjectDocument* document = orvanto::projectDocumentOf(this);
  std::vector<std::string> ids;
  if (document) {
    for (const schedule::Activity* activity : document->getEditedProject().getSelection().getActivities()) {
      ids.push_back(activity->getId());
    }
  }
  // Sorted so that an entry does not depend on the order of selection: A110 picked before A100
  // still gives "A100 A110".
  std::sort(ids.begin(), ids.end());
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
  entered.push_back(text.empty() ? "-" : text);
  if (pending) {
    // Taken out and cleared before it runs, so that a hand-over arriving while the typing is being
    // submitted cannot submit it a second time. The explicit null is needed because a moved-from
    // std::function has no specified content.
    const std::function<void()> typing = std::move(pending);
    pending = nullptr;
    typing();
  } else {
    RecordingView::enterActivityEdits();
  }
}

using scheduletest::at;

std::unique_ptr<schedule::ProjectManager> editorPlan() {
  auto project = projectfiletest::smallProject("Editor");
  schedule::Storepoint& storepoint = *project->getActiveStorepoint();
  schedule::ActivityManager& plan = *storepoint.activityManager;
  plan.setDefaultCalendar(plan.getCalendarByName("5 Day"));
  plan.setProjectStart(at(2025, 3, 3));
  storepoint.dataDate = at(2025, 3, 3);
  storepoint.proposedDataDate = at(2025, 3, 3);
  storepoint.idIncrement = 10;
  schedule::Activity* a100 = menufixture::addTask(plan, "A100", at(2025, 3, 3), 5);
  schedule::Activity* a110 = menufixture::addTask(plan, "A110", at(2025, 3, 10), 5);
  schedule::Activity* a120 =
      menufixture::addTask(plan, "A120", at(2025, 3, 17), 0, schedule::Activity::FinishMilestone);
  const std::pair<schedule::Activity*, const char*> described[] = {
      {a100, "Task A"}, {a110, "Task B"}, {a120, "Handover"}};
  for (const auto& [activity, description] : described) {
    // The changes are made on a copy and stored with setActivity, while the pointers from addTask
    // stay in use for the comparison here and for the links below.
    schedule::Activity copy(*activity);
    copy.setDescription(description);
    if (activity == a100) {
      // The amount is in thousandths: 10'000 is the budget of 10.00.
      copy.setTotalCost(schedule::currency_t(10'000));
      copy.setCostAccount(plan.getRootCostAccount());
      copy.setNotes("Check the piles");
    }
    plan.setActivity(copy);
  }
  // A finish milestone follows by its finish.
  for (const auto& [from, to, type] :
       {std::tuple{a100, a110, schedule::Relationship::FS}, std::tuple{a110, a120, schedule::Relationship::FF}}) {
    schedule::Relationship link(from, to);
    link.setType(type);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one returns the plan.
    EXPECT_EQ(plan.addRelationship(link, true), schedule::RelationshipStatus::RelationshipAdded);
  }
  schedule::Layout& shown = *project->getActiveLayout();
  shown.setViewKind(schedule::Layout::BarChart);
  shown.setSortColumns(
      {{schedule::findColumnByName("ID", schedule::makeAvailableColumns(project.get(), &storepoint, false, false)),
        true}});
  return project;
}

}  // namespace guitest

// A failed ASSERT in here skips the test body but not TearDown, which therefore has to cope with a
// window that was only partly set up.
void EditorPlanWindow::SetUp() {
  // A loaded machine takes seconds between a press and its release; the
  // gestures' stopwatches must not read that as a hold.
  orvanto::MouseAction::setClock([] { return 0; });
  orvanto::initCursorGraphics();
  orvanto::loadCursors(orvanto::BitmapManager::instance());
  // The callback captures this fixture, so TearDown must replace it before the fixture is
  // destroyed.
  orvanto::setChartMenuPresenter(
      [this](wxWindow&, const std::vector<orvanto::ChartMenuEntry>&, const wxPoint&) { ++menusShown; });
  manager = std::make_unique<wxDocManager>();
  parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::EditorStandInView));
  document = projectwindowtest::openWritten(*manager, *guitest::editorPlan(), folder / "editor.ovx");
  ASSERT_NE(document, nullptr);
  view = dynamic_cast<guitest::EditorStandInView*>(document->GetFirstView());
  ASSERT_NE(view, nullptr);
  chart = view->getChartWindow();
  ASSERT_NE(chart, nullptr);
  for (const char* id : {"A100", "A110", "A120"}) ASSERT_NE(find(id), nullptr) << id;
  // The point lookups read regions that only a paint records, so one has to happen before the test
  // body starts.
  repaint();
}

void EditorPlanWindow::TearDown() {
  orvanto::MouseAction::setClock({});
  orvanto::setChartMenuPresenter({});
  orvanto::MouseHandler::instance().unlock();
  orvanto::MouseHandler::instance().cancelAction();
  // wxWidgets asserts when a window is destroyed while it holds the mouse capture, and also when a
  // window without the capture releases it, hence the check first.
  if (chart && chart->HasCapture()) chart->ReleaseMouse();
  // The windows and the document close while their manager still exists; only then is it
  // destroyed.
  if (manager) projectwindowtest::closeEverything(*manager, parent);
  manager.reset();
}

schedule::ActivityManager& EditorPlanWindow::schedule() {
  return *editing::activeScheduleOrNull(document->getProjectManager());
}

schedule::Layout& EditorPlanWindow::layout() { return *document->getProjectManager().getActiveLayout(); }

editing::ActivitySelection& EditorPlanWindow::selection() { return document->getEditedProject().getSelection(); }

std::string EditorPlanWindow::selectedIds() {
  std::vector<std::string> ids;
  for (const schedule::Activity* activity : selection().getActivities()) ids.push_back(activity->getId());
  std::sort(ids.begin(), ids.end());
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
  return text.empty() ? "-" : text;
}

void EditorPlanWindow::select(const std::vector<std::string>& ids) {
  selection().clear();
  for (const std::string& id : ids) ASSERT_TRUE(selection().addActivity(find(id))) << id;
  if (!ids.empty()) {
    // Tests rely on the first ID having the focus, so this fails here instead of later in a
    // confusing place.
    ASSERT_EQ(selection().getFocusedActivity(), find(ids.front()));
  }
  orvanto::ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "test selection");
  document->UpdateAllViews(nullptr, &hints);
  repaint();
}

std::vector<std::string> EditorPlanWindow::doneCommands() { return guitest::doneCommands(*document); }

// Nothing is changed until the returned function runs. It keeps the ID rather than a pointer and
// looks the activity up at that moment, so it works on the plan as it is at the hand-over. For
// A100 and 7 days the start stays on Monday 3 March and the finish moves from Friday the 7th to
// Tuesday the 11th.
std::function<void()> EditorPlanWindow::typedDuration(const std::string& id, int days) {
  return [this, id, days] {
    const schedule::Activity* activity = find(id);
    ASSERT_NE(activity, nullptr) << id;
    // The date editor works on a copy, so the plan itself changes only through the submitted
    // command, which can then be undone.
    schedule::Activity typed(*activity);
    ASSERT_TRUE(schedule::ActivityDateEditor(&typed, schedule().getCalendar(activity))
                    .setOriginalDuration(scheduletest::days(days), schedule::ActivityDateEditor::KeepStart));
    auto change = std::make_unique<editing::ActivityManipCommand>(*activity, view->getCommandMessages());
    change->setNewValues(typed);
    ASSERT_TRUE(document->submit(std::move(change)));
  };
}

// Points found before the switch belong to the other view's regions and must be looked up again.
void EditorPlanWindow::showNetwork(bool network) {
  layout().setViewKind(network ? schedule::Layout::Network : schedule::Layout::BarChart);
  ASSERT_TRUE(view->updateLayout());
  repaint();
}

void EditorPlanWindow::repaint() {
  chart->Refresh();
  // Refresh only marks the window as needing a paint; Update paints it at once, so the regions are
  // new when this returns.
  chart->Update();
  wxtest::pumpPending();
}

namespace {

// A window point inside the region kind `Region` of `activity` whose part is
// `part`, searched over the window's whole client area.
template <class Region>
std::optional<wxPoint> pointOnPart(orvanto::ProjectViewVisualWindow& chart, visualization::MouseRegionType type,
                                   const schedule::Activity* activity, std::int32_t part) {
  // Scans pixel by pixel from the top left and returns the first match. Only the region
  // findFirstAt reports for a pixel counts, so a part wholly covered by other regions gives no
  // point.
  const wxSize client = chart.GetClientSize();
  for (int y = 0; y < client.y; ++y) {
    for (int x = 0; x < client.x; ++x) {
      const wxRealPoint canvas = chart.windowToCanvas(x, y);
      visualization::MouseRegion* hit = chart.getMouseRegions().findFirstAt(canvas.x, canvas.y);
      if (hit == nullptr || hit->getType() != type) continue;
      // The type check above is what makes this cast valid, so callers must pass the region class
      // that belongs to the type.
      const auto* shape = static_cast<const Region*>(hit);
      if (shape->getActivity() == activity && shape->getPart() == part) return wxPoint(x, y);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<wxPoint> EditorPlanWindow::pointOnBar(const std::string& id,
                                                    visualization::MR_BarchartActivity::Part part) {
  return pointOnPart<visualization::MR_BarchartActivity>(*chart, visualization::MR_BARCHARTACTIVITY, find(id), part);
}

std::optional<wxPoint> EditorPlanWindow::pointOnBox(const std::string& id,
                                                    visualization::MR_NetworkActivity::Part part) {
  return pointOnPart<visualization::MR_NetworkActivity>(*chart, visualization::MR_NETWORKACTIVITY, find(id), part);
}

std::optional<wxPoint> EditorPlanWindow::pointOnNothing() {
  const wxSize client = chart->GetClientSize();
  // Starts near the bottom right corner and goes left, then up, in steps of 7 pixels. In a client
  // area of 800 by 600 it tries (795, 595), then (788, 595). A gap narrower than the step can be
  // missed.
  for (int y = client.y - 5; y > 0; y -= 7) {
    for (int x = client.x - 5; x > 0; x -= 7) {
      const wxRealPoint canvas = chart->windowToCanvas(x, y);
      if (chart->getMouseRegions().findFirstAt(canvas.x, canvas.y) == nullptr) return wxPoint(x, y);
    }
  }
  return std::nullopt;
}

// Without `held`, a press reports its own button as down, while a release or a move reports none.
// A drag's moves must therefore pass wxMOUSE_BTN_LEFT, or they look like moves with the button
// already let go.
void EditorPlanWindow::send(wxEventType type, const wxPoint& at, bool control, std::optional<int> held) {
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.SetControlDown(control);
  int buttons = 0;
  if (held) {
    buttons = *held;
  } else if (type == wxEVT_LEFT_DOWN) {
    buttons = wxMOUSE_BTN_LEFT;
  } else if (type == wxEVT_RIGHT_DOWN) {
    buttons = wxMOUSE_BTN_RIGHT;
  } else if (type == wxEVT_MIDDLE_DOWN) {
    buttons = wxMOUSE_BTN_MIDDLE;
  }
  event.SetLeftDown(buttons == wxMOUSE_BTN_LEFT);
  event.SetRightDown(buttons == wxMOUSE_BTN_RIGHT);
  event.SetMiddleDown(buttons == wxMOUSE_BTN_MIDDLE);
  event.SetEventObject(chart);
  // The handlers run before this returns, so a test can check the outcome right after the call.
  chart->ProcessWindowEvent(event);
  repaint();
}
