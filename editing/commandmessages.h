#pragma once
// The message boxes a command opens while it runs: the one road from a
// command to the planner's eyes. The view a command was made in supplies it
// (message boxes of the toolkit); tests supply one that writes the messages
// down. A command given none has no view: it logs and refuses, as a command
// whose target is gone does.
//
//   messages.show({"You cannot relate an activity to itself", "Could not create relationship",
//                  MessagePresentation::WarningOnViewFrame});
//
// show() returns once the planner closed the box. GUI thread only.

#include <string>

namespace editing {

// The three kinds of box the commands open; each has its own caption rules,
// buttons and parent, which the toolkit side keeps.
enum class MessagePresentation {
  // A message box with OK and the warning icon, without a parent window.
  Warning,
  // A modal message dialog with OK only, without icon or parent window.
  Plain,
  // A message box with OK and the warning icon over the view's frame: the
  // model refused the change.
  WarningOnViewFrame,
};

struct CommandMessage {
  std::string text;
  std::string caption;
  MessagePresentation presentation = MessagePresentation::Warning;

  friend bool operator==(const CommandMessage&, const CommandMessage&) = default;
};

class CommandMessages {
 public:
  virtual ~CommandMessages() = default;
  virtual void show(const CommandMessage& message) = 0;
};

}  // namespace editing
