/*
 * Checks how calendars and their non-work rules are written to storepoint XML and read back, in
 * the current form and in the older legacy form. Round-trip tests write, read and write again; the
 * reading tests feed hand-written elements through small helpers and compare the resulting rules
 * in order. The version pair picks the reader: 0.25 to 0.52 is legacy, 0.53 and later is current,
 * and anything older is refused. The two forms treat bad input differently: a malformed value in
 * the current form throws and leaves the caller's data alone, while an unreadable legacy rule is
 * skipped. The last tests repeat the main cases through a storepoint and its activity manager.
 */
#include "native/calendarsxml.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace prj_convert;
using boost::gregorian::date;
using schedule::Calendar;
using schedule::NonWork;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

using CalendarList = std::vector<std::shared_ptr<Calendar>>;

// The current format version as the readers take it: (minor, major).
constexpr int kMinor = 6;
// The minor number comes first in the calls. Swapping the arguments of a legacy version would turn
// 0.40 into 40.0, which selects the current form.
constexpr int kMajor = 4;
// A version inside the legacy element form.
constexpr int kLegacyMinor = 40;

// Stands for a rule that repeats without end and is written as "+infinity".
const date kNoEnd(boost::gregorian::pos_infin);
// Stands for a date that was never given. Its attribute is left out of the file, so it must not be
// confused with kNoEnd.
const date kUnsetDate(boost::gregorian::not_a_date_time);

std::shared_ptr<Calendar> calendarWith(const std::string& name, const std::vector<std::shared_ptr<NonWork>>& rules) {
  auto calendar = std::make_shared<Calendar>(name);
  // A refused rule would leave the calendar shorter than the test intends, so each addition is
  // checked here.
  for (const auto& rule : rules) EXPECT_TRUE(calendar->addNonWork(rule));
  return calendar;
}

// Returns only the calendars element as compact text, without the storepoint around it. An empty
// default name marks no calendar.
std::string writtenCalendars(const CalendarList& calendars, const std::string& defaultName) {
  WrappedXml document("storepoint");
  serializeCalendars(document.root(), calendars, defaultName);
  return compactXml(document.root()->FirstChildElement("calendars"));
}

// Gathers the reader's return value and both of its output arguments. The initial values are those
// of a load that delivered nothing.
struct Loaded {
  bool read = false;
  CalendarList calendars;
  std::shared_ptr<Calendar> defaultCalendar;
};

// Places the given text inside a storepoint element and reads it into an empty list with no
// default. Tests that need calendars or a default in place beforehand call the reader directly.
Loaded readCalendars(const std::string& storepointInner, int minorVersion = kMinor, int majorVersion = kMajor) {
  WrappedXml document("storepoint", storepointInner);
  Loaded loaded;
  loaded.read =
      deserializeCalendars(document.root(), loaded.calendars, loaded.defaultCalendar, minorVersion, majorVersion);
  return loaded;
}

// One current-form calendar "C" holding the given rule elements.
std::string currentCalendar(const std::string& ruleElements) {
  return "<calendars><calendar name=\"C\">" + ruleElements + "</calendar></calendars>";
}

std::string legacyCalendar(const std::string& ruleElements) {
  // The legacy form differs in its container name, and its rules are nonwork elements without the
  // underscore. Text built for one form therefore yields no rules in the other.
  return "<allcalendars><calendar name=\"C\">" + ruleElements + "</calendar></allcalendars>";
}

// Same kinds and fields, in the same order.
void expectSameRules(const Calendar::Rules& actual, const Calendar::Rules& expected) {
  // A size mismatch has to end the helper here, because the loop indexes both lists. It ends only
  // the helper; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("rule " + std::to_string(i));
    // Equality is asked from both sides, so a comparison that holds in one direction only, such as
    // one that overlooks a field of the other rule, is caught.
    EXPECT_TRUE(actual[i]->equals(*expected[i]));
    EXPECT_TRUE(expected[i]->equals(*actual[i]));
  }
}

// Writes the calendars, reads them back as the current version and writes
// what was read again: the calendars and the text must survive both ways.
Loaded roundTrip(const CalendarList& calendars, const std::string& defaultName, std::string& written) {
  WrappedXml document("storepoint");
  serializeCalendars(document.root(), calendars, defaultName);
  // Handed back to the caller, which can compare it with the exact text it expects.
  written = compactXml(document.root()->FirstChildElement("calendars"));

  Loaded back;
  // Reads from the same element tree that was just written, so nothing is parsed from text here.
  back.read = deserializeCalendars(document.root(), back.calendars, back.defaultCalendar, kMinor, kMajor);
  EXPECT_TRUE(back.read);
  EXPECT_EQ(back.calendars.size(), calendars.size());
  // Bounded by both sizes: a missing calendar is reported by the check above and must not lead to
  // an index past the end.
  for (std::size_t i = 0; i < calendars.size() && i < back.calendars.size(); ++i) {
    SCOPED_TRACE("calendar " + std::to_string(i));
    EXPECT_EQ(back.calendars[i]->getName(), calendars[i]->getName());
    expectSameRules(back.calendars[i]->getRules(), calendars[i]->getRules());
  }
  // The second text has to match the first, which also catches a value that the rule comparison
  // would let pass.
  EXPECT_EQ(writtenCalendars(back.calendars, defaultName), written);
  return back;
}

// A rule of a kind the file does not know.
class HourlyRule : public NonWork {
 public:
  // The dates are ordinary and finite, so that the kind is the only reason left for the writer to
  // refuse this rule.
  HourlyRule() : NonWork(schedule::Instant(date(2024, 1, 1)), schedule::Instant(date(2024, 2, 1)), 1, 0) {}
  std::shared_ptr<NonWork> clone() const override { return std::make_shared<HourlyRule>(); }
  void forEachNonWorkDay(DayNumber, DayNumber, const DayVisitor&) const override {}
};

// Counts lines of exactly error severity. Warnings and informational lines do not add to the
// result.
int errorLines(const LogCapture& log) {
  int errors = 0;
  for (const auto& line : log.lines()) errors += line.severity == google::GLOG_ERROR ? 1 : 0;
  return errors;
}

}  // namespace

// ---- Writing and reading back ----

TEST(CalendarsXml, EveryRuleKindRoundTripsWithEveryField) {
  struct Case {
    const char* name;
    std::shared_ptr<NonWork> rule;
    const char* element;
  };
  // The count is written as a signed 32-bit number: 4294967295 is 2^32 - 1 and appears as "-1",
  // and reading must turn it back. Weekdays count from Sunday, so 0 is written as "Sun" and 6 as
  // "Sat". A daily or weekly rule has no snaps_to_eom or nth_dow, while monthly and yearly rules
  // write both even when they are 0.
  const std::vector<Case> cases = {
      {"daily with an end and a count", std::make_shared<schedule::Daily>(date(2024, 12, 24), date(2025, 1, 10), 3, 4),
       R"(<non_work type="daily" start="2024-12-24T00:00:00" until="2025-01-10T00:00:00" interval="3" count="4"/>)"},
      {"daily without end", std::make_shared<schedule::Daily>(date(2024, 1, 1), kNoEnd, 1, 0),
       R"(<non_work type="daily" start="2024-01-01T00:00:00" until="+infinity" interval="1" count="0"/>)"},
      {"count beyond the signed range", std::make_shared<schedule::Daily>(date(2024, 1, 1), kNoEnd, 1, 4294967295u),
       R"(<non_work type="daily" start="2024-01-01T00:00:00" until="+infinity" interval="1" count="-1"/>)"},
      {"unset start and until left out", std::make_shared<schedule::Weekly>(kUnsetDate, kUnsetDate, 1, 0),
       R"(<non_work type="weekly" interval="1" count="0"/>)"},
      {"standard Saturday", std::make_shared<schedule::InternalWeekly>(6),
       R"(<non_work type="internal_weekly" weekday="Sat"/>)"},
      {"standard Sunday", std::make_shared<schedule::InternalWeekly>(0),
       R"(<non_work type="internal_weekly" weekday="Sun"/>)"},
      {"weekly every other week", std::make_shared<schedule::Weekly>(date(2024, 3, 4), date(2024, 6, 3), 2, 0),
       R"(<non_work type="weekly" start="2024-03-04T00:00:00" until="2024-06-03T00:00:00" interval="2" count="0"/>)"},
      {"monthly snapping to the month's end",
       std::make_shared<schedule::Monthly>(date(2024, 1, 31), kNoEnd, 1, 0, true, 0),
       R"(<non_work type="monthly" start="2024-01-31T00:00:00" until="+infinity" interval="1" count="0" )"
       R"(snaps_to_eom="1" nth_dow="0"/>)"},
      {"monthly on the second weekday",
       std::make_shared<schedule::Monthly>(date(2024, 2, 12), date(2025, 2, 12), 3, 5, false, 2),
       R"(<non_work type="monthly" start="2024-02-12T00:00:00" until="2025-02-12T00:00:00" interval="3" count="5" )"
       R"(snaps_to_eom="0" nth_dow="2"/>)"},
      {"yearly", std::make_shared<schedule::Yearly>(date(2024, 12, 25), date(2035, 1, 1), 1, 0, false, 0),
       R"(<non_work type="yearly" start="2024-12-25T00:00:00" until="2035-01-01T00:00:00" interval="1" count="0" )"
       R"(snaps_to_eom="0" nth_dow="0"/>)"},
      {"yearly on the last weekday, snapping",
       std::make_shared<schedule::Yearly>(date(2024, 5, 27), kNoEnd, 2, 3, true, 5),
       R"(<non_work type="yearly" start="2024-05-27T00:00:00" until="+infinity" interval="2" count="3" )"
       R"(snaps_to_eom="1" nth_dow="5"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written;
    roundTrip({calendarWith("C", {c.rule})}, "", written);
    // Compares the whole text, so attribute order and the omission of unset dates are fixed as
    // well, not only the values that survive reading.
    EXPECT_EQ(written, std::string(R"(<calendars><calendar name="C">)") + c.element + "</calendar></calendars>");
  }
}

TEST(CalendarsXml, CalendarsAndRulesKeepTheirOrder) {
  // Two calendars share the name "7 Day" and one has no name, so names cannot serve as keys when
  // reading or writing. The first name needs XML escaping. Its rules are not in date order, with
  // December before August, so any sorting would be noticed.
  const CalendarList calendars = {
      calendarWith("Site & \"night\" <crew>",
                   {std::make_shared<schedule::Yearly>(date(2024, 12, 25), kNoEnd, 1, 0, false, 0),
                    std::make_shared<schedule::InternalWeekly>(6), std::make_shared<schedule::InternalWeekly>(0),
                    std::make_shared<schedule::Daily>(date(2024, 8, 5), date(2024, 8, 20), 1, 0)}),
      calendarWith("", {}),
      calendarWith("7 Day", {}),
      calendarWith("7 Day", {std::make_shared<schedule::Weekly>(date(2024, 3, 6), kNoEnd, 1, 0)}),
  };
  std::string written;
  const Loaded back = roundTrip(calendars, "", written);
  EXPECT_EQ(back.defaultCalendar, nullptr);
}

TEST(CalendarsXml, OnlyTheCalendarNamedExactlyAsTheDefaultIsMarked) {
  struct Case {
    const char* name;
    std::string defaultName;
    std::string expectedDefault;  // empty: none marked
  };
  const std::vector<Case> cases = {
      {"exact name", "Standard", "Standard"},
      {"other case", "standard", ""},
      {"prefix", "Stand", ""},
      {"longer", "Standard ", ""},
      {"no default name", "", ""},
  };
  // The calendar with the empty name matters for the last row: an empty default name equals it
  // exactly, yet no calendar may be marked. An empty default name therefore means that there is
  // none.
  const CalendarList calendars = {calendarWith("Night", {}), calendarWith("Standard", {}), calendarWith("", {})};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written;
    const Loaded back = roundTrip(calendars, c.defaultName, written);
    if (c.expectedDefault.empty()) {
      // Searching the whole text for the word works because no calendar name in this test contains
      // it.
      EXPECT_EQ(written.find("default"), std::string::npos);
      EXPECT_EQ(back.defaultCalendar, nullptr);
    } else {
      EXPECT_NE(written.find(R"(<calendar name="Standard" default="true"/>)"), std::string::npos);
      ASSERT_NE(back.defaultCalendar, nullptr);
      // Compares pointers: the default must be the very object in the list, not an equal copy of
      // it.
      EXPECT_EQ(back.defaultCalendar, back.calendars[1]);
    }
  }
}

TEST(CalendarsXml, StorepointCalendarsCarryNoDefaultMark) {
  auto manager = std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days);
  const auto standard = calendarWith("Standard", {std::make_shared<schedule::InternalWeekly>(0)});
  ASSERT_TRUE(manager->addCalendar(standard));
  ASSERT_TRUE(manager->addCalendar(calendarWith("Night", {})));
  // The default is set on purpose. The text expected below has no default attribute, so the
  // storepoint writer must leave the manager's choice out of this section.
  ASSERT_TRUE(manager->setDefaultCalendar(standard));
  // The storepoint takes ownership of the manager, so the local pointer must not be used after
  // this line.
  const schedule::Storepoint storepoint("Current", std::move(manager));

  WrappedXml document("storepoint");
  serializeStorepointCalendars(document.root(), storepoint);
  EXPECT_EQ(compactXml(document.root()),
            R"(<storepoint><calendars><calendar name="Standard"><non_work type="internal_weekly" weekday="Sun"/>)"
            R"(</calendar><calendar name="Night"/></calendars></storepoint>)");
}

TEST(CalendarsXml, RulesTheFileCannotExpressAreLeftOutWithAnError) {
  struct Case {
    const char* name;
    std::shared_ptr<NonWork> rule;
    const char* logged;
  };
  // Only an infinite start is refused; an until of plus infinity is the normal way to say that a
  // rule has no end. Weekday 9 can be held by the rule object but has no name in the file, where
  // the weekdays run from 0 to 6.
  const std::vector<Case> cases = {
      {"unknown kind", std::make_shared<HourlyRule>(), "Non-work rule of an unknown kind not saved in calendar 'C'"},
      {"weekday beyond Saturday", std::make_shared<schedule::InternalWeekly>(9),
       "Non-work rule with a weekday outside Sunday to Saturday not saved in calendar 'C'"},
      {"start at minus infinity",
       std::make_shared<schedule::Daily>(date(boost::gregorian::neg_infin), date(2024, 1, 8), 1, 0),
       "Non-work rule starting at an infinity not saved in calendar 'C'"},
      {"start at plus infinity", std::make_shared<schedule::Weekly>(kNoEnd, kNoEnd, 1, 0),
       "Non-work rule starting at an infinity not saved in calendar 'C'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The Friday rule follows the bad one, so its presence in the output shows that a refused rule
    // is dropped alone and the rest of the calendar is still written.
    const std::string written =
        writtenCalendars({calendarWith("C", {c.rule, std::make_shared<schedule::InternalWeekly>(5)})}, "");
    EXPECT_EQ(written, R"(<calendars><calendar name="C"><non_work type="internal_weekly" weekday="Fri"/></calendar>)"
                       R"(</calendars>)");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

// ---- Reading the current form ----

TEST(CalendarsXml, TheLastCalendarMarkedDefaultIsTheDefaultWhateverTheMarksValue) {
  // Calendar C wins although its mark says "false": the presence of the attribute counts, not its
  // value, and a later mark replaces an earlier one.
  const Loaded loaded = readCalendars(
      R"(<calendars><calendar name="A" default="true"/><calendar name="B"/><calendar name="C" default="false"/>)"
      R"(</calendars>)");
  ASSERT_EQ(loaded.calendars.size(), 3u);
  EXPECT_EQ(loaded.defaultCalendar, loaded.calendars[2]);

  // Without a mark, the caller's default stays.
  WrappedXml document("storepoint", R"(<calendars><calendar name="A"/></calendars>)");
  // The list already holds a calendar. Reading appends to it, so "Earlier" stays in front and "A"
  // becomes the second entry.
  CalendarList calendars = {calendarWith("Earlier", {})};
  auto defaultCalendar = calendars.front();
  EXPECT_TRUE(deserializeCalendars(document.root(), calendars, defaultCalendar, kMinor, kMajor));
  ASSERT_EQ(calendars.size(), 2u);
  EXPECT_EQ(calendars[1]->getName(), "A");
  EXPECT_EQ(defaultCalendar, calendars.front());
}

TEST(CalendarsXml, MissingOrOddValuesReadAsTheirDefaults) {
  struct Case {
    const char* name;
    const char* element;
    std::shared_ptr<NonWork> expected;
  };
  // Well-formed but unusual numbers are accepted: interval 0 becomes 1, "001" and "+1" are true,
  // "-0" is false, and an nth_dow of 7 falls back to 0. An until before the start moves to the day
  // after it, so a start of 8 January with an until in 2023 ends on 9 January. A weekday must be
  // spelled exactly as the writer does; anything else becomes 0, Sunday. An internal_weekly rule
  // uses only its weekday, so a broken start or interval beside it does no harm.
  const std::vector<Case> cases = {
      {"no interval nor count: every day, unlimited",
       R"(<non_work type="daily" start="2024-01-08T00:00:00" until="2024-02-01T00:00:00"/>)",
       std::make_shared<schedule::Daily>(date(2024, 1, 8), date(2024, 2, 1), 1, 0)},
      {"interval 0 taken as 1",
       R"(<non_work type="weekly" start="2024-01-08T00:00:00" until="+infinity" interval="0" count="2"/>)",
       std::make_shared<schedule::Weekly>(date(2024, 1, 8), kNoEnd, 1, 2)},
      {"times of day dropped",
       R"(<non_work type="daily" start="2024-01-08T08:30:00" until="2024-01-20T17:00:00.250000" interval="2"/>)",
       std::make_shared<schedule::Daily>(date(2024, 1, 8), date(2024, 1, 20), 2, 0)},
      {"no until", R"(<non_work type="daily" start="2024-01-08T00:00:00"/>)",
       std::make_shared<schedule::Daily>(date(2024, 1, 8), kUnsetDate, 1, 0)},
      {"no start", R"(<non_work type="weekly" until="2024-01-08T00:00:00"/>)",
       std::make_shared<schedule::Weekly>(kUnsetDate, date(2024, 1, 8), 1, 0)},
      {"until before start raised to the next day",
       R"(<non_work type="daily" start="2024-01-08T00:00:00" until="2023-01-01T00:00:00"/>)",
       std::make_shared<schedule::Daily>(date(2024, 1, 8), date(2024, 1, 9), 1, 0)},
      {"monthly without options", R"(<non_work type="monthly" start="2024-01-31T00:00:00" until="+infinity"/>)",
       std::make_shared<schedule::Monthly>(date(2024, 1, 31), kNoEnd, 1, 0, false, 0)},
      {"truth value with leading zeros", R"(<non_work type="yearly" start="2024-01-31T00:00:00" snaps_to_eom="001"/>)",
       std::make_shared<schedule::Yearly>(date(2024, 1, 31), kUnsetDate, 1, 0, true, 0)},
      {"signed truth values", R"(<non_work type="monthly" start="2024-01-31T00:00:00" snaps_to_eom="+1"/>)",
       std::make_shared<schedule::Monthly>(date(2024, 1, 31), kUnsetDate, 1, 0, true, 0)},
      {"negative zero is false", R"(<non_work type="monthly" start="2024-01-31T00:00:00" snaps_to_eom="-0"/>)",
       std::make_shared<schedule::Monthly>(date(2024, 1, 31), kUnsetDate, 1, 0, false, 0)},
      {"nth weekday beyond the last", R"(<non_work type="monthly" start="2024-01-31T00:00:00" nth_dow="7"/>)",
       std::make_shared<schedule::Monthly>(date(2024, 1, 31), kUnsetDate, 1, 0, false, 0)},
      {"standard weekday without a day", R"(<non_work type="internal_weekly"/>)",
       std::make_shared<schedule::InternalWeekly>(0)},
      {"standard weekday with a long name", R"(<non_work type="internal_weekly" weekday="Saturday"/>)",
       std::make_shared<schedule::InternalWeekly>(0)},
      {"standard weekday in lower case", R"(<non_work type="internal_weekly" weekday="sat"/>)",
       std::make_shared<schedule::InternalWeekly>(0)},
      {"standard weekday ignores dated fields, even broken ones",
       R"(<non_work type="internal_weekly" start="garbage" until="2024-01-08T00:00:00" interval="x" count="3" )"
       R"(weekday="Wed"/>)",
       std::make_shared<schedule::InternalWeekly>(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = readCalendars(currentCalendar(c.element));
    ASSERT_EQ(loaded.calendars.size(), 1u);
    // Each element must give exactly one rule. A value that caused the rule to be skipped would
    // fail on the size, not pass unnoticed.
    expectSameRules(loaded.calendars[0]->getRules(), {c.expected});
  }
}

TEST(CalendarsXml, AnUnsetUntilStaysUnsetAndPlusInfinityIsUnlimited) {
  const Loaded loaded =
      readCalendars(currentCalendar(R"(<non_work type="daily" start="2024-01-08T00:00:00"/>)"
                                    R"(<non_work type="weekly" start="2024-01-08T00:00:00" until="+infinity"/>)"));
  ASSERT_EQ(loaded.calendars.size(), 1u);
  const auto& rules = loaded.calendars[0]->getRules();
  ASSERT_EQ(rules.size(), 2u);
  // Looks at the dates themselves, so telling an unset end from an unlimited one does not depend
  // on how equals treats special dates.
  EXPECT_TRUE(rules[0]->getUntil().is_not_a_date_time());
  EXPECT_TRUE(rules[1]->getUntil().is_pos_infinity());
  EXPECT_EQ(rules[1]->getCount(), 0u);
}

TEST(CalendarsXml, MalformedValuesFailTheLoadAndChangeNothing) {
  struct Case {
    const char* name;
    const char* element;
  };
  // These rows mark the limit of what the reader tolerates. A missing interval has a default, but
  // an empty one is an error. 4294967296 is 2^32, one more than a 32-bit count can hold. Truth
  // values must come to 0 or 1, so 2, -1 and words fail. An unset start is expressed by leaving
  // the attribute out; writing "not-a-date-time" is refused.
  const std::vector<Case> cases = {
      {"fractional interval", R"(<non_work type="daily" start="2024-01-08T00:00:00" interval="1.5"/>)"},
      {"empty interval", R"(<non_work type="weekly" start="2024-01-08T00:00:00" interval=""/>)"},
      {"interval with a blank", R"(<non_work type="weekly" start="2024-01-08T00:00:00" interval=" 2"/>)"},
      {"count of letters", R"(<non_work type="daily" start="2024-01-08T00:00:00" count="x"/>)"},
      {"count beyond 32 bits", R"(<non_work type="daily" start="2024-01-08T00:00:00" count="4294967296"/>)"},
      {"nth weekday with a suffix", R"(<non_work type="monthly" start="2024-01-08T00:00:00" nth_dow="2a"/>)"},
      {"truth value 2", R"(<non_work type="monthly" start="2024-01-08T00:00:00" snaps_to_eom="2"/>)"},
      {"truth value -1", R"(<non_work type="yearly" start="2024-01-08T00:00:00" snaps_to_eom="-1"/>)"},
      {"truth value as a word", R"(<non_work type="yearly" start="2024-01-08T00:00:00" snaps_to_eom="true"/>)"},
      {"unset start written out", R"(<non_work type="daily" start="not-a-date-time"/>)"},
      {"start without time", R"(<non_work type="daily" start="2024-01-08"/>)"},
      {"start at plus infinity", R"(<non_work type="daily" start="+infinity"/>)"},
      {"until at minus infinity", R"(<non_work type="daily" start="2024-01-08T00:00:00" until="-infinity"/>)"},
      {"legacy date in the current form", R"(<non_work type="weekly" start="Mon, 08 Jan 2024"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The valid calendar comes first and is marked as default. A reader that filled the caller's
    // list while parsing would already have added it before it met the bad one.
    WrappedXml document("storepoint", std::string(R"(<calendars><calendar name="Good" default="true"/>)") +
                                          R"(<calendar name="Bad">)" + c.element + "</calendar></calendars>");
    CalendarList calendars = {calendarWith("Earlier", {})};
    std::shared_ptr<Calendar> defaultCalendar;
    EXPECT_THROW(deserializeCalendars(document.root(), calendars, defaultCalendar, kMinor, kMajor), conversion_error);
    // The list and the default must be as they were before the call. Callers can rely on this
    // after catching the error and need not undo a partial load.
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0]->getName(), "Earlier");
    EXPECT_EQ(defaultCalendar, nullptr);
  }
}

TEST(CalendarsXml, RulesWithoutAKnownTypeAreSkippedWithAnErrorAndTheCalendarStays) {
  struct Case {
    const char* name;
    const char* element;
    const char* logged;
  };
  // A missing type and an empty type are logged differently. The last row also has an unreadable
  // interval and start, which would throw in a known rule, so the type must be judged before any
  // other attribute is parsed.
  const std::vector<Case> cases = {
      {"no type", R"(<non_work start="2024-01-08T00:00:00"/>)", "Non-work rule without a type skipped in calendar 'C'"},
      {"unknown type", R"(<non_work type="hourly" start="2024-01-08T00:00:00"/>)",
       "Non-work rule of unknown type 'hourly' skipped in calendar 'C'"},
      {"type in another case", R"(<non_work type="Daily" start="2024-01-08T00:00:00"/>)",
       "Non-work rule of unknown type 'Daily' skipped in calendar 'C'"},
      {"legacy type", R"(<non_work type="single" date="2015-03-02"/>)",
       "Non-work rule of unknown type 'single' skipped in calendar 'C'"},
      {"unknown type with broken values", R"(<non_work type="" interval="x" start="never"/>)",
       "Non-work rule of unknown type '' skipped in calendar 'C'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const Loaded loaded =
        readCalendars(currentCalendar(std::string(c.element) + R"(<non_work type="internal_weekly" weekday="Sat"/>)"));
    EXPECT_TRUE(loaded.read);
    ASSERT_EQ(loaded.calendars.size(), 1u);
    expectSameRules(loaded.calendars[0]->getRules(), {std::make_shared<schedule::InternalWeekly>(6)});
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(CalendarsXml, EqualRulesInOneCalendarLoadAsOne) {
  // The first and third elements differ as text but not as rules: the 09:00 is dropped, and the
  // missing interval and count become 1 and 0. The weekly rule has the same dates and stays,
  // because its kind differs. Five elements thus give three rules, each at the place where it
  // first appeared.
  const Loaded loaded = readCalendars(currentCalendar(
      R"(<non_work type="daily" start="2024-01-08T00:00:00" until="2024-01-09T00:00:00" interval="1" count="0"/>)"
      R"(<non_work type="internal_weekly" weekday="Sat"/>)"
      R"(<non_work type="daily" start="2024-01-08T09:00:00" until="2024-01-09T00:00:00"/>)"
      R"(<non_work type="internal_weekly" weekday="Sat"/>)"
      R"(<non_work type="weekly" start="2024-01-08T00:00:00" until="2024-01-09T00:00:00"/>)"));
  ASSERT_EQ(loaded.calendars.size(), 1u);
  expectSameRules(loaded.calendars[0]->getRules(),
                  {std::make_shared<schedule::Daily>(date(2024, 1, 8), date(2024, 1, 9), 1, 0),
                   std::make_shared<schedule::InternalWeekly>(6),
                   std::make_shared<schedule::Weekly>(date(2024, 1, 8), date(2024, 1, 9), 1, 0)});
}

TEST(CalendarsXml, ACalendarWithoutANameLoadsWithAnEmptyName) {
  LogCapture log;
  // The default mark must work without a name too, so the reader cannot find the default by
  // looking up its name.
  const Loaded loaded = readCalendars(R"(<calendars><calendar default="true"/></calendars>)");
  ASSERT_EQ(loaded.calendars.size(), 1u);
  EXPECT_EQ(loaded.calendars[0]->getName(), "");
  EXPECT_EQ(loaded.defaultCalendar, loaded.calendars[0]);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Calendar without a name loaded with an empty name"));
}

TEST(CalendarsXml, TheContainerIsFoundUnderEitherName) {
  struct Case {
    const char* name;
    std::string inner;
    int minor;
    int major;
    std::vector<std::string> names;
  };
  // The current form prefers its own container even when the legacy one comes first in the
  // document, and falls back to the legacy one only when its own is missing. The legacy form has
  // no such fallback and finds nothing in the current container.
  const std::vector<Case> cases = {
      {"current container", R"(<calendars><calendar name="A"/></calendars>)", kMinor, kMajor, {"A"}},
      {"legacy container read by the current form",
       R"(<allcalendars><calendar name="B"/></allcalendars>)",
       kMinor,
       kMajor,
       {"B"}},
      {"current container first",
       R"(<allcalendars><calendar name="B"/></allcalendars><calendars><calendar name="A"/></calendars>)",
       kMinor,
       kMajor,
       {"A"}},
      {"legacy form only reads its own container",
       R"(<calendars><calendar name="A"/></calendars>)",
       kLegacyMinor,
       0,
       {}},
      {"no container", "<activities/>", kMinor, kMajor, {}},
      {"empty container", "<calendars/>", kMinor, kMajor, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded loaded = readCalendars(c.inner, c.minor, c.major);
    // A missing or empty container is not a failure: the read succeeds and yields no calendars.
    // Callers cannot tell the two apart by the return value.
    EXPECT_TRUE(loaded.read);
    std::vector<std::string> names;
    for (const auto& calendar : loaded.calendars) names.push_back(calendar->getName());
    EXPECT_EQ(names, c.names);
  }
}

// ---- Reading the legacy form ----

TEST(CalendarsXml, LegacyRulesBecomeTheCurrentKinds) {
  struct Case {
    const char* name;
    const char* element;
    std::shared_ptr<NonWork> expected;  // null: skipped
  };
  // A single date becomes a daily rule with count 1. A repeatday becomes a monthly rule that snaps
  // to the month's end, with monthmod as its interval and 1 when that is missing or no number. A
  // repeatdayofweek becomes a standard weekday only if it starts in 1582, has no end and repeats
  // every week; 2 January 1582 then gives 6, Saturday. If one of these conditions fails it stays
  // weekly, and a start before 1582 drops it. Only single accepts ISO and month/day/year dates;
  // the repeating types need the long form with the weekday.
  const std::vector<Case> cases = {
      {"single ISO date: one non-work day", R"(<nonwork type="single" date="2015-03-02"/>)",
       std::make_shared<schedule::Daily>(date(2015, 3, 2), kNoEnd, 1, 1)},
      {"single locale date", R"(<nonwork type="single" date="03/02/15"/>)",
       std::make_shared<schedule::Daily>(date(2015, 3, 2), kNoEnd, 1, 1)},
      {"single date in neither form", R"(<nonwork type="single" date="2 March 2015"/>)", nullptr},
      {"single without a date", R"(<nonwork type="single"/>)", nullptr},
      {"repeat day with an end",
       R"(<nonwork type="repeatday" date="Mon, 02 Mar 2015" until="Wed, 02 Mar 2016" monthmod="3"/>)",
       std::make_shared<schedule::Monthly>(date(2015, 3, 2), date(2016, 3, 2), 3, 0, true, 0)},
      {"repeat day without expiration",
       R"(<nonwork type="repeatday" date="Mon, 02 Mar 2015" until="No expiration" monthmod="12"/>)",
       std::make_shared<schedule::Monthly>(date(2015, 3, 2), kNoEnd, 12, 0, true, 0)},
      {"repeat day without until or month step", R"(<nonwork type="repeatday" date="Mon, 02 Mar 2015"/>)",
       std::make_shared<schedule::Monthly>(date(2015, 3, 2), kNoEnd, 1, 0, true, 0)},
      {"repeat day with a month step that is no number",
       R"(<nonwork type="repeatday" date="Mon, 02 Mar 2015" until="No expiration" monthmod="two"/>)",
       std::make_shared<schedule::Monthly>(date(2015, 3, 2), kNoEnd, 1, 0, true, 0)},
      {"repeat day with an ISO date", R"(<nonwork type="repeatday" date="2015-03-02" until="No expiration"/>)",
       nullptr},
      {"repeat day with an unreadable until", R"(<nonwork type="repeatday" date="Mon, 02 Mar 2015" until="never"/>)",
       nullptr},
      {"standard weekday from 1582",
       R"(<nonwork type="repeatdayofweek" date="Sat, 02 Jan 1582" until="No expiration" weekmod="1"/>)",
       std::make_shared<schedule::InternalWeekly>(6)},
      {"standard weekday without week step or until", R"(<nonwork type="repeatdayofweek" date="Fri, 01 Jan 1582"/>)",
       std::make_shared<schedule::InternalWeekly>(5)},
      {"1582 with an end stays weekly",
       R"(<nonwork type="repeatdayofweek" date="Sat, 02 Jan 1582" until="Sat, 01 Jan 1583" weekmod="1"/>)",
       std::make_shared<schedule::Weekly>(date(1582, 1, 2), date(1583, 1, 1), 1, 0)},
      {"1582 every other week stays weekly",
       R"(<nonwork type="repeatdayofweek" date="Sat, 02 Jan 1582" until="No expiration" weekmod="2"/>)",
       std::make_shared<schedule::Weekly>(date(1582, 1, 2), kNoEnd, 2, 0)},
      {"1583 without expiration is weekly",
       R"(<nonwork type="repeatdayofweek" date="Sat, 01 Jan 1583" until="No expiration" weekmod="1"/>)",
       std::make_shared<schedule::Weekly>(date(1583, 1, 1), kNoEnd, 1, 0)},
      {"before 1582", R"(<nonwork type="repeatdayofweek" date="Thu, 01 Jan 1581" until="No expiration"/>)", nullptr},
      {"repeat weekday with an unreadable date", R"(<nonwork type="repeatdayofweek" date="01/01/83"/>)", nullptr},
      {"unknown type", R"(<nonwork type="holiday" date="2015-03-02"/>)", nullptr},
      {"no type", R"(<nonwork date="2015-03-02"/>)", nullptr},
      {"current type", R"(<nonwork type="daily" start="2024-01-08T00:00:00"/>)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Minor 40 with major 0 is version 0.40, which selects the legacy reader.
    const Loaded loaded = readCalendars(legacyCalendar(c.element), kLegacyMinor, 0);
    EXPECT_TRUE(loaded.read);
    ASSERT_EQ(loaded.calendars.size(), 1u);
    // Without an expected rule the calendar itself must still be there, only empty: a bad legacy
    // rule never costs the calendar.
    if (c.expected)
      expectSameRules(loaded.calendars[0]->getRules(), {c.expected});
    else
      EXPECT_TRUE(loaded.calendars[0]->getRules().empty());
    // Skipped legacy rules must not be logged as errors, unlike rules of unknown type in the
    // current form.
    EXPECT_EQ(errorLines(log), 0);
  }
}

TEST(CalendarsXml, LegacyCalendarsKeepOrderDefaultAndRules) {
  // The default attribute is empty and still marks the calendar, as in the current form. The two
  // equal single dates load as one rule, and Sunday stays ahead of Saturday because file order is
  // kept.
  const Loaded loaded =
      readCalendars(R"(<allcalendars><calendar name="Standard" default="">)"
                    R"(<nonwork type="repeatdayofweek" date="Sun, 03 Jan 1582" until="No expiration" weekmod="1"/>)"
                    R"(<nonwork type="repeatdayofweek" date="Sat, 02 Jan 1582" until="No expiration" weekmod="1"/>)"
                    R"(<nonwork type="single" date="2015-12-25"/><nonwork type="single" date="2015-12-25"/>)"
                    R"(</calendar><calendar name="Seven"/></allcalendars>)",
                    kLegacyMinor, 0);
  ASSERT_EQ(loaded.calendars.size(), 2u);
  EXPECT_EQ(loaded.calendars[0]->getName(), "Standard");
  EXPECT_EQ(loaded.calendars[1]->getName(), "Seven");
  EXPECT_EQ(loaded.defaultCalendar, loaded.calendars[0]);
  expectSameRules(loaded.calendars[0]->getRules(),
                  {std::make_shared<schedule::InternalWeekly>(0), std::make_shared<schedule::InternalWeekly>(6),
                   std::make_shared<schedule::Daily>(date(2015, 12, 25), kNoEnd, 1, 1)});
  EXPECT_TRUE(loaded.calendars[1]->getRules().empty());
}

// ---- Versions ----

TEST(CalendarsXml, TheVersionChoosesTheForm) {
  struct Case {
    const char* name;
    int minor;
    int major;
    const char* expected;  // the calendar read, or null when nothing is
  };
  // The major number decides first, and the minor one matters only when the major is 0. That is
  // why 52.0 and 1.0 are current although their minor is 0, and why a major of -1 is refused
  // although its minor is 60. The rows at 24, 25, 52 and 53 sit on both sides of the two limits.
  const std::vector<Case> cases = {
      {"0.24 is too old", 24, 0, nullptr}, {"0.0", 0, 0, nullptr},           {"negative major", 60, -1, nullptr},
      {"0.25 legacy", 25, 0, "Legacy"},    {"0.30 legacy", 30, 0, "Legacy"}, {"0.52 legacy", 52, 0, "Legacy"},
      {"0.53 current", 53, 0, "Current"},  {"1.0 current", 0, 1, "Current"}, {"52.0 current", 0, 52, "Current"},
      {"4.6 current", 6, 4, "Current"},
  };
  // Both containers are present under different calendar names, so the name that comes back tells
  // which form was used.
  const std::string inner = R"(<allcalendars><calendar name="Legacy"/></allcalendars>)"
                            R"(<calendars><calendar name="Current"/></calendars>)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const Loaded loaded = readCalendars(inner, c.minor, c.major);
    EXPECT_EQ(loaded.read, c.expected != nullptr);
    // Ties the log to the result: the error must appear for a refused version and must be absent
    // for an accepted one.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "<calendars> not loaded"), c.expected == nullptr);
    if (c.expected) {
      ASSERT_EQ(loaded.calendars.size(), 1u);
      EXPECT_EQ(loaded.calendars[0]->getName(), c.expected);
    } else {
      EXPECT_TRUE(loaded.calendars.empty());
    }
  }
}

// ---- Storepoints ----

TEST(CalendarsXml, AStorepointGetsEveryCalendarInFileOrderAndKeepsItsDefault) {
  schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days));
  // Two calendars are called "Night", and one carries the default mark. The manager has to keep
  // both as separate objects instead of merging them or refusing the second.
  WrappedXml document("storepoint", R"(<calendars><calendar name="Night"/><calendar name="Standard" default="true">)"
                                    R"(<non_work type="internal_weekly" weekday="Sun"/></calendar>)"
                                    R"(<calendar name="Night"/></calendars>)");
  EXPECT_TRUE(deserializeStorepointCalendars(document.root(), storepoint, kMinor, kMajor));
  const auto& calendars = storepoint.activityManager->getCalendars();
  ASSERT_EQ(calendars.size(), 3u);
  EXPECT_EQ(calendars[0]->getName(), "Night");
  EXPECT_EQ(calendars[1]->getName(), "Standard");
  EXPECT_EQ(calendars[2]->getName(), "Night");
  EXPECT_NE(calendars[0], calendars[2]);
  EXPECT_EQ(calendars[1]->getRules().size(), 1u);
  // The mark in the section does not set the manager's default, which was null before and stays
  // so. This matches the storepoint writer, which puts no mark into the section.
  EXPECT_EQ(storepoint.activityManager->getDefaultCalendar(), nullptr);
}

TEST(CalendarsXml, AStorepointGetsNothingFromATooOldSection) {
  schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days));
  WrappedXml document("storepoint", R"(<allcalendars><calendar name="A"/></allcalendars>)");
  LogCapture log;
  // Version 0.24 is one step below the oldest accepted one. It is reported by the return value and
  // a logged error, not by an exception, so callers have to check the result.
  EXPECT_FALSE(deserializeStorepointCalendars(document.root(), storepoint, 24, 0));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "<calendars> not loaded"));
  EXPECT_TRUE(storepoint.activityManager->getCalendars().empty());
}

TEST(CalendarsXml, AStorepointGetsNothingFromABrokenSection) {
  schedule::Storepoint storepoint("Current", std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days));
  // Calendar A is valid and comes before the broken count in B, so it would remain in the manager
  // if calendars were added while the section was still being read.
  WrappedXml document("storepoint", R"(<calendars><calendar name="A"/><calendar name="B">)"
                                    R"(<non_work type="daily" count="x"/></calendar></calendars>)");
  EXPECT_THROW(deserializeStorepointCalendars(document.root(), storepoint, kMinor, kMajor), conversion_error);
  // Either all calendars of a section arrive or none do, so a caller that catches the error still
  // holds a storepoint without half a calendar list.
  EXPECT_TRUE(storepoint.activityManager->getCalendars().empty());
}
