/*
 * Checks how histogram and line elements are written to XML, read back and cloned. A fixture holds
 * one project and its list of available columns. Elements built from it are serialized under a
 * wrapper element, and reading looks the column names up in that same list, so a round trip must
 * end at the same column objects. Refused writing is logged as an error, while refused reading is
 * silent and gives null.
 */
#include "layout/timescaledgraphelements.h"

#include "columns/columncatalogue.h"
#include "commalocale.h"
#include "globallocale.h"
#include "layout/availablecolumns.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::compactXml;
using scheduletest::WrappedXml;

// The project's catalogue and the columns the tests build elements from.
struct Catalogue {
  // Must stay above `available`, whose initializer takes this object's address.
  ProjectManager project;
  std::vector<std::shared_ptr<Column>> available = makeAvailableColumns(&project, nullptr, false, false);

  std::shared_ptr<Column> column(const char* name) const { return findAvailableColumn(name, available); }
  // Gives null for a column that is not date-valued, since the cast fails; the tests pass only
  // names of date columns.
  std::shared_ptr<DateValuedColumn> date(const char* name) const {
    return std::dynamic_pointer_cast<DateValuedColumn>(column(name));
  }

  TimescaledHistogramGraphElement histogram(const rgb_t& color) const {
    return {date("Early Start"), date("Early Finish"), column("Budgeted Cost"), color};
  }
  TimescaledLineGraphElement line(const rgb_t& color, bool accumulate) const {
    return {date("Late Start"), date("Late Finish"), column("Total Float"), color, accumulate};
  }
};

// Half is not a whole step on the 0 to 255 scale: 0.5 * 255 is 127.5, written as 128. Reading that
// back gives 128 / 255, about 0.502, and not 0.5.
const rgb_t kGrey{0.5, 0.5, 0.5, 1.0};

TEST(TimescaledGraphElement, WritesColumnNamesAndColourAsTheLastChild) {
  const Catalogue catalogue;
  WrappedXml document("graph", "<other/>");

  tinyxml2::XMLElement* histogram = catalogue.histogram(kGrey).serialize(document.root());
  tinyxml2::XMLElement* line = catalogue.line(rgb_t(1.0, 0.0, 0.0, 1.0), true).serialize(document.root());
  ASSERT_NE(histogram, nullptr);
  ASSERT_NE(line, nullptr);
  // Each call appends, so the line ends up last with the histogram just before it, and the child
  // that was there already stays first.
  EXPECT_EQ(line, document.root()->LastChildElement());
  EXPECT_EQ(histogram, line->PreviousSiblingElement());
  EXPECT_EQ(compactXml(document.root()),
            "<graph><other/>"
            "<histogram_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
            "quantity_column=\"Budgeted Cost\" color=\"rgb(128, 128, 128)\"/>"
            "<line_element start_column=\"Late Start\" finish_column=\"Late Finish\" "
            "quantity_column=\"Total Float\" color=\"rgb(255, 0, 0)\" accumulate=\"true\"/>"
            "</graph>");

  // False is written out as a word and not left off, which matters because a line element without
  // the attribute does not read.
  WrappedXml notAccumulated("graph");
  catalogue.line(kGrey, false).serialize(notAccumulated.root());
  EXPECT_EQ(std::string(notAccumulated.root()->FirstChildElement()->Attribute("accumulate")), "false");
}

TEST(TimescaledGraphElement, WritingWithoutADocumentOrAColumnIsRefused) {
  const Catalogue catalogue;
  LogCapture log;
  EXPECT_EQ(catalogue.histogram(kGrey).serialize(nullptr), nullptr);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "without a parent node"), 1);

  struct Case {
    const char* name;
    TimescaledLineGraphElement element;
  };
  const Case cases[] = {
      {"no start", {nullptr, catalogue.date("Early Finish"), catalogue.column("Budgeted Cost"), kGrey, true}},
      {"no finish", {catalogue.date("Early Start"), nullptr, catalogue.column("Budgeted Cost"), kGrey, true}},
      {"no quantity", {catalogue.date("Early Start"), catalogue.date("Early Finish"), nullptr, kGrey, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("graph");
    // Cleared per case, so that the count of one below speaks for this case alone.
    log.clear();
    EXPECT_EQ(c.element.serialize(document.root()), nullptr);
    // A refusal must leave the document as it was, without an element that lacks some of its
    // attributes.
    EXPECT_EQ(document.root()->FirstChild(), nullptr);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "lacks its start, finish or quantity column"), 1);
  }
}

TEST(TimescaledGraphElement, ReadBackHoldsTheCataloguesOwnColumns) {
  const Catalogue catalogue;
  // The decimal comma is in force for both writing and reading, so the round trip must not depend
  // on how the global locale formats numbers.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  WrappedXml document("graph");
  catalogue.histogram(kGrey).serialize(document.root());
  catalogue.line(rgb_t(0.0, 0.0, 1.0, 1.0), false).serialize(document.root());

  const auto histogram = readGraphElement(document.root()->FirstChildElement(), catalogue.available);
  const auto* readHistogram = dynamic_cast<const TimescaledHistogramGraphElement*>(histogram.get());
  ASSERT_NE(readHistogram, nullptr);
  // Shared pointers compare by address, so this asks for the catalogue's own column object and not
  // just one with the same name.
  EXPECT_EQ(readHistogram->getStartColumn(), catalogue.date("Early Start"));
  EXPECT_EQ(readHistogram->getFinishColumn(), catalogue.date("Early Finish"));
  EXPECT_EQ(readHistogram->getQuantityColumn(), catalogue.column("Budgeted Cost"));
  const rgb_t expectedGrey(128 / 255.0, 128 / 255.0, 128 / 255.0, 1.0);
  EXPECT_EQ(readHistogram->getColor(), expectedGrey);

  const auto line = readGraphElement(document.root()->LastChildElement(), catalogue.available);
  const auto* readLine = dynamic_cast<const TimescaledLineGraphElement*>(line.get());
  ASSERT_NE(readLine, nullptr);
  EXPECT_EQ(readLine->getStartColumn(), catalogue.date("Late Start"));
  EXPECT_EQ(readLine->getFinishColumn(), catalogue.date("Late Finish"));
  EXPECT_EQ(readLine->getQuantityColumn(), catalogue.column("Total Float"));
  // Components of 0 and 1 map to 0 and 255 and so return exactly, unlike the grey.
  EXPECT_EQ(readLine->getColor(), rgb_t(0.0, 0.0, 1.0, 1.0));
  EXPECT_FALSE(readLine->getAccumulate());
}

// Attributes of an element that reads, each case changing one thing.
std::string lineElement(const std::string& start = "Early Start", const std::string& finish = "Early Finish",
                        const std::string& quantity = "Budgeted Cost", const std::string& color = "rgb(1, 2, 3)",
                        const std::string& accumulate = "true") {
  // The parts go in without XML escaping, so arguments must not contain double quotes, opening
  // angle brackets or ampersands.
  return "<line_element start_column=\"" + start + "\" finish_column=\"" + finish + "\" quantity_column=\"" + quantity +
         "\" color=\"" + color + "\" accumulate=\"" + accumulate + "\"/>";
}

// Reading is all or nothing: a missing attribute, an unknown column, a start or finish without
// dates or a colour in the wrong form each gives null. Element and column names must match in
// letter case too.
TEST(ReadGraphElement, EveryFailureGivesNothingAndLogsNothing) {
  const Catalogue catalogue;
  struct Case {
    const char* name;
    std::string xml;
  };
  // The first cases spell out their XML because `lineElement` always writes the same tag and the
  // full set of attributes, so it cannot leave one off.
  const Case cases[] = {
      {"another element",
       "<bar_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
       "quantity_column=\"Budgeted Cost\" color=\"rgb(1, 2, 3)\"/>"},
      {"element name in capitals",
       "<Histogram_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
       "quantity_column=\"Budgeted Cost\" color=\"rgb(1, 2, 3)\"/>"},
      {"no start",
       "<histogram_element finish_column=\"Early Finish\" quantity_column=\"Budgeted Cost\" "
       "color=\"rgb(1, 2, 3)\"/>"},
      {"no finish",
       "<histogram_element start_column=\"Early Start\" quantity_column=\"Budgeted Cost\" "
       "color=\"rgb(1, 2, 3)\"/>"},
      {"no quantity",
       "<histogram_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
       "color=\"rgb(1, 2, 3)\"/>"},
      {"no colour",
       "<histogram_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
       "quantity_column=\"Budgeted Cost\"/>"},
      {"line without accumulate",
       "<line_element start_column=\"Early Start\" finish_column=\"Early Finish\" "
       "quantity_column=\"Budgeted Cost\" color=\"rgb(1, 2, 3)\"/>"},
      {"unknown start", lineElement("Earliest Start")},
      {"start in another letter case", lineElement("early start")},
      {"number-valued start", lineElement("Budgeted Cost")},
      {"number-valued finish", lineElement("Early Start", "Total Float")},
      {"text-valued finish", lineElement("Early Start", "Description")},
      {"unknown quantity", lineElement("Early Start", "Early Finish", "Resource Crane Original Units")},
      {"component above 255", lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(256, 0, 0)")},
      {"leading blank", lineElement("Early Start", "Early Finish", "Budgeted Cost", " rgb(255,0,0)")},
      {"trailing blank", lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(255,0,0) ")},
      {"two components", lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(255, 0)")},
      {"colour name", lineElement("Early Start", "Early Finish", "Budgeted Cost", "red")},
  };
  // One capture spans all the cases and the null element after them, so a message from any of them
  // fails the last check.
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("graph", c.xml);
    EXPECT_EQ(readGraphElement(document.root()->FirstChildElement(), catalogue.available), nullptr);
  }
  EXPECT_EQ(readGraphElement(nullptr, catalogue.available), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

// The whole value is compared with "false" without regard to letter case. A blank in front or
// letters behind make it true, and so does an empty value. A missing attribute is different, as
// the element then does not read at all.
TEST(ReadGraphElement, AccumulateIsFalseOnlyForTheWordFalse) {
  const Catalogue catalogue;
  struct Case {
    const char* text;
    bool accumulate;
  };
  const Case cases[] = {
      {"false", false}, {"False", false}, {"FALSE", false}, {"true", true},   {"no", true},
      {"0", true},      {"", true},       {" false", true}, {"falsey", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WrappedXml document("graph", lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(1, 2, 3)", c.text));
    const auto element = readGraphElement(document.root()->FirstChildElement(), catalogue.available);
    const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(element.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getAccumulate(), c.accumulate);
  }
}

// Start and finish must be date-valued, but the quantity may be a column of text or relationships
// as well. A blank or tab may follow a comma inside the colour, though none may stand before or
// after the whole.
TEST(ReadGraphElement, ColoursTheStrictFormAllowsAndQuantitiesOfAnyClassAreRead) {
  const Catalogue catalogue;
  struct Case {
    const char* name;
    std::string xml;
    const char* quantity;
    rgb_t color;
  };
  const Case cases[] = {
      {"no blanks", lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(255,0,0)"), "Budgeted Cost",
       rgb_t(1.0, 0.0, 0.0, 1.0)},
      {"text quantity", lineElement("Current Start", "Current Finish", "Description", "rgb(0,\t255, 0)"), "Description",
       rgb_t(0.0, 1.0, 0.0, 1.0)},
      {"overlong component counts as 255",
       lineElement("Early Start", "Early Finish", "Budgeted Cost", "rgb(0, 99999999999, 0)"), "Budgeted Cost",
       rgb_t(0.0, 1.0, 0.0, 1.0)},
      {"relationship quantity", lineElement("Actual Start", "Constraint Date", "Predecessors", "rgb(0, 0, 255)"),
       "Predecessors", rgb_t(0.0, 0.0, 1.0, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("graph", c.xml);
    const auto element = readGraphElement(document.root()->FirstChildElement(), catalogue.available);
    const auto* line = dynamic_cast<const TimescaledLineGraphElement*>(element.get());
    // A null here means the read failed or gave another kind of element; the checks below would
    // dereference it, so the test has to stop.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getQuantityColumn(), catalogue.column(c.quantity));
    EXPECT_EQ(line->getColor(), c.color);
  }
}

TEST(TimescaledGraphElement, ClonesShareColumnsAndKeepTheirKind) {
  const Catalogue catalogue;
  const TimescaledLineGraphElement line = catalogue.line(kGrey, true);
  const std::unique_ptr<GraphElement> copy = line.clone();
  auto* lineCopy = dynamic_cast<TimescaledLineGraphElement*>(copy.get());
  ASSERT_NE(lineCopy, nullptr);
  EXPECT_EQ(lineCopy->getStartColumn(), line.getStartColumn());
  EXPECT_EQ(lineCopy->getFinishColumn(), line.getFinishColumn());
  EXPECT_EQ(lineCopy->getQuantityColumn(), line.getQuantityColumn());
  // The colour is copied in memory and stays exactly 0.5, without the rounding that the XML text
  // brings.
  EXPECT_EQ(lineCopy->getColor(), kGrey);
  EXPECT_TRUE(lineCopy->getAccumulate());

  // Colour and accumulate belong to each clone alone: changing them must not reach the original,
  // although both share their columns.
  lineCopy->setColor(rgb_t(1.0, 1.0, 1.0, 1.0));
  lineCopy->setAccumulate(false);
  EXPECT_EQ(line.getColor(), kGrey);
  EXPECT_TRUE(line.getAccumulate());

  const std::unique_ptr<GraphElement> histogram = catalogue.histogram(kGrey).clone();
  EXPECT_NE(dynamic_cast<TimescaledHistogramGraphElement*>(histogram.get()), nullptr);
}

}  // namespace
