#pragma once
// A spell checker for the tests: an engine that knows which words are
// misspelled, and a dialog that answers from a table, as the user would.
//
//   DialogRecord record;
//   ListEngine engine({"Excavaton"});
//   engine.setUserInterface(std::make_unique<ScriptedDialog>(
//       std::map<std::string, orvanto::SpellCheckAnswer>{{"Excavaton", {Replace, "Excavation"}}}, record));
//   engine.checkText("Excavaton works");   // "Excavation works", record.asked == {"Excavaton"}

#include "ground/spellcheckengine.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spellchecktest {

// The words between single spaces that are in its list are misspelled; each
// one goes to the user interface until the user closes it.
class ListEngine : public orvanto::SpellCheckEngine {
 public:
  explicit ListEngine(std::set<std::string, std::less<>> misspelled) : misspelled_(std::move(misspelled)) {}

  bool start() override { return true; }
  std::string checkText(std::string_view text) override {
    if (beforeCheck) beforeCheck();
    std::string checked;
    bool closed = false;
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t space = std::min(text.find(' ', from), text.size());
      std::string word(text.substr(from, space - from));
      orvanto::SpellCheckUserInterface* dialog = getUserInterface();
      if (!closed && dialog != nullptr && misspelled_.contains(word)) {
        const orvanto::SpellCheckAnswer answer = dialog->askAbout(word);
        if (answer.action == orvanto::SpellCheckAnswer::Replace) word = answer.replacement;
        closed = answer.action == orvanto::SpellCheckAnswer::Close;
      }
      checked += (from == 0 ? "" : " ") + word;
      from = space + 1;
    }
    return checked;
  }

  // Runs as each check starts.
  std::function<void()> beforeCheck;

 private:
  std::set<std::string, std::less<>> misspelled_;
};

// What a dialog was asked, and whether it is gone.
struct DialogRecord {
  std::vector<std::string> asked;
  bool destroyed = false;
};

// Answers a word from its table and Ignore for any other; `onAnswer` runs
// before each answer goes back, as the real dialog tells its view it was
// closed.
class ScriptedDialog : public orvanto::SpellCheckUserInterface {
 public:
  ScriptedDialog(std::map<std::string, orvanto::SpellCheckAnswer, std::less<>> answers, DialogRecord& record,
                 std::function<void(const orvanto::SpellCheckAnswer&)> onAnswer = {})
      : answers_(std::move(answers)), record_(record), onAnswer_(std::move(onAnswer)) {}
  ScriptedDialog(const ScriptedDialog&) = delete;
  ScriptedDialog& operator=(const ScriptedDialog&) = delete;
  ~ScriptedDialog() override { record_.destroyed = true; }

  orvanto::SpellCheckAnswer askAbout(std::string_view word) override {
    record_.asked.emplace_back(word);
    const auto found = answers_.find(word);
    const orvanto::SpellCheckAnswer answer = found != answers_.end() ? found->second : orvanto::SpellCheckAnswer{};
    if (onAnswer_) onAnswer_(answer);
    return answer;
  }

 private:
  std::map<std::string, orvanto::SpellCheckAnswer, std::less<>> answers_;
  DialogRecord& record_;
  std::function<void(const orvanto::SpellCheckAnswer&)> onAnswer_;
};

}  // namespace spellchecktest
