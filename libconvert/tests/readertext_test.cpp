/*
 * Runs the text conversions of the project reader through tables of text and expected result. Each
 * conversion is wrapped in a function that returns a string, so results of different types
 * (numbers, units, spans, uuids) fit one table, with "none" for a text that is refused. A second
 * group of tests goes the other way, from the lists of names to the values and back, to keep what
 * is written and what is read in step.
 */
#include "native/readertext.h"

#include "native/enumerationtexts.h"
#include "native/filevalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace prj_convert;
using schedule::BaseSpan;
using schedule::BaseUnit;

namespace {

// Every conversion as text -> the value it gives, or "none", so that one
// table covers them all.
std::string show(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string("none");
}
std::string show(const std::optional<BaseUnit>& unit) {
  // The unit is shown by its number, so Days appears as 3.
  return unit ? std::to_string(static_cast<std::int32_t>(*unit)) : std::string("none");
}
std::string show(const std::optional<BaseSpan>& span) {
  // Count and unit both appear in the result: "5 days" becomes "5 x unit 3", and a wrong unit
  // cannot hide behind a right count.
  return span ? std::to_string(span->count) + " x unit " + std::to_string(static_cast<std::int32_t>(span->unit))
              : std::string("none");
}

using Conversion = std::function<std::string(std::string_view)>;

const Conversion costToDate = [](std::string_view t) { return show(parseCostToDateCalculation(t)); };
const Conversion statusing = [](std::string_view t) { return show(parseResourceStatusing(t)); };
const Conversion remainingLink = [](std::string_view t) { return show(parseRemainingDurationLink(t)); };
const Conversion curves = [](std::string_view t) { return show(parseCurvesShown(t)); };
const Conversion histograms = [](std::string_view t) { return show(parseHistogramsStyle(t)); };
const Conversion unit = [](std::string_view t) { return show(parseUnitText(t)); };
const Conversion span = [](std::string_view t) { return show(parseSpanText(t)); };
// The parsed value is formatted again, so the expected text is the uuid's printed form rather than
// a plain yes or no.
const Conversion uuid = [](std::string_view t) {
  const auto value = parseOptionalUuid(t);
  return value ? schedule::uuidToString(*value) : std::string("none");
};
// This conversion and the one for activity types return a number, not an optional. An unknown text
// therefore shows as "0" and cannot show as "none".
const Conversion constraint = [](std::string_view t) { return std::to_string(constraintTypeFromName(t)); };
const Conversion activityType = [](std::string_view t) { return std::to_string(activityTypeFromName(t)); };
// Unlike the two above, a relationship type that is not recognised is reported as missing, so the
// caller can tell it from type 0.
const Conversion relationshipType = [](std::string_view t) { return show(parseRelationshipTypeName(t)); };

}  // namespace

TEST(ReaderText, ConversionsAcceptExactlyTheirTexts) {
  struct Case {
    const char* name;
    // A reference, so it has to name one of the constants above. A lambda written straight into
    // the table would make a temporary that is gone before the loop runs.
    const Conversion& convert;
    std::string text;
    std::string expected;
  };
  // The unit rows fix a loose match: case is ignored and the text need only begin with the unit's
  // word, but eight characters are too many. So "hourly" gives 2 and "Minutes" gives 1, while
  // "Minutesx" and the too short "sec" give none. A span is stricter about its layout: a whole
  // number, exactly one blank, then the unit. The count 4294967296 is 2 to the power 32, which
  // would wrap to 0 in 32 bits, so it must be refused and not read as zero days.
  const std::vector<Case> cases = {
      {"cost to date at completion", costToDate, "at_completion_percent_complete", "0"},
      {"cost to date original", costToDate, "original_percent_complete", "1"},
      {"cost to date physical", costToDate, "physical_percent_complete", "2"},
      {"cost to date in other case", costToDate, "Physical_percent_complete", "none"},
      {"cost to date empty", costToDate, "", "none"},
      {"statusing at completion", statusing, "at_completion", "0"},
      {"statusing original", statusing, "original", "1"},
      {"statusing physical", statusing, "physical", "2"},
      {"statusing in other case", statusing, "Original", "none"},
      {"statusing with trailing blank", statusing, "original ", "none"},
      {"remaining linked", remainingLink, "unstarted_original_duration_linked", "0"},
      {"remaining unlinked", remainingLink, "unlinked", "1"},
      {"remaining unknown", remainingLink, "linked", "none"},
      {"curves individual", curves, "individual", "0"},
      {"curves combined", curves, "combined", "1"},
      {"curves both", curves, "individual_and_combined", "2"},
      {"curves prefix only", curves, "individual_and", "none"},
      {"histograms stacked", histograms, "stacked", "0"},
      {"histograms side by side", histograms, "side_by_side", "1"},
      {"histograms side by side with trailing blank", histograms, "side_by_side ", "none"},
      {"unit Seconds", unit, "Seconds", "0"},
      {"unit minute", unit, "minute", "1"},
      {"unit HOURS", unit, "HOURS", "2"},
      {"unit Days", unit, "Days", "3"},
      {"unit week", unit, "week", "4"},
      {"unit Months", unit, "Months", "5"},
      {"unit year", unit, "year", "6"},
      {"unit hourly starts with hour", unit, "hourly", "2"},
      {"unit Minutes", unit, "Minutes", "1"},
      {"unit Minutesx is eight characters", unit, "Minutesx", "none"},
      {"unit secondss is eight characters", unit, "secondss", "none"},
      {"unit sec is shorter than the word", unit, "sec", "none"},
      {"unit fortnight", unit, "fortnight", "none"},
      {"unit empty", unit, "", "none"},
      {"span days", span, "5 days", "5 x unit 3"},
      {"span singular", span, "1 day", "1 x unit 3"},
      {"span negative weeks", span, "-2 weeks", "-2 x unit 4"},
      {"span zero Hours", span, "0 Hours", "0 x unit 2"},
      {"span months", span, "3 Months", "3 x unit 5"},
      {"span without blank", span, "5days", "none"},
      {"span with two blanks", span, "5  days", "none"},
      {"span with a fraction", span, "5.5 days", "none"},
      {"span unit first", span, "days 5", "none"},
      {"span starting with blank", span, " 5 days", "none"},
      {"span count only", span, "5", "none"},
      {"span short unit", span, "3 mo", "none"},
      {"span unit followed by text", span, "3 days ago", "none"},
      {"span count beyond 32 bits", span, "4294967296 days", "none"},
      {"uuid", uuid, "1b4e28ba-2fa1-11d2-883f-0016d3cca427", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"},
      {"uuid malformed", uuid, "1b4e28ba-2fa1-11d2-883f", "none"},
      {"uuid empty", uuid, "", "none"},
      {"constraint first", constraint, "AsSoonAsPossible", "0"},
      {"constraint must finish on", constraint, "MustFinishOn", "5"},
      {"constraint last", constraint, "StartNoLater", "7"},
      {"constraint empty is as soon as possible", constraint, "", "0"},
      {"constraint in other case", constraint, "mustfinishon", "0"},
      {"activity type task", activityType, "Task", "0"},
      {"activity type finish flag", activityType, "FinishFlag", "4"},
      {"activity type hammock", activityType, "Hammock", "5"},
      {"activity type hammock in lower case is a task", activityType, "hammock", "0"},
      {"activity type unknown", activityType, "Milestone", "0"},
      {"relationship start to start", relationshipType, "StartToStart", "0"},
      {"relationship finish to finish", relationshipType, "FinishToFinish", "3"},
      {"relationship in lower case", relationshipType, "finishtostart", "none"},
      {"relationship as shown to the user", relationshipType, "Finish to Start", "none"},
      {"relationship abbreviated", relationshipType, "FS", "none"},
      {"relationship empty", relationshipType, "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.convert(c.text), c.expected);
  }
}

// The writers take their texts from the same lists: every listed text reads
// back as its own position.
TEST(ReaderText, EveryWrittenTextReadsBackAsItsValue) {
  struct Case {
    const char* name;
    std::span<const std::string_view> names;
    const Conversion& convert;
  };
  // Units, spans and uuids have no row here; only conversions whose values are positions in a list
  // of names can be checked this way.
  const std::vector<Case> cases = {
      {"cost to date", kCostToDateNames, costToDate},
      {"resource statusing", kResourceStatusingNames, statusing},
      {"remaining link", kRemainingDurationLinkNames, remainingLink},
      {"curves", kCurvesShownNames, curves},
      {"histograms", kHistogramsStyleNames, histograms},
      {"constraint", kConstraintTypeNames, constraint},
      {"activity type", kActivityTypeNames, activityType},
      {"relationship type", kRelationshipTypeNames, relationshipType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      SCOPED_TRACE(std::string(c.names[i]));
      // A text converts to one value only, so a name listed twice would fail at one of its two
      // positions. For constraints and activity types an unknown name also gives 0, so position 0
      // alone would not prove that the name was recognised.
      EXPECT_EQ(c.convert(c.names[i]), std::to_string(i));
      EXPECT_EQ(enumerationText(c.names, static_cast<std::int32_t>(i)), c.names[i]);
    }
    // Valid positions run from 0 to size - 1. The values just outside both ends must give no text
    // instead of reading beyond the list.
    EXPECT_EQ(enumerationText(c.names, -1), std::nullopt);
    EXPECT_EQ(enumerationText(c.names, static_cast<std::int32_t>(c.names.size())), std::nullopt);
  }
}

// The constraint names are written by constraintTypeName and read here.
TEST(ReaderText, ConstraintNamesReadBackWhatTheWriterWrites) {
  // The eight types run from 0, AsSoonAsPossible, to 7, StartNoLater.
  for (std::int32_t type = 0; type < 8; ++type) {
    SCOPED_TRACE(type);
    // Reading an unknown name gives 0, so for type 0 this line would pass even with a wrong name.
    // The comparison with the list below is what settles that case.
    EXPECT_EQ(constraintTypeFromName(constraintTypeName(type)), type);
    EXPECT_EQ(constraintTypeName(type), kConstraintTypeNames[static_cast<std::size_t>(type)]);
  }
}
