/*
 * Checks the conversions between the schedule's own types and the toolkit's: colours and times in
 * both directions, alignments one way, and the rule for adding a file extension. Colour channels
 * are fractions on one side and bytes on the other. An Instant is a wall-clock time without a
 * zone, while wxDateTime counts milliseconds since 1970 UTC, so the result depends on the local
 * zone and the date tests run in a fixture that fixes it. Most tests walk a table of named cases,
 * and SCOPED_TRACE puts the name into a failure message.
 */
#include "ground/wxconversions.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::HAlign;
using schedule::Instant;
using schedule::rgb_t;
using schedule::VAlign;
namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

// Holds a colour's four bytes as ints, so that a failed comparison prints numbers; unsigned chars
// would be streamed as characters.
struct Channels {
  int red, green, blue, alpha;
  friend bool operator==(const Channels&, const Channels&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Channels& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
  }
};

Channels channelsOf(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()}; }

}  // namespace

TEST(WxConversions, ColourComponentsRoundHalfAwayFromZeroAndClampToAByte) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    rgb_t colour;
    Channels expected;
  };
  // A fraction is multiplied by 255 and rounded: 0.5 gives 127.5 and so 128, 0.2 gives 51, and
  // 0.4999 / 255 stays at 0. Values outside 0 to 1 must be clamped before the conversion to a
  // byte, or they could wrap round and turn a bright colour dark. NaN needs its own care, since
  // every ordering comparison with it is false and converting it to an integer is undefined.
  const std::vector<Case> cases = {
      {"orange: 127.5 rounds up", rgb_t(1, 0.5, 0, 1), {255, 128, 0, 255}},
      {"half alpha", rgb_t(0.2, 0.4, 0.6, 0.5), {51, 102, 153, 128}},
      {"just below and at a half", rgb_t(0.4999 / 255, 0.5 / 255, 254.4999 / 255, 254.5 / 255), {0, 1, 254, 255}},
      {"above 1 stays bright", rgb_t(1.2, 1.0001, 100, 2), {255, 255, 255, 255}},
      {"below 0 stays dark", rgb_t(-0.2, -0.001, -100, -1), {0, 0, 0, 0}},
      {"NaN gives 0", rgb_t(nan, nan, nan, nan), {0, 0, 0, 0}},
      {"infinities", rgb_t(infinity, -infinity, infinity, -infinity), {255, 0, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxColour colour = toWxColour(c.colour);
    // Even NaN gives a real black, fully transparent colour, not the toolkit's invalid one.
    EXPECT_TRUE(colour.IsOk());
    EXPECT_EQ(channelsOf(colour), c.expected);
  }
}

TEST(WxConversions, EveryByteComesBackThroughAColour) {
  for (int value = 0; value <= 255; ++value) {
    SCOPED_TRACE(value);
    const auto byte = static_cast<unsigned char>(value);
    // Neighbouring channels carry value and 255 - value, which are never equal because 255 is odd,
    // so a mix-up between neighbours shows for every byte.
    const wxColour colour(byte, static_cast<unsigned char>(255 - value), byte, static_cast<unsigned char>(255 - value));
    const rgb_t back = fromWxColour(colour);
    EXPECT_DOUBLE_EQ(back.red, value / 255.0);
    EXPECT_DOUBLE_EQ(back.green, (255 - value) / 255.0);
    // Dividing by 255 and multiplying again may be off by a tiny amount, which the rounding
    // removes; cutting off the fraction could lose 1.
    EXPECT_EQ(channelsOf(toWxColour(back)), channelsOf(colour));
  }
}

TEST(WxConversions, ToolkitColourChannelsBecomeFractions) {
  EXPECT_EQ(fromWxColour(wxColour(255, 0, 0, 255)), rgb_t(1, 0, 0, 1));
  EXPECT_EQ(fromWxColour(wxColour(0, 255, 0, 0)), rgb_t(0, 1, 0, 0));
  // A colour built from three channels is opaque, so its alpha becomes 1.
  EXPECT_EQ(fromWxColour(wxColour(0, 0, 255)), rgb_t(0, 0, 1, 1));
  // The invalid colour has no channels to read and becomes transparent black.
  EXPECT_EQ(fromWxColour(wxColour()), rgb_t(0, 0, 0, 0));
}

namespace {

// Dates are read in a zone with daylight saving (CET in winter, CEST from the
// last Sunday of March, 02:00, to the last Sunday of October, 03:00), and the
// caller's zone comes back afterwards.
class WxDateConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied, because the setenv that follows may invalidate the pointer. An empty
    // optional records that TZ wasn't set.
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
    setenv("TZ", "Europe/Berlin", 1);
    // The C library keeps the zone it last read, so it is told to read TZ again after the change.
    tzset();
  }
  // Runs even after a failed ASSERT. A variable that was unset is removed rather than set to "",
  // because an empty TZ means UTC, not the system's zone.
  void TearDown() override {
    if (savedZone_)
      setenv("TZ", savedZone_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  // Seconds since 1970 UTC of a UTC wall-clock time.
  static long long utcSeconds(const Instant& utc) { return (utc - Instant(gr::date(1970, 1, 1))).total_seconds(); }

 private:
  std::optional<std::string> savedZone_;
};

// A wall-clock time with no zone attached; each test decides whether it stands for local time or
// UTC.
Instant at(int year, int month, int day, int hour, int minute, int second) {
  return Instant(gr::date(year, month, day), pt::time_duration(hour, minute, second));
}

}  // namespace

TEST_F(WxDateConversions, InstantsAreLocalWallClockTimesWithDaylightSaving) {
  struct Case {
    const char* name;
    Instant local;
    Instant utc;
  };
  // On 29 March the clocks jump from 02:00 to 03:00 at 01:00 UTC, so 03:00 is the first summer
  // time. By midnight after 25 October the lead over UTC is back to one hour, which gives 23:00 on
  // the day before.
  const std::vector<Case> cases = {
      {"winter, one hour ahead", at(2026, 1, 15, 12, 0, 0), at(2026, 1, 15, 11, 0, 0)},
      {"summer, two hours ahead", at(2026, 7, 15, 12, 0, 0), at(2026, 7, 15, 10, 0, 0)},
      {"first summer hour", at(2026, 3, 29, 3, 0, 0), at(2026, 3, 29, 1, 0, 0)},
      {"midnight after the clocks go back", at(2026, 10, 26, 0, 0, 0), at(2026, 10, 25, 23, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxDateTime moment = toWxDateTime(c.local);
    ASSERT_TRUE(moment.IsValid());
    // The toolkit's value is in milliseconds, hence the division.
    EXPECT_EQ(moment.GetValue().GetValue() / 1000, utcSeconds(c.utc));
    // The way back starts from the expected UTC seconds, not from moment, so equal mistakes in the
    // two directions can't cancel out.
    EXPECT_EQ(fromWxDateTime(wxDateTime(static_cast<time_t>(utcSeconds(c.utc)))), c.local);
  }
}

TEST_F(WxDateConversions, WallClockTimesComeBackToTheSecond) {
  struct Case {
    const char* name;
    Instant instant;
  };
  // 02:30 on 25 October occurs twice, but both readings show the same wall-clock time, so it comes
  // back either way. The dates before 1970 have negative second counts, and 2045 lies beyond what
  // a 32-bit count can hold. 1900 is divisible by 100 but not by 400, so 1 March follows 28
  // February.
  const std::vector<Case> cases = {
      {"ordinary day", at(2026, 5, 4, 9, 41, 17)},
      {"leap day", at(2024, 2, 29, 23, 59, 59)},
      {"hour repeated when the clocks go back", at(2026, 10, 25, 2, 30, 0)},
      {"summer before 1970", at(1969, 7, 20, 20, 17, 40)},
      {"summer after 2037", at(2045, 7, 1, 12, 30, 15)},
      {"first day of the date library", at(1400, 1, 1, 0, 0, 0)},
      {"last second of the date library", at(9999, 12, 31, 23, 59, 59)},
      {"1900 had no leap day", at(1900, 3, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxDateTime moment = toWxDateTime(c.instant);
    ASSERT_TRUE(moment.IsValid());
    EXPECT_EQ(fromWxDateTime(moment), c.instant);
    // The toolkit's own reading, as a date control shows it.
    const wxDateTime::Tm shown = moment.GetTm(wxDateTime::Local);
    // Compared with the toolkit's own breakdown, because a shift made in one direction and undone
    // in the other would pass the round trip.
    EXPECT_EQ(shown.mday, c.instant.date().day());
    EXPECT_EQ(shown.hour, c.instant.time_of_day().hours());
  }
}

TEST_F(WxDateConversions, AnHourTheClocksSkipComesBackAnHourLater) {
  // 02:30 doesn't exist on this day. Read with the winter offset of one hour it is 01:30 UTC, and
  // at that moment the summer clock shows 03:30.
  EXPECT_EQ(fromWxDateTime(toWxDateTime(at(2026, 3, 29, 2, 30, 0))), at(2026, 3, 29, 3, 30, 0));
}

TEST_F(WxDateConversions, FractionsOfASecondAreDropped) {
  const wxDateTime withMilliseconds = toWxDateTime(at(2026, 7, 15, 12, 0, 0)) + wxTimeSpan::Milliseconds(999);
  EXPECT_EQ(fromWxDateTime(withMilliseconds), at(2026, 7, 15, 12, 0, 0));
  // 0.999999 seconds is cut off, not rounded up to 12:00:01, and no milliseconds reach the
  // toolkit's value.
  const wxDateTime moment = toWxDateTime(at(2026, 7, 15, 12, 0, 0) + pt::microseconds(999999));
  EXPECT_EQ(moment.GetMillisecond(wxDateTime::Local), 0);
  EXPECT_EQ(fromWxDateTime(moment), at(2026, 7, 15, 12, 0, 0));
}

TEST_F(WxDateConversions, NotADateTimeAndTheInvalidDateStandForEachOther) {
  EXPECT_FALSE(toWxDateTime(Instant(pt::not_a_date_time)).IsValid());
  // A default-constructed wxDateTime is invalid, just like wxInvalidDateTime.
  EXPECT_TRUE(fromWxDateTime(wxDateTime()).is_not_a_date_time());
  EXPECT_TRUE(fromWxDateTime(wxInvalidDateTime).is_not_a_date_time());
  EXPECT_TRUE(fromWxDateTime(toWxDateTime(Instant(pt::not_a_date_time))).is_not_a_date_time());
}

TEST_F(WxDateConversions, ValuesTheOtherSideCannotHoldThrowRangeErrors) {
  struct Case {
    const char* name;
    Instant instant;
    const char* message;
  };
  // The infinities are special values too, but unlike not_a_date_time they have no counterpart in
  // the toolkit, so they throw instead of becoming the invalid date.
  const std::vector<Case> cases = {
      {"+infinity", Instant(pt::pos_infin), "tm unable to handle +infinity date value"},
      {"-infinity", Instant(pt::neg_infin), "tm unable to handle -infinity date value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      toWxDateTime(c.instant);
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // The toolkit can hold these dates, but the date library covers the years 1400 to 9999, so one
  // year beyond either end must throw.
  EXPECT_THROW(fromWxDateTime(wxDateTime(31, wxDateTime::Dec, 1399, 12, 0, 0)), std::out_of_range);
  EXPECT_THROW(fromWxDateTime(wxDateTime(1, wxDateTime::Jan, 10000, 12, 0, 0)), std::out_of_range);
}

TEST(WxConversions, AlignmentsBecomeToolkitFlags) {
  struct Case {
    const char* name;
    int flag;
    int expected;
  };
  // Top and left are 0, the absence of a flag, and a number outside the enumeration gives the same
  // 0 rather than an arbitrary flag.
  const std::vector<Case> cases = {
      {"top", toWxVerticalAlign(VAlign::Top), 0},
      {"middle", toWxVerticalAlign(VAlign::Center), wxALIGN_CENTER_VERTICAL},
      {"bottom", toWxVerticalAlign(VAlign::Bottom), wxALIGN_BOTTOM},
      {"vertical out of range", toWxVerticalAlign(static_cast<VAlign>(3)), 0},
      {"vertical negative", toWxVerticalAlign(static_cast<VAlign>(-1)), 0},
      {"left", toWxHorizontalAlign(HAlign::Left), 0},
      {"centre", toWxHorizontalAlign(HAlign::Center), wxALIGN_CENTER_HORIZONTAL},
      {"right", toWxHorizontalAlign(HAlign::Right), wxALIGN_RIGHT},
      {"horizontal out of range", toWxHorizontalAlign(static_cast<HAlign>(7)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.flag, c.expected);
  }
  // The numbers the flags stand for, which sizers and grids combine.
  EXPECT_EQ(toWxVerticalAlign(VAlign::Center), 0x800);
  // Each flag is a bit of its own, so a vertical and a horizontal one can be joined: bottom and
  // right give 0x400 | 0x200 = 0x600.
  EXPECT_EQ(toWxVerticalAlign(VAlign::Bottom), 0x400);
  EXPECT_EQ(toWxHorizontalAlign(HAlign::Center), 0x100);
  EXPECT_EQ(toWxHorizontalAlign(HAlign::Right), 0x200);
}

TEST(WxConversions, AnExtensionIsAddedOnlyToAFileNameWithoutADot) {
  struct Case {
    const char* name;
    const char* path;
    const char* extension;
    const char* expected;
  };
  // The file name is what follows the last "/", and a dot in it, even at its start or end, keeps
  // the path as it is. The names "." and ".." are the exception and do get the extension, so ".."
  // becomes "...ovx". A backslash doesn't separate folders, so "C:\Work.d\Plan" is a single name
  // with a dot in it. An extension given without its dot gets one, which for an empty extension
  // leaves the dot alone.
  const std::vector<Case> cases = {
      {"plain name", "/w/Plan", ".ovx", "/w/Plan.ovx"},
      {"extension without its dot", "/w/Plan", "ovx", "/w/Plan.ovx"},
      {"other extension kept", "/w/Plan.xml", ".ovx", "/w/Plan.xml"},
      {"same extension kept", "/w/Plan.ovx", ".ovx", "/w/Plan.ovx"},
      {"trailing dot counts", "/w/Plan.", ".ovx", "/w/Plan."},
      {"hidden file counts", "/w/.plan", ".ovx", "/w/.plan"},
      {"dot in a folder only", "/w.d/Plan", ".ovx", "/w.d/Plan.ovx"},
      {"relative name", "Plan", ".ovx", "Plan.ovx"},
      {"empty path", "", ".ovx", ".ovx"},
      {"empty path, extension without its dot", "", "ovx", ".ovx"},
      {"folder: empty file name", "/w/", ".ovx", "/w/.ovx"},
      {"dot name", "/w/.", ".ovx", "/w/..ovx"},
      {"dot-dot name", "..", ".ovx", "...ovx"},
      {"backslash is an ordinary character", "C:\\Work\\Plan", ".ovx", "C:\\Work\\Plan.ovx"},
      {"backslashed folder dot is in the file name", "C:\\Work.d\\Plan", ".ovx", "C:\\Work.d\\Plan"},
      {"letters beyond ASCII", "/w/Plän Ünterwegs", ".ovx", "/w/Plän Ünterwegs.ovx"},
      {"empty extension still gets its dot", "/w/Plan", "", "/w/Plan."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ensureExtension(c.path, c.extension), c.expected);
  }
}
