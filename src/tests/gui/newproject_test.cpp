/*
 * Runs File > New through a real document manager and answers the New Project dialog from a test
 * hook. The answer travels from the dialog into the document's project, and the tests read it back
 * as title, storepoint, layout, calendar and first activity. The hints sent to the view are
 * gathered in one list shared by the cases, so it has to be emptied before each. Cancel is checked
 * from the other side: no document, no hint and no child window.
 */
#include "dialogs/newproject.h"

#include "activitymanager.h"
#include "calendar.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/wxconversions.h"
#include "newprojectanswer.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace {

// A project view that keeps every hint the document sends it.
// Every hint the new project's view was sent.
std::vector<std::string>& received() { return guitest::RecordingView::everyUpdate(); }

// File > New as the document manager runs it, under an MDI parent frame.
class NewProjectDocument : public ::testing::Test {
 protected:
  // The list of hints is static and outlives a fixture, so hints from an earlier case would
  // otherwise break the exact comparisons. The manager has to exist before the parent frame that
  // is built on it.
  void SetUp() override {
    received().clear();
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
  }

  void TearDown() override {
    // Windows and documents go first, while the manager they refer to is still alive.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // File > New answered with `answer`; the new document, or null.
  ProjectDocument* fileNew(const NewProjectAnswer& answer) {
    // Stays null when no document is made. The cast below passes null through, which is how a
    // cancelled dialog reaches the caller.
    wxDocument* document = nullptr;
    wxTEST_DIALOG(document = manager->CreateDocument(wxString(), wxDOC_NEW), answer);
    return dynamic_cast<ProjectDocument*>(document);
  }

  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
};

// Dereferences without a check, so the document must have an active schedule.
const schedule::ActivityManager& activeSchedule(const ProjectDocument& document) {
  return *document.getProjectManager().getActiveActivityManager();
}

}  // namespace

TEST_F(NewProjectDocument, OkMakesTheProjectAsTypedAndTellsTheViewItWasCreated) {
  wxString caption;
  ProjectDocument* document =
      fileNew(NewProjectAnswer::ok({{"T", "Quay repairs", "7 Day", wxDateTime(4, wxDateTime::Mar, 2024)}}, &caption));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(caption, "New Project");

  const schedule::ProjectManager& project = document->getProjectManager();
  EXPECT_EQ(project.title, "T");
  EXPECT_EQ(project.description, "Quay repairs");
  ASSERT_EQ(project.getStorepoints().size(), 1u);
  const schedule::Storepoint& storepoint = *project.getStorepoints().front();
  EXPECT_EQ(storepoint.getName(), "Storepoint 1");
  // The typed start, 4 March 2024, becomes both dates of the storepoint and, further down, the
  // project start and the current start of activity 10.
  EXPECT_EQ(storepoint.dataDate, at(2024, 3, 4));
  EXPECT_EQ(storepoint.proposedDataDate, at(2024, 3, 4));
  ASSERT_NE(project.getActiveLayout(), nullptr);
  EXPECT_EQ(project.getActiveLayout()->getName(), "Default Layout");
  EXPECT_FALSE(project.getActiveLayout()->isModified());

  const schedule::ActivityManager& schedule = activeSchedule(*document);
  EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "7 Day");
  EXPECT_EQ(schedule.getProjectStart(), at(2024, 3, 4));
  const std::optional<schedule::Activity*> first = schedule.getActivity("10");
  // Two things can be lacking here: the optional may be empty, or it may hold a null pointer.
  ASSERT_TRUE(first.has_value() && *first != nullptr);
  EXPECT_EQ((*first)->getCurrentStart(), at(2024, 3, 4));

  // Compares the whole list, so a second hint or a different order fails too. An entry is the
  // flags as a number, a space and the reason.
  EXPECT_EQ(received(), (std::vector<std::string>{std::to_string(editing::ProjectViewUpdateHints::Rescheduled) +
                                                  " document created"}));
  ASSERT_EQ(document->GetViews().size(), 1u);
  EXPECT_NE(document->GetFirstView()->GetFrame(), nullptr);
  // A project fresh from the dialog has no unsaved changes, yet it has not been saved to a file
  // either.
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->GetDocumentSaved());
}

TEST_F(NewProjectDocument, OkAtOnceGivesAnUntitledProjectStartingTodayOnFiveDay) {
  // Today is read on both sides of the dialog, so a run across midnight still matches one of the
  // two.
  const schedule::Instant before = fromWxDateTime(wxDateTime::Today());
  ProjectDocument* document = fileNew(NewProjectAnswer::ok());
  const schedule::Instant after = fromWxDateTime(wxDateTime::Today());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->getProjectManager().title, "");
  EXPECT_EQ(document->getProjectManager().description, "");
  const schedule::ActivityManager& schedule = activeSchedule(*document);
  EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "5 Day");
  // The day may turn while the dialog is answered.
  EXPECT_TRUE(schedule.getProjectStart() == before || schedule.getProjectStart() == after)
      << schedule.getProjectStart();
}

TEST_F(NewProjectDocument, CancelLeavesNoDocumentAndNoWindow) {
  EXPECT_EQ(fileNew(NewProjectAnswer::cancel()), nullptr);
  // Lets window deletions that were put off take place before the counts are read.
  wxtest::pumpPending();
  EXPECT_TRUE(manager->GetDocuments().empty());
  EXPECT_TRUE(received().empty());
  EXPECT_EQ(parent->GetActiveChild(), nullptr);
}
