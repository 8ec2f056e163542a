/*
 * Pins down how a bar style is held in memory, turned into XML and read back. The first tests
 * cover the model: eight text slots, two endpoints and one bar, each absent until its type is set.
 * The next ones cover the tables between numbers and names, which the XML functions depend on for
 * their attributes. The rest drive writeBarStyle and readBarStyles on small in-memory documents,
 * including older element names, version limits, missing attributes and bad values. A missing
 * attribute or unknown name falls back to a default, while a malformed number, colour or non-work
 * word makes the read throw. Tests share no state; LogCapture objects collect the messages that
 * are checked.
 */
#include "layout/bardrawinginfo.h"

#include "failures.h"
#include "layout/bardrawinginfoxml.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::compactXml;
using scheduletest::WrappedXml;
using NonWorkBehavior = BarDrawingInfo::BarInfo::NonWorkBehavior;
using TextSlot = BarDrawingInfo::TextSlot;

namespace {

// Lies above the two version limits exercised below, 28 for fonts and 52 for comparison styles, so
// tests that pass it get fonts read and comparison styles kept.
constexpr std::int64_t kCurrentVersion = 406;

// The text form of the font that a fresh TextInfo carries, as the first test lists it: Arial, 8
// points, Swiss, normal, not underlined. It has to change together with that default.
const char* const kDefaultFontText =
    "face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;";

// Wraps the fragment in a bars root and reads it. The document is destroyed on return, so the
// styles handed back must hold no pointers into the XML. Exceptions from the reader pass through,
// which lets callers wrap this in EXPECT_THROW.
std::vector<std::shared_ptr<BarDrawingInfo>> readInner(const std::string& inner,
                                                       std::int64_t fileVersion = kCurrentVersion) {
  WrappedXml document("bars", inner);
  return readBarStyles(document.root(), fileVersion);
}

// The one style of `inner`; fails the test when there is not exactly one.
BarDrawingInfo readOne(const std::string& inner, std::int64_t fileVersion = kCurrentVersion) {
  const auto styles = readInner(inner, fileVersion);
  // An EXPECT rather than an ASSERT, because the fatal form returns without a value and would not
  // compile in a function that returns a style.
  EXPECT_EQ(styles.size(), 1u);
  // After a failed count the test still runs on, so an empty result gets a placeholder style;
  // calling front() on an empty vector would be undefined.
  return styles.empty() ? BarDrawingInfo("nothing read", "") : *styles.front();
}

// Takes a plain int so that tests can also pass a number without a name, such as 42. Colour and
// font stay at their defaults.
TextInfo textShowing(int field) {
  TextInfo text;
  text.setType(field);
  return text;
}

// The result of setSize is ignored, so two negative dimensions would quietly give a 12 by 12
// endpoint. The callers here pass positive sizes.
EndpointInfo vectorEndpoint(double width, double height) {
  EndpointInfo endpoint;
  endpoint.setType(EndpointInfo::Vector);
  endpoint.setSize(width, height);
  return endpoint;
}

// Gives the direct children in document order as tag and name, for example "text top left", so
// that order and content can be compared in one step. A child without a name attribute must not
// occur, since a null pointer would then be appended to the string.
std::vector<std::string> childNames(const tinyxml2::XMLElement* element) {
  std::vector<std::string> names;
  for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    names.push_back(std::string(child->Name()) + " " + child->Attribute("name"));
  }
  return names;
}

}  // namespace

// Other tests and the reader's fallbacks build on these defaults: 12 by 12 for endpoints, height 0
// for the bar, opaque black for texts, transparent outlines.
TEST(BarDrawingInfo, StartsAsAnUnnamedStyleWithEveryPartAbsent) {
  const BarDrawingInfo style;
  EXPECT_EQ(style.getName(), "Unnamed");
  EXPECT_EQ(style.getDescription(), "");
  EXPECT_FALSE(style.isComparison());
  // Casting the index works because the slots are numbered from 0 without gaps up to
  // kTextSlotCount. The same loop recurs in later tests.
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    const TextInfo& text = style.getText(static_cast<TextSlot>(i));
    EXPECT_FALSE(text.isPresent());
    EXPECT_EQ(text.getColor(), rgb_t(0.0, 0.0, 0.0, 1.0));
    EXPECT_EQ(text.getFont(), (font_t{"Arial", 8, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false}));
  }
  for (const EndpointInfo* endpoint : {&style.getLeftEndpoint(), &style.getRightEndpoint()}) {
    EXPECT_EQ(endpoint->getType(), EndpointInfo::None);
    EXPECT_EQ(endpoint->getWidth(), 12.0);
    EXPECT_EQ(endpoint->getHeight(), 12.0);
    EXPECT_EQ(endpoint->getShape(), EndpointInfo::Rectangle);
    EXPECT_EQ(endpoint->getOutline(), LineStyle(rgb_t(), 1.0, LineStyle::Transparent));
    EXPECT_EQ(endpoint->getBody(), FillStyle(rgb_t(), FillStyle::Transparent));
  }
  const BarDrawingInfo::BarInfo& bar = style.getBarInfo();
  EXPECT_EQ(bar.getType(), BarDrawingInfo::BarInfo::None);
  EXPECT_EQ(bar.getHeight(), 0);
  EXPECT_EQ(bar.getNonWorkBehavior(), NonWorkBehavior::Ignored);
  EXPECT_EQ(bar.getOutline(), LineStyle(rgb_t(), 1.0, LineStyle::Transparent));

  const BarDrawingInfo named("Critical", "Critical activities");
  EXPECT_EQ(named.getName(), "Critical");
  EXPECT_EQ(named.getDescription(), "Critical activities");
  EXPECT_FALSE(named.isComparison());
}

// Ties three routes to one slot together: the named setter, the named getter and the generic
// getText with the enum value.
TEST(BarDrawingInfo, EachTextSetterFillsItsOwnSlotOnly) {
  struct Case {
    const char* name;
    TextSlot slot;
    void (BarDrawingInfo::*set)(const TextInfo&);
    const TextInfo& (BarDrawingInfo::*get)() const;
  };
  // Pairs pointers to member functions with the slot they belong to. A new slot needs a row here,
  // as the loop below checks just the listed setters.
  const Case cases[] = {
      {"top left", TextSlot::TopLeft, &BarDrawingInfo::setTopLeftText, &BarDrawingInfo::getTopLeftText},
      {"top center", TextSlot::TopCenter, &BarDrawingInfo::setTopCenterText, &BarDrawingInfo::getTopCenterText},
      {"top right", TextSlot::TopRight, &BarDrawingInfo::setTopRightText, &BarDrawingInfo::getTopRightText},
      {"middle left", TextSlot::MiddleLeft, &BarDrawingInfo::setMiddleLeftText, &BarDrawingInfo::getMiddleLeftText},
      {"middle right", TextSlot::MiddleRight, &BarDrawingInfo::setMiddleRightText, &BarDrawingInfo::getMiddleRightText},
      {"bottom left", TextSlot::BottomLeft, &BarDrawingInfo::setBottomLeftText, &BarDrawingInfo::getBottomLeftText},
      {"bottom center", TextSlot::BottomCenter, &BarDrawingInfo::setBottomCenterText,
       &BarDrawingInfo::getBottomCenterText},
      {"bottom right", TextSlot::BottomRight, &BarDrawingInfo::setBottomRightText, &BarDrawingInfo::getBottomRightText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh style for each row, otherwise the slot filled by the previous row would still be
    // present and break the check of the others.
    BarDrawingInfo style;
    (style.*c.set)(textShowing(TextInfo::TotalFloat));
    EXPECT_EQ((style.*c.get)().getType(), TextInfo::TotalFloat);
    // Going over all the slots catches a setter that writes to a second slot as well, which the
    // getter check alone would miss.
    for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
      const auto slot = static_cast<TextSlot>(i);
      EXPECT_EQ(style.getText(slot).isPresent(), slot == c.slot) << "slot " << i;
    }
  }
}

// Changes the copy after copying and looks at the original. If endpoints or texts were shared
// between copies, the width would read 5 instead of 3 and the top left text would be present.
TEST(BarDrawingInfo, CopiesKeepTheirOwnParts) {
  BarDrawingInfo original("Original", "");
  original.setLeftEndpoint(vectorEndpoint(3.0, 4.0));
  BarDrawingInfo copy = original;
  copy.setLeftEndpoint(vectorEndpoint(5.0, 6.0));
  copy.setTopLeftText(textShowing(TextInfo::Id));
  EXPECT_EQ(original.getLeftEndpoint().getWidth(), 3.0);
  EXPECT_FALSE(original.getTopLeftText().isPresent());
  EXPECT_NE(copy, original);
}

// Clearing sets a text's type to None and leaves colour and font alone, so a slot that is switched
// on again later keeps its look.
TEST(BarDrawingInfo, ClearTextsShowsNothingButKeepsEachSlotsLook) {
  BarDrawingInfo style("Critical", "");
  const font_t courier{"Courier", 11, font_t::Modern, font_t::Bold, font_t::Italic, true};
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    // Starts at 1 because field 0 is None. The eight slots get fields 1 to 8 and are therefore
    // present before the clearing.
    TextInfo text = textShowing(static_cast<int>(i) + 1);
    // The green part grows by 0.1 from slot to slot and the font alternates, so a look that was
    // reset or moved to a neighbouring slot shows up as a difference.
    text.setColor(rgb_t(0.0, 0.1 * static_cast<double>(i), 1.0, 1.0));
    text.setFont(i % 2 == 0 ? courier : font_t{});
    style.setText(static_cast<TextSlot>(i), text);
  }
  // Keeps the expected looks, which relies on copies being independent, as the test above
  // requires.
  const BarDrawingInfo before = style;

  style.clearTexts();
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    SCOPED_TRACE(i);
    const auto slot = static_cast<TextSlot>(i);
    EXPECT_EQ(style.getText(slot).getType(), TextInfo::None);
    EXPECT_EQ(style.getText(slot).getColor(), before.getText(slot).getColor());
    EXPECT_EQ(style.getText(slot).getFont(), before.getText(slot).getFont());
  }
}

// One negative dimension is accepted and stored as it is, and so is zero by zero. With both
// negative the call returns false, logs an error and changes neither dimension.
TEST(EndpointInfo, SetSizeRefusesOnlyWhenBothDimensionsAreNegative) {
  struct Case {
    const char* name;
    double width;
    double height;
    bool accepted;
  };
  const Case cases[] = {
      {"negative width", -1.0, 5.0, true},
      {"negative height", 5.0, -1.0, true},
      {"zero by zero", 0.0, 0.0, true},
      {"both negative", -1.0, -5.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew in each round so that the message from one row cannot be counted in another.
    LogCapture log;
    EndpointInfo endpoint;
    EXPECT_EQ(endpoint.setSize(c.width, c.height), c.accepted);
    // A refused size leaves the initial 12, so -1 by -5 still reads as 12 by 12, whereas -1 by 5
    // reads back exactly.
    EXPECT_EQ(endpoint.getWidth(), c.accepted ? c.width : 12.0);
    EXPECT_EQ(endpoint.getHeight(), c.accepted ? c.height : 12.0);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid size in EndpointInfo::setSize"), c.accepted ? 0 : 1);
  }
}

// The position in the list is the field's number: "None" is 0, "Id" is 1 and "Storepoint" is 17.
// Moving an entry or inserting one in the middle changes the numbers of those after it.
TEST(BarDrawingNames, TextFieldsConvertBothWaysByTheirTable) {
  const std::vector<std::string> names = {
      "None",
      "Id",
      "Description",
      "Early Start",
      "Late Start",
      "Early Finish",
      "Late Finish",
      "Activity Type",
      "Budgeted Cost",
      "Cost To Date",
      "Calendar",
      "Cost Account",
      "Free Float",
      "Total Float",
      "Original Duration",
      "Remaining Duration",
      "Percent Complete",
      "Storepoint",
  };
  for (int code = 0; code < static_cast<int>(names.size()); ++code) {
    SCOPED_TRACE(names[code]);
    EXPECT_EQ(textFieldToName(code), names[code]);
    EXPECT_EQ(textFieldFromName(names[code]), code);
  }
  // Numbers just outside 0 to 17 have no name and give an empty string rather than an error.
  EXPECT_EQ(textFieldToName(18), "");
  EXPECT_EQ(textFieldToName(-1), "");
  // An unknown name yields 0, the same as "None". The match is exact: part of a name fails, and so
  // does a difference in case.
  EXPECT_EQ(textFieldFromName("Finish"), 0);
  EXPECT_EQ(textFieldFromName("early start"), 0);
}

// Checks the three readers and writers together, since they differ in their fallbacks and in how
// they treat case.
TEST(BarDrawingNames, EndpointAndBarNamesConvertBothWays) {
  struct Case {
    const char* name;
    std::function<int(std::string_view)> read;
    const char* text;
    int code;
  };
  // Endpoint types are matched with case and fall back to None. Shapes have no None, so "None",
  // "Rounded Rectangle" and "Star" all end up as Rectangle. Bar types ignore case but need the
  // whole word, which is why "Rectangles" becomes None.
  const Case cases[] = {
      {"endpoint type None", endpointTypeFromName, "None", EndpointInfo::None},
      {"endpoint type Vector", endpointTypeFromName, "Vector", EndpointInfo::Vector},
      {"endpoint type Bitmap", endpointTypeFromName, "Bitmap", EndpointInfo::Bitmap},
      {"endpoint type Text", endpointTypeFromName, "Text", EndpointInfo::Text},
      {"endpoint type in lower case", endpointTypeFromName, "vector", EndpointInfo::None},
      {"shape Rectangle", endpointShapeFromName, "Rectangle", EndpointInfo::Rectangle},
      {"shape Circle", endpointShapeFromName, "Circle", EndpointInfo::Circle},
      {"shape Triangle", endpointShapeFromName, "Triangle", EndpointInfo::Triangle},
      {"shape Inverted Triangle", endpointShapeFromName, "Inverted Triangle", EndpointInfo::InvertedTriangle},
      {"shape None", endpointShapeFromName, "None", EndpointInfo::Rectangle},
      {"shape Rounded Rectangle", endpointShapeFromName, "Rounded Rectangle", EndpointInfo::Rectangle},
      {"shape unknown", endpointShapeFromName, "Star", EndpointInfo::Rectangle},
      {"bar None", barTypeFromName, "None", BarDrawingInfo::BarInfo::None},
      {"bar Rectangle", barTypeFromName, "Rectangle", BarDrawingInfo::BarInfo::Rectangle},
      {"bar rectangle", barTypeFromName, "rectangle", BarDrawingInfo::BarInfo::Rectangle},
      {"bar RECTANGLE", barTypeFromName, "RECTANGLE", BarDrawingInfo::BarInfo::Rectangle},
      {"bar Rectangles", barTypeFromName, "Rectangles", BarDrawingInfo::BarInfo::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.text), c.code);
  }

  EXPECT_EQ(endpointTypeToName(EndpointInfo::Bitmap), "Bitmap");
  // A number without a name is turned into an empty string, here and for shapes and bars; the XML
  // writer passes that on as an empty attribute.
  EXPECT_EQ(endpointTypeToName(4), "");
  EXPECT_EQ(endpointShapeToName(EndpointInfo::Rectangle), "Rectangle");
  EXPECT_EQ(endpointShapeToName(EndpointInfo::InvertedTriangle), "Inverted Triangle");
  EXPECT_EQ(endpointShapeToName(4), "");
  EXPECT_EQ(barTypeToName(BarDrawingInfo::BarInfo::None), "None");
  EXPECT_EQ(barTypeToName(BarDrawingInfo::BarInfo::Rectangle), "Rectangle");
  EXPECT_EQ(barTypeToName(2), "");
}

// Conversion goes through the stream operators that lexical_cast uses. Writing a value outside the
// enum gives an empty string without throwing, while reading an unknown word throws.
TEST(NonWorkBehavior, WritesItsWordAndReadsOneWordInAnyCase) {
  EXPECT_EQ(boost::lexical_cast<std::string>(NonWorkBehavior::Ignored), "ignored");
  EXPECT_EQ(boost::lexical_cast<std::string>(NonWorkBehavior::Neck), "neck");
  EXPECT_EQ(boost::lexical_cast<std::string>(NonWorkBehavior::Lighten), "lighten");
  EXPECT_EQ(boost::lexical_cast<std::string>(NonWorkBehavior::Darken), "darken");
  EXPECT_EQ(boost::lexical_cast<std::string>(static_cast<NonWorkBehavior>(4)), "");

  EXPECT_EQ(boost::lexical_cast<NonWorkBehavior>("Lighten"), NonWorkBehavior::Lighten);
  EXPECT_EQ(boost::lexical_cast<NonWorkBehavior>("NECK"), NonWorkBehavior::Neck);
  EXPECT_EQ(boost::lexical_cast<NonWorkBehavior>("darken"), NonWorkBehavior::Darken);

  LogCapture log;
  EXPECT_THROW(boost::lexical_cast<NonWorkBehavior>("Fade"), boost::bad_lexical_cast);
  // The message shows 'fade' for the input "Fade", so the word is put in lower case before it is
  // looked up. That is also what makes "NECK" and "Lighten" match.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert 'fade' to NonWorkBehavior type"));
  // lexical_cast requires the whole input to be used up. The first word would be valid, but the
  // rest is left over and the conversion fails.
  EXPECT_THROW(boost::lexical_cast<NonWorkBehavior>("neck lighten"), boost::bad_lexical_cast);
}

// Absent parts write no element at all, so what remains is the group with its three attributes.
// The empty description is still written.
TEST(BarStyleXml, ADefaultStyleWritesAChildlessBarGroup) {
  WrappedXml document("bars");
  ASSERT_TRUE(writeBarStyle(document.root(), BarDrawingInfo()));
  EXPECT_EQ(compactXml(document.root()),
            R"(<bars><bar_group name="Unnamed" description="" comparison="false"/></bars>)");
}

// Compares the complete output, so the order of the attributes and the wording of colour and font
// are fixed as well.
TEST(BarStyleXml, ABottomLeftTextAloneWritesOneTextNamedForItsSlot) {
  BarDrawingInfo style("Starts", "Early start below");
  style.setBottomLeftText(textShowing(TextInfo::EarlyStart));
  WrappedXml document("bars");
  ASSERT_TRUE(writeBarStyle(document.root(), style));
  // The raw strings that hold a colour need the xml delimiter: the text rgb(0, 0, 0)" contains a
  // closing parenthesis followed by a quote, which would end a plain raw string early.
  EXPECT_EQ(compactXml(document.root()),
            std::string(R"(<bars><bar_group name="Starts" description="Early start below" comparison="false">)") +
                R"xml(<text name="bottom left" type="Early Start" color="rgb(0, 0, 0)" font=")xml" + kDefaultFontText +
                R"("/></bar_group></bars>)");
}

// The order of the elements is top texts, left endpoint, bar, right endpoint, then the remaining
// texts. It is not the order in which the parts were set, and a slot that is absent leaves no gap
// or empty element.
TEST(BarStyleXml, WritesPresentPartsInDrawingOrderAfterWhatTheParentHolds) {
  BarDrawingInfo style;
  style.setComparison(true);
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    // The middle left slot stays absent and must not be written.
    if (static_cast<TextSlot>(i) != TextSlot::MiddleLeft) style.setText(static_cast<TextSlot>(i), textShowing(1));
  }
  style.setLeftEndpoint(vectorEndpoint(12.0, 12.0));
  style.setRightEndpoint(vectorEndpoint(12.0, 12.0));
  BarDrawingInfo::BarInfo bar;
  bar.setType(BarDrawingInfo::BarInfo::Rectangle);
  style.setBarInfo(bar);

  // The root already holds one group, to show that writing adds a new one at the end and does not
  // reuse or replace what is there.
  WrappedXml document("bars", "<bar_group name=\"first\"/>");
  ASSERT_TRUE(writeBarStyle(document.root(), style));
  const tinyxml2::XMLElement* written = document.root()->LastChildElement();
  // If the writer had filled the existing group, first and last child would be the same element.
  // An ASSERT, because the checks below would otherwise look at the wrong group.
  ASSERT_NE(written, document.root()->FirstChildElement());
  EXPECT_STREQ(written->Attribute("comparison"), "true");
  EXPECT_EQ(childNames(written),
            (std::vector<std::string>{"text top left", "text top center", "text top right", "endpoint left",
                                      "bar center", "endpoint right", "text middle right", "text bottom left",
                                      "text bottom center", "text bottom right"}));
}

// A null parent is handled on both sides without a crash: the writer logs an error and returns
// false, the reader returns an empty list.
TEST(BarStyleXml, AStyleWithoutAParentIsRefused) {
  LogCapture log;
  EXPECT_FALSE(writeBarStyle(nullptr, BarDrawingInfo()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot write a bar style without a bars element"));
  EXPECT_TRUE(readBarStyles(nullptr, kCurrentVersion).empty());
}

// A number such as 42 counts as present, since the part is written, but its name comes out empty.
// On reading, the empty name takes the usual fallback: text and bar become None and thus absent,
// the shape becomes Rectangle. The original numbers do not survive the round trip.
TEST(BarStyleXml, NumbersOutsideTheNameTablesAreWrittenEmptyAndReadAsNothing) {
  BarDrawingInfo style;
  style.setTopLeftText(textShowing(42));
  EndpointInfo endpoint = vectorEndpoint(12.0, 12.0);
  endpoint.setShape(9);
  style.setLeftEndpoint(endpoint);
  BarDrawingInfo::BarInfo bar;
  bar.setType(5);
  style.setBarInfo(bar);

  WrappedXml document("bars");
  ASSERT_TRUE(writeBarStyle(document.root(), style));
  const tinyxml2::XMLElement* group = document.root()->FirstChildElement("bar_group");
  EXPECT_STREQ(group->FirstChildElement("text")->Attribute("type"), "");
  EXPECT_STREQ(group->FirstChildElement("endpoint")->Attribute("shape"), "");
  EXPECT_STREQ(group->FirstChildElement("bar")->Attribute("type"), "");

  const auto read = readBarStyles(document.root(), kCurrentVersion);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_FALSE(read[0]->getTopLeftText().isPresent());
  EXPECT_EQ(read[0]->getLeftEndpoint().getShape(), EndpointInfo::Rectangle);
  EXPECT_FALSE(read[0]->getBarInfo().isPresent());
}

// The writer puts out a double in its short form, 12.0 as "12" and 7.5 as "7.5", but the reader
// takes whole numbers. A style with a fractional size can therefore be written, and reading that
// document throws base::file_error.
TEST(BarStyleXml, EndpointSizesReadBackOnlyAsWholeNumbers) {
  BarDrawingInfo style;
  style.setRightEndpoint(vectorEndpoint(12.0, 12.0));
  WrappedXml whole("bars");
  ASSERT_TRUE(writeBarStyle(whole.root(), style));
  const tinyxml2::XMLElement* endpoint = whole.root()->FirstChildElement()->FirstChildElement("endpoint");
  EXPECT_STREQ(endpoint->Attribute("width"), "12");
  EXPECT_STREQ(endpoint->Attribute("height"), "12");
  const auto read = readBarStyles(whole.root(), kCurrentVersion);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->getRightEndpoint().getWidth(), 12.0);
  EXPECT_EQ(read[0]->getRightEndpoint().getHeight(), 12.0);
  EXPECT_EQ(read[0]->getRightEndpoint().getType(), EndpointInfo::Vector);

  style.setRightEndpoint(vectorEndpoint(7.5, 12.0));
  WrappedXml fractional("bars");
  ASSERT_TRUE(writeBarStyle(fractional.root(), style));
  EXPECT_STREQ(fractional.root()->FirstChildElement()->FirstChildElement("endpoint")->Attribute("width"), "7.5");
  LogCapture log;
  EXPECT_THROW(readBarStyles(fractional.root(), kCurrentVersion), base::file_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "\"width\" \"7.5\", which is not a whole number"));
}

// The left endpoint shows that one negative dimension is kept, here 20 by -3, and that an unknown
// shape becomes Rectangle. The one named "middle" fits neither side and must leave both untouched,
// although its type and size are valid.
TEST(BarStyleXml, EndpointReadingFollowsItsNamesAndSize) {
  const BarDrawingInfo style =
      readOne(R"(<bar_group name="s" description="" comparison="false">)"
              R"(<endpoint name="left" type="Bitmap" width="20" height="-3" shape="Rounded Rectangle"/>)"
              R"(<endpoint name="right" type="Text" width="-1" height="-2" shape="Inverted Triangle"/>)"
              R"(<endpoint name="middle" type="Vector" width="1" height="1" shape="Circle"/>)"
              R"(</bar_group>)");
  EXPECT_EQ(style.getLeftEndpoint().getType(), EndpointInfo::Bitmap);
  EXPECT_EQ(style.getLeftEndpoint().getWidth(), 20.0);
  EXPECT_EQ(style.getLeftEndpoint().getHeight(), -3.0);
  EXPECT_EQ(style.getLeftEndpoint().getShape(), EndpointInfo::Rectangle);
  // Both dimensions negative: refused by setSize, the endpoint keeps its 12 × 12.
  EXPECT_EQ(style.getRightEndpoint().getType(), EndpointInfo::Text);
  EXPECT_EQ(style.getRightEndpoint().getWidth(), 12.0);
  EXPECT_EQ(style.getRightEndpoint().getHeight(), 12.0);
  EXPECT_EQ(style.getRightEndpoint().getShape(), EndpointInfo::InvertedTriangle);

  // A rounded rectangle goes back to the file as a plain rectangle.
  WrappedXml document("bars");
  ASSERT_TRUE(writeBarStyle(document.root(), style));
  EXPECT_STREQ(document.root()->FirstChildElement()->FirstChildElement("endpoint")->Attribute("shape"), "Rectangle");
}

// Type and non_works are both read without regard to case. They differ on bad input: an unknown
// type turns into None, but an unknown non_works word fails the whole read.
TEST(BarStyleXml, BarReadsItsTypeAndBehaviourInAnyCase) {
  const BarDrawingInfo style =
      readOne(R"(<bar_group name="s" description="" comparison="false">)"
              R"(<bar name="center" type="rectangle" non_works="Lighten" height="9"/></bar_group>)");
  EXPECT_EQ(style.getBarInfo().getType(), BarDrawingInfo::BarInfo::Rectangle);
  EXPECT_EQ(style.getBarInfo().getNonWorkBehavior(), NonWorkBehavior::Lighten);
  EXPECT_EQ(style.getBarInfo().getHeight(), 9);

  const BarDrawingInfo older = readOne(
      R"(<bar_group name="s" description="" comparison="false"><bar name="center" type="Rectangle" height="4"/>)"
      R"(</bar_group>)");
  // An element without non_works is accepted and keeps the default, Ignored.
  EXPECT_EQ(older.getBarInfo().getNonWorkBehavior(), NonWorkBehavior::Ignored);

  LogCapture log;
  EXPECT_THROW(readInner(R"(<bar_group name="s" description="" comparison="false">)"
                         R"(<bar name="center" type="Rectangle" non_works="fade" height="9"/></bar_group>)"),
               base::file_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert 'fade' to NonWorkBehavior type"));
  // Like the endpoint sizes, the height has to be a whole number, so 2.5 is refused rather than
  // rounded.
  EXPECT_THROW(readInner(R"(<bar_group name="s" description="" comparison="false">)"
                         R"(<bar name="center" type="Rectangle" height="2.5"/></bar_group>)"),
               base::file_error);
}

// The reader looks at the first bar element and stops there. Its name "centre" does not match, so
// it is dropped, and the correctly named second bar is not used instead. The height stays 0,
// showing that no attribute of either was taken.
TEST(BarStyleXml, OnlyTheFirstBarCountsAndOnlyWhenNamedCenter) {
  const BarDrawingInfo style =
      readOne(R"(<bar_group name="s" description="" comparison="false">)"
              R"(<bar name="centre" type="Rectangle" height="9"/><bar name="center" type="Rectangle" height="9"/>)"
              R"(</bar_group>)");
  EXPECT_FALSE(style.getBarInfo().isPresent());
  EXPECT_EQ(style.getBarInfo().getHeight(), 0);
}

// Slot names must match exactly, so "centre" and "Top Left" reach no slot. "Finish" is not a field
// name and becomes None, which leaves the top right text absent. The rest of the group is still
// read, and the last text arrives.
TEST(BarStyleXml, TextsWithUnknownSlotsOrFieldsShowNothing) {
  const BarDrawingInfo style = readOne(R"(<bar_group name="s" description="" comparison="false">)"
                                       R"xml(<text name="centre" type="Id" color="rgb(0, 0, 0)"/>)xml"
                                       R"xml(<text name="Top Left" type="Id" color="rgb(0, 0, 0)"/>)xml"
                                       R"xml(<text name="top right" type="Finish" color="rgb(255, 0, 0)"/>)xml"
                                       R"xml(<text name="bottom center" type="Free Float" color="rgb(0, 0, 255)"/>)xml"
                                       R"(</bar_group>)");
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    const auto slot = static_cast<TextSlot>(i);
    EXPECT_EQ(style.getText(slot).isPresent(), slot == TextSlot::BottomCenter) << "slot " << i;
  }
  EXPECT_EQ(style.getBottomCenterText().getType(), TextInfo::FreeFloat);
  // The file holds colour parts from 0 to 255 and the model 0.0 to 1.0, so 255 becomes 1.0. Alpha
  // is not in the text and comes out as 1.0.
  EXPECT_EQ(style.getBottomCenterText().getColor(), rgb_t(0.0, 0.0, 1.0, 1.0));

  // A colour that cannot be parsed is an error, unlike an unknown slot or field name.
  EXPECT_THROW(readInner(R"(<bar_group name="s" description="" comparison="false">)"
                         R"(<text name="top left" type="Id" color="red"/></bar_group>)"),
               base::file_error);
}

// The file version decides first: at 28 both font forms are ignored, from 29 on the font attribute
// is used, and the separate attributes count when it is missing.
TEST(BarStyleXml, TextsCarryAFontOnlyAboveVersion28) {
  const font_t bold{"Courier New", 11, font_t::Modern, font_t::Bold, font_t::Italic, true};
  const std::string currentForm = font_t::toText(bold);
  const std::string legacyForm =
      R"(fontface="Times" fontpoint="14" fontfamily="0" fontstyle="2" fontweight="3" fontunderline="true")";
  // The expected font comes from font_t::readLegacy on an element with the same attributes as
  // legacyForm. This test thus checks that a text takes that route, not how the numbers are
  // understood. The two lists of attributes must be kept equal.
  const font_t legacy = [] {
    WrappedXml document("text", "");
    document.root()->SetAttribute("fontface", "Times");
    document.root()->SetAttribute("fontpoint", "14");
    document.root()->SetAttribute("fontfamily", "0");
    document.root()->SetAttribute("fontstyle", "2");
    document.root()->SetAttribute("fontweight", "3");
    document.root()->SetAttribute("fontunderline", "true");
    return font_t::readLegacy(document.root());
  }();
  // If the older form happened to give the default font, the last row would pass even when nothing
  // was read.
  ASSERT_NE(legacy, font_t());

  struct Case {
    const char* name;
    std::int64_t fileVersion;
    std::string attributes;
    font_t expected;
  };
  // The first row carries both forms and still expects the default, so neither may slip through at
  // version 28. The third also has both, and there the current one has to win.
  const Case cases[] = {
      {"version 28 keeps the default", 28, "font=\"" + currentForm + "\" " + legacyForm, font_t()},
      {"version 29 reads the current form", 29, "font=\"" + currentForm + "\"", bold},
      {"the current form wins over the older one", 29, "font=\"" + currentForm + "\" " + legacyForm, bold},
      {"without it the older attributes", 29, legacyForm, legacy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BarDrawingInfo style = readOne(R"(<bar_group name="s" description="" comparison="false">)"
                                         R"xml(<text name="top left" type="Id" color="rgb(0, 0, 0)" )xml" +
                                             c.attributes + "/></bar_group>",
                                         c.fileVersion);
    EXPECT_EQ(style.getTopLeftText().getFont(), c.expected);
  }
}

// The limit is exclusive: 51 drops a comparison style and 52 keeps it. Whether a style is a
// comparison is decided by the word "true" in any case; "yes" is not one, so that style survives
// even at version 51.
TEST(BarStyleXml, ComparisonStylesOfFilesBelowVersion52AreLeftOut) {
  struct Case {
    const char* name;
    std::int64_t fileVersion;
    const char* comparison;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"version 51 drops the comparison", 51, "true", {"plain"}},
      {"version 51 drops it in any case", 51, "TRUE", {"plain"}},
      {"version 52 keeps it", 52, "True", {"plain", "compared"}},
      {"a word other than true is no comparison", 51, "yes", {"plain", "compared"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dropped style is not read at all: its broken colour must not fail the file.
    const auto styles = readInner(std::string(R"(<bar_group name="plain" description="" comparison="false"/>)") +
                                      R"(<bar_group name="compared" description="" comparison=")" + c.comparison +
                                      R"("><text name="top left" type="Id" color=")" +
                                      (c.names.size() == 1 ? "broken" : "rgb(0, 0, 0)") + R"("/></bar_group>)",
                                  c.fileVersion);
    std::vector<std::string> names;
    for (const auto& style : styles) names.push_back(style->getName());
    EXPECT_EQ(names, c.names);
    // Element 1 exists just when nothing was dropped. In the version 52 row it must be marked as a
    // comparison, in the "yes" row it must not.
    if (styles.size() == 2) {
      EXPECT_EQ(styles[1]->isComparison(), std::string(c.comparison) != "yes");
    }
  }
}

// Older files call the group bar and its parts textinfo, endpointinfo and barinfo, with temporary
// in place of comparison. The tag bar thus means a whole style directly under the root in this
// form, but a part inside a group in the current form.
TEST(BarStyleXml, ReadsTheOlderElementNames) {
  // Read as version 60, which is above the limit of 52; otherwise the first style, marked
  // temporary, could not be expected in the result.
  const auto styles = readInner(R"(<bar name="old" description="from 0.40" temporary="true">)"
                                R"xml(<textinfo name="top right" type="Late Finish" color="rgb(255, 0, 0)"/>)xml"
                                R"(<endpointinfo name="left" type="Vector" width="6" height="8" shape="Circle"/>)"
                                R"(<barinfo name="center" type="Rectangle" height="5"/>)"
                                R"(</bar>)"
                                R"(<bar name="second" description="" temporary="false"/>)",
                                60);
  ASSERT_EQ(styles.size(), 2u);
  const BarDrawingInfo& old = *styles[0];
  EXPECT_EQ(old.getName(), "old");
  EXPECT_EQ(old.getDescription(), "from 0.40");
  EXPECT_TRUE(old.isComparison());
  EXPECT_EQ(old.getTopRightText().getType(), TextInfo::LateFinish);
  EXPECT_EQ(old.getTopRightText().getColor(), rgb_t(1.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(old.getLeftEndpoint().getShape(), EndpointInfo::Circle);
  EXPECT_EQ(old.getLeftEndpoint().getWidth(), 6.0);
  EXPECT_EQ(old.getLeftEndpoint().getHeight(), 8.0);
  EXPECT_EQ(old.getBarInfo().getType(), BarDrawingInfo::BarInfo::Rectangle);
  EXPECT_EQ(old.getBarInfo().getHeight(), 5);
  EXPECT_FALSE(styles[1]->isComparison());
}

// The choice is made per kind of element, not per item. One bar_group under the root hides the
// older bar styles, and one text inside the group hides its textinfo elements, even though they
// name different slots. In the same way comparison beats temporary, so "false" wins over "true"
// here.
TEST(BarStyleXml, CurrentNamesWinOverOlderOnes) {
  const auto styles = readInner(R"(<bar name="older" description=""/>)"
                                R"(<bar_group name="current" description="" comparison="false" temporary="true">)"
                                R"xml(<textinfo name="top left" type="Id" color="rgb(0, 0, 0)"/>)xml"
                                R"xml(<text name="top right" type="Id" color="rgb(0, 0, 0)"/>)xml"
                                R"(<barinfo name="center" type="Rectangle" height="1"/>)"
                                R"(<bar name="center" type="Rectangle" height="2"/>)"
                                R"(</bar_group>)");
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(styles[0]->getName(), "current");
  EXPECT_FALSE(styles[0]->isComparison());
  EXPECT_FALSE(styles[0]->getTopLeftText().isPresent());
  EXPECT_TRUE(styles[0]->getTopRightText().isPresent());
  // Height 2 comes from the current bar element; the barinfo before it has height 1, so the
  // position in the file does not decide.
  EXPECT_EQ(styles[0]->getBarInfo().getHeight(), 2);
}

// A missing attribute does not fail the read. Without a name, a text, endpoint or bar cannot be
// placed and is passed over; other missing values keep what the new object started with. A warning
// says which of the two happened.
TEST(BarStyleXml, AbsentAttributesKeepDefaultsAndAreLogged) {
  struct Case {
    const char* name;
    std::string inner;
    std::function<void(const BarDrawingInfo&)> check;
    const char* warning;
  };
  // Each row leaves out something and gives a check for the resulting style plus part of the
  // expected warning. The checks use EXPECT, so they report and carry on to the count of the
  // warning.
  const Case cases[] = {
      {"group without comparison", R"(<bar_group name="s" description=""/>)",
       [](const BarDrawingInfo& s) { EXPECT_FALSE(s.isComparison()); },
       R"("bar_group" has no "comparison"; taking it for no comparison)"},
      {"group without name", R"(<bar_group description="d" comparison="false"/>)",
       [](const BarDrawingInfo& s) {
         EXPECT_EQ(s.getName(), "Unnamed");
         EXPECT_EQ(s.getDescription(), "d");
       },
       R"("bar_group" has no "name")"},
      {"text without name",
       R"xml(<bar_group name="s" description="" comparison="false"><text type="Id" color="rgb(0, 0, 0)"/></bar_group>)xml",
       [](const BarDrawingInfo& s) {
         for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
           EXPECT_FALSE(s.getText(static_cast<TextSlot>(i)).isPresent());
         }
       },
       R"("text" has no "name"; passing it over)"},
      {"text without color",
       R"(<bar_group name="s" description="" comparison="false"><text name="top left" type="Id"/></bar_group>)",
       [](const BarDrawingInfo& s) {
         EXPECT_EQ(s.getTopLeftText().getType(), TextInfo::Id);
         EXPECT_EQ(s.getTopLeftText().getColor(), rgb_t(0.0, 0.0, 0.0, 1.0));
       },
       R"("text" has no "color"; keeping black)"},
      {"endpoint without name",
       R"(<bar_group name="s" description="" comparison="false"><endpoint type="Vector"/></bar_group>)",
       [](const BarDrawingInfo& s) {
         EXPECT_FALSE(s.getLeftEndpoint().isPresent());
         EXPECT_FALSE(s.getRightEndpoint().isPresent());
       },
       R"("endpoint" has no "name"; passing it over)"},
      {"endpoint without size",
       R"(<bar_group name="s" description="" comparison="false"><endpoint name="left" type="Vector"/></bar_group>)",
       [](const BarDrawingInfo& s) {
         EXPECT_TRUE(s.getLeftEndpoint().isPresent());
         EXPECT_EQ(s.getLeftEndpoint().getWidth(), 12.0);
         EXPECT_EQ(s.getLeftEndpoint().getHeight(), 12.0);
       },
       R"("endpoint" has no "width"; keeping 12)"},
      {"endpoint with a height only",
       R"(<bar_group name="s" description="" comparison="false">)"
       R"(<endpoint name="right" type="Vector" height="5"/></bar_group>)",
       [](const BarDrawingInfo& s) {
         // Width and height fall back separately: the missing width stays 12 while the given
         // height of 5 is still used.
         EXPECT_EQ(s.getRightEndpoint().getWidth(), 12.0);
         EXPECT_EQ(s.getRightEndpoint().getHeight(), 5.0);
       },
       R"("endpoint" has no "width"; keeping 12)"},
      {"bar without height",
       R"(<bar_group name="s" description="" comparison="false"><bar name="center" type="Rectangle"/></bar_group>)",
       [](const BarDrawingInfo& s) {
         // Whether a bar is present depends on its type, so one with height 0 still counts.
         EXPECT_TRUE(s.getBarInfo().isPresent());
         EXPECT_EQ(s.getBarInfo().getHeight(), 0);
       },
       R"("bar" has no "height"; keeping 0)"},
      {"bar without name",
       R"(<bar_group name="s" description="" comparison="false"><bar type="Rectangle" height="3"/></bar_group>)",
       [](const BarDrawingInfo& s) { EXPECT_FALSE(s.getBarInfo().isPresent()); },
       R"("bar" has no "name"; passing it over)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must exist before the read so that it sees the warnings, and is renewed per row so that
    // equal texts, such as the two about width, are not added together.
    LogCapture log;
    const BarDrawingInfo style = readOne(c.inner);
    c.check(style);
    // Exactly one, so a warning that is repeated for the same attribute fails too.
    EXPECT_EQ(log.count(google::GLOG_WARNING, c.warning), 1);
  }
}

// Sends a fully filled style and a nearly empty one through writer and reader, then compares whole
// objects. A part lost on the way would come back with its default and make them unequal.
TEST(BarStyleXml, EveryPartReadsBackEqualUnderACommaDecimalLocale) {
  // Declared first so that the locale covers both writing and reading. Number conversion that
  // followed it could turn 2.5 into "2,5".
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  // Builds parts as n / 255, since the file stores whole numbers from 0 to 255. A value such as
  // 0.1 would be 25.5 there and could not come back equal.
  const auto colour = [](int r, int g, int b) { return rgb_t(r / 255.0, g / 255.0, b / 255.0, 1.0); };

  BarDrawingInfo style("Baseline bars", "Compared storepoint, thin");
  style.setComparison(true);
  for (std::size_t i = 0; i < BarDrawingInfo::kTextSlotCount; ++i) {
    TextInfo text;
    // Gives fields 10 to 17 for the eight slots, the upper end of the name table. A ninth slot
    // would get 18, which has no name and would read back as None.
    text.setType(static_cast<int>(i) + 10);
    text.setColor(colour(10 * static_cast<int>(i), 200, 255 - static_cast<int>(i)));
    text.setFont(font_t{"Face " + std::to_string(i), 9 + static_cast<int>(i), font_t::Roman, font_t::Bold,
                        font_t::Slant, i % 2 == 0});
    style.setText(static_cast<TextSlot>(i), text);
  }
  EndpointInfo left;
  left.setType(EndpointInfo::Vector);
  // Four digits, as with the bar height of 1200 below, so that a thousands separator from the
  // locale would become visible. The outline widths 2.5, 0.75 and 1.5 test the decimal sign.
  left.setSize(1234.0, 9.0);
  left.setShape(EndpointInfo::Triangle);
  left.setOutline(LineStyle(colour(1, 2, 3), 2.5, LineStyle::DotDash));
  left.setBody(FillStyle(colour(4, 5, 6), FillStyle::Solid));
  EndpointInfo right;
  right.setType(EndpointInfo::Bitmap);
  // One negative dimension is allowed, so setSize accepts this and the sign has to survive the
  // file.
  right.setSize(-4.0, 30.0);
  right.setShape(EndpointInfo::InvertedTriangle);
  right.setOutline(LineStyle(colour(7, 8, 9), 0.75, LineStyle::LongDash));
  right.setBody(FillStyle(colour(10, 11, 12), FillStyle::Transparent));
  BarDrawingInfo::BarInfo bar;
  bar.setType(BarDrawingInfo::BarInfo::Rectangle);
  bar.setOutline(LineStyle(colour(13, 14, 15), 1.5, LineStyle::Solid));
  bar.setBody(FillStyle(colour(174, 250, 0), FillStyle::Solid));
  bar.setHeight(1200);
  bar.setNonWorkBehavior(NonWorkBehavior::Darken);
  style.setLeftEndpoint(left);
  style.setRightEndpoint(right);
  style.setBarInfo(bar);

  // A second style with one text and defaults elsewhere shows that the reader keeps the file's
  // order and carries nothing over from the full style before it.
  BarDrawingInfo second("Second", "");
  second.setMiddleLeftText(textShowing(TextInfo::Storepoint));

  WrappedXml document("bars");
  ASSERT_TRUE(writeBarStyle(document.root(), style));
  ASSERT_TRUE(writeBarStyle(document.root(), second));
  // Looks at the written text itself, because a writer and reader that both followed the locale
  // could agree with each other and still produce a file that reads differently elsewhere.
  EXPECT_STREQ(document.root()->FirstChildElement()->FirstChildElement("endpoint")->Attribute("width"), "1234");
  const auto read = readBarStyles(document.root(), kCurrentVersion);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(*read[0], style);
  EXPECT_EQ(*read[1], second);
}
