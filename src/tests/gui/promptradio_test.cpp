/*
 * Drives the radio prompt in two ways: as a modal call answered by a PromptRadioAnswer, and as a
 * window built directly, whose buttons are looked up by ID, 11000 plus the index of the choice.
 * The last test swaps in an assert handler that writes to one shared record, which has to be
 * emptied before each construction so that its count covers that construction alone.
 */
#include "dialogs/promptradio.h"

#include "promptradioanswer.h"

#include <wx/radiobut.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <string>

using orvanto::PromptRadio;
using orvanto::showRadioPrompt;

namespace {

wxArrayString choicesOf(std::initializer_list<const char*> texts) {
  wxArrayString choices;
  for (const char* text : texts) choices.Add(text);
  return choices;
}

}  // namespace

TEST(RadioPrompt, AnswersHowItEndedAndTheChoiceConfirmed) {
  struct Case {
    const char* name;
    wxArrayString choices;
    // Index of the button to turn on; -1 leaves the group as it opened.
    int choose;
    int press;
    int result;
    int selection;
  };
  // With no choice made, OK gives 0 because the first button starts on; Cancel gives -1 although
  // button 1 was turned on.
  const Case cases[] = {
      {"the third of three, OK", choicesOf({"Red", "Green", "Blue"}), 2, wxID_OK, wxID_OK, 2},
      {"two, OK at once", choicesOf({"Root", "Parent"}), -1, wxID_OK, wxID_OK, 0},
      {"Cancel after choosing", choicesOf({"Root", "Parent"}), 1, wxID_CANCEL, wxID_CANCEL, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither an index of a choice nor -1, so a match below shows that the call wrote the
    // selection itself.
    int selection = 42;
    wxString asked;
    int result = 0;
    wxTEST_DIALOG(result = showRadioPrompt("Which one?", "Choose", selection, c.choices, nullptr),
                  PromptRadioAnswer(c.choose, c.press, &asked));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(asked, "Which one?");
  }
}

// The choices are one group: turning one on turns the others off, and the
// first starts on.
TEST(RadioPrompt, TheChoicesAreOneExclusiveGroup) {
  PromptRadio prompt(choicesOf({"A", "B", "C"}), nullptr, "Pick", wxID_ANY, "Prompt", wxDefaultPosition,
                     wxSize(267, 185));
  EXPECT_EQ(prompt.GetId(), 10002);
  EXPECT_EQ(prompt.GetTitle(), "Prompt");
  // Gives null past the last choice, which is how the test shows that there is no fourth button.
  const auto radio = [&prompt](int index) { return dynamic_cast<wxRadioButton*>(prompt.FindWindow(11000 + index)); };
  ASSERT_NE(radio(2), nullptr);
  EXPECT_EQ(radio(2)->GetLabel(), "C");
  EXPECT_EQ(radio(3), nullptr);
  EXPECT_TRUE(radio(0)->GetValue());
  radio(1)->SetValue(true);
  EXPECT_FALSE(radio(0)->GetValue());
  radio(2)->SetValue(true);
  EXPECT_FALSE(radio(1)->GetValue());
  EXPECT_EQ(prompt.getSelection(), -1) << "only OK records the choice";
}

namespace {

struct Reported {
  wxString file, function, condition, message;
  int count = 0;
};
Reported reported;

// Keeps the texts of the latest assert only; the count tells when there was more than one.
void recordAssert(const wxString& file, int, const wxString& function, const wxString& condition,
                  const wxString& message) {
  reported.file = file;
  reported.function = function;
  reported.condition = condition;
  reported.message = message;
  ++reported.count;
}

}  // namespace

TEST(RadioPrompt, FewerThanTwoChoicesAssertAndStillBuildThePrompt) {
  for (const int count : {0, 1}) {
    SCOPED_TRACE(count);
    reported = {};
    // Replaced just around the constructor, so that asserts raised elsewhere go to the earlier
    // handler.
    const wxAssertHandler_t previous = wxSetAssertHandler(recordAssert);
    wxArrayString choices;
    if (count == 1) choices.Add("Only");
    auto* prompt = new PromptRadio(choices, nullptr, "Pick", wxID_ANY, "Prompt", wxDefaultPosition, wxSize(267, 185));
    wxSetAssertHandler(previous);
    EXPECT_EQ(reported.count, 1);
    EXPECT_EQ(reported.function, "PromptRadio::PromptRadio");
    EXPECT_EQ(reported.condition, "m_choices.GetCount() > 1");
    EXPECT_EQ(reported.message, "Radio prompt requires at least 2 choices to choose from.");
    EXPECT_NE(reported.file.Find("src/dialogs/promptradio"), wxNOT_FOUND) << reported.file;
    // One choice still gets its button, 11000; with none there is no button to find.
    EXPECT_EQ(prompt->FindWindow(11000) != nullptr, count == 1);
    prompt->Destroy();
  }
  // Two choices are enough.
  reported = {};
  const wxAssertHandler_t previous = wxSetAssertHandler(recordAssert);
  auto* prompt =
      new PromptRadio(choicesOf({"A", "B"}), nullptr, "Pick", wxID_ANY, "Prompt", wxDefaultPosition, wxSize(267, 185));
  wxSetAssertHandler(previous);
  EXPECT_EQ(reported.count, 0);
  prompt->Destroy();
}
