#pragma once
// Makes activities of a project window the selection as a click in the table
// does: the first focused, and the view's panes refreshed.
//
//   clickSelection(*document, *view, {"A", "B"});

#include "activechain.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectviewupdatehints.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The activities of the active schedule with those IDs; an ID it lacks fails
// the test and is left out.
inline void clickSelection(orvanto::ProjectDocument& document, orvanto::ProjectView& view,
                           std::initializer_list<const char*> ids) {
  const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(document.getProjectManager());
  ASSERT_NE(schedule, nullptr);
  editing::ActivitySelection& selection = document.getEditedProject().getSelection();
  selection.clear();
  for (const char* id : ids) {
    const schedule::Activity* activity = schedule->findActivityById(id);
    EXPECT_NE(activity, nullptr) << id;
    if (activity == nullptr) continue;
    selection.addActivity(activity);
    if (selection.size() == 1) selection.setFocusedActivity(activity);
  }
  view.postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "test selection");
  wxtest::pumpPending();
}
