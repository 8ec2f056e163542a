/*
 * Passes the activities' descriptions through the engine in order and submits a change where the
 * text comes back different. The engine owns the dialog during the walk, and a scope guard takes
 * it away again at the end. The window learns of an activity before its text is checked.
 */
#include "view/spellcheckloop.h"

#include "activity.h"
#include "activitymanipcommand.h"
#include "ground/spellcheckengine.h"

#include <string>
#include <utility>

namespace orvanto {

namespace {

// The engine lets go of the dialog however the walk ends, a throwing
// submit included: the dialog must not outlive the view it points at.
class AttachedDialog {
 public:
  AttachedDialog(SpellCheckEngine& engine, std::unique_ptr<SpellCheckUserInterface> dialog) : engine_(engine) {
    engine_.setUserInterface(std::move(dialog));
  }
  // A copy's destructor would detach the dialog while the first guard still needs it.
  AttachedDialog(const AttachedDialog&) = delete;
  AttachedDialog& operator=(const AttachedDialog&) = delete;
  ~AttachedDialog() { engine_.setUserInterface(nullptr); }

 private:
  SpellCheckEngine& engine_;
};

}  // namespace

bool checkDescriptions(const std::vector<schedule::Activity*>& activities, SpellCheckEngine& engine,
                       std::unique_ptr<SpellCheckUserInterface> dialog, DescriptionCheckWindow& window) {
  const AttachedDialog attached(engine, std::move(dialog));
  for (const schedule::Activity* activity : activities) {
    window.setCheckedActivity(*activity);
    std::string checked = engine.checkText(activity->getDescription());
    if (window.isCheckCancelled()) return false;
    if (checked == activity->getDescription()) continue;
    auto change = std::make_unique<editing::ActivityManipCommand>(*activity, window.getCommandMessages());
    // The new text goes onto a copy; the listed activity is const here and is left to the
    // submitted command.
    schedule::Activity corrected(*activity);
    corrected.setDescription(checked);
    change->setNewValues(corrected);
    window.submitCorrection(std::move(change));
  }
  return true;
}

}  // namespace orvanto
