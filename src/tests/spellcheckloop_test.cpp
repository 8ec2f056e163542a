// The spell check's walk through the descriptions without a display: an
// edited project whose three activities a test describes, the test's engine
// and dialog, and a window that runs every correction as the document does.

#include "view/spellcheckloop.h"

#include "activitymanipcommand.h"
#include "commandtesting.h"
#include "editedproject.h"
#include "fakespellcheck.h"
#include "menufixture.h"
#include "projectmanager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvanto::SpellCheckAnswer;
using spellchecktest::DialogRecord;
using spellchecktest::ListEngine;
using spellchecktest::ScriptedDialog;
using Answers = std::map<std::string, SpellCheckAnswer, std::less<>>;

// Writes down which activity is checked, runs each correction as the
// document would and keeps it for Undo.
class RecordingCheckWindow : public orvanto::DescriptionCheckWindow {
 public:
  // The window keeps only a reference, so the project must outlive it; in these tests the schedule
  // is declared first and is destroyed last.
  explicit RecordingCheckWindow(editing::EditedProject& project) : project_(project) {}

  // Only the id is kept. The engine's beforeCheck hook in the first test reads it to tell which
  // activity a check belongs to, so it must be set before the text is checked.
  void setCheckedActivity(const schedule::Activity& activity) override { checkedId = activity.getId(); }
  // Reports a flag that the test raises from the dialog's answer callback, which is how a Close
  // answer reaches the loop.
  bool isCheckCancelled() const override { return cancelled; }
  void submitCorrection(std::unique_ptr<editing::ActivityManipCommand> change) override {
    // Throws before the command runs, so the project stays unchanged and done stays empty; the
    // command is destroyed as the stack unwinds.
    if (failSubmit) throw std::runtime_error("submit failed");
    // Runs the command at once, so the description is already corrected when the loop goes on to
    // the next activity.
    EXPECT_TRUE(project_.doCommand(*change).succeeded);
    // The command object is kept because undoCommand needs the same one later. The size of done
    // also serves as the count of steps taken so far.
    done.push_back(std::move(change));
  }
  editing::CommandMessages* getCommandMessages() override { return &messages; }

  std::string checkedId;
  bool cancelled = false;
  bool failSubmit = false;
  std::vector<std::unique_ptr<editing::ActivityManipCommand>> done;
  commandtest::RecordingMessages messages;

 private:
  editing::EditedProject& project_;
};

// The menu fixture's A100, A110 and A120, described as given, in that order.
class DescribedSchedule {
 public:
  explicit DescribedSchedule(const std::vector<std::string>& descriptions) {
    // The project has to be taken over first, because the activities looked up below belong to its
    // active manager.
    EXPECT_TRUE(edited.takeOver(menufixture::project()));
    schedule::ActivityManager& schedule = *edited.getProjectManager().getActiveActivityManager();
    // At most three descriptions may be given, as kIds has three entries to index.
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      schedule::Activity* activity = schedule.findActivityById(kIds[i]);
      activity->setDescription(descriptions[i]);
      rows.push_back(activity);
    }
  }

  // Reads the text from the activities on each call, so the result reflects corrections and undos
  // made since construction.
  std::vector<std::string> descriptions() const {
    std::vector<std::string> texts;
    for (const schedule::Activity* activity : rows) texts.push_back(activity->getDescription());
    return texts;
  }

  static constexpr const char* kIds[] = {"A100", "A110", "A120"};
  editing::EditedProject edited;
  // Non-owning pointers to activities of the edited project, in the order in which the loop is
  // given them.
  std::vector<schedule::Activity*> rows;
};

// None of the replacements in kCorrectAll is in this set, so a corrected word does not count as
// misspelled again.
const std::set<std::string, std::less<>> kMisspelled = {"Excavaton", "concreet", "Instal", "formwrk"};
const Answers kCorrectAll = {{"Excavaton", {SpellCheckAnswer::Replace, "Excavation"}},
                             {"concreet", {SpellCheckAnswer::Replace, "concrete"}},
                             {"Instal", {SpellCheckAnswer::Replace, "Install"}},
                             {"formwrk", {SpellCheckAnswer::Replace, "formwork"}}};

// Runs the whole loop per case and compares the order of checks, the final texts, the number of
// steps and the return value.
TEST(SpellCheckLoop, EachCorrectedActivityIsOneStepTakenBeforeTheNextCheck) {
  struct Case {
    const char* name;
    std::vector<std::string> descriptions;
    Answers answers;
    // The answer to this word closes the dialog.
    std::string closingWord;
    // "<activity checked>@<corrections done before its check>", in order.
    std::vector<std::string> checks;
    std::vector<std::string> after;
    // Counts changed activities, not words: "Excavaton works" and "Instal formwrk" hold three
    // misspellings but give 2 steps.
    std::size_t steps;
    // The expected return value of checkDescriptions, false when a Close answer ended the walk
    // early.
    bool finished;
  };
  Answers closeAtInstal = kCorrectAll;
  closeAtInstal["Instal"] = {SpellCheckAnswer::Close, ""};
  Answers ignoreAll;
  for (const auto& [word, answer] : kCorrectAll) ignoreAll[word] = {SpellCheckAnswer::Ignore, ""};
  const Case cases[] = {
      {"nothing misspelled",
       {"Excavation works", "Pour concrete", "Install formwork"},
       kCorrectAll,
       "",
       {"A100@0", "A110@0", "A120@0"},
       {"Excavation works", "Pour concrete", "Install formwork"},
       0,
       true},
      {"the middle activity spelled right",
       {"Excavaton works", "Pour concrete", "Instal formwrk"},
       kCorrectAll,
       "",
       {"A100@0", "A110@1", "A120@1"},
       {"Excavation works", "Pour concrete", "Install formwork"},
       2,
       true},
      {"every misspelling ignored",
       {"Excavaton works", "Pour concreet", "Instal formwork"},
       ignoreAll,
       "",
       {"A100@0", "A110@0", "A120@0"},
       {"Excavaton works", "Pour concreet", "Instal formwork"},
       0,
       true},
      {"closed at the third activity after a correction in it",
       {"Excavaton works", "Pour concreet", "Instal formwrk"},
       [] {
         // "Instal" is replaced before "formwrk" closes the dialog, yet the third description is
         // expected to stay "Instal formwrk" with 2 steps: a replacement in an activity that was
         // not finished is dropped.
         Answers answers = kCorrectAll;
         answers["formwrk"] = {SpellCheckAnswer::Close, ""};
         return answers;
       }(),
       "formwrk",
       {"A100@0", "A110@1", "A120@2"},
       {"Excavation works", "Pour concrete", "Instal formwrk"},
       2,
       false},
      {"closed at the first activity",
       {"Instal formwork", "Pour concreet", "Excavaton works"},
       closeAtInstal,
       "Instal",
       {"A100@0"},
       {"Instal formwork", "Pour concreet", "Excavaton works"},
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new project, window and engine for each case, so no correction or cancelled flag carries
    // over.
    DescribedSchedule schedule(c.descriptions);
    RecordingCheckWindow window(schedule.edited);
    ListEngine engine(kMisspelled);
    std::vector<std::string> checks;
    // Joins the activity and the count at the moment of the check. "A110@1" shows that the
    // correction of A100 had already run when A110 was checked; had corrections been saved up to
    // the end, it would read "A110@0".
    engine.beforeCheck = [&] { checks.push_back(window.checkedId + "@" + std::to_string(window.done.size())); };
    DialogRecord record;
    // The record is declared outside the dialog because the loop takes ownership of the dialog,
    // and its destruction has to be readable afterwards.
    auto dialog = std::make_unique<ScriptedDialog>(c.answers, record, [&](const SpellCheckAnswer& answer) {
      if (answer.action == SpellCheckAnswer::Close) window.cancelled = true;
    });

    EXPECT_EQ(orvanto::checkDescriptions(schedule.rows, engine, std::move(dialog), window), c.finished);
    EXPECT_EQ(checks, c.checks);
    EXPECT_EQ(schedule.descriptions(), c.after);
    EXPECT_EQ(window.done.size(), c.steps);
    EXPECT_TRUE(record.destroyed) << "the dialog stayed attached";
    // The engine outlives the dialog, so a pointer left in it would dangle.
    EXPECT_EQ(engine.getUserInterface(), nullptr);
    EXPECT_TRUE(window.messages.shown.empty());
    if (!c.closingWord.empty()) {
      // The closing word must be the last one asked about, so nothing more is asked after Close.
      EXPECT_EQ(record.asked.back(), c.closingWord);
    }
  }
}

// Corrects all three activities, then undoes the steps newest first and checks that the other
// descriptions keep their text.
TEST(SpellCheckLoop, EachStepUndoesItsOwnActivityOnly) {
  DescribedSchedule schedule({"Excavaton works", "Pour concreet", "Instal formwrk"});
  RecordingCheckWindow window(schedule.edited);
  ListEngine engine(kMisspelled);
  DialogRecord record;
  ASSERT_TRUE(
      orvanto::checkDescriptions(schedule.rows, engine, std::make_unique<ScriptedDialog>(kCorrectAll, record), window));
  // Asserted rather than expected, since the lines below index into done.
  ASSERT_EQ(window.done.size(), 3u);
  EXPECT_EQ(window.done.front()->getLabel(), "Activity Change");

  // Undoing the third step brings back both misspellings of "Instal formwrk" together, as they
  // were corrected by one command.
  EXPECT_TRUE(schedule.edited.undoCommand(*window.done[2]).succeeded);
  EXPECT_EQ(schedule.descriptions(), (std::vector<std::string>{"Excavation works", "Pour concrete", "Instal formwrk"}));
  EXPECT_TRUE(schedule.edited.undoCommand(*window.done[1]).succeeded);
  EXPECT_EQ(schedule.descriptions(), (std::vector<std::string>{"Excavation works", "Pour concreet", "Instal formwrk"}));
}

// The clean-up has to happen on the exception path too: the error reaches the caller, but the
// dialog is destroyed and the engine no longer points to it.
TEST(SpellCheckLoop, AFailingCorrectionStillDetachesTheDialog) {
  DescribedSchedule schedule({"Excavaton works", "Pour concrete", "Install formwork"});
  RecordingCheckWindow window(schedule.edited);
  // One misspelling is enough here, because the first submitted correction throws.
  window.failSubmit = true;
  ListEngine engine(kMisspelled);
  DialogRecord record;
  EXPECT_THROW(
      orvanto::checkDescriptions(schedule.rows, engine, std::make_unique<ScriptedDialog>(kCorrectAll, record), window),
      std::runtime_error);
  EXPECT_TRUE(record.destroyed);
  EXPECT_EQ(engine.getUserInterface(), nullptr);
}

}  // namespace
