#include "editedproject.h"

#include "deserializationerror.h"

#include <glog/logging.h>

#include <algorithm>
#include <exception>

namespace editing {

namespace {

OpenResult refused(std::string sentence) { return {false, std::move(sentence)}; }

}  // namespace

EditedProject::EditedProject() : project_(prj_convert::makeEmptyProject()) {}

EditedProject::~EditedProject() = default;

OpenResult EditedProject::open(const std::filesystem::path& file, const base::Progress& progress) {
  const std::string path = file.string();
  std::unique_ptr<schedule::ProjectManager> project;
  try {
    project = prj_convert::loadProjectFromPath(file, progress);
  } catch (const prj_convert::deserialization_user_error& error) {
    return refused(error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not read '" << path << "': " << error.what();
    return refused(error.what());
  }
  if (!project) return refused("The file '" + path + "' could not be opened.");
  replaceProject(std::move(project));
  file_ = file;
  LOG(INFO) << "Opened '" << path << "': project '" << project_->title << "'";
  return {true, {}};
}

bool EditedProject::takeOver(std::unique_ptr<schedule::ProjectManager> project) {
  if (!project) {
    LOG(ERROR) << "Refused to take over a null project.";
    return false;
  }
  replaceProject(std::move(project));
  return true;
}

void EditedProject::replaceProject(std::unique_ptr<schedule::ProjectManager> project) {
  project_ = std::move(project);
  file_.clear();
  selection_.clear();
  done_.clear();
  savedState_ = 0;
  markedModified_ = false;
}

bool EditedProject::isModified() const { return markedModified_ || currentState() != savedState_; }

void EditedProject::markModified() { markedModified_ = true; }

void EditedProject::markSaved() {
  markedModified_ = false;
  savedState_ = currentState();
}

CommandResult EditedProject::doCommand(Command& command) {
  if (std::find(done_.begin(), done_.end(), command.serial_) != done_.end()) {
    LOG(ERROR) << "Refused to do '" << command.getLabel() << "' again before it was undone.";
    return CommandResult::failed();
  }
  CommandResult result = command.perform(*this);
  if (!result.succeeded) return result;
  done_.push_back(command.serial_);
  dropMissingFromSelection();
  return result;
}

CommandResult EditedProject::undoCommand(Command& command) {
  if (currentState() != command.serial_) {
    LOG(ERROR) << "Refused to undo '" << command.getLabel() << "': it is not the last command done.";
    return CommandResult::failed();
  }
  CommandResult result = command.undo(*this);
  if (!result.succeeded) return result;
  done_.pop_back();
  dropMissingFromSelection();
  return result;
}

void EditedProject::dropMissingFromSelection() {
  if (const schedule::ActivityManager* schedule = project_->getActiveActivityManager()) {
    selection_.dropMissing(*schedule);
  } else {
    selection_.clear();
  }
}

}  // namespace editing
