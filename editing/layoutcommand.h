#pragma once
// The base of the commands that change the active layout rather than a
// schedule (the network's loose texts and images). A command stays with the
// layout its first perform ran on and refuses (logged) to run while another
// layout is active, as a schedule command stays with its storepoint: ids of
// loose items are a layout's own, and mean something else in another one.
//
//   schedule::Layout* layout = layoutForPerform(project);
//   if (layout == nullptr) return CommandResult::failed();   // logged

#include "command.h"
#include "commandfacts.h"
#include "editedproject.h"
#include "uuid.h"

#include <optional>

namespace schedule {
class Layout;
}

namespace editing {

class LayoutCommand : public Command {
 public:
  const CommandFacts& getFacts() const { return facts_; }

 protected:
  // The label is the class's fixed one; `valid` is the class's validity flag.
  LayoutCommand(CommandClass commandClass, bool valid);

  // The layout a perform (an undo) changes, when the command is valid;
  // otherwise null, with the class's refusal sentence logged. Null as well,
  // logged "<class> refused: the active layout is not the one it changed",
  // when the active layout is not the one the first perform ran on.
  schedule::Layout* layoutForPerform(EditedProject& project);
  schedule::Layout* layoutForUndo(EditedProject& project);

  ProjectViewUpdateHints performHints(unsigned flags) const { return {flags, facts_.doReason}; }
  ProjectViewUpdateHints undoHints(unsigned flags) const { return {flags, facts_.undoReason}; }

 private:
  schedule::Layout* checkedLayout(EditedProject& project, const char* refusal);

  const CommandFacts& facts_;
  bool valid_;
  std::optional<schedule::Uuid> layout_;
};

}  // namespace editing
