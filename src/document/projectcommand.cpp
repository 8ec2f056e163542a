/*
 * Lets the toolkit's command processor run an editing command. Do and Undo both go through one
 * function, which tells the document what kind of run is under way, passes each update on to the
 * views while the command works, and returns the success the processor goes by.
 */
#include "document/projectcommand.h"

#include "document/projectcommandprocessor.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"

namespace orvanto {

ProjectCommand::ProjectCommand(ProjectDocument& document, std::unique_ptr<editing::Command> command)
    : wxCommand(true, wxString::FromUTF8(command->getLabel())), document_(document), command_(std::move(command)) {}

ProjectCommand::~ProjectCommand() = default;

bool ProjectCommand::Do() {
  // The processor calls Do for a redo too, so only its redoing flag tells the two apart.
  const auto* processor = dynamic_cast<const ProjectCommandProcessor*>(document_.GetCommandProcessor());
  return run(&editing::EditedProject::doCommand, processor != nullptr && processor->isRedoing());
}

bool ProjectCommand::Undo() { return run(&editing::EditedProject::undoCommand, true); }

bool ProjectCommand::run(editing::CommandResult (editing::EditedProject::*step)(editing::Command&), bool undoOrRedo) {
  editing::EditedProject& edited = document_.getEditedProject();
  // Puts back the value found on entry rather than None, on every way out, so a command run inside
  // another leaves the outer one's state standing.
  struct Running {
    ProjectDocument& document;
    ProjectDocument::RunningCommand outer;
    Running(ProjectDocument& running, bool undoOrRedo) : document(running), outer(running.runningCommand()) {
      document.setRunningCommand(undoOrRedo ? ProjectDocument::RunningCommand::UndoOrRedo
                                            : ProjectDocument::RunningCommand::Do);
    }
    ~Running() { document.setRunningCommand(outer); }
  } running(document_, undoOrRedo);
  // Updates come while the command runs, some before it ends (one that opens
  // a message box shows its change first).
  boost::signals2::scoped_connection toViews =
      edited.connectUpdate([this](const editing::ProjectViewUpdateHints& update) {
        document_.showModifiedMark();
        ProjectViewUpdateHints hints(update);
        document_.UpdateAllViews(nullptr, &hints);
      });
  if (!(edited.*step)(*command_).succeeded) return false;
  // Needed besides the call in the update handler: a step that sent no update would otherwise
  // leave the mark stale.
  document_.showModifiedMark();
  return true;
}

}  // namespace orvanto
