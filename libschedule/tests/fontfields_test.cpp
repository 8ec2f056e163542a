/*
 * Checks the reader that cuts font text into key and value pairs, one per call to next(), until it
 * returns an empty optional. The same text goes through readAll and through a regular expression
 * that serves as the reference, and the two lists must agree. A table of chosen texts pins the odd
 * cases, an exhaustive run covers the short texts, and very long texts go through the reader
 * alone.
 */
#include "layout/fontfields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps pairs in reading order and repeated keys as separate entries, so the comparison also
// covers order and duplicates.
Pairs readAll(const std::string& text) {
  Pairs pairs;
  FontFieldReader reader(text);
  while (const std::optional<FontField> field = reader.next()) {
    pairs.emplace_back(std::string(field->key), std::string(field->value));
  }
  return pairs;
}

// The search the reader stands in for, run the slow way on short texts.
Pairs searchWithExpression(const std::string& text) {
  // Key and value are lazy but need at least one character, which explains the odd results. In
  // "face: ;" the blanks after the colon must give one back, so the value is " "; in "::x;" the
  // first colon becomes the key. Being static, the expression is compiled once for the many calls
  // below.
  static const std::regex pair(R"(\s*(.+?)\s*:\s*(.+?)\s*[;]+)");
  Pairs pairs;
  std::smatch match;
  auto from = text.cbegin();
  while (from != text.cend() && std::regex_search(from, text.cend(), match, pair) && match[1].matched &&
         match[2].matched) {
    pairs.emplace_back(match[1].str(), match[2].str());
    // Goes on after the whole run of semicolons. A match is at least four characters long, as in
    // "a:b;", so the loop moves forward each time.
    from = match[0].second;
  }
  return pairs;
}

}  // namespace

TEST(FontFieldReader, SplitsPairsTheWayFilesWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    Pairs pairs;
  };
  const std::vector<Case> cases = {
      {"written form",
       "face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;",
       {{"face", "Arial"},
        {"points", "8"},
        {"family", "swiss"},
        {"style", "normal"},
        {"weight", "normal"},
        {"underline", "false"}}},
      {"last pair without its semicolon", "face:Times New Roman;points:12", {{"face", "Times New Roman"}}},
      {"blanks around key and value",
       " \t face \t:  Courier New \t; points :9 ;",
       {{"face", "Courier New"}, {"points", "9"}}},
      {"a run of semicolons ends one pair", "face: A;;; points: 9;;", {{"face", "A"}, {"points", "9"}}},
      {"a semicolon inside a key", "face: a;b; points: 9;", {{"face", "a"}, {"b; points", "9"}}},
      {"a colon inside a value", "face: a:b;", {{"face", "a:b"}}},
      {"a key made of a colon", "::x;", {{":", "x"}}},
      {"a value of blanks keeps its last blank", "face: ;", {{"face", " "}}},
      {"a value made of a semicolon", "face:;;", {{"face", ";"}}},
      {"no colon", "face Arial;", {}},
      {"nothing but blanks", " \t ", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readAll(c.text), c.pairs);
    EXPECT_EQ(searchWithExpression(c.text), c.pairs);
  }
}

// Every text of up to seven characters over the characters that steer the
// search: the reader must find the same pairs as the expression it replaces.
TEST(FontFieldReader, FindsWhatTheExpressionFindsOnEveryShortText) {
  constexpr std::array<char, 5> kAlphabet{'a', ' ', '\t', ':', ';'};
  constexpr std::size_t kLongest = 7;
  std::vector<std::size_t> digits;
  int mismatches = 0;
  // Lengths 0 to 7 over five characters make 97,656 texts. The mismatch limit is looked at only
  // between lengths, so a length once begun is run to its end.
  for (std::size_t length = 0; length <= kLongest && mismatches < 5; ++length) {
    digits.assign(length, 0);
    while (true) {
      std::string text;
      for (std::size_t digit : digits) text.push_back(kAlphabet[digit]);
      const Pairs expected = searchWithExpression(text);
      if (readAll(text) != expected) {
        ADD_FAILURE() << "differs on \"" << text << "\"";
        ++mismatches;
      }
      // Counts up in base five with the first digit fastest: ";a" is digits 4, 0 and steps to 0,
      // 1, which is "a ". When the carry runs past the last digit, this length is done; for length
      // 0 that happens right after the empty text.
      std::size_t position = 0;
      while (position < length && ++digits[position] == kAlphabet.size()) digits[position++] = 0;
      if (position == length) break;
    }
  }
}

// Each text is about a million characters with no closing semicolon in its long part, so the
// reader has to give up there without a pair. One found earlier, such as face A, is still
// returned.
TEST(FontFieldReader, LongTextWithoutClosingSemicolonEndsTheReading) {
  const std::size_t length = 1 << 20;
  struct Case {
    const char* name;
    std::string text;
    Pairs pairs;
  };
  std::string colons;
  while (colons.size() < length) colons += "a:";
  const std::vector<Case> cases = {
      {"long value", "face: " + std::string(length, 'x'), {}},
      {"long key", std::string(length, 'x') + ": y", {}},
      {"keys and colons", colons, {}},
      {"blanks after a pair", "face: A; " + std::string(length, ' '), {{"face", "A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readAll(c.text), c.pairs);
  }
}

TEST(FontFieldReader, StaysAtTheEndOnceNoPairFollows) {
  FontFieldReader reader("face: A; points");
  EXPECT_EQ(reader.next(), (FontField{"face", "A"}));
  EXPECT_FALSE(reader.next().has_value());
  // Asking again after the end is allowed and must not start over from the first pair.
  EXPECT_FALSE(reader.next().has_value());
}
