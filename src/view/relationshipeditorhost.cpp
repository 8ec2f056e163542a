/*
 * Forwards the relationship editor's calls to the project view: project, command submission and
 * messages come from the menu context, with the document looked up again on each call, and the lag
 * comes from the chart commands.
 */
#include "view/relationshipeditorhost.h"

#include "command.h"
#include "document/projectdocument.h"
#include "view/chartcommands.h"
#include "view/menucontext.h"

namespace orvanto {

schedule::ProjectManager* RelationshipEditorHost::project() {
  ProjectDocument* document = context_.document();
  return document ? &document->getProjectManager() : nullptr;
}

bool RelationshipEditorHost::submit(std::unique_ptr<editing::Command> command) {
  ProjectDocument* document = context_.document();
  // Without a document the command is destroyed unsubmitted and the result is false.
  return document != nullptr && document->submit(std::move(command));
}

editing::CommandMessages* RelationshipEditorHost::commandMessages() { return context_.commandMessages(); }

std::optional<editing::RelationshipSpec> RelationshipEditorHost::lagTo(const editing::RelationshipSpec& relationship) {
  return chart_.lagTo(relationship);
}

}  // namespace orvanto
