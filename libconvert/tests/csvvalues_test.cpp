/*
 * Checks the parsers that turn one CSV line into fields and one field into a value, mostly through
 * tables of text and expected result. Two ways of failing are told apart: some parsers log and
 * raise a runtime_error, which raisedBy turns into its message, while others log and return a
 * fallback such as today or zero. Tables that check the log create a LogCapture for each case, so
 * one case's entry can't satisfy another. Tests whose parser may fall back to today use the
 * fixture with the fixed clock.
 */
#include "csv_import/csvvalues.h"

#include "clock.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

using namespace prj_convert;
using boost::gregorian::date;
using schedule::Activity;
using schedule::ConstraintType;
using schedule::Instant;

namespace {

// The fields are copied into a std::map so that they can be compared with the expected table as a
// whole. A column that is absent and one that is present but empty stay different.
std::map<std::int32_t, std::string> ordered(const CsvFields& fields) { return {fields.begin(), fields.end()}; }

// Midnight, without the 10:30 of the fixture's clock, so a fallback that kept the time of day
// would fail.
const Instant kToday(date(2026, 1, 15));

// The wall clock at 15 January 2026, 10:30, for the parsers that fall back to today.
class CsvValuesClock : public ::testing::Test {
 protected:
  base::ClockOverride clock_{[] { return kToday + boost::posix_time::hours(10) + boost::posix_time::minutes(30); }};
};

// Returns the message of the runtime_error that the call raises. Any other exception type passes
// through and fails the test.
std::string raisedBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  // A text that no parser raises, so a call that unexpectedly succeeds shows up as a mismatch.
  return "(nothing raised)";
}

}  // namespace

TEST(SplitCsvLine, FieldsByColumnNumber) {
  // Columns count from 1. In the fourth case the outer quotes go and each inner pair becomes one
  // quote, giving x "y" in column 1 and z in column 2. An empty line has no fields at all, while a
  // single comma has two empty ones.
  const struct {
    const char* line;
    char delimiter;
    std::map<std::int32_t, std::string> fields;
  } cases[] = {
      {"a,b,c", ',', {{1, "a"}, {2, "b"}, {3, "c"}}},
      {"a,,c", ',', {{1, "a"}, {2, ""}, {3, "c"}}},
      {"a,b,", ',', {{1, "a"}, {2, "b"}, {3, ""}}},
      {"\"x \"\"y\"\"\",z", ',', {{1, "x \"y\""}, {2, "z"}}},
      {"\"a\tb\"\tc", '\t', {{1, "a\tb"}, {2, "c"}}},
      // A leading delimiter keeps its empty first field, so no column shifts.
      {",b,c", ',', {{1, ""}, {2, "b"}, {3, "c"}}},
      {",", ',', {{1, ""}, {2, ""}}},
      {"", ',', {}},
      {"\"A10FS+2d,A20SS\",x", ',', {{1, "A10FS+2d,A20SS"}, {2, "x"}}},
      // Text after a closing quote is a field of its own.
      {"\"ab\"cd,e", ',', {{1, "ab"}, {2, "cd"}, {3, "e"}}},
      // A quote never closed is an ordinary character.
      {"\"ab,c", ',', {{1, "\"ab"}, {2, "c"}}},
      // Without a lone closing quote the field closes at the last pair.
      {"\"a\"\"b", ',', {{1, "a"}, {2, "\"b"}}},
      // Pairs in unquoted fields become one quote too; fields are trimmed alike.
      {" a\"\"b ,\"  q  \",   ", ',', {{1, "a\"b"}, {2, "q"}, {3, ""}}},
      {"a  b", ' ', {{1, "a"}, {2, ""}, {3, "b"}}},
  };
  // The whole map is compared, so a surplus column fails as well as a wrong text.
  for (const auto& c : cases) EXPECT_EQ(ordered(splitCsvLine(c.line, c.delimiter)), c.fields) << c.line;
}

TEST(UnescapeCsvQuotes, EachPairBecomesOne) {
  // Pairs are taken from the left and the result isn't scanned again: of three quotes the first
  // two become one and the third stays, which leaves two. A single quote is unchanged.
  const std::pair<const char*, const char*> cases[] = {{"", ""}, {"a\"\"b", "a\"b"}, {"\"\"\"", "\"\""}, {"\"", "\""}};
  for (const auto& [text, expected] : cases) {
    // The function changes its argument in place, so it gets a copy and the table text stays
    // available for the failure message.
    std::string unescaped = text;
    unescapeCsvQuotes(unescaped);
    EXPECT_EQ(unescaped, expected) << text;
  }
}

TEST(ParseCsvDuration, UnitsToWholeDays) {
  // Amounts are converted to days and rounded with halves away from zero: 4h is 4 / 8 = 0.5 and
  // gives 1, -1.5 gives -2, and 90min is 1.5 / 8 = 0.19 and gives 0. A week is 5 days, so 3w is
  // 15; 2mo is 40, that is 20 days a month and not a twelfth of 260. An e before the unit changes
  // nothing here: 16eh is 2, like 16h.
  CsvImportOptions options;  // 8 hours, 5 days a week, 260 a year
  const std::pair<const char*, std::int32_t> cases[] = {
      {"5", 5},    {"3w", 15},   {"16h", 2},   {"4h", 1},       {"1.5d", 2},    {"2mo", 40},
      {"1y", 260}, {"90min", 0}, {"-2", -2},   {"5 d", 5},      {"2ed", 2},     {"16eh", 2},
      {"+3", 3},   {"-1.5", -2}, {"7200s", 0}, {"28800sec", 1}, {"2Weeks", 10}, {"5.", 5},
  };
  for (const auto& [text, days] : cases) {
    EXPECT_EQ(parseCsvDuration(text, options), schedule::BaseSpan(days, schedule::BaseUnit::Days)) << text;
  }
}

TEST(ParseCsvDuration, ZeroWorkdayHoursCountAsEight) {
  CsvImportOptions options;
  // Hours are divided by the length of the workday, so zero can't be used as it stands; with
  // eight, 16h gives 2.
  options.hoursPerDay = 0;
  EXPECT_EQ(parseCsvDuration("16h", options).count, 2);
  // A negative length is replaced in the same way: 480 minutes are 8 hours, one day of eight.
  options.hoursPerDay = -3;
  EXPECT_EQ(parseCsvDuration("480mi", options).count, 1);
}

TEST(ParseCsvDuration, RefusalsAreLoggedAndRaised) {
  const CsvImportOptions options;
  // The message tells which part failed. A readable number with an unknown unit is a unit error,
  // even "5m", although mi, min and mo are taken. Everything else is a format error: no digit
  // before the point, trailing characters, a second point, or a number too large for the day
  // count.
  const std::pair<const char*, const char*> cases[] = {
      {"5m", "Invalid duration unit"},
      {"5 m", "Invalid duration unit"},
      {"5x", "Invalid duration unit"},
      {"5e", "Invalid duration unit"},
      {".5", "Invalid duration format, unable to parse"},
      {"", "Invalid duration format, unable to parse"},
      {"5d!", "Invalid duration format, unable to parse"},
      {"1.2.3", "Invalid duration format, unable to parse"},
      {"99999999999999", "Invalid duration format, unable to parse"},
  };
  for (const auto& [text, raised] : cases) {
    LogCapture log;
    // The exception carries the bare message; the log entry checked next has the same text behind
    // "CSV Import: ".
    EXPECT_EQ(raisedBy([&] { parseCsvDuration(text, options); }), raised) << text;
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, std::string("CSV Import: ") + raised)) << text;
  }
}

TEST(ParseCsvPercent, PerCentAsFraction) {
  // The number is read as per cent whether or not the sign follows, so ".5" is half a per cent,
  // 0.005, and not one half.
  EXPECT_DOUBLE_EQ(parseCsvPercent("50").fraction, 0.5);
  EXPECT_DOUBLE_EQ(parseCsvPercent(" 50% ").fraction, 0.5);
  EXPECT_DOUBLE_EQ(parseCsvPercent("100%").fraction, 1.0);
  EXPECT_DOUBLE_EQ(parseCsvPercent(".5").fraction, 0.005);
  // At least one digit is needed, and a minus sign, other letters or a second per cent sign are
  // refused instead of being ignored.
  for (const char* bad : {"", "%", ".", "-5", "5x", "5%%"}) {
    EXPECT_EQ(raisedBy([&] { parseCsvPercent(bad); }), "Invalid numeric value for the specified percentage") << bad;
  }
}

TEST(IsActualDateKind, ActualAndEstimatedInAnyCase) {
  EXPECT_TRUE(isActualDateKind("Actual"));
  EXPECT_TRUE(isActualDateKind("ESTIMATED"));
  // Other kinds of date are not actual, and the whole word has to match: "actually" begins with an
  // accepted word and still fails.
  EXPECT_FALSE(isActualDateKind("early"));
  EXPECT_FALSE(isActualDateKind("actually"));
}

TEST_F(CsvValuesClock, DatesInEveryFormAndTodayOtherwise) {
  const Instant march4(date(2024, 3, 4));
  // The year comes first in each accepted form, with the month as a number or a name. Text after
  // the day is ignored, and the compact form may carry a time, which is kept: T1015 adds 10 hours
  // 15 minutes. A form or day that doesn't exist, such as 30 February, gives today with a log
  // entry; "1/2/3" gives today without one.
  const struct {
    const char* text;
    Instant expected;
    bool logged;
  } cases[] = {
      {"2024-03-04", march4, false},
      {"2024/3/4", march4, false},
      {"2024 Mar 4", march4, false},
      {"2024-march-04", march4, false},
      {"2024.03.04 and then", march4, false},
      {"20240304", march4, false},
      {"20240304T1015", march4 + boost::posix_time::hours(10) + boost::posix_time::minutes(15), false},
      {"20240304T101530",
       march4 + boost::posix_time::hours(10) + boost::posix_time::minutes(15) + boost::posix_time::seconds(30), false},
      {"1/2/3", kToday, false},
      {"03/04/2024", kToday, true},
      {"2024-02-30", kToday, true},
      {"2023-13-01", kToday, true},
      {"2024-Foo-01", kToday, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(parseCsvDate(c.text), c.expected) << c.text;
    // Compared with the flag, so an entry logged for a good date fails too.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "CSV Import: invalid date format"), c.logged) << c.text;
  }
}

TEST(ParseCsvCurrency, ThousandthsOrZeroLogged) {
  // The dollar sign may stand before or after the number. A thousands comma makes the text
  // unreadable, so "$1,000" is zero with an entry, not 1 or 1000. "inf" is refused as well, but a
  // finite amount that is too large is held at the largest count and nothing is logged.
  const struct {
    const char* text;
    std::int64_t thousandths;
    bool logged;
  } cases[] = {
      {"12.5", 12500, false}, {"$1,000", 0, true},     {"$ 7", 7000, false},
      {"-3$", -3000, false},  {"1e3", 1000000, false}, {"abc", 0, true},
      {"inf", 0, true},       {"", 0, true},           {"1e300", std::numeric_limits<std::int64_t>::max(), false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(parseCsvCurrency(c.text).thousandths, c.thousandths) << c.text;
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "CSV Import: invalid currency format"), c.logged) << c.text;
  }
}

TEST_F(CsvValuesClock, ConstraintsByCodeIdentifierOrName) {
  const Instant march4(date(2024, 3, 4));
  // A type may be given as a short code, as the identifier or as words with blanks, in either
  // case. For each of these the date is kept, even for AsLateAsPossible.
  const struct {
    const char* type;
    ConstraintType expected;
  } cases[] = {
      {"MS", ConstraintType::MustStartOn},
      {"es", ConstraintType::StartNoEarlier},
      {"l", ConstraintType::FinishNoEarlier},
      {"mf", ConstraintType::MustFinishOn},
      {"FinishNoLater", ConstraintType::FinishNoLater},
      {"start no later than", ConstraintType::StartNoLater},
      {"As Late As Possible", ConstraintType::AsLateAsPossible},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseCsvConstraint(c.type, "2024-03-04"), std::make_pair(c.expected, march4)) << c.type;
  }
  // As soon as possible needs no date, so the given one is dropped and the default Instant comes
  // back.
  EXPECT_EQ(parseCsvConstraint("AsSoonAsPossible", "2024-03-04"),
            std::make_pair(ConstraintType::AsSoonAsPossible, Instant()));
  // Created only now, so that the entry found must come from the unknown type that follows. An
  // unknown type doesn't raise; it counts as as soon as possible without a date.
  LogCapture log;
  EXPECT_EQ(parseCsvConstraint("start on", "2024-03-04"), std::make_pair(ConstraintType::AsSoonAsPossible, Instant()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CSV Import: unrecognized constraint type format"));
}

TEST(ParseCsvMilestoneType, FirstContainedWordDecides) {
  // The text is searched for words, not compared as a whole. "Start Milestone" contains both start
  // and milestone, and start decides; "Not a milestone" still counts as a finish milestone because
  // the word occurs in it.
  const std::pair<const char*, Activity::Type> cases[] = {
      {"Start Milestone", Activity::StartMilestone},
      {"Not a milestone", Activity::FinishMilestone},
      {"None", Activity::Task},
      {"TRUE", Activity::FinishMilestone},
      {"yes", Activity::FinishMilestone},
      {"Finish", Activity::FinishMilestone},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(parseCsvMilestoneType(text), type) << text;
  // Neither contains a known word. "False" is refused and not taken as a plain task, for which the
  // table has "None".
  for (const char* bad : {"Y", "False"}) {
    LogCapture log;
    EXPECT_EQ(raisedBy([&] { parseCsvMilestoneType(bad); }), "Invalid milestone type") << bad;
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CSV Import: Invalid milestone type"));
  }
}

TEST(CsvRelationshipList, EntriesBetweenCommas) {
  using Entries = std::vector<std::string>;
  // Blanks around an entry go and those inside it stay. A trailing comma or a semicolon leaves an
  // empty entry, which is passed on so that the importer can report it; an empty list has no
  // entries.
  EXPECT_EQ(splitCsvRelationshipList("A10FS+2d,A20SS"), (Entries{"A10FS+2d", "A20SS"}));
  EXPECT_EQ(splitCsvRelationshipList(" A10 FS , A20SS-1.5d"), (Entries{"A10 FS", "A20SS-1.5d"}));
  EXPECT_EQ(splitCsvRelationshipList("A10FS,"), (Entries{"A10FS", ""}));
  EXPECT_EQ(splitCsvRelationshipList("A10FS;A20SS"), (Entries{"A10FS", "", "A20SS"}));
  EXPECT_EQ(splitCsvRelationshipList(""), Entries{});
}

TEST(CsvRelationshipList, EntryIsShortestIdTypeAndLag) {
  // The ID ends at the first type code that leaves it at least one character: "ASF10FF" is A, SF
  // and the lag 10FF, not ASF10 and FF, while in "FSFS" the first FS has to be the ID. One blank
  // before the lag is dropped and two are refused. A blank before the type stays in the ID, and
  // lower-case codes don't count.
  const struct {
    const char* entry;
    bool reads;
    const char* id;
    const char* type;
    const char* lag;
  } cases[] = {
      {"A10FS+2d", true, "A10", "FS", "+2d"},
      {"A10FS-2", true, "A10", "FS", "-2"},
      {"A20SS", true, "A20", "SS", ""},
      {"A10 FS", true, "A10 ", "FS", ""},
      {"A10FF 3", true, "A10", "FF", "3"},
      {"FSFS", true, "FS", "FS", ""},
      {"ASF10FF", true, "A", "SF", "10FF"},
      {"a10fs", false, "", "", ""},
      {"A10FSx", false, "", "", ""},
      {"A10FS  2", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<CsvRelationshipEntry> entry = parseCsvRelationshipEntry(c.entry);
    // An assertion, because the parts below may be read only when there is an entry.
    ASSERT_EQ(entry.has_value(), c.reads) << c.entry;
    if (!entry) continue;
    EXPECT_EQ(entry->otherId, c.id) << c.entry;
    EXPECT_EQ(entry->typeCode, c.type) << c.entry;
    EXPECT_EQ(entry->lagText, c.lag) << c.entry;
  }
}
