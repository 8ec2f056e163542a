/*
 * Drives an EditedProject through its life: opening files, taking over projects made elsewhere,
 * doing and undoing commands, saving, and switching the active schedule. Three pieces of state run
 * through the tests: the modified flag, the history of commands done and the selection of
 * activities. The flag is checked against the place in the history where the last save or open
 * happened, with changes made outside commands counted separately. Refusals are checked twice, by
 * the result returned and by what stays untouched, often with the logged error as well. The
 * fixture adds its second activity straight to the schedule, so each test starts unmodified and
 * with an empty history.
 */
#include "editedproject.h"

#include "editingtesting.h"
#include "logcapture.h"
#include "processes.h"
#include "projectfiletesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using editing::CommandResult;
using editing::EditedProject;
using editing::ProjectViewUpdateHints;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Uuid;
using namespace editingtest;

namespace {

// A file of the given bytes in the temporary folder, removed afterwards.
class ScratchFile {
 public:
  // The process ID keeps test processes running side by side apart, and the counter, shared by all
  // instances, keeps apart the files alive at once in one process.
  explicit ScratchFile(const std::string& bytes)
      : path(std::filesystem::temp_directory_path() /
             ("editedproject_test_" + std::to_string(platform::currentProcessId()) + "_" + std::to_string(counter++) +
              ".ovx")) {
    // The stream is a temporary that dies at the end of this statement, so the bytes are flushed
    // and the file closed before a test opens it. Binary mode keeps line-end bytes from being
    // translated.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~ScratchFile() { std::filesystem::remove(path); }
  const std::filesystem::path path;

 private:
  static inline int counter = 0;
};

// The active schedule is looked up anew at each call. A reference kept from before a change of
// layout or storepoint still names the old schedule, which the last test relies on.
ActivityManager& activeSchedule(const EditedProject& edited) {
  return *edited.getProjectManager().getActiveActivityManager();
}

// An edited project holding the small project with the activity "A1000" and
// a second one, "A1010".
class EditedProjectTest : public ::testing::Test {
 protected:
  // Fatal assertions return from the enclosing function, which a constructor does not allow, hence
  // EXPECT_TRUE. The second activity is remembered by uuid, not by pointer, because commands may
  // delete and restore activities.
  EditedProjectTest() {
    EXPECT_TRUE(edited.takeOver(projectWithFoundation("Quay wall")));
    wallsUuid = activeSchedule(edited).addActivity(Activity("A1010", BaseUnit::Days))->getUuid();
  }

  // Both accessors dereference what the lookup finds, so they may be called only while the
  // activity exists. After a deletion, ask findIn() and compare with null.
  const Activity& foundation() { return *findIn(edited, kFoundationUuid); }
  const Activity& walls() { return *findIn(edited, wallsUuid); }

  EditedProject edited;
  Uuid wallsUuid{};
};

}  // namespace

TEST(EditedProject, StartsWithANewEmptyProjectFromNoFileUnmodified) {
  const EditedProject edited;
  EXPECT_TRUE(edited.getProjectManager().getStorepoints().empty());
  EXPECT_TRUE(edited.getProjectManager().getLayouts().empty());
  EXPECT_TRUE(edited.getFile().empty());
  EXPECT_FALSE(edited.isModified());
  EXPECT_TRUE(edited.getSelection().empty());
}

TEST(EditedProject, ANativeFileOpensWithItsProjectAndStepsAndNamesTheFile) {
  // The same project is written both ways, so the compressFile flag compared below can only come
  // from the file read.
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    const ScratchFile file(projectfiletest::fileBytes(*projectWithFoundation("Bridge over the Wye"), compress));
    EditedProject edited;
    std::vector<std::string> steps;

    const editing::OpenResult result =
        edited.open(file.path, prj_convert::ReadProgress([&](const std::string& step) { steps.push_back(step); }));

    ASSERT_TRUE(result) << result.refusal;
    EXPECT_TRUE(result.refusal.empty());
    EXPECT_EQ(edited.getProjectManager().title, "Bridge over the Wye");
    EXPECT_EQ(edited.getProjectManager().compressFile, compress);
    const Activity* foundation = activeSchedule(edited).findActivityByUuid(kFoundationUuid);
    ASSERT_NE(foundation, nullptr);
    EXPECT_EQ(foundation->getDescription(), "Foundation");
    EXPECT_EQ(edited.getFile(), file.path);
    EXPECT_FALSE(edited.isModified());
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "Reading file");
  }
}

TEST_F(EditedProjectTest, AFileThatCannotBeReadGivesTheSentenceForTheUserAndLeavesTheProjectAsItWas) {
  // The fixture's project came from no file. Opening one first gives the project a path, so the
  // checks below can show that a failed open keeps it.
  const ScratchFile previous(projectfiletest::fileBytes(*projectWithFoundation("Quay wall"), false));
  ASSERT_TRUE(edited.open(previous.path));
  const std::string notAProject(300, 'x');
  const std::string tooNew = projectfiletest::withHeader("4.7", false, projectfiletest::paddedXml("<Project/>"));
  struct Case {
    const char* name;
    std::string bytes;  // none: no file at all
    std::string sentence;
  };
  // No ScratchFile can take this name, since its names continue with the process ID, a number,
  // where this one has "absent".
  const std::filesystem::path absent = std::filesystem::temp_directory_path() / "editedproject_test_absent.ovx";
  const Case cases[] = {
      {"not a project", notAProject, projectfiletest::refusalOf(notAProject)},
      {"a newer format", tooNew, projectfiletest::refusalOf(tooNew)},
      {"no such file", "", "The file '" + absent.string() + "' could not be opened."},
  };
  // Selection and flag are set beforehand because their starting values, empty and unmodified,
  // would look the same after an unwanted reset.
  ASSERT_TRUE(edited.getSelection().addActivity(findIn(edited, kFoundationUuid)));
  edited.markModified();
  const schedule::ProjectManager* before = &edited.getProjectManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty expected sentence would match an empty refusal and prove nothing, so the case must
    // bring a real one.
    ASSERT_FALSE(c.sentence.empty());

    // Declared outside the condition so that the file outlives the open. It stays null for the
    // case without bytes, which then opens the absent path.
    std::unique_ptr<ScratchFile> file;
    if (!c.bytes.empty()) file = std::make_unique<ScratchFile>(c.bytes);
    const editing::OpenResult result = edited.open(file ? file->path : absent);

    EXPECT_FALSE(result);
    EXPECT_EQ(result.refusal, c.sentence);
    // The same address means that the manager itself was kept, not replaced by an equal one.
    EXPECT_EQ(&edited.getProjectManager(), before);
    EXPECT_EQ(edited.getProjectManager().title, "Quay wall");
    EXPECT_EQ(edited.getFile(), previous.path);
    EXPECT_TRUE(edited.isModified());
    EXPECT_EQ(edited.getSelection().getFocusedActivity(), findIn(edited, kFoundationUuid));
  }
}

TEST_F(EditedProjectTest, WhateverReplacesTheProjectStartsUnmodifiedWithNothingSelectedAndNoCommandDone) {
  const ScratchFile file(projectfiletest::fileBytes(*projectWithFoundation("Bridge over the Wye"), false));
  struct Case {
    const char* name;
    std::function<bool(EditedProject&)> replace;
    std::string title;
    // The path expected afterwards, empty for a project taken over without one.
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"a file opened", [&](EditedProject& e) { return bool(e.open(file.path)); }, "Bridge over the Wye", file.path},
      {"an imported project taken over",
       [](EditedProject& e) { return e.takeOver(projectWithFoundation("Imported")); },
       "Imported",
       {}},
      {"a project the caller read from a file",
       [&](EditedProject& e) { return e.takeOver(projectWithFoundation("Read by the document"), file.path); },
       "Read by the document", file.path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces a project of its own, first opened from a file. The imported case
    // therefore has to clear a path that was really set.
    EditedProject fresh;
    ASSERT_TRUE(fresh.open(file.path));
    ASSERT_TRUE(fresh.getSelection().addActivity(findIn(fresh, kFoundationUuid)));
    // The project is modified in both ways, by a command and by markModified(), so a replacement
    // that reset only one of them would still show as modified.
    ChangeDescription change(*findIn(fresh, kFoundationUuid), "Piled foundation");
    ASSERT_TRUE(fresh.doCommand(change).succeeded);
    fresh.markModified();
    const schedule::ProjectManager* before = &fresh.getProjectManager();

    ASSERT_TRUE(c.replace(fresh));

    EXPECT_NE(&fresh.getProjectManager(), before);
    EXPECT_EQ(fresh.getProjectManager().title, c.title);
    EXPECT_EQ(fresh.getFile(), c.file);
    EXPECT_FALSE(fresh.isModified());
    EXPECT_TRUE(fresh.getSelection().empty());
    // The refused undo is expected to log an error, which is caught here.
    LogCapture log;
    // The new project holds an activity of the same uuid, so the command would find its target.
    // The undo is refused because the history starts empty with the new project.
    EXPECT_FALSE(fresh.undoCommand(change).succeeded);
    EXPECT_EQ(findIn(fresh, kFoundationUuid)->getDescription(), "Foundation");
  }
}

TEST_F(EditedProjectTest, TakingOverNothingIsRefusedAndChangesNothing) {
  schedule::ProjectManager* before = &edited.getProjectManager();
  // Set first, since the fixture starts unmodified and a refusal that cleared the flag would
  // otherwise go unnoticed.
  edited.markModified();
  LogCapture log;
  EXPECT_FALSE(edited.takeOver(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Refused to take over a null project."));
  EXPECT_EQ(&edited.getProjectManager(), before);
  EXPECT_TRUE(edited.isModified());
}

TEST_F(EditedProjectTest, TheModifiedFlagFollowsTheCommandsToAndFromTheSavedState) {
  ChangeDescription first(foundation(), "Piled foundation");
  ChangeDescription second(walls(), "Sheet pile walls");
  // The steps form one sequence on one project: each starts where the one before it ended, so
  // their order matters. The save happens with only the first command done. From there, doing the
  // second or undoing the first leaves the saved state, and reversing that step returns to it.
  enum Step { Do, Undo, Save };
  struct Case {
    const char* name;
    Step step;
    // A reference, so that an undo gets the very object that was done. The Save step names a
    // command only to fill the field.
    editing::Command& command;
    bool modified;
  };
  const Case steps[] = {
      {"first done", Do, first, true},
      {"first undone: as opened", Undo, first, false},
      {"first redone", Do, first, true},
      {"saved", Save, first, false},
      {"second done", Do, second, true},
      {"second undone: as saved", Undo, second, false},
      {"first undone: before the save", Undo, first, true},
      {"first redone: as saved", Do, first, false},
  };
  // Shows that the activity the fixture added without a command left the flag alone.
  ASSERT_FALSE(edited.isModified());
  for (const Case& c : steps) {
    SCOPED_TRACE(c.name);
    switch (c.step) {
      case Do:
        // Fatal, because the flags expected of later steps hold only if this one went through.
        ASSERT_TRUE(edited.doCommand(c.command).succeeded);
        break;
      case Undo:
        ASSERT_TRUE(edited.undoCommand(c.command).succeeded);
        break;
      case Save:
        edited.markSaved();
        break;
    }
    EXPECT_EQ(edited.isModified(), c.modified);
  }
  EXPECT_EQ(foundation().getDescription(), "Piled foundation");
  // Empty, because the activity was created without a description and the second command ended
  // undone.
  EXPECT_EQ(walls().getDescription(), "");
}

TEST_F(EditedProjectTest, AStateReachedAgainOnAnotherBranchOfTheHistoryIsNotTheSavedOne) {
  ChangeDescription first(foundation(), "Piled foundation");
  ChangeDescription other(foundation(), "Raft foundation");
  ASSERT_TRUE(edited.doCommand(first).succeeded);
  // The save is made with one command done. The undo goes back to none, and doing the other
  // command starts a new branch, so the single command then done is not the saved one. Undoing it
  // gives the opening state, which is not what was saved.
  edited.markSaved();
  ASSERT_TRUE(edited.undoCommand(first).succeeded);
  ASSERT_TRUE(edited.doCommand(other).succeeded);
  ASSERT_TRUE(edited.undoCommand(other).succeeded);
  // Neither change is in the project, while the file holds the first.
  EXPECT_TRUE(edited.isModified());
}

TEST_F(EditedProjectTest, AChangeNoCommandMadeKeepsTheProjectModifiedUntilTheNextSave) {
  ChangeDescription change(foundation(), "Piled foundation");
  ASSERT_TRUE(edited.doCommand(change).succeeded);
  // Stands for a change outside the history. Without it, the undo below would return to the
  // opening state and clear the flag, as in the sequence test above.
  edited.markModified();
  ASSERT_TRUE(edited.undoCommand(change).succeeded);
  EXPECT_TRUE(edited.isModified());
  // The save covers both kinds of change, the one marked by hand and the undone command.
  edited.markSaved();
  EXPECT_FALSE(edited.isModified());
}

TEST_F(EditedProjectTest, ASaveUnderAnotherNameMakesThatTheProjectsFile) {
  ChangeDescription change(foundation(), "Piled foundation");
  ASSERT_TRUE(edited.doCommand(change).succeeded);
  // The test writes nothing to this path: the call records the name and takes the present state as
  // the saved one.
  edited.markSavedAs("/plans/quay wall, issued.ovx");
  EXPECT_EQ(edited.getFile(), "/plans/quay wall, issued.ovx");
  EXPECT_FALSE(edited.isModified());
  // The save included the change, so taking it back now departs from the file.
  ASSERT_TRUE(edited.undoCommand(change).succeeded);
  EXPECT_TRUE(edited.isModified());
}

TEST_F(EditedProjectTest, ACommandThatFindsNothingToActOnChangesNeitherTheFlagNorTheHistory) {
  ChangeDescription change(foundation(), "Piled foundation");
  // The command is built while the activity exists, then the activity is removed behind its back.
  // Deleting it directly on the schedule leaves the flag clear, so the check below measures the
  // failed command alone.
  ASSERT_TRUE(activeSchedule(edited).deleteActivity(&foundation()));
  LogCapture log;

  const CommandResult result = edited.doCommand(change);

  EXPECT_FALSE(result.succeeded);
  EXPECT_TRUE(result.updates.empty());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid data in activity change command"));
  EXPECT_FALSE(edited.isModified());
  // A failed command does not enter the history, so there is nothing to undo.
  EXPECT_FALSE(edited.undoCommand(change).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Refused to undo 'Activity Change': it is not the last command done."));
}

TEST_F(EditedProjectTest, CommandsAreUndoneInReverseOrderAndNeverDoneTwice) {
  ChangeDescription first(foundation(), "Piled foundation");
  ChangeDescription second(walls(), "Sheet pile walls");
  ASSERT_TRUE(edited.doCommand(first).succeeded);
  ASSERT_TRUE(edited.doCommand(second).succeeded);
  LogCapture log;

  // The second command lies on top, so the first cannot be undone yet. It also still counts as
  // done, so doing it again is refused as well.
  EXPECT_FALSE(edited.undoCommand(first).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Refused to undo 'Activity Change': it is not the last command done."));
  EXPECT_FALSE(edited.doCommand(first).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Refused to do 'Activity Change' again before it was undone."));
  EXPECT_EQ(foundation().getDescription(), "Piled foundation");

  ASSERT_TRUE(edited.undoCommand(second).succeeded);
  ASSERT_TRUE(edited.undoCommand(first).succeeded);
  EXPECT_EQ(foundation().getDescription(), "Foundation");
  // With both undone the history is back at the state taken over, which counts as unmodified.
  EXPECT_FALSE(edited.isModified());
}

TEST_F(EditedProjectTest, TheSelectionFollowsActivitiesChangedByCommandsAndDropsTheDeletedOnes) {
  editing::ActivitySelection& selection = edited.getSelection();
  ASSERT_TRUE(selection.addActivity(&foundation()));
  ASSERT_TRUE(selection.addActivity(&walls()));

  ChangeDescription change(foundation(), "Piled foundation");
  const CommandResult changed = edited.doCommand(change);
  ASSERT_TRUE(changed.succeeded);
  EXPECT_EQ(changed.updates, std::vector<ProjectViewUpdateHints>{
                                 ProjectViewUpdateHints(ProjectViewUpdateHints::DefaultFlags, "activity change do")});
  // Adding the second activity did not take the focus from the first, and the change command kept
  // both selected.
  ASSERT_EQ(selection.getFocusedActivity(), &foundation());
  EXPECT_EQ(selection.getFocusedActivity()->getDescription(), "Piled foundation");

  // Once this command is done foundation() has nothing to return, so the checks use walls() until
  // the undo.
  DeleteActivity removal(foundation());
  const CommandResult removed = edited.doCommand(removal);
  ASSERT_TRUE(removed.succeeded);
  EXPECT_EQ(removed.updates, std::vector<ProjectViewUpdateHints>{ProjectViewUpdateHints(
                                 ProjectViewUpdateHints::RescheduledAll, "activity delete command do")});
  EXPECT_EQ(selection.getActivities(), std::vector<const Activity*>{&walls()});
  // The focus was on the deleted activity and passes to the one still selected.
  EXPECT_EQ(selection.getFocusedActivity(), &walls());

  // Undone, the activity is back, but no longer selected.
  ASSERT_TRUE(edited.undoCommand(removal).succeeded);
  ASSERT_NE(findIn(edited, kFoundationUuid), nullptr);
  EXPECT_EQ(selection.getActivities(), std::vector<const Activity*>{&walls()});
}

TEST_F(EditedProjectTest, WhenTheActiveScheduleChangesAnEmptySelectionOnTheNewOneReplacesTheOld) {
  schedule::ProjectManager& project = edited.getProjectManager();
  // Kept by uuid for the second case, which switches back to this storepoint.
  const schedule::Uuid quayWall = project.getActiveStorepoint()->uuid;
  schedule::Storepoint* other = project.createStorepoint("Other", true);
  // The new schedule needs an activity of its own, because selectFirst dereferences the first one
  // of whichever schedule is active.
  ASSERT_NE(other->activityManager->addActivity(Activity("B1000", BaseUnit::Days)), nullptr);
  std::unique_ptr<schedule::Layout> sameStorepoint = project.getActiveLayout()->cloneAs("Same storepoint");
  std::unique_ptr<schedule::Layout> otherStorepoint = project.getActiveLayout()->cloneAs("Other storepoint");
  otherStorepoint->setActiveStorepoint(other->uuid, "Other");
  // Both uuids are read before the layouts are moved into the project, which leaves these pointers
  // null.
  const Uuid same = sameStorepoint->getUuid();
  const Uuid otherLayout = otherStorepoint->getUuid();
  ASSERT_TRUE(project.addLayout(std::move(sameStorepoint)));
  ASSERT_TRUE(project.addLayout(std::move(otherStorepoint)));

  std::vector<const ActivityManager*> replacedWith;
  // Declared after the vector it fills, so the connection is cut before the vector is destroyed.
  const boost::signals2::scoped_connection replaced = edited.connectSelectionReplaced(
      [&](editing::ActivitySelection& selection) { replacedWith.push_back(selection.getManager()); });
  const auto selectFirst = [&] {
    edited.getSelection().addActivity(*activeSchedule(edited).activitiesBegin());
    ASSERT_FALSE(edited.getSelection().empty());
  };

  selectFirst();
  // The layout changes but its storepoint, and so the schedule, is the same.
  ASSERT_TRUE(project.setActiveLayout(same));
  EXPECT_TRUE(replacedWith.empty()) << "the schedule stays, so does the selection";
  EXPECT_EQ(edited.getSelection().size(), 1u);

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The cases build on each other: the second switches the layout that the first made active, and
  // takes it back to the storepoint of the start.
  const Case cases[] = {
      {"a layout on another storepoint made active", [&] { ASSERT_TRUE(project.setActiveLayout(otherLayout)); }},
      {"the active layout switched to another storepoint",
       [&] { ASSERT_TRUE(project.getActiveLayout()->setActiveStorepoint(quayWall, "Quay wall")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replacedWith.clear();
    const ActivityManager* old = &activeSchedule(edited);
    selectFirst();

    c.change();

    // Makes sure that the case really changed the schedule, without which the checks below would
    // say nothing.
    ASSERT_NE(&activeSchedule(edited), old);
    // One entry means one signal per switch, and its manager shows that the selection handed over
    // already belongs to the new schedule.
    EXPECT_EQ(replacedWith, std::vector<const ActivityManager*>{&activeSchedule(edited)});
    EXPECT_EQ(edited.getSelection().getManager(), &activeSchedule(edited));
    EXPECT_TRUE(edited.getSelection().empty());
  }
}
