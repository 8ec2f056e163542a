#pragma once
// What the relationship editor reaches of the project view it edits for: the
// project, its document's command processor and the view's own Lag To. The
// view gives it an implementation of this and nothing more, since a dialog
// cannot depend on the view.
//
//   std::optional<editing::RelationshipSpec> now = host.lagTo(relationship);   // asks for the date, submits
//   host.submit(std::make_unique<editing::BulkRelationshipManipCommand>(host.commandMessages(), changes, deletions));
//
// GUI thread only.

#include "relationshipspec.h"

#include <memory>
#include <optional>

namespace schedule {
class ProjectManager;
}

namespace editing {
class Command;
class CommandMessages;
}  // namespace editing

namespace orvanto {

class EditRelationshipsHost {
 public:
  virtual ~EditRelationshipsHost() = default;

  // The project whose active schedule holds the relationships; null while the
  // view shows none.
  virtual schedule::ProjectManager* project() = 0;
  // Runs the command through the document's command processor: true when it
  // applied and is kept for undo.
  virtual bool submit(std::unique_ptr<editing::Command> command) = 0;
  // Where the commands the editor submits tell the planner things.
  virtual editing::CommandMessages* commandMessages() = 0;
  // The view's Lag To on `relationship`: it becomes the view's context
  // relationship, the planner is asked for the date the successor shall come
  // to, and a confirmed date is submitted at once as a lag change. Answers the
  // view's context relationship afterwards: the changed relationship, or the
  // one given when nothing changed.
  virtual std::optional<editing::RelationshipSpec> lagTo(const editing::RelationshipSpec& relationship) = 0;
};

}  // namespace orvanto
