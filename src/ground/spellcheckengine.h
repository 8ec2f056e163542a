#pragma once
// The spell-check engine as the program uses it, apart from how it is made
// and started (spellcheckstartup.h). The engine checks a whole text and asks
// the user interface attached to it about each misspelled word; the
// interface is the engine's until another one, or none, takes its place:
//
//   engine.setUserInterface(std::move(dialog));
//   const std::string corrected = engine.checkText(description);
//   engine.setUserInterface(nullptr);   // the dialog is gone
//
// No toolkit types: the engine and the checks that drive it are used
// without a display too. GUI thread only, once started.

#include <memory>
#include <string>
#include <string_view>

namespace orvanto {

// What the user chose for one misspelled word.
struct SpellCheckAnswer {
  enum Action {
    // Put `replacement` in the word's place.
    Replace,
    // Leave the word as it is.
    Ignore,
    // The user closed the dialog: the check of this text ends.
    Close,
  };
  Action action = Ignore;
  std::string replacement;
};

// The dialog the engine asks.
class SpellCheckUserInterface {
 public:
  virtual ~SpellCheckUserInterface() = default;
  virtual SpellCheckAnswer askAbout(std::string_view misspelledWord) = 0;
};

class SpellCheckEngine {
 public:
  virtual ~SpellCheckEngine() = default;
  // Applies the engine's options and loads its dictionary; true when the
  // engine can check words.
  virtual bool start() = 0;
  // The text with the user's corrections: the engine splits it into words
  // and asks its user interface about each misspelled one. Without an
  // interface the misspellings stay.
  virtual std::string checkText(std::string_view text) = 0;

  // Deletes the interface attached before; null leaves none.
  void setUserInterface(std::unique_ptr<SpellCheckUserInterface> userInterface) {
    userInterface_ = std::move(userInterface);
  }
  SpellCheckUserInterface* getUserInterface() const { return userInterface_.get(); }

 private:
  std::unique_ptr<SpellCheckUserInterface> userInterface_;
};

}  // namespace orvanto
