/*
 * Checks how the update state of a project is tied to the data date line of its active layout.
 * showUpdateInProgress turns the line on when an update is in progress, getUpdateMode reads it
 * back, and setUpdateMode writes it without changing the layout's modified flag. The tests also
 * follow schedulingDate, which gives the proposed data date during an update and the data date
 * otherwise.
 */
#include "scheduleupdatestate.h"

#include "editingtesting.h"
#include "viewmenustates.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>

using schedule::Instant;

namespace {

// The two dates lie a week apart, so the result of schedulingDate shows which one was taken.
const Instant kDataDate(boost::gregorian::date(2024, 3, 4));
const Instant kProposedDataDate(boost::gregorian::date(2024, 3, 11));

std::unique_ptr<schedule::ProjectManager> datedProject() {
  auto project = editingtest::projectWithFoundation("Quay wall");
  project->getActiveStorepoint()->setDataDate(kDataDate);
  project->getActiveStorepoint()->setProposedDataDate(kProposedDataDate);
  return project;
}

void showDataDateLine(schedule::ProjectManager& project, bool shown) {
  // The sightlines are changed in a local copy and set back, so the layout's other sightline
  // settings stay as they were.
  schedule::Sightlines sightlines = project.getActiveLayout()->getSightlines();
  sightlines.dataDateShown = shown;
  project.getActiveLayout()->setSightlines(sightlines);
}

}  // namespace

TEST(ScheduleUpdateState, AProjectSavedDuringAnUpdateOpensInItsUpdateStateWithTheLayoutUnmodified) {
  auto saved = datedProject();
  ASSERT_TRUE(saved->beginUpdate("Update 1", false));
  // The line is hidden before saving, so the opened project has an update in progress but no line
  // yet. That is the gap showUpdateInProgress has to close.
  showDataDateLine(*saved, false);
  auto opened = prj_convert::parseProjectFile(base::silentProgress(), projectfiletest::fileBytes(*saved, false));
  ASSERT_NE(opened, nullptr);
  schedule::Layout& layout = *opened->getActiveLayout();
  // Cleared before the call, so that a set flag afterwards could only come from showing the
  // update.
  layout.setModified(false);
  ASSERT_FALSE(editing::getUpdateMode(*opened));

  ASSERT_TRUE(editing::isUpdateInProgress(*opened));
  EXPECT_TRUE(editing::showUpdateInProgress(*opened));

  EXPECT_TRUE(editing::getUpdateMode(*opened));
  EXPECT_FALSE(layout.isModified());
  const editing::UpdateMenuStates menus = editing::updateMenuStates(editing::isUpdateInProgress(*opened));
  EXPECT_TRUE(menus.endUpdate && menus.cancelUpdate);
  EXPECT_FALSE(menus.beginUpdate || menus.updateOnSchedule);
  EXPECT_EQ(editing::schedulingDate(*opened), kProposedDataDate);
}

TEST(ScheduleUpdateState, OutsideAnUpdateOpeningChangesNothing) {
  auto project = datedProject();
  showDataDateLine(*project, false);
  project->getActiveLayout()->setModified(false);
  EXPECT_FALSE(editing::isUpdateInProgress(*project));
  EXPECT_FALSE(editing::showUpdateInProgress(*project));
  EXPECT_FALSE(editing::getUpdateMode(*project));
  EXPECT_FALSE(project->getActiveLayout()->isModified());
  EXPECT_EQ(editing::schedulingDate(*project), kDataDate);
}

TEST(ScheduleUpdateState, TheDataDateLineIsWrittenWithoutTouchingTheModifiedFlag) {
  auto project = datedProject();
  schedule::Layout& layout = *project->getActiveLayout();
  for (const bool modified : {false, true}) {
    // Going on, off and on again covers both changes of the line, whatever state it starts in. The
    // flag is set anew before each write and must come out the same, both when false and when
    // true.
    for (const bool shown : {true, false, true}) {
      SCOPED_TRACE(std::string(modified ? "modified" : "unmodified") + (shown ? ", shown" : ", hidden"));
      layout.setModified(modified);
      ASSERT_TRUE(editing::setUpdateMode(*project, shown));
      EXPECT_EQ(editing::getUpdateMode(*project), shown);
      EXPECT_EQ(layout.getSightlines().dataDateShown, shown);
      EXPECT_EQ(layout.isModified(), modified);
    }
  }
}

TEST(ScheduleUpdateState, WithoutAnActiveLayoutThereIsNoLineAndNoDate) {
  auto project = prj_convert::makeEmptyProject();
  // The storepoint is there but no layout is, so the refusals below come from the missing layout.
  project->createStorepoint("Current", true);
  EXPECT_FALSE(editing::setUpdateMode(*project, true));
  EXPECT_FALSE(editing::getUpdateMode(*project));
  EXPECT_TRUE(editing::schedulingDate(*project).is_not_a_date_time());
}
