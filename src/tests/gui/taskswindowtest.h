#pragma once
// A project window over tasks A to D (five days each from 3 March 2025 on
// the "5 Day" calendar), written to a scratch file and opened as the program
// opens one, for the tests of the panes that follow the selection:
//
//   class FieldPaneTest : public TasksWindowTest {};
//   openTasks("fields.ovx", [](schedule::ProjectManager& project, schedule::ActivityManager& schedule) { ... });
//   select({"A", "B"});   // A focused; the panes refresh as after a click

#include "activity.h"
#include "activitymanager.h"
#include "clickselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "menufixture.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TasksWindowTest : public ::testing::Test {
 protected:
  using Adjust = std::function<void(schedule::ProjectManager&, schedule::ActivityManager&)>;

  // The project in the scratch file `fileName`, `adjust` having its say
  // before it is written and opened.
  void openTasks(const std::string& fileName, const Adjust& adjust) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    auto project = projectfiletest::smallProject("Tasks");
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendarByName("5 Day"));
    for (const char* id : {"A", "B", "C", "D"}) menufixture::addTask(schedule, id, scheduletest::at(2025, 3, 3), 5);
    if (adjust) adjust(*project, schedule);
    document = projectwindowtest::openWritten(*manager, *project, folder / fileName);
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<guitest::RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
  }

  void TearDown() override {
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ActivityManager& plan() const { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Activity& activity(const std::string& id) const {
    schedule::Activity* found = plan().findActivityById(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }

  // The activities become the selection, the first focused, and the view
  // refreshes its panes as after a click.
  void select(std::initializer_list<const char*> ids) { clickSelection(*document, *view, ids); }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  orvanto::ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};
