#pragma once
// The document's history of commands, as a command sees it that makes the
// commands after it meaningless: undoing Begin Update takes the update's
// storepoint back, and the commands made during the update cannot be redone
// on the storepoint that returns. The document's command processor supplies
// it; tests write the request down.
//
//   if (history_ != nullptr) history_->discardRedoHistory();   // inside an undo

namespace editing {

class CommandHistory {
 public:
  virtual ~CommandHistory() = default;

  // Once the undo running now is over, drops every command that could be
  // redone, the one undone included, so that Redo has nothing to offer.
  virtual void discardRedoHistory() = 0;
};

}  // namespace editing
