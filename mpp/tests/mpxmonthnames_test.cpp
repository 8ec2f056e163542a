/*
 * Checks that monthOfName turns a month word into a number from 1 to 12 whatever its case,
 * language or abbreviation, and gives an empty optional for ambiguous, too short or foreign words.
 */
#include "mpxmonthnames.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(MpxMonthNames, NamesAndAbbreviationsInTheLanguagesProjectWrites) {
  struct Case {
    const char* word;
    std::optional<int> month;
  };
  // The byte \xe4 is a-umlaut in code page 1252 and \xc3\xa4 is the same letter in UTF-8; both
  // must give 3.
  const std::vector<Case> cases = {
      {"January", 1},
      {"JAN", 1},
      {"J\xe4nner", 1},
      {"Febr", 2},
      {"f\xe9v", 2},
      {"M\xe4rz", 3},
      {"M\xc3\xa4rz", 3},
      {"Mrz", 3},
      {"mrt", 3},
      {"Mai", 5},
      {"Mayo", 5},
      {"Juni", 6},
      {"juin", 6},
      {"juil", 7},
      {"Lug", 7},
      {"ao\xfbt", 8},
      {"Sept", 9},
      {"Okt", 10},
      {"outubro", 10},
      {"Dez", 12},
      {"d\351c", 12},
      {"jui", std::nullopt},  // juin or juillet
      {"Ma", std::nullopt},   // too short to tell
      {"Mo", std::nullopt},
      {"Di", std::nullopt},
      {"Wed", std::nullopt},
      {"martes", std::nullopt},
      {"Novembers", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(mpp::monthOfName(c.word), c.month);
  }
}
