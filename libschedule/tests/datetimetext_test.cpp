/*
 * Checks the conversions between timestamps and their English text, the reading of truth values,
 * and the XML lookups that accept a current name and an older one. The timestamp cases run in both
 * directions through one table, so the writer and the reader are held to the same format.
 * Unreadable text, null pointers and absent names have to come back as an unset instant, false or
 * null. The XML tests parse small documents in place, and the pointers they use belong to that
 * document.
 */
#include "datetimetext.h"

#include "globallocale.h"
#include "scheduletime.h"
#include "timestamp.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <locale>
#include <string>

using namespace schedule;

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;

using scheduletest::at;
using scheduletest::GlobalLocaleScope;

namespace {

// Two not-a-date-time values compare equal in Boost, so the unset row can go through the same
// EXPECT_EQ as the real dates.
const Instant kUnset(boost::posix_time::not_a_date_time);

// Writes weekdays and months in another language, as a user's locale would.
class OtherLanguageTimePut : public std::time_put<char> {
 protected:
  // The stream formatting calls this once per conversion character, so replacing two of them is
  // enough to make a text visibly foreign.
  iter_type do_put(iter_type out, std::ios_base& io, char fill, const std::tm* t, char format,
                   char modifier) const override {
    // With this facet in use, 3 March 2014 would start "Mo., 03 März" instead of "Mon, 03 Mar".
    if (format == 'a' || format == 'b') {
      for (char c : std::string(format == 'a' ? "Mo." : "März")) *out++ = c;
      return out;
    }
    return std::time_put<char>::do_put(out, io, fill, t, format, modifier);
  }
};

}  // namespace

TEST(DateTimeText, TimestampsReadBackWithoutTheirFraction) {
  struct Case {
    const char* name;
    Instant instant;
    const char* text;
  };
  const Case cases[] = {
      {"a morning", at(2014, 3, 3, 7, 5, 9), "Mon, 03 Mar 2014 07:05:09"},
      {"a leap day just before midnight", at(2020, 2, 29, 23, 59, 59), "Sat, 29 Feb 2020 23:59:59"},
      {"the first year of the date library", at(1400, 1, 1, 0, 0, 0), "Wed, 01 Jan 1400 00:00:00"},
      {"the last day of the date library", at(9999, 12, 31, 12, 0, 0), "Fri, 31 Dec 9999 12:00:00"},
      {"unset", kUnset, "not-a-date-time"},
      {"minus infinity", Instant(boost::posix_time::neg_infin), "-infinity"},
      {"plus infinity", Instant(boost::posix_time::pos_infin), "+infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::timestampText(c.instant), c.text);
    EXPECT_EQ(stringToTimestamp(c.text), c.instant);
  }

  // The fraction is cut off, not rounded: 9.750 seconds is written as 09, so reading the text back
  // gives an instant 750 ms earlier.
  const Instant withFraction = at(2014, 3, 3, 7, 5, 9) + milliseconds(750);
  EXPECT_EQ(base::timestampText(withFraction), "Mon, 03 Mar 2014 07:05:09");
  EXPECT_EQ(stringToTimestamp(base::timestampText(withFraction)), at(2014, 3, 3, 7, 5, 9));
}

TEST(DateTimeText, TimestampsStayEnglishWhateverTheProcessLocale) {
  // The locale takes ownership of the facet, so nothing here deletes it. The scope has a name
  // because a temporary would be gone before the next line formats its text.
  const GlobalLocaleScope scope(std::locale(std::locale::classic(), new OtherLanguageTimePut));
  EXPECT_EQ(base::timestampText(at(2014, 3, 3, 7, 5, 9)), "Mon, 03 Mar 2014 07:05:09");
}

TEST(DateTimeText, UnreadableTimestampsAreUnset) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another format", "2014-03-03"},
      {"words", "tomorrow morning"},
      {"an unknown month", "Mon, 03 Xyz 2014 07:05:09"},
      {"an impossible day", "Mon, 31 Feb 2014 07:05:09"},
      {"a day without its leading zero", "Mon, 3 Mar 2014 07:05:09"},
      {"a missing blank", "Mon,03 Mar 2014 07:05:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Instant read;
    // A bad text has to be reported through the unset result, not through an exception, so both
    // are checked.
    EXPECT_NO_THROW(read = stringToTimestamp(c.text));
    EXPECT_TRUE(read.is_not_a_date_time()) << read;
  }
  EXPECT_TRUE(stringToTimestamp(static_cast<const char*>(nullptr)).is_not_a_date_time());
}

TEST(DateTimeText, OnlyTrueAndOnAreTrue) {
  for (const char* text : {"true", "on"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(isTrueText(text));
    EXPECT_TRUE(isTrueText(std::string(text)));
  }
  // The match is exact: case, surrounding blanks and other common spellings of yes all make it
  // false.
  for (const char* text : {"True", "ON", "1", "yes", "false", "off", "", " true", "true "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(isTrueText(text));
    EXPECT_FALSE(isTrueText(std::string(text)));
  }
  EXPECT_FALSE(isTrueText(static_cast<const char*>(nullptr)));
}

TEST(DateTimeText, AttributesFallBackToTheirOlderName) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(R"(<column width="80" size="60" label="Start"/>)"), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* column = doc.FirstChildElement("column");

  // Both attributes exist here, so the first name wins: 80, not 60.
  EXPECT_STREQ(attributeOr(column, "width", "size"), "80");
  EXPECT_STREQ(attributeOr(column, "breadth", "size"), "60");
  EXPECT_STREQ(attributeOr(column, "caption", "label"), "Start");
  EXPECT_EQ(attributeOr(column, "caption", "title"), nullptr);
  // A null older name means there is no fallback.
  EXPECT_EQ(attributeOr(column, "caption", nullptr), nullptr);
  EXPECT_EQ(attributeOr(nullptr, "width", "size"), nullptr);
}

TEST(DateTimeText, ElementsFallBackToTheirOlderName) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse("<layout><title/><col n='1'/><note/><col n='2'/><filter/></layout>"), tinyxml2::XML_SUCCESS);
  tinyxml2::XMLElement* layout = doc.FirstChildElement("layout");

  std::string seen;
  // Starts at n='1' although title comes first, steps over note to n='2', then ends because filter
  // matches neither name.
  for (auto* e = firstChildElementOr(layout, "column", "col"); e; e = nextSiblingElementOr(e, "column", "col"))
    seen += e->Attribute("n");
  EXPECT_EQ(seen, "12");

  // A document with both names gives the current one, even when the older comes first.
  EXPECT_STREQ(firstChildElementOr(layout, "filter", "note")->Name(), "filter");
  // Two col elements lie between title and filter, yet the farther filter is returned because its
  // name is the preferred one.
  EXPECT_STREQ(nextSiblingElementOr(layout->FirstChildElement("title"), "filter", "col")->Name(), "filter");

  const tinyxml2::XMLElement* constLayout = layout;
  EXPECT_EQ(firstChildElementOr(constLayout, "columns", "cols"), nullptr);
  // Filter is the last child; the col and note elements before it must not be found, since the
  // search goes forward.
  EXPECT_EQ(nextSiblingElementOr(constLayout->FirstChildElement("filter"), "col", "note"), nullptr);
  // Without an older name nothing else is taken: tinyxml2 reads a null name as "any element".
  EXPECT_EQ(firstChildElementOr(layout, "columns", nullptr), nullptr);
  EXPECT_EQ(nextSiblingElementOr(layout->FirstChildElement("title"), "columns", nullptr), nullptr);
  // The casts give the null a type, so that the call can pick its overload.
  EXPECT_EQ(firstChildElementOr(static_cast<tinyxml2::XMLNode*>(nullptr), "col", "column"), nullptr);
  EXPECT_EQ(nextSiblingElementOr(static_cast<tinyxml2::XMLElement*>(nullptr), "col", "column"), nullptr);
}
