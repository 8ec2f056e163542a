#pragma once
// The shape of every edit the planner can take back. A command is built by
// the editing code with everything it needs, by value: copies of the
// activities as they were before the change (and as they are to be), uuids of
// what it touches. It keeps no pointer into the project between calls: each
// perform and undo finds its objects again by uuid in the schedule that is
// active when it runs, so that an activity replaced by a copy in between, or
// a storepoint switched, is found all the same.
//
//   class RenameActivity : public Command {
//    public:
//     RenameActivity(const schedule::Activity& before, std::string id)
//         : Command("Rename Activity"), before_(before), after_(before) { after_.setId(id); }
//     CommandResult perform(EditedProject& project) override { return write(project, after_, before_); }
//     CommandResult undo(EditedProject& project) override { return write(project, before_, after_); }
//     ...
//   };
//   project.doCommand(command);     // through the document's command processor in the program
//
// Commands run through EditedProject::doCommand and undoCommand, which keep
// the modified flag and the selection in step with them; never call perform
// or undo directly. GUI thread only.

#include "projectviewupdatehints.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editing {

class EditedProject;

// What a perform or an undo answers.
struct CommandResult {
  // False: the command found nothing to act on and changed nothing.
  bool succeeded = false;
  // What the views must do about the change, posted in this order; most
  // commands need one. A command that must show its change before it opens a
  // message box sends it while it runs (EditedProject::updateAllViews)
  // instead.
  std::vector<ProjectViewUpdateHints> updates;

  static CommandResult failed() { return {}; }
  static CommandResult done(ProjectViewUpdateHints hints) { return {true, {std::move(hints)}}; }
};

class Command {
 public:
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;
  virtual ~Command() = default;

  // What the Undo and Redo menu items name after "Undo " and "Redo ": a short
  // phrase such as "Activity Change" or "Delete Relationship(s)".
  const std::string& getLabel() const { return label_; }

  // Applies the change to the active schedule (or layout) of `project`: on
  // submit, and again on every redo after an undo. A command whose objects
  // are gone logs one ERROR sentence naming the command and the step, changes
  // nothing and answers failed(). A command that needs data of the model as it
  // was just before the change takes it here, replacing what an earlier
  // perform took.
  virtual CommandResult perform(EditedProject& project) = 0;
  // Puts the project back as it was before the last perform, with the same
  // failure rule.
  virtual CommandResult undo(EditedProject& project) = 0;

 protected:
  explicit Command(std::string label);

 private:
  friend class EditedProject;

  std::string label_;
  // Never reused within the process: names the state a perform leaves, for
  // the modified flag.
  std::uint64_t serial_;
};

}  // namespace editing
