/*
 * Checks ASCII-only case conversion and case-blind comparison against tables of short texts.
 * Conversion is run on whole strings and again character by character, so the two overloads have
 * to agree. Comparison is run in both argument orders and set against the equality function, which
 * must say equal exactly when the order is 0.
 */
#include "asciicase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AsciiCase, OnlyTheTwentySixLettersChangeCase) {
  struct Case {
    const char* name;
    std::string text;
    std::string lower;
    std::string upper;
  };
  // '@' and '[' stand directly outside A to Z, '`' and '{' directly outside a to z, so a range
  // check that is off by one would change them.
  const Case cases[] = {
      {"a word", "Total_Float", "total_float", "TOTAL_FLOAT"},
      {"the ends of the alphabet", "AZaz", "azaz", "AZAZ"},
      {"neighbours of the letters", "@[`{", "@[`{", "@[`{"},
      {"digits and blanks", "Day 12\t", "day 12\t", "DAY 12\t"},
      {"UTF-8 letters pass unchanged", "\xC3\x84pfel \xC4\xB0", "\xC3\x84pfel \xC4\xB0", "\xC3\x84PFEL \xC4\xB0"},
      {"Latin-1 bytes pass unchanged", "\xC4\xE4", "\xC4\xE4", "\xC4\xE4"},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::toAsciiLower(c.text), c.lower);
    EXPECT_EQ(base::toAsciiUpper(c.text), c.upper);
    // Indexing all three texts by one position relies on their having equal length in each row.
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      EXPECT_EQ(base::toAsciiLower(c.text[i]), c.lower[i]);
      EXPECT_EQ(base::toAsciiUpper(c.text[i]), c.upper[i]);
    }
  }
}

TEST(AsciiCase, ComparisonIgnoresTheCaseOfAsciiLettersOnly) {
  struct Case {
    const char* name;
    std::string a;
    std::string b;
    int order;  // the sign of the comparison
  };
  // '_' (0x5F) lies between 'Z' and 'a', so it precedes "A" only if letters are folded to lower
  // case. 0xC3 follows 'z' only if bytes compare as unsigned.
  const Case cases[] = {
      {"same word in other case", "TRUE", "true", 0},
      {"empty texts", "", "", 0},
      {"letters in order", "Alpha", "beta", -1},
      {"letters in order, capitals after", "alpha", "BETA", -1},
      {"a prefix comes first", "Days", "daysoff", -1},
      {"a longer text comes after", "weeks", "WEEK", 1},
      {"underscore before letters, which compare lower-cased", "_", "A", -1},
      {"bytes above ASCII after ASCII", "\xC3\x84", "z", 1},
      {"non-ASCII letters keep their case", "\xC3\x84", "\xC3\xA4", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = base::compareIgnoringAsciiCase(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only its sign is checked: 5 gives 1 - 0, -3 gives 0
    // - 1.
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    const int reverse = base::compareIgnoringAsciiCase(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
    EXPECT_EQ(base::equalsIgnoringAsciiCase(c.a, c.b), c.order == 0);
  }
}

TEST(AsciiCase, EqualityIgnoresTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(base::equalsIgnoringAsciiCase("Rounded Rectangle", "rOUNDED rECTANGLE"));
  EXPECT_TRUE(base::equalsIgnoringAsciiCase("", ""));
  EXPECT_FALSE(base::equalsIgnoringAsciiCase("true", "true "));
  EXPECT_FALSE(base::equalsIgnoringAsciiCase("a1", "a2"));
  // These two differ only in bit 0x20, just as 'A' and 'a' do, so masking that bit would wrongly
  // make them equal.
  EXPECT_FALSE(base::equalsIgnoringAsciiCase("[", "{"));
}

}  // namespace
