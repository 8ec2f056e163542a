#include "document/projectcommand.h"

#include "document/projectdocument.h"
#include "editedproject.h"
#include "view/projectviewupdatehintsobject.h"

namespace orvanto {

ProjectCommand::ProjectCommand(ProjectDocument& document, std::unique_ptr<editing::Command> command)
    : wxCommand(true, wxString::FromUTF8(command->getLabel())), document_(document), command_(std::move(command)) {}

ProjectCommand::~ProjectCommand() = default;

bool ProjectCommand::Do() { return follow(document_.getEditedProject().doCommand(*command_)); }

bool ProjectCommand::Undo() { return follow(document_.getEditedProject().undoCommand(*command_)); }

bool ProjectCommand::follow(const editing::CommandResult& result) {
  if (!result.succeeded) return false;
  document_.showModifiedMark();
  for (const editing::ProjectViewUpdateHints& update : result.updates) {
    ProjectViewUpdateHints hints(update);
    document_.UpdateAllViews(nullptr, &hints);
  }
  return true;
}

}  // namespace orvanto
