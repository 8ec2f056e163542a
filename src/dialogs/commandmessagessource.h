#pragma once
// What a dialog that submits its own command asks of the view it was opened
// for: the message boxes the command shows, which live as long as the view.
// The project view gives them; a dialog finds them from the toolkit's view:
//
//   auto* source = dynamic_cast<CommandMessagesSource*>(&view);
//   editing::CommandMessages* messages = source ? source->getCommandMessages() : nullptr;

namespace editing {
class CommandMessages;
}

namespace orvanto {

class CommandMessagesSource {
 public:
  virtual editing::CommandMessages* getCommandMessages() = 0;

 protected:
  ~CommandMessagesSource() = default;
};

}  // namespace orvanto
