#pragma once
// The toolkit's face of an editing::Command: what the document's command
// processor stores, and what Edit > Undo and Edit > Redo name and run. Do and
// Undo run the command through the document's edited project, bring the
// document's modified mark in step, and post the command's update hints to
// every view of the document.
//
//   document->GetCommandProcessor()->Submit(new ProjectCommand(*document, std::make_unique<ActivityChange>(...)));
//   // or document->submit(std::make_unique<ActivityChange>(...));
//
// A Do that fails leaves the project unchanged and makes the processor drop
// the command, so nothing enters the Undo history. GUI thread only.

#include "command.h"
#include "editedproject.h"

#include <wx/cmdproc.h>

#include <memory>

namespace orvanto {

class ProjectDocument;

class ProjectCommand : public wxCommand {
 public:
  // The document owns the command processor that will own this, so it
  // outlives it; `command` must not be null.
  ProjectCommand(ProjectDocument& document, std::unique_ptr<editing::Command> command);
  ~ProjectCommand() override;

  bool Do() override;
  bool Undo() override;

  const editing::Command& getCommand() const { return *command_; }

 private:
  bool run(editing::CommandResult (editing::EditedProject::*step)(editing::Command&), bool undoOrRedo);

  ProjectDocument& document_;
  std::unique_ptr<editing::Command> command_;
};

}  // namespace orvanto
