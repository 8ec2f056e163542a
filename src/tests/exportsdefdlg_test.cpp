// What the SDEF dialog tells the planner about the texts and the mapped
// codes, worked out without a window.

#include "dialogs/exportsdefdlg.h"

#include "activitycode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// An empty text reads "required", and a marker then stays away until more than half of the maximum
// is used. From there it gives the maximum less the length: 24 of 48 shows nothing, while 25 of 48
// shows 48 - 25 = "23 left".
TEST(SdefMarkerText, RequiredWhenEmptyHiddenUpToHalfThenWhatIsLeft) {
  struct Case {
    std::size_t length;
    std::size_t maximum;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {0, 48, "required"},  {1, 48, std::nullopt}, {24, 48, std::nullopt}, {25, 48, "23 left"},
      {48, 48, "0 left"},   {2, 4, std::nullopt},  {3, 4, "1 left"},       {4, 4, "0 left"},
      {3, 6, std::nullopt}, {4, 6, "2 left"},      {18, 36, std::nullopt}, {19, 36, "17 left"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.length) + " of " + std::to_string(each.maximum));
    const std::optional<wxString> shown = sdefMarkerText(each.length, each.maximum);
    // Stops the test when just one side has a text, because the comparison below dereferences the
    // expected one.
    ASSERT_EQ(shown.has_value(), each.shown.has_value());
    if (shown) {
      EXPECT_EQ(shown->utf8_string(), *each.shown);
    }
  }
}

// The length allowed depends on the field: field 1 takes "999" but not "1000", while field 8 takes
// thirty characters. A sign still makes a number, so "+2" and "-5" pass in field 1. When both
// warnings apply, truncation comes first.
TEST(SdefMappingWarnings, LongValuesAndNonNumericWorkersAreNamed) {
  struct Case {
    std::int32_t field;
    std::vector<std::string> values;
    std::string warnings;
  };
  const Case cases[] = {
      {1, {"1", "2", "abc"}, "Non-numeric values will use 0"},
      {1, {"1", "2", "abc", "1000"}, "Some values with be truncated, Non-numeric values will use 0"},
      {1, {"1000", "1", "-5"}, "Some values with be truncated"},
      {1, {"1", "+2", "999"}, ""},
      {2, {"ABCD", "ABCDE"}, "Some values with be truncated"},
      {2, {"AB", "x y"}, ""},
      {7, {"A", "BB"}, "Some values with be truncated"},
      {8, {std::string(30, 'f')}, ""},
  };
  for (const Case& each : cases) {
    // Each case needs at least one value, since back() on an empty vector is undefined.
    SCOPED_TRACE(each.values.back());
    schedule::ActivityCode code("Code", schedule::newUuid());
    for (const std::string& value : each.values) ASSERT_TRUE(code.addValue({value, schedule::newUuid()}));
    EXPECT_EQ(sdefMappingWarnings(each.field, code), each.warnings);
  }
}

}  // namespace
