#pragma once
// Projects and commands for the tests of the editing layer and of the
// document that adapts it: a small project with an activity of a known uuid,
// and two commands shaped as the program's are (copies taken before the
// change, objects found again by uuid). For test programs that link the
// editing layer.

#include "editedproject.h"
#include "projectfiletesting.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace editingtest {

inline const schedule::Uuid kFoundationUuid = schedule::uuidFromString("6f1c9a52-3d8e-4b0a-9e57-0c2d4f8a1b36").value();

// The file tests' small project, its first calendar the default, with the
// activity "A1000" described "Foundation" under kFoundationUuid.
inline std::unique_ptr<schedule::ProjectManager> projectWithFoundation(const std::string& title) {
  auto project = projectfiletest::smallProject(title);
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  schedule::Activity foundation("A1000", schedule::BaseUnit::Days, kFoundationUuid);
  foundation.setDescription("Foundation");
  EXPECT_NE(schedule.addActivity(foundation), nullptr);
  return project;
}

// The activity as the active schedule holds it now; null when it does not.
inline schedule::Activity* findIn(const editing::EditedProject& project, const schedule::Uuid& uuid) {
  const schedule::ActivityManager* schedule = project.getProjectManager().getActiveActivityManager();
  return schedule != nullptr ? schedule->findActivityByUuid(uuid) : nullptr;
}

// An activity edit as the commands make it: two copies taken before the
// change, the activity as it was and as it is to be, each written over the
// stored one found by uuid, which keeps its object. Fails, logged, when the
// activity is gone.
class ChangeDescription : public editing::Command {
 public:
  ChangeDescription(const schedule::Activity& before, const std::string& description)
      : Command("Activity Change"), before_(before), after_(before) {
    after_.setDescription(description);
  }

  editing::CommandResult perform(editing::EditedProject& project) override {
    return put(project, after_, "activity change do");
  }
  editing::CommandResult undo(editing::EditedProject& project) override {
    return put(project, before_, "activity change undo");
  }

 private:
  static editing::CommandResult put(editing::EditedProject& project, const schedule::Activity& version,
                                    const std::string& reason) {
    schedule::Activity* stored = findIn(project, version.getUuid());
    if (stored == nullptr) {
      LOG(ERROR) << "Invalid data in activity change command";
      return editing::CommandResult::failed();
    }
    if (!project.getProjectManager().getActiveActivityManager()->setActivity(version)) {
      return editing::CommandResult::failed();
    }
    return editing::CommandResult::done({editing::ProjectViewUpdateHints::DefaultFlags, reason});
  }

  const schedule::Activity before_;
  schedule::Activity after_;
};

// Deletes an activity; undo brings its copy back under the same uuid.
class DeleteActivity : public editing::Command {
 public:
  explicit DeleteActivity(const schedule::Activity& activity) : Command("Delete Activities"), copy_(activity) {}

  editing::CommandResult perform(editing::EditedProject& project) override {
    schedule::Activity* stored = findIn(project, copy_.getUuid());
    if (stored == nullptr || !project.getProjectManager().getActiveActivityManager()->deleteActivity(stored)) {
      return editing::CommandResult::failed();
    }
    return editing::CommandResult::done({0x1815, "activity delete command do"});
  }
  editing::CommandResult undo(editing::EditedProject& project) override {
    if (project.getProjectManager().getActiveActivityManager()->addActivity(copy_) == nullptr) {
      return editing::CommandResult::failed();
    }
    return editing::CommandResult::done({0x1815, "activity delete command undo"});
  }

 private:
  const schedule::Activity copy_;
};

// A change that is made but cannot be taken back: its undo fails, logged,
// as the undo of a command whose objects are gone does.
class IrreversibleChange : public editing::Command {
 public:
  IrreversibleChange() : Command("Irreversible Change") {}

  editing::CommandResult perform(editing::EditedProject&) override {
    return editing::CommandResult::done({editing::ProjectViewUpdateHints::DefaultFlags, "irreversible change do"});
  }
  editing::CommandResult undo(editing::EditedProject&) override {
    LOG(ERROR) << "Invalid data in irreversible change command";
    return editing::CommandResult::failed();
  }
};

}  // namespace editingtest
