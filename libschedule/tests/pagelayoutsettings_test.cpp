/*
 * Pins down the page layout settings: their defaults, their XML form, and the date range they take
 * from a storepoint. Writing appends a page_layout element to a parent; reading looks for that
 * element, also under its older name and older attribute names, and changes the object only when
 * the read succeeds. Helpers build settings, write them to a compact string, or send them through
 * printed and parsed text. A manual clock fixes "today", which matters because unset custom dates
 * start from it, so the moment at which an object is created is part of several tests.
 */
#include "layout/pagelayoutsettings.h"

#include "activity.h"
#include "activitymanager.h"
#include "failures.h"
#include "layout/builtinlogo.h"
#include "storepoint.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace schedule;

using scheduletest::at;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

// The font in its written form, a list of "name: value;" pairs. The attribute text below needs the
// raw string delimiter x where a colour occurs, since the )" in "rgb(0, 0, 0)" would end a plain
// raw string.
constexpr const char* kDefaultFont =
    "face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;";

// The attributes of a default object, in the order the writer puts them.
const std::string kDefaultAttributes =
    std::string(R"(range_start="Project Start" range_finish="Project Finish" fit_pages="1" user_scale="100" )") +
    R"(buffer="7" cpm_cover_sheet="false" footer_location="bottom" footer_pages="all pages" description="" )" +
    R"(description_font=")" + kDefaultFont + R"x(" description_foreground="rgb(0, 0, 0)" )x" +
    R"(description_horizontal_align="center" description_vertical_align="top" show_start_date="true" )" +
    R"(show_finish_date="true" show_data_date="true" show_run_date="true" show_filename="true")";

std::vector<std::uint8_t> builtInImage() {
  const auto png = builtInLogo();
  return {png.begin(), png.end()};
}

// The cast wraps modulo 256: the bytes run 5, 18, 31 and so on, and index 20 gives 265, stored as
// 9. As 13 is odd, the first 256 bytes are all different, so a lost, doubled or swapped byte shows
// in a comparison.
std::vector<std::uint8_t> countingBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return bytes;
}

// Every field away from its default.
PageLayoutSettings distinctSettings() {
  PageLayoutSettings settings;
  settings.rangeStart = PageLayoutSettings::Custom;
  settings.rangeFinish = PageLayoutSettings::Custom;
  // The custom dates survive a round trip only because both range options above are Custom; with
  // another option the writer leaves the date out. The finish carries seconds to show that these
  // are kept as well.
  settings.customStartDate = at(2016, 3, 7);
  settings.customFinishDate = at(2017, 11, 30, 17, 45, 12);
  settings.fitPages = 3;
  // Numbers of four and five digits, long enough for a thousands separator to appear if the text
  // were formatted with a grouping locale.
  settings.userScale = 1250;
  settings.buffer = 12345;
  // The backslashes, the ampersand, the angle brackets and, in the description, the quotes check
  // that the text is escaped on writing and restored on reading.
  settings.firstLogoPath = "C:\\Logos\\client & partner <1>.png";
  settings.secondLogoPath = "/home/planner/logo.jpg";
  settings.firstLogoImage = countingBytes(200);
  // Ten bytes do not divide by three, so this image ends in Base64 padding, and 200 bytes fill
  // more than one line of text.
  settings.secondLogoImage = countingBytes(10);
  settings.footerLocation = PageLayoutSettings::Right;
  settings.footerPages = PageLayoutSettings::LastPage;
  settings.description = "Bridge \"North\" & ramps, 1.234,5 m";
  settings.descriptionFont = font_t{"DejaVu Serif", 11, font_t::Roman, font_t::Bold, font_t::Italic, true};
  // The alpha has to stay at 1.0 for a round trip: the written rgb form has no alpha, and a reader
  // keeps the one it already has, which is 1.0 in a fresh object.
  settings.descriptionForeground = rgb_t(1.0, 0.0, 0.0, 1.0);
  settings.descriptionHorizontalAlign = HAlign::Right;
  settings.descriptionVerticalAlign = VAlign::Bottom;
  settings.showStartDate = false;
  settings.showFinishDate = false;
  settings.showDataDate = false;
  settings.showRunDate = false;
  settings.showFilename = false;
  return settings;
}

// The element as the writer leaves it inside <layout>.
std::string written(const PageLayoutSettings& settings) {
  WrappedXml document("layout");
  // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and so does
  // not compile in a function that returns something.
  EXPECT_TRUE(settings.serialize(document.root()));
  return compactXml(document.root());
}

// Writes into a document, prints it as a file would hold it, parses that text
// again and reads the result into `target`.
bool throughFile(const PageLayoutSettings& settings, PageLayoutSettings& target) {
  // Going through text shows what the tree in memory would hide: escaping of attribute values, and
  // the parser turning \r\n inside a logo's text into \n.
  tinyxml2::XMLDocument out;
  out.InsertEndChild(out.NewElement("layout"));
  EXPECT_TRUE(settings.serialize(out.RootElement()));
  tinyxml2::XMLPrinter printer;
  out.Print(&printer);
  // A second document, so nothing of the first tree can reach the result. A parse failure prints
  // the text that caused it.
  tinyxml2::XMLDocument in;
  EXPECT_EQ(in.Parse(printer.CStr()), tinyxml2::XML_SUCCESS) << printer.CStr();
  return target.deserialize(in.RootElement());
}

// Reads `<layout><page_layout attributes>inner</page_layout></layout>` into `settings`.
bool readPageLayout(PageLayoutSettings& settings, const std::string& attributes, const std::string& inner = "",
                    const std::string& element = "page_layout") {
  // The attributes are pasted in as XML source, so values in the tests must already be escaped.
  // The element name can be replaced to read the older spelling.
  WrappedXml document("layout", "<" + element + " " + attributes + ">" + inner + "</" + element + ">");
  return settings.deserialize(document.root());
}

class PageLayoutSettingsTest : public ::testing::Test {
 protected:
  // The library clock reads 4 March 2024, 09:30: "today" is 4 March 2024 at 00:00.
  basetest::ManualClock clock{at(2024, 3, 4, 9, 30)};
};

}  // namespace

TEST_F(PageLayoutSettingsTest, StartsFromTheDefaults) {
  const PageLayoutSettings settings;
  EXPECT_EQ(settings.rangeStart, PageLayoutSettings::ProjectStart);
  EXPECT_EQ(settings.rangeFinish, PageLayoutSettings::ProjectFinish);
  // The clock reads 09:30, but the default custom dates are midnight of that day.
  EXPECT_EQ(settings.customStartDate, at(2024, 3, 4));
  EXPECT_EQ(settings.customFinishDate, at(2024, 3, 4));
  EXPECT_EQ(settings.fitPages, 1);
  EXPECT_EQ(settings.userScale, 100);
  EXPECT_EQ(settings.buffer, 7);
  EXPECT_EQ(settings.firstLogoPath, "");
  // The word "default" is a marker for the built-in logo and not a file path. That is why the
  // image next to it is filled while the first logo, with its empty path, has none.
  EXPECT_EQ(settings.secondLogoPath, "default");
  EXPECT_TRUE(settings.firstLogoImage.empty());
  EXPECT_EQ(settings.secondLogoImage, builtInImage());
  EXPECT_EQ(settings.footerLocation, PageLayoutSettings::Bottom);
  EXPECT_EQ(settings.footerPages, PageLayoutSettings::AllPages);
  EXPECT_EQ(settings.description, "");
  EXPECT_EQ(settings.descriptionFont,
            (font_t{"Arial", 8, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false}));
  EXPECT_EQ(settings.descriptionForeground, rgb_t(0.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(settings.descriptionHorizontalAlign, HAlign::Center);
  EXPECT_EQ(settings.descriptionVerticalAlign, VAlign::Top);
  EXPECT_TRUE(settings.showStartDate && settings.showFinishDate && settings.showDataDate && settings.showRunDate &&
              settings.showFilename);
}

TEST(BuiltInLogo, IsAPngImage) {
  const auto png = builtInLogo();
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Fatal, because the two ranges below step eight bytes from either end and would leave a shorter
  // image.
  ASSERT_GT(png.size(), signature.size());
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
  const std::vector<std::uint8_t> end = {'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  EXPECT_EQ(std::vector<std::uint8_t>(png.end() - 8, png.end()), end);
}

TEST_F(PageLayoutSettingsTest, CopiesAndMovesEveryField) {
  const PageLayoutSettings original = distinctSettings();
  const PageLayoutSettings copied(original);
  EXPECT_EQ(copied, original);

  PageLayoutSettings assigned;
  assigned = original;
  EXPECT_EQ(assigned, original);

  PageLayoutSettings source = distinctSettings();
  PageLayoutSettings moved;
  moved = std::move(source);
  // Compared before moved itself is moved from on the next line; after that its content must not
  // be relied on.
  EXPECT_EQ(moved, original);
  PageLayoutSettings constructed(std::move(moved));
  EXPECT_EQ(constructed, original);
}

TEST(RangeOption, NamesAndParsesTheFiveOptions) {
  const std::vector<std::pair<std::int32_t, std::string>> names = {
      {0, "Project Start"}, {1, "Project Finish"}, {2, "Data Date"}, {3, "Today"}, {4, "Custom"}};
  for (const auto& [option, name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rangeOptionName(option), name);
    EXPECT_EQ(parseRangeOption(name), option);
  }
  EXPECT_EQ(rangeOptionName(-1), "");
  EXPECT_EQ(rangeOptionName(5), "");
  // Names must match exactly, including case and blanks, and the number of an option is not
  // accepted as its name. Everything else becomes Custom, which makes "Custom" itself and an
  // unknown text indistinguishable to the caller.
  for (const char* other : {"", "project start", "Today ", "Tomorrow", "0"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(parseRangeOption(other), PageLayoutSettings::Custom);
  }
}

TEST_F(PageLayoutSettingsTest, DefaultObjectWritesOneDefaultLogoAndNoCustomDates) {
  // The custom dates are missing because neither range option is Custom, and the first logo
  // because its path is empty. The default logo is only named: its image is not stored in the
  // file.
  EXPECT_EQ(written(PageLayoutSettings()), "<layout><page_layout " + kDefaultAttributes +
                                               R"(><logo id="2" original_path="default"/></page_layout></layout>)");
}

// The new element must be appended, not put first: date_format stays at the front and page_layout
// becomes the last child.
TEST_F(PageLayoutSettingsTest, WritesItsElementAfterWhatTheParentHolds) {
  WrappedXml document("layout", "<date_format/>");
  ASSERT_TRUE(PageLayoutSettings().serialize(document.root()));
  ASSERT_NE(document.root()->LastChildElement(), nullptr);
  EXPECT_STREQ(document.root()->LastChildElement()->Name(), "page_layout");
  EXPECT_STREQ(document.root()->FirstChildElement()->Name(), "date_format");
}

TEST_F(PageLayoutSettingsTest, RefusesToWriteWithoutAParent) {
  LogCapture log;
  EXPECT_FALSE(PageLayoutSettings().serialize(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot serialize the page layout"));
}

TEST_F(PageLayoutSettingsTest, CustomDatesAreWrittenOnlyForCustomAndReadBack) {
  PageLayoutSettings settings;
  settings.rangeStart = PageLayoutSettings::Custom;
  settings.customStartDate = at(2016, 3, 7);
  settings.customFinishDate = at(2016, 9, 1);  // not written: the finish is Project Finish
  WrappedXml document("layout");
  ASSERT_TRUE(settings.serialize(document.root()));
  const tinyxml2::XMLElement* element = document.root()->FirstChildElement("page_layout");
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(element->Attribute("range_start"), "Custom");
  EXPECT_STREQ(element->Attribute("custom_start_date"), "Mon, 07 Mar 2016 00:00:00");
  EXPECT_EQ(element->Attribute("custom_finish_date"), nullptr);

  // Moving the clock before read is created separates the two sources of a date: 7 March 2016 can
  // only come from the file, 1 January 2025 only from the new object's defaults. The finish shows
  // the latter, since its date was not written.
  clock.set(at(2025, 1, 1));
  PageLayoutSettings read;
  ASSERT_TRUE(read.deserialize(document.root()));
  EXPECT_EQ(read.rangeStart, PageLayoutSettings::Custom);
  EXPECT_EQ(read.customStartDate, at(2016, 3, 7));
  EXPECT_EQ(read.rangeFinish, PageLayoutSettings::ProjectFinish);
  EXPECT_EQ(read.customFinishDate, at(2025, 1, 1));
}

TEST_F(PageLayoutSettingsTest, ReadsACustomDateOnlyForACustomRange) {
  // Each case starts from a fresh object, whose start is Project Start with the date 4 March 2024.
  // Seeing that date again therefore means the attribute was passed over. An unreadable date is
  // not passed over: "soon" replaces it with an unset Instant. The older attribute start holds
  // only a date, so its presence alone turns the range to Custom, unless range_start is there too.
  const struct {
    std::string name;
    std::string attributes;
    std::int32_t rangeStart;
    Instant customStart;
  } cases[] = {
      {"a dated option passes the date over", R"(range_start="Today" custom_start_date="Mon, 07 Mar 2016 00:00:00")",
       PageLayoutSettings::Today, at(2024, 3, 4)},
      {"custom without a date keeps the current one", R"(range_start="Custom")", PageLayoutSettings::Custom,
       at(2024, 3, 4)},
      {"an unknown option is custom", R"(range_start="Someday" custom_start_date="Tue, 08 Mar 2016 10:20:30")",
       PageLayoutSettings::Custom, at(2016, 3, 8, 10, 20, 30)},
      {"an unreadable date is unset", R"(range_start="Custom" custom_start_date="soon")", PageLayoutSettings::Custom,
       Instant()},
      {"the older date makes a custom range", R"(start="Mon, 07 Mar 2016 00:00:00")", PageLayoutSettings::Custom,
       at(2016, 3, 7)},
      {"the current option wins over the older date", R"(range_start="Data Date" start="Mon, 07 Mar 2016 00:00:00")",
       PageLayoutSettings::DataDate, at(2024, 3, 4)},
      {"no range attributes keep the current range", "", PageLayoutSettings::ProjectStart, at(2024, 3, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings;
    // The raw string begins with a blank to separate the attributes. A fit_pages value is given
    // since a missing one is logged as a warning.
    ASSERT_TRUE(readPageLayout(settings, c.attributes + R"( fit_pages="1")"));
    EXPECT_EQ(settings.rangeStart, c.rangeStart);
    EXPECT_EQ(settings.customStartDate, c.customStart);
  }
}

TEST_F(PageLayoutSettingsTest, ReadsTheFinishLikeTheStart) {
  PageLayoutSettings older;
  // The older finish attribute makes the range Custom without any option being named, just as
  // start does.
  ASSERT_TRUE(readPageLayout(older, R"(finish="Wed, 30 Nov 2016 17:00:00" fitpages="1")"));
  EXPECT_EQ(older.rangeFinish, PageLayoutSettings::Custom);
  EXPECT_EQ(older.customFinishDate, at(2016, 11, 30, 17));

  PageLayoutSettings current;
  // The option decides: with Data Date the stored custom date is not read, and the date from the
  // clock stays.
  ASSERT_TRUE(readPageLayout(current, R"(range_finish="Data Date" custom_finish_date="Wed, 30 Nov 2016 17:00:00")"));
  EXPECT_EQ(current.rangeFinish, PageLayoutSettings::DataDate);
  EXPECT_EQ(current.customFinishDate, at(2024, 3, 4));
}

TEST_F(PageLayoutSettingsTest, ReadsFooterWordsWithoutRegardToCaseAndOtherTextsAsNumbers) {
  // A text is first compared with the known words, regardless of case, and otherwise read as a
  // number. Numbers are not checked against the options: 5 and -1 are stored as they are. The last
  // case gives both spellings of each attribute with different values to show which one is used.
  const struct {
    std::string name;
    std::string attributes;
    std::int32_t location;
    std::int32_t pages;
  } cases[] = {
      {"words as written", R"(footer_location="right" footer_pages="first page")", PageLayoutSettings::Right,
       PageLayoutSettings::FirstPage},
      {"capitalised words", R"(footer_location="Right" footer_pages="No Pages")", PageLayoutSettings::Right,
       PageLayoutSettings::NoPages},
      {"upper case", R"(footer_location="BOTTOM" footer_pages="LAST PAGE")", PageLayoutSettings::Bottom,
       PageLayoutSettings::LastPage},
      {"numbers of older files", R"(footer_location="1" footer_pages="2")", PageLayoutSettings::Right,
       PageLayoutSettings::LastPage},
      {"a number without a name is kept", R"(footer_location="5" footer_pages="-1")", 5, -1},
      {"older attribute names", R"(footerlocation="right" footerpages="3")", PageLayoutSettings::Right,
       PageLayoutSettings::NoPages},
      {"the current name wins",
       R"(footer_location="bottom" footerlocation="right" footer_pages="all pages" )"
       R"(footerpages="no pages")",
       PageLayoutSettings::Bottom, PageLayoutSettings::AllPages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings;
    // Neither field is ever expected to be 7, so a value that was merely kept cannot pass for one
    // that was read.
    settings.footerLocation = 7;
    settings.footerPages = 7;
    ASSERT_TRUE(readPageLayout(settings, c.attributes + R"( fit_pages="1")"));
    EXPECT_EQ(settings.footerLocation, c.location);
    EXPECT_EQ(settings.footerPages, c.pages);
  }
}

TEST_F(PageLayoutSettingsTest, WritesFooterNumbersWithoutANameAsEmptyTexts) {
  PageLayoutSettings settings;
  settings.footerLocation = PageLayoutSettings::Right;
  settings.footerPages = PageLayoutSettings::NoPages;
  WrappedXml document("layout");
  ASSERT_TRUE(settings.serialize(document.root()));
  EXPECT_STREQ(document.root()->FirstChildElement()->Attribute("footer_location"), "right");
  EXPECT_STREQ(document.root()->FirstChildElement()->Attribute("footer_pages"), "no pages");

  // None of these three numbers has a name, so the attributes are present but empty. Such a number
  // is lost on the way to the file: for the range, parseRangeOption turns the empty text into
  // Custom.
  settings.footerLocation = 2;
  settings.footerPages = 4;
  settings.rangeStart = 9;
  WrappedXml other("layout");
  ASSERT_TRUE(settings.serialize(other.root()));
  EXPECT_STREQ(other.root()->FirstChildElement()->Attribute("footer_location"), "");
  EXPECT_STREQ(other.root()->FirstChildElement()->Attribute("footer_pages"), "");
  EXPECT_STREQ(other.root()->FirstChildElement()->Attribute("range_start"), "");
}

TEST_F(PageLayoutSettingsTest, ReadsTheOlderNamesOfTheElementAndItsNumbers) {
  PageLayoutSettings settings;
  // Here both the element and its attributes use the older spelling. userscale is read next to
  // fitpages, while buffer has the same name in both forms, and the footer values are the numbers
  // 1 and 1, meaning Right and First Page.
  ASSERT_TRUE(readPageLayout(settings,
                             R"(start="Mon, 07 Mar 2016 00:00:00" finish="Fri, 01 Apr 2016 00:00:00" fitpages="2" )"
                             R"(userscale="80" buffer="3" footerlocation="1" footerpages="1")",
                             "", "pagelayout"));
  EXPECT_EQ(settings.rangeStart, PageLayoutSettings::Custom);
  EXPECT_EQ(settings.customStartDate, at(2016, 3, 7));
  EXPECT_EQ(settings.rangeFinish, PageLayoutSettings::Custom);
  EXPECT_EQ(settings.customFinishDate, at(2016, 4, 1));
  EXPECT_EQ(settings.fitPages, 2);
  EXPECT_EQ(settings.userScale, 80);
  EXPECT_EQ(settings.buffer, 3);
  EXPECT_EQ(settings.footerLocation, PageLayoutSettings::Right);
  EXPECT_EQ(settings.footerPages, PageLayoutSettings::FirstPage);
}

TEST_F(PageLayoutSettingsTest, PrefersTheCurrentElementToTheOlderOne) {
  PageLayoutSettings settings;
  // The older element stands first on purpose: a reader that took the first match in document
  // order would get 5.
  WrappedXml document("layout", R"(<pagelayout fitpages="5"/><page_layout fit_pages="4"/>)");
  ASSERT_TRUE(settings.deserialize(document.root()));
  EXPECT_EQ(settings.fitPages, 4);
}

TEST_F(PageLayoutSettingsTest, WithoutTheElementReportsFailureAndChangesNothing) {
  const PageLayoutSettings before = distinctSettings();
  PageLayoutSettings settings = before;
  LogCapture log;
  // page_layouts differs by one letter, so a comparison of the beginning of the name alone would
  // wrongly accept it.
  WrappedXml document("layout", R"(<page_layouts fit_pages="4"/>)");
  EXPECT_FALSE(settings.deserialize(document.root()));
  EXPECT_FALSE(settings.deserialize(nullptr));
  EXPECT_EQ(settings, before);
  // One message for each of the two calls: a missing parent is reported in the same way as a
  // missing element.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "has no \"page_layout\" element"), 2);
}

TEST_F(PageLayoutSettingsTest, KeepsWhatTheElementDoesNotSay) {
  PageLayoutSettings settings = distinctSettings();
  LogCapture log;
  ASSERT_TRUE(readPageLayout(settings, ""));
  // The number in the message is the kept one, 3 from distinctSettings, not the default 1.
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "The page layout has no \"fit_pages\"; keeping 3"));

  PageLayoutSettings expected = distinctSettings();
  // The second logo is the exception to keeping: an absent element with id 2 means that there is
  // no second logo, so path and image are both emptied. The first logo stays.
  expected.secondLogoPath.clear();
  expected.secondLogoImage.clear();
  EXPECT_EQ(settings, expected);
}

TEST_F(PageLayoutSettingsTest, ReadsTheDescriptionAndItsLook) {
  PageLayoutSettings settings;
  // The alpha of 0.5 is set beforehand because the text gives only red, green and blue: 0, 0, 255
  // become 0.0, 0.0, 1.0, and the object's own alpha remains.
  settings.descriptionForeground = rgb_t(0.0, 0.0, 0.0, 0.5);
  // The line with the colour needs the delimiter x, since its text contains )" itself. The
  // alignment words are matched without regard to case, so "Left" is accepted.
  ASSERT_TRUE(readPageLayout(settings, R"(fit_pages="1" description="Phase 2" )"
                                       R"(description_font="face: Courier; points: 12; family: modern; style: normal; )"
                                       R"x(weight: bold; underline: true;" description_foreground="rgb(0, 0, 255)" )x"
                                       R"(description_horizontal_align="Left" description_vertical_align="center")"));
  EXPECT_EQ(settings.description, "Phase 2");
  EXPECT_EQ(settings.descriptionFont, (font_t{"Courier", 12, font_t::Modern, font_t::Bold, font_t::NormalStyle, true}));
  EXPECT_EQ(settings.descriptionForeground, rgb_t(0.0, 0.0, 1.0, 0.5));
  EXPECT_EQ(settings.descriptionHorizontalAlign, HAlign::Left);
  EXPECT_EQ(settings.descriptionVerticalAlign, VAlign::Center);
}

TEST_F(PageLayoutSettingsTest, ReadsTheShowFlagsAsStrictBooleans) {
  PageLayoutSettings settings;
  // Set to false, away from its default, so that the last check tells a kept value from a reset
  // one.
  settings.showFilename = false;
  ASSERT_TRUE(readPageLayout(settings, R"(fit_pages="1" show_start_date="True" show_finish_date="1" )"
                                       R"(show_data_date="on" show_run_date="false")"));
  // "True" and "1" do not count as true. They are not ignored either: the flags were true before
  // the read and are false after it.
  EXPECT_FALSE(settings.showStartDate);
  EXPECT_FALSE(settings.showFinishDate);
  EXPECT_TRUE(settings.showDataDate);
  EXPECT_FALSE(settings.showRunDate);
  EXPECT_FALSE(settings.showFilename);  // absent: kept
}

TEST_F(PageLayoutSettingsTest, ValuesThatDoNotConvertFailTheReadAndLeaveTheObjectAsItWas) {
  // Each text fails for a different reason: a fraction, a word, a leading blank, an empty text, or
  // a number beyond the int range, as 99999999999 is greater than 2147483647. Unlike an unknown
  // range option, none of these falls back to a default.
  const struct {
    std::string name;
    std::string attributes;
  } cases[] = {
      {"fit pages with a fraction", R"(fit_pages="1.5")"},
      {"older fit pages that is a word", R"(fitpages="two")"},
      {"user scale with a blank", R"(fit_pages="1" user_scale=" 80")"},
      {"empty buffer", R"(fit_pages="1" buffer="")"},
      {"footer location that is no word and no number", R"(fit_pages="1" footer_location="middle")"},
      {"footer pages too large for an int", R"(fit_pages="1" footer_pages="99999999999")"},
      {"colour", R"(fit_pages="1" description="x" description_foreground="red")"},
      {"horizontal alignment", R"(fit_pages="1" description="x" description_horizontal_align="middle")"},
      {"vertical alignment", R"(fit_pages="1" description="x" description_vertical_align="")"},
  };
  const PageLayoutSettings before = distinctSettings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings = before;
    // range_start comes along with a usable value that differs from the Custom in before. If the
    // reader changed the object while still converting, Today would be left in it after the
    // exception; so all values have to be converted before any is stored.
    EXPECT_THROW(readPageLayout(settings, R"(range_start="Today" )" + c.attributes), base::file_error);
    EXPECT_EQ(settings, before);
  }
}

TEST_F(PageLayoutSettingsTest, ATenByteLogoIsWrittenInSixteenBase64Characters) {
  PageLayoutSettings settings;
  settings.firstLogoPath = "logo.png";
  settings.firstLogoImage = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  WrappedXml document("layout");
  ASSERT_TRUE(settings.serialize(document.root()));
  const tinyxml2::XMLElement* logo = document.root()->FirstChildElement()->FirstChildElement("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_STREQ(logo->Attribute("id"), "1");
  EXPECT_STREQ(logo->Attribute("original_path"), "logo.png");
  // The length counts bytes of the image, not characters of the text. Ten bytes are three groups
  // of three, giving 12 characters, and one byte left over, giving two characters and two padding
  // signs: 16 in all.
  EXPECT_STREQ(logo->Attribute("content-length"), "10");
  ASSERT_NE(logo->GetText(), nullptr);
  EXPECT_STREQ(logo->GetText(), "AAECAwQFBgcICQ==");
  const tinyxml2::XMLElement* second = logo->NextSiblingElement("logo");
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->Attribute("id"), "2");
  // The default logo is written without text, yet the read below ends with the built-in image,
  // because the path "default" is enough to restore it.
  EXPECT_EQ(second->GetText(), nullptr);

  PageLayoutSettings read;
  ASSERT_TRUE(read.deserialize(document.root()));
  EXPECT_EQ(read.firstLogoPath, "logo.png");
  EXPECT_EQ(read.firstLogoImage, settings.firstLogoImage);
  EXPECT_EQ(read.secondLogoPath, "default");
  EXPECT_EQ(read.secondLogoImage, builtInImage());
}

TEST_F(PageLayoutSettingsTest, WritesOnlyLogosWithAPathAndImagesOnlyOfOwnLogos) {
  // The path decides whether a logo is written at all, so bytes without a path are dropped. For
  // the path "default" the bytes are dropped too, even when they differ from the built-in image as
  // they do here.
  PageLayoutSettings settings;
  settings.firstLogoPath = "";
  settings.firstLogoImage = countingBytes(10);  // no path: not written
  settings.secondLogoPath = "default";
  settings.secondLogoImage = countingBytes(10);  // the built-in logo: no text
  EXPECT_EQ(written(settings), "<layout><page_layout " + kDefaultAttributes +
                                   R"(><logo id="2" original_path="default"/></page_layout></layout>)");

  // A path of its own with an empty image writes the element with neither content-length nor text.
  // Clearing the second path removes that logo from the output.
  settings.firstLogoPath = "empty.png";
  settings.firstLogoImage.clear();
  settings.secondLogoPath.clear();
  EXPECT_EQ(written(settings), "<layout><page_layout " + kDefaultAttributes +
                                   R"(><logo id="1" original_path="empty.png"/></page_layout></layout>)");
}

// The two slots behave differently: without an element the first logo is kept, whereas the second
// one is emptied even though a new object starts with the built-in logo there.
TEST_F(PageLayoutSettingsTest, AMissingSecondLogoElementLeavesNoSecondLogo) {
  PageLayoutSettings settings;
  settings.firstLogoPath = "kept.png";
  settings.firstLogoImage = countingBytes(4);
  ASSERT_TRUE(readPageLayout(settings, R"(fit_pages="1")"));
  EXPECT_EQ(settings.secondLogoPath, "");
  EXPECT_TRUE(settings.secondLogoImage.empty());
  EXPECT_EQ(settings.firstLogoPath, "kept.png");
  EXPECT_EQ(settings.firstLogoImage, countingBytes(4));
}

TEST_F(PageLayoutSettingsTest, ReadsEachLogoElementIntoTheSlotItsIdNames) {
  // Ends the opening tag as well as the element, so each case below supplies the start of the tag
  // and its attributes, up to a blank.
  const std::string tenBytes = R"(content-length="10">AAECAwQFBgcICQ==</logo>)";
  const std::vector<std::uint8_t> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The expected values follow from two starting points: the first slot holds old.png with the
  // single byte 7, and the second is emptied unless an element with its id is read. Path and image
  // are handled apart, so one can change while the other is kept. The image is read only if
  // content-length is an integer, but its value is otherwise unused: 99999999999 still gives ten
  // bytes, which means no memory is reserved by that number. The elements may come in either
  // order.
  const struct {
    std::string name;
    std::string logos;
    std::string firstPath;
    std::vector<std::uint8_t> firstImage;
    std::string secondPath;
    std::vector<std::uint8_t> secondImage;
  } cases[] = {
      {"id 1 is the first logo", R"(<logo id="1" original_path="a.png" )" + tenBytes, "a.png", ten, "", {}},
      {"id 2 is the second logo", R"(<logo id="2" original_path="b.png" )" + tenBytes, "old.png", {7}, "b.png", ten},
      {"any other non-zero id is the second logo",
       R"(<logo id="-3" original_path="c.png" )" + tenBytes,
       "old.png",
       {7},
       "c.png",
       ten},
      {"id 0 is passed over", R"(<logo id="0" original_path="d.png" )" + tenBytes, "old.png", {7}, "", {}},
      {"an unreadable id is passed over",
       R"(<logo id="one" original_path="d.png" )" + tenBytes,
       "old.png",
       {7},
       "",
       {}},
      {"no id is passed over", R"(<logo original_path="d.png" )" + tenBytes, "old.png", {7}, "", {}},
      {"the default path gives the built-in logo",
       R"(<logo id="1" original_path="default"/>)",
       "default",
       builtInImage(),
       "",
       {}},
      {"the default path ignores a stored image",
       R"(<logo id="2" original_path="default" )" + tenBytes,
       "old.png",
       {7},
       "default",
       builtInImage()},
      {"no path keeps the current path", R"(<logo id="1" )" + tenBytes, "old.png", ten, "", {}},
      {"no content length keeps the current image",
       R"(<logo id="1" original_path="e.png">AAECAwQFBgcICQ==</logo>)",
       "e.png",
       {7},
       "",
       {}},
      {"a content length that is no integer keeps the current image",
       R"(<logo id="1" original_path="e.png" content-length="ten">AAECAwQFBgcICQ==</logo>)",
       "e.png",
       {7},
       "",
       {}},
      {"the stored length does not size the image",
       R"(<logo id="1" original_path="f.png" content-length="99999999999">AAECAwQFBgcICQ==</logo>)",
       "f.png",
       ten,
       "",
       {}},
      {"no text is an empty image", R"(<logo id="1" original_path="g.png" content-length="0"/>)", "g.png", {}, "", {}},
      {"both slots", R"(<logo id="2" original_path="default"/><logo id="1" original_path="a.png" )" + tenBytes, "a.png",
       ten, "default", builtInImage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings;
    // Set anew for each case, with a path and a byte found in no logo element, so an untouched
    // first slot can be recognised.
    settings.firstLogoPath = "old.png";
    settings.firstLogoImage = {7};
    ASSERT_TRUE(readPageLayout(settings, R"(fit_pages="1")", c.logos));
    EXPECT_EQ(settings.firstLogoPath, c.firstPath);
    EXPECT_EQ(settings.firstLogoImage, c.firstImage);
    EXPECT_EQ(settings.secondLogoPath, c.secondPath);
    EXPECT_EQ(settings.secondLogoImage, c.secondImage);
  }
}

TEST_F(PageLayoutSettingsTest, ALogoThatDoesNotDecodeHasNoImage) {
  // A failed decoding gives an empty image, not a partial one: five characters hold one full group
  // of four, and still nothing of it is used. Data ends at the padding, so the extra letter in the
  // first case does no harm. In the last text the letter Q ends the hex escape before it, as it is
  // no hex digit.
  const struct {
    std::string name;
    std::string text;
    std::vector<std::uint8_t> image;
    bool warned;
  } cases[] = {
      {"what follows the padding is not data", "AAECAwQFBgcICQ==A", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
      {"five characters", "QUJDR", {}, true},
      {"markup-free noise", "%%%\t\n@@@ Q", {}, true},
      {"control characters and high bytes", "\x7f\xc3\xa9Q\xff", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings;
    // Three bytes are already there to show that a failed decoding empties the image, where a
    // missing content-length would have kept it.
    settings.firstLogoImage = {1, 2, 3};
    LogCapture log;
    // The read as a whole still succeeds: a damaged logo costs only its image and a warning, while
    // the path is taken over.
    ASSERT_TRUE(readPageLayout(settings, R"(fit_pages="1")",
                               R"(<logo id="1" original_path="broken.png" content-length="3">)" + c.text + "</logo>"));
    EXPECT_EQ(settings.firstLogoPath, "broken.png");
    EXPECT_EQ(settings.firstLogoImage, c.image);
    EXPECT_EQ(log.contains(google::GLOG_WARNING, "does not decode"), c.warned);
  }
}

TEST_F(PageLayoutSettingsTest, ALogoLongerThanALineRoundTripsThroughTheLineBreaks) {
  PageLayoutSettings settings;
  settings.firstLogoPath = "wide.png";
  settings.firstLogoImage = countingBytes(200);
  WrappedXml document("layout");
  ASSERT_TRUE(settings.serialize(document.root()));
  const tinyxml2::XMLElement* logo = document.root()->FirstChildElement()->FirstChildElement("logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->GetText(), nullptr);
  const std::string text = logo->GetText();
  // 200 bytes make 66 groups of three and a rest of two, so 67 groups of four characters: 268. At
  // 76 characters a line that is three full lines, 228 characters, and one of 40, with three
  // breaks of two characters between them: 274 in all. The first break therefore stands at
  // position 76.
  EXPECT_EQ(text.size(), 268u + 3 * 2);
  EXPECT_EQ(text.find("\r\n"), 76u);
  EXPECT_STREQ(logo->Attribute("content-length"), "200");

  PageLayoutSettings read;
  // Parsing turns each \r\n into \n, so the decoder meets other line breaks than the encoder wrote
  // and has to skip both forms.
  ASSERT_TRUE(throughFile(settings, read));
  EXPECT_EQ(read.firstLogoImage, settings.firstLogoImage);
}

TEST_F(PageLayoutSettingsTest, RoundTripsEveryFieldUnderACommaDecimalLocale) {
  // Replaces the global locale for the whole test, so writing and reading both run under it.
  // Numbers in the file must not depend on it.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  const PageLayoutSettings settings = distinctSettings();
  const std::string text = written(settings);
  EXPECT_NE(text.find(R"(user_scale="1250" buffer="12345")"), std::string::npos) << text;

  // The clock moves before read is created, so its default dates are 6 June 2030. If a custom date
  // were missing from the file, the comparison would find that date in place of the original one.
  clock.set(at(2030, 6, 6));
  PageLayoutSettings read;
  ASSERT_TRUE(throughFile(settings, read));
  EXPECT_EQ(read, settings);

  // Has to be created after the clock was set: default ranges write no custom dates, so the two
  // objects are equal only because both took theirs from the same day.
  PageLayoutSettings defaults;
  PageLayoutSettings readDefaults;
  ASSERT_TRUE(throughFile(defaults, readDefaults));
  EXPECT_EQ(readDefaults, defaults);
}

namespace {

// A storepoint of 4 March 2024 whose schedule starts on 1 March 2024.
std::unique_ptr<Storepoint> makeStorepoint(bool withActivities) {
  auto schedule = std::make_unique<ActivityManager>(BaseUnit::Days);
  // Set even for the schedule without activities, where it is the only project date there is.
  schedule->setProjectStart(at(2024, 3, 1));
  if (withActivities) {
    // The latest finish, 9 April, belongs to the activity in the middle. Taking the finish of the
    // last activity added, 15 March, or of the one with the earliest start, 20 March, would give a
    // wrong project finish.
    for (const auto& [id, start, finish] :
         {std::tuple{"A10", at(2024, 3, 1), at(2024, 3, 20)}, std::tuple{"A20", at(2024, 3, 5), at(2024, 4, 9)},
          std::tuple{"A30", at(2024, 3, 11), at(2024, 3, 15)}}) {
      Activity activity(id, BaseUnit::Days);
      activity.setCurrentPeriod(Period(start, finish));
      EXPECT_NE(schedule->addActivity(activity), nullptr);
    }
  }
  auto storepoint = std::make_unique<Storepoint>("Current", std::move(schedule));
  // 18 March is none of the activity dates, the project start or the clock's day, so each range
  // option leads to a date of its own.
  storepoint->setDataDate(at(2024, 3, 18));
  return storepoint;
}

}  // namespace

TEST_F(PageLayoutSettingsTest, TakesTheRangeFromTheStorepointByOption) {
  const auto scheduled = makeStorepoint(true);
  const auto empty = makeStorepoint(false);
  // The same option is put on both ends, also where it belongs to the other one. Project Finish as
  // a start gives the custom start date, and Project Start as a finish gives the custom finish
  // date, just as an unknown number like 11 does. Without activities the project finish falls back
  // to the project start, 1 March.
  const struct {
    std::string name;
    std::int32_t option;
    Instant start;
    Instant finish;
    Instant emptyFinish;
  } cases[] = {
      {"project start and project finish", PageLayoutSettings::ProjectStart, at(2024, 3, 1), at(2016, 9, 1),
       at(2016, 9, 1)},
      {"project finish", PageLayoutSettings::ProjectFinish, at(2016, 3, 7), at(2024, 4, 9), at(2024, 3, 1)},
      {"data date", PageLayoutSettings::DataDate, at(2024, 3, 18), at(2024, 3, 18), at(2024, 3, 18)},
      {"today", PageLayoutSettings::Today, at(2024, 3, 4), at(2024, 3, 4), at(2024, 3, 4)},
      {"custom", PageLayoutSettings::Custom, at(2016, 3, 7), at(2016, 9, 1), at(2016, 9, 1)},
      {"a number outside the options", 11, at(2016, 3, 7), at(2016, 9, 1), at(2016, 9, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLayoutSettings settings;
    settings.rangeStart = c.option;
    settings.rangeFinish = c.option;
    // Dates from 2016 lie far from those of the storepoint, so a result that fell back to a custom
    // date is easy to tell.
    settings.customStartDate = at(2016, 3, 7);
    settings.customFinishDate = at(2016, 9, 1);
    EXPECT_EQ(settings.getRangeStart(*scheduled), c.start);
    EXPECT_EQ(settings.getRangeFinish(*scheduled), c.finish);
    EXPECT_EQ(settings.getRangeFinish(*empty), c.emptyFinish);
  }
}

TEST_F(PageLayoutSettingsTest, TodayIsTheLibraryClocksDateAtMidnight) {
  const auto storepoint = makeStorepoint(false);
  PageLayoutSettings settings;
  settings.rangeStart = PageLayoutSettings::Today;
  settings.rangeFinish = PageLayoutSettings::Today;
  // Moved after settings was created: Today is worked out at each call and not stored with the
  // object. One second before midnight still belongs to 31 December, so the time is cut off and
  // not rounded.
  clock.set(at(2031, 12, 31, 23, 59, 59));
  EXPECT_EQ(settings.getRangeStart(*storepoint), at(2031, 12, 31));
  EXPECT_EQ(settings.getRangeFinish(*storepoint), at(2031, 12, 31));
  EXPECT_EQ(PageLayoutSettings().customStartDate, at(2031, 12, 31));
}

TEST_F(PageLayoutSettingsTest, AStorepointWithoutAScheduleGivesNoProjectDates) {
  auto storepoint = makeStorepoint(false);
  // Takes the schedule away from a complete storepoint; the data date belongs to the storepoint
  // itself and remains.
  storepoint->activityManager.reset();
  PageLayoutSettings settings;
  LogCapture log;
  // The default options ask for project start and project finish, which need the schedule. Each
  // call logs one error and returns an unset date in place of throwing, so callers have to check
  // for it.
  EXPECT_TRUE(settings.getRangeStart(*storepoint).is_not_a_date_time());
  EXPECT_TRUE(settings.getRangeFinish(*storepoint).is_not_a_date_time());
  EXPECT_EQ(log.count(google::GLOG_ERROR, "has no schedule"), 2);
  settings.rangeStart = PageLayoutSettings::DataDate;
  // Data Date does not go through the schedule, so it still gives 18 March.
  EXPECT_EQ(settings.getRangeStart(*storepoint), at(2024, 3, 18));
}
