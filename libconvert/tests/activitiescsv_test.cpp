/*
 * Pins the CSV text made from activities, columns and a storepoint, and the quote doubling it
 * needs. The texts are compared whole, so separators, row order and the newline after the last row
 * count as well.
 */
#include "clipboard/activitiescsv.h"

#include "activitymanager.h"
#include "columns/columncatalogue.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::BaseUnit;

// An empty value and no value differ: A110's empty description comes out as a pair of quotes,
// while A100's missing constraint and the blank column leave nothing at all after their commas.
TEST(ActivitiesCsvText, QuotesEveryValueAndLeavesCellsWithoutValueEmpty) {
  schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(BaseUnit::Days));
  Activity a100("A100", BaseUnit::Days);
  a100.setDescription("Pour, then \"cure\"\nslab");
  Activity a110("A110", BaseUnit::Days);
  a110.setConstraint(schedule::ConstraintType::StartNoEarlier, schedule::Instant());
  std::vector<std::shared_ptr<schedule::Column>> columns;
  for (const char* type : {"id", "description", "constraint", "blank"})
    columns.push_back(schedule::makeColumn(nullptr, type));

  // Given order, not sorted.
  EXPECT_EQ(activitiesToCsvText({&a110, &a100}, columns, storepoint),
            "\"ID\",\"Description\",\"Constraint Type\",\"Blank\"\n"
            "\"A110\",\"\",\"Start no earlier\",\n"
            "\"A100\",\"Pour, then \"\"cure\"\"\nslab\",,\n");
}

TEST(ActivitiesCsvText, HeaderOnlyWithoutActivities) {
  schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(BaseUnit::Days));
  EXPECT_EQ(activitiesToCsvText({}, {schedule::makeColumn(nullptr, "id")}, storepoint), "\"ID\"\n");
}

// Quotes that already stand in pairs are doubled again, so two become four.
TEST(EscapeCsvQuotes, DoublesEveryQuote) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {{"", ""}, {"plain", "plain"}, {"\"", "\"\""}, {"a\"\"b\"", "a\"\"\"\"b\"\""}};
  for (const auto& c : cases) {
    std::string text = c.text;
    // Works in place, hence the copy of the table's text.
    escapeCsvQuotes(text);
    EXPECT_EQ(text, c.escaped) << c.text;
  }
}
