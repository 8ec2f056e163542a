#pragma once
// The document's command processor: the toolkit's, unlimited, which can also
// drop the commands that could be redone when an undone command asks for it
// (undoing Begin Update: the commands made during the update act on a
// storepoint that is gone). The toolkit has no call for that.
//
//   document->getCommandHistory()->discardRedoHistory();   // from inside a command's undo
//
// GUI thread only.

#include "commandhistory.h"

#include <wx/cmdproc.h>

namespace orvanto {

class ProjectCommandProcessor : public wxCommandProcessor, public editing::CommandHistory {
 public:
  ProjectCommandProcessor() = default;

  // The toolkit's undo; then, when the command undone asked for it, drops the
  // commands after the new current one.
  bool Undo() override;
  // The toolkit's redo, known as one while it runs.
  bool Redo() override;
  bool isRedoing() const { return redoing_; }

  // Asked for during the undo running now; outside an undo it drops them at
  // once.
  void discardRedoHistory() override;

 private:
  // Deletes every command after the current one; a save point among them is
  // forgotten, so that the processor never compares with a deleted command.
  void dropRedoCommands();

  bool undoing_ = false;
  bool redoing_ = false;
  bool discardAfterUndo_ = false;
};

}  // namespace orvanto
