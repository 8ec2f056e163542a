#include "view/relationshipeditorhost.h"

#include "command.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "view/chartcommands.h"
#include "view/menucontext.h"

#include <wx/event.h>

namespace orvanto {

schedule::ProjectManager* RelationshipEditorHost::project() {
  ProjectDocument* document = context_.document();
  return document ? &document->getProjectManager() : nullptr;
}

bool RelationshipEditorHost::submit(std::unique_ptr<editing::Command> command) {
  ProjectDocument* document = context_.document();
  return document != nullptr && document->submit(std::move(command));
}

editing::CommandMessages* RelationshipEditorHost::commandMessages() { return context_.commandMessages(); }

std::optional<editing::RelationshipSpec> RelationshipEditorHost::lagTo(const editing::RelationshipSpec& relationship) {
  chart_.setContextRelationship(relationship);
  wxCommandEvent event(wxEVT_MENU, command::LagTo);
  chart_.onLagTo(event);
  return chart_.getContextRelationship();
}

}  // namespace orvanto
