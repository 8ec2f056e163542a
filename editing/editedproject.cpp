/*
 * Holds one project together with its selection and a stack of the serials of the commands done.
 * Opening and taking over both end in one replacement step, which resets everything tied to the
 * old project before listeners hear of the new selection. Doing a command pushes its serial and
 * undoing pops it, and the modified flag compares the top of that stack with the top at the last
 * save. Updates go to the views at once, and those sent while a command runs are also collected
 * for its result.
 */
#include "editedproject.h"

#include "activechain.h"
#include "deserializationerror.h"

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace editing {

namespace {

OpenResult refused(std::string sentence) { return {false, std::move(sentence)}; }

}  // namespace

EditedProject::EditedProject() { replaceProject(prj_convert::makeEmptyProject()); }

EditedProject::~EditedProject() = default;

OpenResult EditedProject::open(const std::filesystem::path& file, const base::Progress& progress) {
  const std::string path = file.string();
  std::unique_ptr<schedule::ProjectManager> project;
  try {
    // The project is read into a local first, so a failed read returns before the present project,
    // file or flags are touched.
    project = prj_convert::loadProjectFromPath(file, progress);
  } catch (const prj_convert::deserialization_user_error& error) {
    return refused(error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not read '" << path << "': " << error.what();
    return refused(error.what());
  }
  if (!project) return refused("The file '" + path + "' could not be opened.");
  replaceProject(std::move(project));
  // Set after replaceProject, which clears the file.
  file_ = file;
  LOG(INFO) << "Opened '" << path << "': project '" << project_->title << "'";
  return {true, {}};
}

bool EditedProject::takeOver(std::unique_ptr<schedule::ProjectManager> project, const std::filesystem::path& file) {
  if (!project) {
    LOG(ERROR) << "Refused to take over a null project.";
    return false;
  }
  replaceProject(std::move(project));
  file_ = file;
  return true;
}

void EditedProject::replaceProject(std::unique_ptr<schedule::ProjectManager> project) {
  storepointConnection_.disconnect();
  layoutConnection_.disconnect();
  // The old selection listens to the old schedule: it goes first.
  selection_ = std::make_unique<ActivitySelection>(nullptr);
  // This destroys the old project, so its connections and the selection on its schedule have to be
  // gone by now.
  project_ = std::move(project);
  file_.clear();
  done_.clear();
  savedState_ = 0;
  markedModified_ = false;
  storepointConnection_ =
      project_->connectActiveStorepointChanged([this](const schedule::Uuid&) { followActiveSchedule(false); });
  layoutConnection_ =
      project_->connectActiveLayoutChanged([this](const schedule::Uuid&) { followActiveSchedule(false); });
  // Forced, because the placeholder selection has a null manager: a project without an active
  // schedule would compare equal, and the listeners would not be told.
  followActiveSchedule(true);
}

void EditedProject::followActiveSchedule(bool always) {
  schedule::ActivityManager* schedule = activeScheduleOrNull(*project_);
  if (!always && schedule == selection_->getManager()) return;
  selection_ = std::make_unique<ActivitySelection>(schedule);
  selectionReplaced_(*selection_);
}

// If command 7 is on top at the save, undoing it makes the state 0 or an older serial, which is
// modified; doing it again brings back 7, which is not.
bool EditedProject::isModified() const { return markedModified_ || currentState() != savedState_; }

void EditedProject::markModified() { markedModified_ = true; }

void EditedProject::markSaved() {
  markedModified_ = false;
  savedState_ = currentState();
}

void EditedProject::markSavedAs(const std::filesystem::path& file) {
  markSaved();
  file_ = file;
}

CommandResult EditedProject::doCommand(Command& command) {
  if (std::find(done_.begin(), done_.end(), command.serial_) != done_.end()) {
    LOG(ERROR) << "Refused to do '" << command.getLabel() << "' again before it was undone.";
    return CommandResult::failed();
  }
  std::vector<ProjectViewUpdateHints> sent;
  CommandResult result = run(command, &Command::perform, sent);
  if (!result.succeeded) return result;
  // Recorded before announce, so that a view asking isModified() during its update gets the new
  // answer.
  done_.push_back(command.serial_);
  return announce(std::move(result), sent);
}

CommandResult EditedProject::undoCommand(Command& command) {
  if (currentState() != command.serial_) {
    LOG(ERROR) << "Refused to undo '" << command.getLabel() << "': it is not the last command done.";
    return CommandResult::failed();
  }
  std::vector<ProjectViewUpdateHints> sent;
  CommandResult result = run(command, &Command::undo, sent);
  if (!result.succeeded) return result;
  done_.pop_back();
  return announce(std::move(result), sent);
}

CommandResult EditedProject::run(Command& command, CommandResult (Command::*step)(EditedProject&),
                                 std::vector<ProjectViewUpdateHints>& sent) {
  // The previous list is put back afterwards, so a command run from inside another collects its
  // own updates without ending the outer collection.
  std::vector<ProjectViewUpdateHints>* outer = std::exchange(sentByCommand_, &sent);
  CommandResult result = (command.*step)(*this);
  sentByCommand_ = outer;
  return result;
}

CommandResult EditedProject::announce(CommandResult result, const std::vector<ProjectViewUpdateHints>& sent) {
  for (const ProjectViewUpdateHints& hints : result.updates) update_(hints);
  // The sent updates have already reached the views and are just listed here: with A and B sent
  // and C in the result, the loop sends C and the answer is A, B, C.
  result.updates.insert(result.updates.begin(), sent.begin(), sent.end());
  return result;
}

void EditedProject::updateAllViews(const ProjectViewUpdateHints& hints) {
  if (sentByCommand_ != nullptr) sentByCommand_->push_back(hints);
  update_(hints);
}

}  // namespace editing
