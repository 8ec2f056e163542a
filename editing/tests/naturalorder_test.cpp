#include "naturalorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using editing::naturalLess;

TEST(NaturalOrder, ComparesDigitRunsAsNumbersAndOtherRunsAsBytes) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1: a first, 0: equivalent, 1: b first
  } const cases[] = {
      {"Crane 2", "Crane 10", -1},
      {"Crane 10", "Crane A", -1},
      {"Crane A", "crane 1", -1},  // upper case first
      {"Pump 007", "Pump 7", 0},
      {"Crane", "Crane2", -1},  // the shorter token list first
      {"Crane", "Crane ", -1},  // a byte prefix first
      {"7", "A", -1},           // a digit run before any other run
      {"10", "9", 1},
      {"", "A", -1},
      {"", "", 0},
      {"a\xc3\xa9", "az", 1},              // bytes compare unsigned
      {"x99999999999", "x2147483647", 0},  // a run beyond 32 bits counts as the largest
      {"x99999999999", "x2147483646", 1},
      {"1.25 kg", "1.5 kg", 1},  // digit runs on both sides of the point compare apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(naturalLess(c.a, c.b), c.order < 0);
    EXPECT_EQ(naturalLess(c.b, c.a), c.order > 0);
  }
}

TEST(NaturalOrder, SortsTheLibraryExample) {
  std::vector<std::string> names{"Crane 10", "crane 1", "Crane A", "Crane 2", "Crane", "Crane2"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"Crane", "Crane2", "Crane 2", "Crane 10", "Crane A", "crane 1"}));
}
