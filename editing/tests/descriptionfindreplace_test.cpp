// Find and replace over activity descriptions without a display: the find
// text searched literally and by character, the Perl format of the replace
// text, and the walk over the rows with a window that writes down what the
// view would do.

#include "descriptionfindreplace.h"
#include "activitymanipcommand.h"
#include "commandtesting.h"
#include "descriptionpattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using editing::DescriptionFindReplace;
using editing::DescriptionPattern;
using editing::FindRequest;

// One search and its expected match. The end is one past the last character, so "B.2" at 8 to 11
// covers three characters.
struct FindCase {
  const char* name;
  const char* find;
  bool wholeWord;
  bool matchCase;
  const char* description;
  // Characters from-to of the match; -1 for none.
  int start;
  int end;
};

TEST(DescriptionPattern, FindsTheTextLiterallyByCharacter) {
  // Some literals are split because a hex escape takes in all hex digits that follow, and the
  // letters a and b are such digits. In the case of the b after a two-byte character, the match is
  // at 1, although its byte offset is 2.
  const FindCase cases[] = {
      {"full stop is no wildcard", "B.2", false, false, "B12 and B.2", 8, 11},
      {"full stop absent", "B.2", false, false, "B12 only", -1, -1},
      {"every operator literal", "a+(b)*[c]{2}|^$?\\", false, true, "x a+(b)*[c]{2}|^$?\\", 2, 19},
      {"whole word not inside a word", "pile", true, false, "piles driven", -1, -1},
      {"whole word alone", "pile", true, false, "piles and pile caps", 10, 14},
      {"capitals find small letters", "CONCRETE", false, false, "Pour concrete", 5, 13},
      {"match case keeps them apart", "CONCRETE", false, true, "Pour concrete", -1, -1},
      {"accented capital folds", "\xC3\x89", false, false, "Caf\xC3\xA9", 3, 4},
      {"accented capital kept with match case", "\xC3\x89", false, true, "Caf\xC3\xA9", -1, -1},
      {"positions count characters", "b", false, true,
       "\xC3\xA4"
       "b",
       1, 2},
      {"characters after a four-byte one", "x", false, true, "\xF0\x9F\x8F\x97 x", 2, 3},
      {"empty find matches at the start", "", false, false, "Plan", 0, 0},
      {"description not UTF-8 holds no match", "a", false, false,
       "\xFF"
       "a",
       -1, -1},
  };
  for (const FindCase& c : cases) {
    const DescriptionPattern pattern(c.find, c.wholeWord, c.matchCase);
    const auto found = pattern.find(c.description);
    // The cases without a match leave here, before -1 could be cast to a huge unsigned position.
    if (c.start < 0) {
      EXPECT_FALSE(found) << c.name;
      continue;
    }
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->start, static_cast<std::size_t>(c.start)) << c.name;
    EXPECT_EQ(found->end, static_cast<std::size_t>(c.end)) << c.name;
  }
}

TEST(DescriptionPattern, ReplacesEveryMatchWithThePerlFormat) {
  // Both $& and $1 stand for the whole match as it is written in the description, hence "[Pier]"
  // for a search for "pier", and $$ gives one dollar sign. A description that is not UTF-8 comes
  // back unchanged.
  struct Case {
    const char* find;
    const char* format;
    const char* description;
    const char* expected;
  } cases[] = {
      {"pier", "<$&>", "pier 1, pier 2", "<pier> 1, <pier> 2"},
      {"pier", "[$1]", "Pier", "[Pier]"},
      {"pier", "$$", "pier", "$"},
      {"a.b", "x", "a.b axb", "x axb"},
      {"\xC3\xA9t\xC3\xA9", "summer", "\xC3\x89T\xC3\x89 works", "summer works"},
      {"q", "z",
       "\xFF"
       "q",
       "\xFF"
       "q"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescriptionPattern(c.find, false, false).replaceAll(c.description, c.format), c.expected) << c.format;
  }
  EXPECT_EQ(editing::escapeFindText("1.5 (x)"), "1\\.5 \\(x\\)");
}

// The view as the search uses it, each call written down: "match <id>
// <from>-<to>", "replaced <id>", "finished", "hold", "end". Changes run on
// the edited project.
class NotedWindow : public editing::FindReplaceWindow {
 public:
  explicit NotedWindow(commandtest::CommandTestProject& project) : project_(project) {}

  // Gives the rows in the order of shownIds, so a test filters the view by assigning a shorter
  // list.
  std::vector<schedule::Activity*> getCandidates() override {
    std::vector<schedule::Activity*> rows;
    for (const std::string& id : shownIds) rows.push_back(project_.find(id));
    return rows;
  }
  void showMatch(const schedule::Activity& activity, std::size_t start, std::size_t end) override {
    notes.push_back("match " + activity.getId() + " " + std::to_string(start) + "-" + std::to_string(end));
  }
  // Runs the change at once, so that the search sees the new description when it goes on. The
  // command is moved only after it has run, and is then kept in done so that a test can count the
  // changes and undo them.
  void submitChange(std::unique_ptr<editing::ActivityManipCommand> change) override {
    EXPECT_TRUE(project_.edited.doCommand(*change).succeeded);
    done.push_back(std::move(change));
  }
  void showReplacement(const schedule::Activity& activity) override { notes.push_back("replaced " + activity.getId()); }
  void tellSearchFinished() override { notes.push_back("finished"); }
  void holdUpdates() override { notes.push_back("hold"); }
  void endReplaceAll() override { notes.push_back("end"); }
  editing::CommandMessages* getCommandMessages() override { return &project_.messages; }

  std::vector<std::string> shownIds;
  std::vector<std::string> notes;
  std::vector<std::unique_ptr<editing::ActivityManipCommand>> done;

 private:
  commandtest::CommandTestProject& project_;
};

class DescriptionFindReplaceTest : public ::testing::Test {
 protected:
  DescriptionFindReplaceTest() {
    const std::pair<const char*, const char*> rows[] = {
        {"A1", "Pour slab"}, {"A2", "Cure"}, {"A3", "Slab edge, slab top"}, {"A4", "Strip"}, {"A5", "slab"}};
    for (const auto& [id, description] : rows) {
      project.add(id)->setDescription(description);
      window.shownIds.push_back(id);
    }
  }
  std::string description(const std::string& id) const { return project.find(id)->getDescription(); }
  // Empties the notes as it returns them, so each check sees only what happened since the last
  // one.
  std::vector<std::string> takeNotes() { return std::exchange(window.notes, {}); }

  // Must stay above window, which keeps a reference to it and holds commands that ran on it;
  // members are destroyed in reverse order, so the project goes last.
  commandtest::CommandTestProject project;
  NotedWindow window{project};
  DescriptionFindReplace search;
};

TEST_F(DescriptionFindReplaceTest, FindWalksTheRowsThenStartsAgain) {
  const FindRequest slab{"slab", "", false, false};
  // A row is shown once, at its first match: A3 contains the word twice, yet the third search goes
  // on to A5. The fourth finds no further row and reports the end.
  for (int i = 0; i < 4; ++i) search.findNext(slab, window);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"match A1 5-9", "match A3 0-4", "match A5 0-4", "finished"}));
  // Reaching the end forgets the found activity, which is why the next search begins at A1 again.
  EXPECT_FALSE(search.getLastFound());
  search.findNext(slab, window);
  EXPECT_EQ(takeNotes(), std::vector<std::string>{"match A1 5-9"});

  // The found row filtered out: the search starts at the first row again.
  search.findNext(slab, window);
  // A3 is the found row at this point. With it gone from the list there is no place to go on from,
  // so the next match is A1 and not A5.
  window.shownIds = {"A1", "A2", "A4", "A5"};
  search.findNext(slab, window);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"match A3 0-4", "match A1 5-9"}));

  search.restart();
  search.findNext(FindRequest{"Cure", "", true, true}, window);
  EXPECT_EQ(takeNotes(), std::vector<std::string>{"match A2 0-4"});
}

TEST_F(DescriptionFindReplaceTest, ReplaceChangesTheFoundDescriptionInOneStepThenFindsTheNext) {
  const FindRequest slab{"slab", "deck", false, false};
  search.replace(slab, window);
  EXPECT_TRUE(takeNotes().empty()) << "nothing found yet";

  search.findNext(slab, window);
  search.findNext(slab, window);
  takeNotes();
  // The second search stopped at A3, so this replaces both matches there with a single command and
  // moves on to A5. A1 was found but passed over, and keeps its text.
  search.replace(slab, window);
  EXPECT_EQ(description("A3"), "deck edge, deck top");
  EXPECT_EQ(window.done.size(), 1U);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"replaced A3", "match A5 0-4"}));

  // The found activity no longer shown: nothing changes, the search goes on
  // from the first row.
  window.shownIds = {"A1", "A2", "A3"};
  search.replace(slab, window);
  EXPECT_EQ(description("A5"), "slab");
  EXPECT_EQ(takeNotes(), std::vector<std::string>{"match A1 5-9"});

  // The replace on the hidden A5 submitted nothing, so the last command is still the one for A3,
  // and one undo restores both words.
  ASSERT_TRUE(project.edited.undoCommand(*window.done.back()).succeeded);
  EXPECT_EQ(description("A3"), "Slab edge, slab top");
}

TEST_F(DescriptionFindReplaceTest, ReplaceAllGoesFromTheFoundActivityToTheEndAsOneUpdate) {
  const FindRequest slab{"slab", "[$&]", false, false};
  search.findNext(slab, window);
  search.findNext(slab, window);
  takeNotes();
  // Starts with the found A3 itself and reaches A5, one command for each. Between hold and end the
  // window is told neither of matches nor of single replacements.
  search.replaceAll(slab, window);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"hold", "finished", "end"}));
  EXPECT_EQ(description("A1"), "Pour slab") << "before the found activity";
  // The format puts back the text that was matched, so the capital in "Slab" survives a search
  // that ignores case.
  EXPECT_EQ(description("A3"), "[Slab] edge, [slab] top");
  EXPECT_EQ(description("A5"), "[slab]");
  EXPECT_EQ(window.done.size(), 2U);
  EXPECT_FALSE(search.isReplacingAll());

  // Nothing found yet: the first match is found and shown first.
  search.replaceAll(FindRequest{"Cure", "Cure", false, true}, window);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"match A2 0-4", "hold", "finished", "end"}));
  EXPECT_EQ(window.done.size(), 2U) << "find equal to replace changes nothing";
}

TEST_F(DescriptionFindReplaceTest, AnEmptyFindTextReplacesNothing) {
  const FindRequest empty{"", "X", false, false};
  search.findNext(empty, window);
  EXPECT_EQ(takeNotes(), std::vector<std::string>{"match A1 0-0"});
  // The empty text does match A1 at 0-0, so there is a found activity, yet neither call submits a
  // change, searches on or even holds the updates.
  search.replace(empty, window);
  search.replaceAll(empty, window);
  EXPECT_TRUE(takeNotes().empty());
  EXPECT_TRUE(window.done.empty());
  EXPECT_EQ(description("A1"), "Pour slab");
}

}  // namespace
