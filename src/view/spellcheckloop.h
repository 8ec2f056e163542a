#pragma once
// Tools > Spell Checker's walk through the activity descriptions, apart from
// the window it runs in: each description goes to the engine, which asks the
// dialog about the misspelled words, and each corrected activity becomes one
// undoable step before the next description is checked.
//
//   const bool finished = checkDescriptions(organization.getActivities(), engine, std::move(dialog), window);
//   if (finished) tell "Spelling check finished.";
//
// No toolkit types, so the walk is tested and measured without a display.

#include <memory>
#include <vector>

namespace schedule {
class Activity;
}

namespace editing {
class ActivityManipCommand;
class CommandMessages;
}  // namespace editing

namespace orvanto {

class SpellCheckEngine;
class SpellCheckUserInterface;

// What the walk needs of the window it runs in.
class DescriptionCheckWindow {
 public:
  virtual ~DescriptionCheckWindow() = default;
  // The activity whose description the engine checks next, for the dialog
  // to show when it asks about a word.
  virtual void setCheckedActivity(const schedule::Activity& activity) = 0;
  // Whether the user closed the dialog.
  virtual bool isCheckCancelled() const = 0;
  // Runs one corrected activity's change as one undoable step.
  virtual void submitCorrection(std::unique_ptr<editing::ActivityManipCommand> change) = 0;
  // Where the changes open their message boxes.
  virtual editing::CommandMessages* getCommandMessages() = 0;
};

// Checks the descriptions of `activities`, in order, with `dialog` attached
// to the engine; the dialog is detached (and deleted) on every way out. An
// activity whose description comes back unchanged costs no copy and no
// change. When the window reports the check cancelled, the walk stops at
// once and the activity just checked keeps its description. True when the
// walk reached the end.
bool checkDescriptions(const std::vector<schedule::Activity*>& activities, SpellCheckEngine& engine,
                       std::unique_ptr<SpellCheckUserInterface> dialog, DescriptionCheckWindow& window);

}  // namespace orvanto
