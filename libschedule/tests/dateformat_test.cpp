/*
 * Checks how DateFormat turns an instant into text and how its settings travel through XML.
 * makeFormat applies a Settings value through the setters, and tables then compare the text for
 * different settings, units and instants. serialized and parsed wrap the two XML directions, so a
 * format can be written, read back and compared. The one test that changes the process locale puts
 * it back before it compares. Refusals are checked by the logged error together with a false
 * result or an exception.
 */
#include "layout/dateformat.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "logcapture.h"
#include "scheduletime.h"

#include <cstdint>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <string>

using namespace schedule;

using scheduletest::at;

namespace {

// Month 3 and day 7 differ, so a swapped order shows. Both need a leading zero, and hour 14 reads
// differently on a 12-hour clock, as 02:05PM.
const Instant kAfternoon = at(2016, 3, 7, 14, 5, 9);

// The defaults match those of a new DateFormat. Rows fill the fields by position and may leave out
// the last ones, so the field order matters: {DateFormat::DM, false, "."} keeps the default time
// separator, short year and decimal month.
struct Settings {
  std::int32_t order = DateFormat::MDY;
  bool military = false;
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  bool fullYear = false;
  std::int32_t monthFormat = DateFormat::Decimal;
};

// The setters must report success even for numbers outside the known orders and month formats,
// such as an order of 9; format and serialize then deal with them.
DateFormat makeFormat(const Settings& s) {
  DateFormat format;
  EXPECT_TRUE(format.setOrder(s.order));
  EXPECT_TRUE(format.setMilitary(s.military));
  EXPECT_TRUE(format.setDateSeparator(s.dateSeparator));
  EXPECT_TRUE(format.setTimeSeparator(s.timeSeparator));
  EXPECT_TRUE(format.setFullYear(s.fullYear));
  EXPECT_TRUE(format.setMonthFormat(s.monthFormat));
  return format;
}

const Settings kDefaults;
// Differs from the defaults in all six settings, so one that is lost or mixed up changes the text
// or the XML.
const Settings kEuropean{DateFormat::DMY, true, "-", ".", true, DateFormat::Abbreviated};

// Writes months and AM/PM in another language, as a user's locale would.
class OtherLanguageTimePut : public std::time_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& io, char fill, const std::tm* t, char format,
                   char modifier) const override {
    // Only month names and AM/PM are replaced; other fields go to the base class. A text that went
    // through this facet gives itself away by its words.
    if (format == 'b' || format == 'B' || format == 'p') {
      for (char c : std::string(format == 'p' ? "nachm." : "März")) *out++ = c;
      return out;
    }
    return std::time_put<char>::do_put(out, io, fill, t, format, modifier);
  }
};

// Prints only the date_format element, in compact form, so it can be compared with one string. The
// document owns the elements made by NewElement and frees them on return, by which time the text
// is held in a string of its own.
std::string serialized(const DateFormat& format) {
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* layout = doc.NewElement("layout");
  doc.InsertEndChild(layout);
  EXPECT_TRUE(format.serialize(layout));
  tinyxml2::XMLPrinter printer(nullptr, true);
  layout->FirstChildElement("date_format")->Accept(&printer);
  return printer.CStr();
}

DateFormat parsed(const char* xml) {
  tinyxml2::XMLDocument doc;
  EXPECT_EQ(doc.Parse(xml), tinyxml2::XML_SUCCESS) << xml;
  return DateFormat::deserialize(doc.FirstChildElement("layout"));
}

}  // namespace

// The unit decides the form. Hours give date, comma and time; seconds, minutes and years have
// fixed forms that ignore the settings; days, weeks, months and units outside the enum give the
// date.
TEST(DateFormat, FormatsEachUnitAsTheSettingsSay) {
  struct Case {
    const char* name;
    Settings settings;
    BaseUnit unit;
    Instant instant;
    const char* expected;
  };
  const auto unit = [](int value) { return static_cast<BaseUnit>(value); };
  // An unknown setting drops only its own part: order 9 leaves the comma and time, and month
  // format 7 gives /07/16 with the separator still in place. Separators are copied as typed even
  // where they look like format fields, so %T between 03 and 07 gives 03%T07. On the 12-hour clock
  // both hour 0 and hour 12 are written as 12.
  const Case cases[] = {
      {"default date", kDefaults, BaseUnit::Days, kAfternoon, "03/07/16"},
      {"default date and time", kDefaults, BaseUnit::Hours, kAfternoon, "03/07/16,02:05PM"},
      {"weeks show the date", kDefaults, BaseUnit::Weeks, kAfternoon, "03/07/16"},
      {"months show the date", kDefaults, BaseUnit::Months, kAfternoon, "03/07/16"},
      {"an unknown unit shows the date", kDefaults, unit(7), kAfternoon, "03/07/16"},
      {"a negative unit shows the date", kDefaults, unit(-1), kAfternoon, "03/07/16"},
      {"midnight is 12 AM", kDefaults, BaseUnit::Hours, at(2016, 3, 7), "03/07/16,12:00AM"},
      {"noon is 12 PM", kDefaults, BaseUnit::Hours, at(2016, 3, 7, 12), "03/07/16,12:00PM"},
      {"day first, abbreviated month, full year", kEuropean, BaseUnit::Days, kAfternoon, "07-Mar-2016"},
      {"24-hour time", kEuropean, BaseUnit::Hours, kAfternoon, "07-Mar-2016,14.05"},
      {"month and day only", {DateFormat::MD, true, "/", "."}, BaseUnit::Hours, kAfternoon, "03/07,14.05"},
      {"day and month only", {DateFormat::DM, false, "."}, BaseUnit::Days, kAfternoon, "07.03"},
      {"year first", {DateFormat::YMD, false, "-", ":", true}, BaseUnit::Days, kAfternoon, "2016-03-07"},
      {"year, day, full month",
       {DateFormat::YDM, false, " ", ":", false, DateFormat::Full},
       BaseUnit::Days,
       kAfternoon,
       "16 07 March"},
      {"a longer separator", {DateFormat::DMY, false, " / "}, BaseUnit::Days, at(2004, 12, 31), "31 / 12 / 04"},
      {"an empty separator", {DateFormat::YMD, true, "", "", true}, BaseUnit::Hours, kAfternoon, "20160307,1405"},
      {"a percent separator is shown as typed",
       {DateFormat::MDY, false, "%", "%"},
       BaseUnit::Hours,
       kAfternoon,
       "03%07%16,02%05PM"},
      {"separators that look like fields are shown as typed",
       {DateFormat::MD, false, "%T", "%f"},
       BaseUnit::Hours,
       kAfternoon,
       "03%T07,02%f05PM"},
      {"an unknown order leaves the date empty", {9}, BaseUnit::Hours, kAfternoon, ",02:05PM"},
      {"an unknown month format leaves the month out",
       {DateFormat::MDY, false, "/", ":", false, 7},
       BaseUnit::Days,
       kAfternoon,
       "/07/16"},
      {"seconds show the time with seconds", kEuropean, BaseUnit::Seconds, kAfternoon, "14:05:09"},
      {"minutes ignore the settings", kEuropean, BaseUnit::Minutes, kAfternoon, "02:05PM 03/07/16"},
      {"years show the full year", kDefaults, BaseUnit::Years, kAfternoon, "2016"},
      {"the first year of the date library", kEuropean, BaseUnit::Years, at(1400, 1, 1), "1400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(makeFormat(c.settings).format(c.instant, c.unit), c.expected);
  }
}

TEST(DateFormat, FormatsDateTimeAndBothApart) {
  const DateFormat defaults;
  EXPECT_EQ(defaults.formatDate(kAfternoon), "03/07/16");
  EXPECT_EQ(defaults.formatTime(kAfternoon), "02:05PM");
  EXPECT_EQ(defaults.formatDateHour(kAfternoon), "03/07/16,02:05PM");

  const DateFormat european = makeFormat(kEuropean);
  EXPECT_EQ(european.formatDate(kAfternoon), "07-Mar-2016");
  EXPECT_EQ(european.formatTime(kAfternoon), "14.05");
  EXPECT_EQ(european.formatDateHour(kAfternoon), "07-Mar-2016,14.05");
}

// formatDateForUnit has rules of its own, apart from DateFormat::format: seconds, minutes and
// years give a placeholder text, and units outside 0 to 6 give Null instead of falling back to the
// date.
TEST(DateFormat, ProjectTextsFollowTheBaseUnit) {
  struct Case {
    const char* name;
    int unit;
    const char* expected;
  };
  const Case cases[] = {
      {"seconds", 0, "<unimplemented>"}, {"minutes", 1, "<unimplemented>"}, {"hours", 2, "07-Mar-2016,14.05"},
      {"days", 3, "07-Mar-2016"},        {"weeks", 4, "07-Mar-2016"},       {"months", 5, "07-Mar-2016"},
      {"years", 6, "<unimplemented>"},   {"beyond years", 7, "Null"},       {"far beyond", 1000, "Null"},
      {"below seconds", -1, "Null"},
  };
  const DateFormat european = makeFormat(kEuropean);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(formatDateForUnit(static_cast<BaseUnit>(c.unit), european, kAfternoon), c.expected);
  }
}

TEST(DateFormat, SpecialInstantsAreWrittenByName) {
  struct Case {
    const char* name;
    Instant instant;
    const char* text;
  };
  const Case cases[] = {
      {"unset", Instant(boost::posix_time::not_a_date_time), "not-a-date-time"},
      {"minus infinity", Instant(boost::posix_time::neg_infin), "-infinity"},
      {"plus infinity", Instant(boost::posix_time::pos_infin), "+infinity"},
  };
  for (const Settings& settings : {kDefaults, kEuropean}) {
    const DateFormat format = makeFormat(settings);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(format.formatDate(c.instant), c.text);
      EXPECT_EQ(format.formatTime(c.instant), c.text);
      EXPECT_EQ(format.formatDateHour(c.instant), c.text);
      // Runs one step past both ends of the enum's 0 to 6, so the name must also replace the text
      // for unknown units.
      for (int unit = -1; unit <= 7; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(format.format(c.instant, static_cast<BaseUnit>(unit)), c.text);
      }
      EXPECT_EQ(formatDateForUnit(BaseUnit::Hours, format, c.instant), c.text);
      EXPECT_EQ(formatDateForUnit(BaseUnit::Days, format, c.instant), c.text);
      // The unit is decided before the instant here, so an unsupported unit hides the name of the
      // special instant.
      EXPECT_EQ(formatDateForUnit(BaseUnit::Seconds, format, c.instant), "<unimplemented>");
      EXPECT_EQ(formatDateForUnit(static_cast<BaseUnit>(7), format, c.instant), "Null");
    }
  }
}

TEST(DateFormat, TextsStayEnglishWhateverTheProcessLocale) {
  // The locale takes ownership of the facet, which is made with the default reference count of 0,
  // and it is deleted with the last locale that uses it.
  const std::locale other(std::locale::classic(), new OtherLanguageTimePut);
  // Both places are changed because a new stream takes the global locale when it is made, while
  // std::cout keeps the one it already had.
  const std::locale previousGlobal = std::locale::global(other);
  const std::locale previousOut = std::cout.imbue(other);

  const DateFormat full = makeFormat({DateFormat::DMY, false, " ", ":", true, DateFormat::Full});
  const std::string date = full.formatDateHour(kAfternoon);
  const std::string minutes = full.format(kAfternoon, BaseUnit::Minutes);
  const std::string abbreviated = makeFormat(kEuropean).formatDate(kAfternoon);

  // Both locales are put back before the texts are compared, so a mismatch is printed as usual and
  // later tests in the process are not affected.
  std::cout.imbue(previousOut);
  std::locale::global(previousGlobal);
  EXPECT_EQ(date, "07 March 2016,02:05PM");
  EXPECT_EQ(minutes, "02:05PM 03/07/16");
  EXPECT_EQ(abbreviated, "07-Mar-2016");
}

TEST(DateFormat, CopiesAreIndependentValues) {
  DateFormat original = makeFormat(kEuropean);
  DateFormat copy(original);
  EXPECT_EQ(copy, original);
  EXPECT_EQ(copy.formatDateHour(kAfternoon), "07-Mar-2016,14.05");

  copy.setMilitary(false);
  copy.setDateSeparator(".");
  EXPECT_FALSE(copy == original);
  EXPECT_EQ(copy.formatDateHour(kAfternoon), "07.Mar.2016,02.05PM");
  EXPECT_EQ(original.formatDateHour(kAfternoon), "07-Mar-2016,14.05");

  // After the assignment the two are equal but still separate: the new order set on original must
  // not reach copy.
  original = copy;
  EXPECT_EQ(original.formatDateHour(kAfternoon), "07.Mar.2016,02.05PM");
  original.setOrder(DateFormat::YMD);
  EXPECT_EQ(copy.formatDate(kAfternoon), "07.Mar.2016");
  EXPECT_EQ(original.formatDate(kAfternoon), "2016.Mar.07");
}

TEST(DateFormat, WritesItsSixSettingsAsTheLastChild) {
  EXPECT_EQ(serialized(DateFormat()),
            "<date_format order=\"MDY\" military=\"false\" date_separator=\"/\" time_separator=\":\" "
            "full_year=\"false\" month_format=\"decimal\"/>");
  EXPECT_EQ(serialized(makeFormat(kEuropean)),
            "<date_format order=\"DMY\" military=\"true\" date_separator=\"-\" time_separator=\".\" "
            "full_year=\"true\" month_format=\"abbrv\"/>");
  // Values with no XML name are written as empty attributes, not refused, so the element still has
  // all six.
  EXPECT_EQ(serialized(makeFormat({42, false, "/", ":", false, -3})),
            "<date_format order=\"\" military=\"false\" date_separator=\"/\" time_separator=\":\" "
            "full_year=\"false\" month_format=\"\"/>");

  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* layout = doc.NewElement("layout");
  doc.InsertEndChild(layout);
  layout->InsertEndChild(doc.NewElement("table"));
  ASSERT_TRUE(DateFormat().serialize(layout));
  EXPECT_STREQ(layout->LastChildElement()->Name(), "date_format");
}

TEST(DateFormat, ReadsBackWhatItWrote) {
  // The rows include empty separators, spaces at both ends and characters that XML has to escape,
  // which a round trip could lose.
  const Settings cases[] = {
      kDefaults,
      kEuropean,
      {DateFormat::YDM, true, " - ", "h", false, DateFormat::Full},
      {DateFormat::MD, false, "", "", true, DateFormat::Abbreviated},
      {DateFormat::YMD, false, "<&\"'>", "%", false, DateFormat::Decimal},
  };
  for (const Settings& settings : cases) {
    const DateFormat written = makeFormat(settings);
    SCOPED_TRACE(serialized(written));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* layout = doc.NewElement("layout");
    doc.InsertEndChild(layout);
    ASSERT_TRUE(written.serialize(layout));
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);

    const DateFormat read = parsed(printer.CStr());
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.formatDateHour(kAfternoon), written.formatDateHour(kAfternoon));
  }
}

TEST(DateFormat, ReadsLeniently) {
  // Names are matched by exact case. dmy and Full are not known, so order and month fall back to
  // MDY and decimal, while no and FALSE both read as true. The empty time separator is kept, so
  // the time becomes 1405.
  const DateFormat lenient = parsed(
      "<layout><date_format order='dmy' military='no' date_separator=' ' time_separator='' full_year='FALSE' "
      "month_format='Full'/></layout>");
  EXPECT_EQ(lenient.getOrder(), DateFormat::MDY);
  EXPECT_TRUE(lenient.getMilitary());
  EXPECT_TRUE(lenient.getFullYear());
  EXPECT_EQ(lenient.getMonthFormat(), DateFormat::Decimal);
  EXPECT_EQ(lenient.getDateSeparator(), " ");
  EXPECT_EQ(lenient.getTimeSeparator(), "");
  EXPECT_EQ(lenient.formatDateHour(kAfternoon), "03 07 2016,1405");

  // The element name dateformat is read as well, though serialize writes date_format.
  const DateFormat older = parsed(
      "<layout><dateformat order='YMD' military='false' date_separator='.' time_separator=':' full_year='false' "
      "month_format='full'/></layout>");
  EXPECT_EQ(older.formatDate(kAfternoon), "16.March.07");

  // date_format wins even when it stands second: its DM order gives 07/03, where the other element
  // would give 16.March.07.
  const DateFormat both = parsed(
      "<layout><dateformat order='YMD' military='false' date_separator='.' time_separator=':' full_year='false' "
      "month_format='full'/><date_format order='DM' military='false' date_separator='/' time_separator=':' "
      "full_year='false' month_format='decimal'/></layout>");
  EXPECT_EQ(both.formatDate(kAfternoon), "07/03");
}

TEST(DateFormat, RefusesIncompleteElements) {
  struct Case {
    const char* name;
    const char* xml;
    const char* logged;
  };
  // Unlike an unknown value, a missing attribute is an error. A date_format inside the table
  // counts as no element, because it is not a direct child of the layout.
  const Case cases[] = {
      {"no element", "<layout><table/></layout>", "Could not deserialize DateFormat, no element"},
      {"a nested element only", "<layout><table><date_format/></table></layout>",
       "Could not deserialize DateFormat, no element"},
      {"no month format",
       "<layout><date_format order='DMY' military='true' date_separator='-' time_separator='.' "
       "full_year='true'/></layout>",
       "Could not deserialize DateFormat, missing attributes"},
      {"no order",
       "<layout><dateformat military='true' date_separator='-' time_separator='.' full_year='true' "
       "month_format='full'/></layout>",
       "Could not deserialize DateFormat, missing attributes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own capture, so a message logged by an earlier row cannot satisfy this one.
    LogCapture log;
    // Catching the exception by hand lets its text be compared too. That text is the same for both
    // causes, and only the log tells them apart.
    try {
      parsed(c.xml);
      ADD_FAILURE() << "read without an error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "cannot deserialize dateformat");
    }
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }

  LogCapture log;
  EXPECT_THROW(DateFormat::deserialize(nullptr), std::runtime_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not deserialize DateFormat, no element"));
}

// Writing reports a null layout by returning false, whereas reading throws, so callers of
// serialize have to check the result.
TEST(DateFormat, RefusesToWriteWithoutADocument) {
  LogCapture log;
  EXPECT_FALSE(DateFormat().serialize(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot serialize DateFormat"));
}
