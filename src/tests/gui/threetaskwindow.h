/*
 * Builds a small project in memory, writes it to a scratch file and opens that file through a
 * document manager, so tests work on a loaded document in a real window. The opening step fills
 * the shared pointers to document, view, chart and tasks, and the other helpers use them without
 * checking, so it must succeed first. Teardown clears the process-wide mouse state before it
 * closes the windows.
 */
#pragma once
// The chart window of a real project view over three tasks of whole days on
// "7 Day" from Monday 2024-01-01: A100 (01-01 to 01-04), A110 (01-04 to
// 01-06) and A120 (01-08 to 01-11). The gesture tests send their mouse
// events to the window's own handlers.
//
//   class MyGestures : public ThreeTaskWindow {
//     void SetUp() override {
//       openThreeTasks("plan.ovx", [](schedule::ProjectManager& project) { ...layout... });
//     }
//   };

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "app/customcursors.h"
#include "bitmapmanager.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "layout/layout.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/mousehandler.h"
#include "view/projectviewvisualwindow.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>

#include <functional>
#include <memory>
#include <string>

class ThreeTaskWindow : public ::testing::Test {
 protected:
  // Shows the three tasks, after `adjust` had its say on the project, from
  // the file `name` in a scratch folder; the chart has painted once.
  void openThreeTasks(const std::string& name, const std::function<void(schedule::ProjectManager&)>& adjust = {}) {
    // The cursors are loaded before any window exists.
    orvanto::initCursorGraphics();
    orvanto::loadCursors(orvanto::BitmapManager::instance());
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    auto project = projectfiletest::smallProject();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendarByName("7 Day"));
    schedule.setProjectStart(scheduletest::at(2024, 1, 1));
    addTask(schedule, "A100", 1, 4);
    addTask(schedule, "A110", 4, 6);
    addTask(schedule, "A120", 8, 11);
    // Runs before the file is written, so its changes reach the opened document. Pointers it keeps
    // into this project do not: the document loads its own objects, and this project is destroyed
    // on return.
    if (adjust) adjust(*project);
    document = projectwindowtest::openWritten(*manager, *project, folder / name);
    // A failed ASSERT leaves only this method. Called from SetUp, it still makes GoogleTest skip
    // the test body.
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<guitest::RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    chart = view->getChartWindow();
    ASSERT_NE(chart, nullptr);
    // Looked up again in the opened document, because the activities added above belong to the
    // temporary project.
    a100 = schedule_()->findActivityById("A100");
    a110 = schedule_()->findActivityById("A110");
    a120 = schedule_()->findActivityById("A120");
    ASSERT_TRUE(a100 && a110 && a120);
    repaint();
  }

  void TearDown() override {
    // The clock and the mouse handler outlive the test, so both are reset here, while the view and
    // document a running gesture may refer to still exist.
    orvanto::MouseAction::setClock({});
    orvanto::MouseHandler::instance().unlock();
    orvanto::MouseHandler::instance().cancelAction();
    // The chart is null if opening failed. A test that closes the window itself must set it to
    // null, or this reads a destroyed window.
    if (chart && chart->HasCapture()) chart->ReleaseMouse();
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // The task of whole days from 2024-01-`startDay` to 2024-01-`finishDay`.
  static const schedule::Activity* addTask(schedule::ActivityManager& schedule, const std::string& id, int startDay,
                                           int finishDay) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    // The length is the difference of the day numbers: A100 from 1 to 4 gets 3 days, A110 from 4
    // to 6 gets 2.
    const schedule::BaseSpan duration(finishDay - startDay, schedule::BaseUnit::Days);
    activity.setOriginalDuration(duration);
    activity.setDurationAtCompletion(duration);
    activity.setCurrentStart(scheduletest::at(2024, 1, startDay));
    activity.setCurrentFinish(scheduletest::at(2024, 1, finishDay));
    const schedule::Activity* added = schedule.addActivity(activity);
    EXPECT_NE(added, nullptr) << id;
    return added;
  }

  schedule::ActivityManager* schedule_() { return editing::activeScheduleOrNull(document->getProjectManager()); }
  schedule::Layout* layout_() { return document->getProjectManager().getActiveLayout(); }

  void repaint() {
    // Refresh only marks the window for painting; Update paints it at once, and the pump then
    // handles events still queued.
    chart->Refresh();
    chart->Update();
    wxtest::pumpPending();
  }

  // Undone commands stay in the processor's list until a new one is submitted, so Undo does not
  // lower this count.
  std::size_t commandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  std::string lastCommandLabel() const {
    const auto* command =
        dynamic_cast<const orvanto::ProjectCommand*>(document->GetCommandProcessor()->GetCurrentCommand());
    // Empty both when there is no current command and when it is of another type.
    return command ? command->getCommand().getLabel() : std::string();
  }
  // Holding the returned pointer keeps a gesture alive after the handler has dropped it.
  std::shared_ptr<orvanto::MouseAction> action() const { return orvanto::MouseHandler::instance().getAction(); }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
  orvanto::ProjectViewVisualWindow* chart = nullptr;
  schedule::Activity* a100 = nullptr;
  schedule::Activity* a110 = nullptr;
  schedule::Activity* a120 = nullptr;
};
