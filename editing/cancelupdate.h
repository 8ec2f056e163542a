#pragma once
// Cancel Update: the schedule goes back to how it was when its update began.
// When the update began through a Begin Update command still in the
// document's history, the commands done since are undone, newest first, down
// to and including that Begin Update, whose undo discards the update's work.
// An update begun before the history started (a project saved during an
// update and opened again) is discarded by the project itself.
//
//   ProcessorHistory history(processor);                    // the document's, as UndoHistory
//   switch (undoBackToBeginUpdate(history)) {
//     case CancelUpdateWalk::Undone: break;                 // each undo told the views
//     case CancelUpdateWalk::Stopped: ...                   // logged: follow the project as it stands
//     case CancelUpdateWalk::NoBeginUpdate:
//       discardUpdateBeforeHistory(edited);                 // then drop the history: it acts on what is gone
//   }

#include "editedproject.h"

#include <string>
#include <vector>

namespace editing {

// The document's Undo history as Cancel Update walks it.
class UndoHistory {
 public:
  virtual ~UndoHistory() = default;

  // The names of the commands done, oldest first; those undone and waiting
  // for Redo are not among them.
  virtual std::vector<std::string> doneCommandNames() const = 0;
  // Whether the newest done command can be undone.
  virtual bool canUndo() const = 0;
  // Undoes the newest done command; false when its undo failed.
  virtual bool undo() = 0;
};

enum class CancelUpdateWalk {
  // The newest done Begin Update and everything done after it are undone.
  Undone,
  // No done command is a Begin Update: nothing was undone.
  NoBeginUpdate,
  // An undo failed or nothing more could be undone before the Begin Update
  // was reached (logged at ERROR); what was undone stays undone.
  Stopped,
};

// Undoes, newest first, the commands done after the newest done Begin Update
// and then that command itself; never anything older.
CancelUpdateWalk undoBackToBeginUpdate(UndoHistory& history);

// For an update begun before the history started: discards the update's
// work (discardUpdateWork), makes the active layout follow the newest
// storepoint, keeps only its comparison of the one it shows, and empties the
// selection. False, changing nothing, without an update or an active layout.
bool discardUpdateBeforeHistory(EditedProject& project);

}  // namespace editing
