/*
 * Adds to the toolkit's undo and redo a record of which one is running. A request to drop the
 * redoable commands made during an undo is only noted, and carried out once that undo has
 * succeeded.
 */
#include "document/projectcommandprocessor.h"

namespace orvanto {

bool ProjectCommandProcessor::Undo() {
  undoing_ = true;
  discardAfterUndo_ = false;
  const bool undone = wxCommandProcessor::Undo();
  undoing_ = false;
  // The command asking is the current one while it runs; it may go only once
  // its undo is over.
  if (undone && discardAfterUndo_) dropRedoCommands();
  discardAfterUndo_ = false;
  return undone;
}

bool ProjectCommandProcessor::Redo() {
  redoing_ = true;
  const bool redone = wxCommandProcessor::Redo();
  redoing_ = false;
  return redone;
}

void ProjectCommandProcessor::discardRedoHistory() {
  if (undoing_) {
    discardAfterUndo_ = true;
  } else {
    dropRedoCommands();
  }
}

void ProjectCommandProcessor::dropRedoCommands() {
  // Without a current command everything has been undone, so the whole list goes; with A, B, C and
  // B current, only C does.
  wxList::compatibility_iterator node = m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst();
  while (node) {
    wxList::compatibility_iterator next = node->GetNext();
    if (m_lastSavedCommand == node) m_lastSavedCommand = wxList::compatibility_iterator();
    delete static_cast<wxCommand*>(node->GetData());
    m_commands.Erase(node);
    node = next;
  }
  SetMenuStrings();
}

}  // namespace orvanto
