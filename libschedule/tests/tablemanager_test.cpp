/*
 * Checks TableManager, the ordered list of table columns with their labels and widths together
 * with the header's colours, font, padding and alignment. The first part edits a table in memory,
 * where entries are found by value, not by position. The second compares the XML it writes, and
 * the third reads XML of several file versions, whose number decides which element names, column
 * names, font units and label rules apply. The reading tests share a fixture whose project holds
 * one activity code and one resource for columns to refer to.
 */
#include "layout/tablemanager.h"

#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/blankcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/resourcecolumns.h"
#include "columns/variancecolumn.h"
#include "columntestproject.h"
#include "commalocale.h"
#include "failures.h"
#include "globallocale.h"
#include "logcapture.h"
#include "resourcefixtures.h"
#include "resourcelibrary.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace schedule;

namespace {

// A missing column object becomes a readable name, so that a failed comparison prints it instead
// of crashing the test.
std::vector<std::string> namesOf(const TableManager& table) {
  std::vector<std::string> names;
  for (const TableColumn& entry : table.getColumns())
    names.emplace_back(entry.column ? entry.column->name() : "<null>");
  return names;
}

std::vector<std::string> labelsOf(const TableManager& table) {
  std::vector<std::string> labels;
  for (const TableColumn& entry : table.getColumns()) labels.push_back(entry.label);
  return labels;
}

std::vector<std::int32_t> widthsOf(const TableManager& table) {
  std::vector<std::int32_t> widths;
  for (const TableColumn& entry : table.getColumns()) widths.push_back(entry.width);
  return widths;
}

const std::vector<std::string> kDefaultNames = {"ID", "Description", "Original Duration", "Current Start",
                                                "Current Finish"};
// Labels are heading texts and may differ from the column names: Current Start is headed Start. A
// newline marks a line break in the heading.
const std::vector<std::string> kDefaultLabels = {"ID", "Description", "Original\nDuration", "Start", "Finish"};
// These add up to 445, the figure behind the width checks below.
const std::vector<std::int32_t> kDefaultWidths = {50, 200, 65, 65, 65};

// Each call creates a new column object, so two entries made here are never equal, even with the
// same label and width.
TableColumn blank(const std::string& label, std::int32_t width) {
  return TableColumn(std::make_shared<BlankColumn>(), label, width);
}

TableManager emptyTable() {
  // A new table already holds the default columns, so an empty one has to be made by removing
  // them.
  TableManager table;
  while (!table.getColumns().empty()) table.removeColumn(table.getColumns().front());
  return table;
}

// ---- The table in memory ----

TEST(TableManager, NewTableShowsTheFiveDefaultColumnsInGreyCentredHeaders) {
  const TableManager table;
  EXPECT_EQ(namesOf(table), kDefaultNames);
  EXPECT_EQ(labelsOf(table), kDefaultLabels);
  EXPECT_EQ(widthsOf(table), kDefaultWidths);
  ASSERT_EQ(table.getColumns().size(), 5u);
  // Dereferencing gives typeid the dynamic type, which a matching name alone would not prove.
  EXPECT_EQ(typeid(*table.getColumns()[0].column), typeid(IdColumn));
  EXPECT_EQ(typeid(*table.getColumns()[1].column), typeid(DescriptionColumn));
  EXPECT_EQ(typeid(*table.getColumns()[2].column), typeid(OriginalDurationColumn));
  EXPECT_EQ(typeid(*table.getColumns()[3].column), typeid(CurrentStartColumn));
  EXPECT_EQ(typeid(*table.getColumns()[4].column), typeid(CurrentFinishColumn));
  for (const TableColumn& entry : table.getColumns()) EXPECT_FALSE(entry.flag) << entry.label;

  EXPECT_EQ(table.getBackgroundColor(), rgb_t(0.925, 0.925, 0.925, 1.0));
  EXPECT_EQ(table.getFontColor(), rgb_t(0.451, 0.451, 0.451, 1.0));
  EXPECT_EQ(table.getFont(), (font_t{"Arial", 8, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false}));
  EXPECT_EQ(table.getNestPadding(), 5);
  EXPECT_EQ(table.getVerticalAlign(), VAlign::Center);
  EXPECT_EQ(table.getHorizontalAlign(), HAlign::Center);
}

TEST(TableManager, TableWidthIsNestingPaddingPlusAllWidthsPlusOne) {
  TableManager table;
  // No nesting: 0 * 5 + 445 + 1 = 446. Two levels add 2 * 5, giving 456.
  EXPECT_EQ(table.getTableWidth(0), 446);
  EXPECT_EQ(table.getTableWidth(2), 456);

  table.setNestPadding(12);
  table.addColumn(blank("Spacer", 30));
  EXPECT_EQ(table.getTableWidth(3), 3 * 12 + 445 + 30 + 1);
}

TEST(TableManager, WidthUpToAddsColumnsUntilTheSumReachesTheWidth) {
  struct Case {
    const char* name;
    int width;
    std::int64_t sum;
    std::size_t count;
  };
  // Whole columns are added until the sum is at least the width. For 51 the first column gives 50,
  // which falls short, so the second brings it to 250. A width of 50 is met at once. The first
  // column is added before the width is compared, which is why 0 and negative widths still yield
  // 50.
  const Case cases[] = {
      {"inside the second column", 100, 250, 2},      {"exactly the first column", 50, 50, 1},
      {"one past the first column", 51, 250, 2},      {"exactly all columns", 445, 445, 5},
      {"wider than the table", 1000, 445, 5},         {"zero still takes the first", 0, 50, 1},
      {"negative still takes the first", -10, 50, 1},
  };
  const TableManager table;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.getColumnsWidthUpTo(c.width), c.sum);
    EXPECT_EQ(table.getColumnCountUpTo(c.width), c.count);
  }
}

TEST(TableManager, EmptyTableHasNoColumnsUpToAnyWidth) {
  const TableManager table = emptyTable();
  ASSERT_TRUE(table.getColumns().empty());
  EXPECT_EQ(table.getColumnsWidthUpTo(100), 0);
  EXPECT_EQ(table.getColumnCountUpTo(100), 0u);
  EXPECT_EQ(table.getColumnsWidthUpTo(0), 0);
  EXPECT_EQ(table.getColumnCountUpTo(0), 0u);
  // One level of padding and the extra one remain: 5 + 0 + 1.
  EXPECT_EQ(table.getTableWidth(1), 6);
}

TEST(TableManager, MovesSwapWithTheNeighbourButNotPastEitherEnd) {
  TableManager table;
  // A snapshot of the entries. It stays usable as arguments after moves, because the table looks
  // an entry up by equality and not by its index.
  const std::vector<TableColumn> before = table.getColumns();

  EXPECT_FALSE(table.moveColumnUp(before.front()));
  EXPECT_EQ(table.getColumns(), before);
  EXPECT_FALSE(table.moveColumnDown(before.back()));
  EXPECT_EQ(table.getColumns(), before);

  EXPECT_TRUE(table.moveColumnDown(before[1]));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"ID", "Original\nDuration", "Description", "Start", "Finish"}));
  EXPECT_TRUE(table.moveColumnUp(before[4]));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"ID", "Original\nDuration", "Description", "Finish", "Start"}));
  // Original Duration had reached index 1 by now, so one step brings it to the front and the next
  // request is refused without changing anything.
  EXPECT_TRUE(table.moveColumnUp(before[2]));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"Original\nDuration", "ID", "Description", "Finish", "Start"}));
  EXPECT_FALSE(table.moveColumnUp(before[2]));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"Original\nDuration", "ID", "Description", "Finish", "Start"}));
}

TEST(TableManager, EntriesAreFoundByColumnObjectLabelWidthAndFlag) {
  TableManager table;
  const TableColumn id = table.getColumns().front();
  struct Case {
    const char* name;
    TableColumn entry;
  };
  TableColumn flagged = id;
  flagged.flag = true;
  // Each differs from the ID entry in one respect. The label, width and flag cases reuse the same
  // column object, so a match on the object alone would wrongly find them.
  const Case strangers[] = {
      {"another ID column object", TableColumn(std::make_shared<IdColumn>(), "ID", 50)},
      {"another label", TableColumn(id.column, "Id", 50)},
      {"another width", TableColumn(id.column, "ID", 51)},
      {"flagged", flagged},
  };
  for (const Case& c : strangers) {
    SCOPED_TRACE(c.name);
    const std::vector<TableColumn> before = table.getColumns();
    LogCapture log;
    EXPECT_FALSE(table.removeColumn(c.entry));
    EXPECT_FALSE(table.moveColumnDown(c.entry));
    EXPECT_FALSE(table.moveColumnUp(c.entry));
    EXPECT_FALSE(table.insertColumnBefore(blank("New", 10), c.entry));
    EXPECT_FALSE(table.insertColumnAfter(blank("New", 10), c.entry));
    EXPECT_EQ(table.getColumns(), before);
    // Five calls are refused but four such lines are expected, so the count of messages is not the
    // count of refusals.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "which is not in the table"), 4);
  }
}

TEST(TableManager, InsertsNextToTheFirstEqualEntry) {
  TableManager table;
  const std::vector<TableColumn> defaults = table.getColumns();
  // The table accepts equal entries more than once, which makes the choice of the first match
  // visible.
  ASSERT_TRUE(table.addColumn(defaults[0]));  // the ID entry twice: first and last

  // After lands at index 2, behind the first ID, and Before then goes in front of that same ID.
  // The second ID at the end gets no new neighbour.
  EXPECT_TRUE(table.insertColumnAfter(blank("After", 10), defaults[0]));
  EXPECT_TRUE(table.insertColumnBefore(blank("Before", 20), defaults[0]));
  EXPECT_TRUE(table.insertColumnBefore(blank("Middle", 30), defaults[3]));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"Before", "ID", "After", "Description", "Original\nDuration",
                                                       "Middle", "Start", "Finish", "ID"}));
  EXPECT_EQ(widthsOf(table), (std::vector<std::int32_t>{20, 50, 10, 200, 65, 30, 65, 65, 50}));
}

TEST(TableManager, SetColumnAtOverwritesAnExistingIndexOnly) {
  TableManager table;
  const std::vector<TableColumn> before = table.getColumns();
  TableColumn replacement = blank("Gap", 12);
  replacement.flag = true;

  // Index 5 is the size of the table, one past the last entry: it is refused and does not append.
  EXPECT_FALSE(table.setColumnAt(replacement, 5));
  EXPECT_FALSE(table.setColumnAt(replacement, 100));
  EXPECT_EQ(table.getColumns(), before);

  EXPECT_TRUE(table.setColumnAt(replacement, 4));
  EXPECT_EQ(table.getColumns()[4], replacement);
  EXPECT_EQ(table.getColumns()[3], before[3]);
}

TEST(TableManager, RemoveErasesOnlyTheFirstEqualEntry) {
  TableManager table;
  const TableColumn start = table.getColumns()[3];
  // Start now stands at index 3 and again at the end.
  table.addColumn(start);

  EXPECT_TRUE(table.removeColumn(start));
  // The remaining Start follows Finish, so it was the earlier of the two that went.
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"ID", "Description", "Original\nDuration", "Finish", "Start"}));
  EXPECT_TRUE(table.removeColumn(start));
  // Both copies are gone, so a third removal finds nothing and leaves the four other defaults.
  EXPECT_FALSE(table.removeColumn(start));
  EXPECT_EQ(table.getColumns().size(), 4u);
}

// Copying duplicates the list of entries but only the pointers to the columns. Removing an entry
// from one table leaves the other alone, while a change to a column object would show in both.
TEST(TableManager, CopiesShareColumnObjectsButNotEntries) {
  TableManager table;
  table.setNestPadding(9);
  table.setVerticalAlign(VAlign::Bottom);
  TableManager copy = table;
  ASSERT_EQ(copy.getColumns(), table.getColumns());
  for (std::size_t i = 0; i < table.getColumns().size(); ++i)
    EXPECT_EQ(copy.getColumns()[i].column.get(), table.getColumns()[i].column.get());
  EXPECT_EQ(copy.getNestPadding(), 9);
  EXPECT_EQ(copy.getVerticalAlign(), VAlign::Bottom);

  EXPECT_TRUE(copy.removeColumn(copy.getColumns().front()));
  EXPECT_EQ(table.getColumns().size(), 5u);

  TableManager assigned;
  assigned = copy;
  EXPECT_EQ(assigned.getColumns(), copy.getColumns());
}

// ---- Writing ----

TEST(TableManagerXml, WritesTheSettingsAndTheUnflaggedEntriesAsTheLastChild) {
  TableManager table;
  // An entry is changed by altering a copy and putting it back at its index.
  TableColumn hidden = table.getColumns()[1];
  hidden.flag = true;
  ASSERT_TRUE(table.setColumnAt(hidden, 1));
  // The padding is set to 20 on purpose: no attribute for it appears in the expected text.
  table.setNestPadding(20);
  table.setVerticalAlign(VAlign::Bottom);
  table.setHorizontalAlign(HAlign::Left);
  EXPECT_EQ(table.getTableWidth(0), 446) << "a flagged entry still takes its width";

  // The sibling already present shows that the table is appended and does not replace what the
  // parent holds.
  scheduletest::WrappedXml document("layout", "<other/>");
  ASSERT_TRUE(table.serialize(document.root()));
  // Colour parts are written from 0 to 255: 0.925 * 255 is 235.9 and becomes 236, and 0.451 * 255
  // becomes 115. The data attribute holds the column's name, by which it is found again, and label
  // holds the heading. The flagged Description is left out.
  EXPECT_EQ(scheduletest::compactXml(document.root()),
            "<layout><other/><columns background_color=\"rgb(236, 236, 236)\" font_color=\"rgb(115, 115, 115)\" "
            "font=\"face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;\" "
            "vertical_align=\"bottom\" horizontal_align=\"left\">"
            "<column label=\"ID\" width=\"50\" data=\"ID\"/>"
            "<column label=\"Original\nDuration\" width=\"65\" data=\"Original Duration\"/>"
            "<column label=\"Start\" width=\"65\" data=\"Current Start\"/>"
            "<column label=\"Finish\" width=\"65\" data=\"Current Finish\"/>"
            "</columns></layout>");
}

TEST(TableManagerXml, WritingWithoutAParentIsRefused) {
  const TableManager table;
  LogCapture log;
  EXPECT_FALSE(table.serialize(nullptr));
  tinyxml2::XMLDocument document;
  // NewElement ties the element to its document without placing it in the tree, and that is enough
  // for writing.
  tinyxml2::XMLElement* orphan = document.NewElement("layout");
  EXPECT_TRUE(table.serialize(orphan)) << "an element not yet inserted still belongs to its document";
  // Just the null parent was reported; the orphan added no message.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Cannot write the table"), 1);
  document.DeleteNode(orphan);
}

// ---- Reading ----

class TableManagerRead : public ::testing::Test {
 protected:
  TableManagerRead() {
    // Column texts below refer to Phase and Crane, which resolve only because they exist here.
    // EXPECT is used since ASSERT cannot return from a constructor.
    EXPECT_TRUE(p.schedule.addActivityCode(ActivityCode("Phase", newUuid())));
    EXPECT_TRUE(p.schedule.getResourceLibrary().addResource(scheduletest::makeResource("Crane")));
  }

  // What `table` holds after reading <layout>inner</layout> of a file of `version`.
  TableManager read(const std::string& inner, std::int64_t version, TableManager table = TableManager()) {
    // The table arrives by value, so a caller's starting table stays unchanged and can be compared
    // with the result.
    scheduletest::WrappedXml document("layout", inner);
    EXPECT_TRUE(table.deserialize(document.root(), version, &p.storepoint, &p.project));
    return table;
  }

  columntest::ColumnTestProject p;
};

TEST_F(TableManagerRead, RoundTripUnderACommaLocaleKeepsAllButTheNestPadding) {
  // In force while writing and reading. Numbers formatted with the user's locale would get a
  // decimal comma, and the file would depend on the machine it was written on.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  TableManager table;
  // Whole steps of 1/255 survive the trip through 0 to 255 exactly: 51/255 is written as 51 and
  // read as 51/255. Other values would come back rounded.
  table.setBackgroundColor(rgb_t(51 / 255.0, 102 / 255.0, 1.0, 1.0));
  table.setFontColor(rgb_t(1.0, 0.0, 128 / 255.0, 1.0));
  table.setFont(font_t{"Courier New", 11, font_t::Modern, font_t::Bold, font_t::Italic, true});
  table.setNestPadding(17);
  table.setVerticalAlign(VAlign::Bottom);
  table.setHorizontalAlign(HAlign::Right);
  table.addColumn(TableColumn(std::make_shared<BudgetedCostColumn>(), "Budget", 1234));
  TableColumn code(std::make_shared<ActivityCodeColumn>(p.schedule.getActivityCodes().front()), "Phase\nCode", 90);
  table.addColumn(code);

  // The table goes through real text and a second parser, so the line breaks in labels must
  // survive escaping and not just sit in the same document.
  tinyxml2::XMLDocument written;
  written.InsertEndChild(written.NewElement("layout"));
  ASSERT_TRUE(table.serialize(written.RootElement()));
  tinyxml2::XMLPrinter printer;
  written.Print(&printer);
  tinyxml2::XMLDocument file;
  ASSERT_EQ(file.Parse(printer.CStr()), tinyxml2::XML_SUCCESS);

  TableManager back;
  ASSERT_TRUE(back.deserialize(file.RootElement(), 406, &p.storepoint, &p.project));
  EXPECT_EQ(namesOf(back), namesOf(table));
  EXPECT_EQ(labelsOf(back), labelsOf(table));
  EXPECT_EQ(widthsOf(back), widthsOf(table));
  for (std::size_t i = 0; i < back.getColumns().size(); ++i)
    EXPECT_EQ(typeid(*back.getColumns()[i].column), typeid(*table.getColumns()[i].column)) << i;
  EXPECT_EQ(back.getBackgroundColor(), table.getBackgroundColor());
  EXPECT_EQ(back.getFontColor(), table.getFontColor());
  EXPECT_EQ(back.getFont(), table.getFont());
  EXPECT_EQ(back.getVerticalAlign(), VAlign::Bottom);
  EXPECT_EQ(back.getHorizontalAlign(), HAlign::Right);
  // The 17 is not written, so the new table keeps its own default of 5.
  EXPECT_EQ(back.getNestPadding(), 5);
}

TEST_F(TableManagerRead, ResolvesAVarianceColumnByName) {
  // The name is composed rather than fixed, and a current file resolves it from the catalogue. Its
  // counterpart in a file of version 306 is refused further down.
  const TableManager table = read(
      "<columns><column label=\"Cost\nVariance\" width=\"80\" data=\"Budgeted Cost Variance Ascending\"/>"
      "</columns>",
      406);
  ASSERT_EQ(table.getColumns().size(), 1u);
  const TableColumn& entry = table.getColumns().front();
  ASSERT_EQ(typeid(*entry.column), typeid(VarianceColumn));
  EXPECT_STREQ(entry.column->name(), "Budgeted Cost Variance Ascending");
  EXPECT_EQ(entry.label, "Cost\nVariance");
  EXPECT_EQ(entry.width, 80);
  EXPECT_FALSE(entry.flag);
}

// Several version rules meet here: older element and attribute names, Early Start standing for
// Current Start, the tilde as a line break and a font size in pixels.
TEST_F(TableManagerRead, Version025ViewableColumnsUseTheOldNamesFontSizesAndLineBreaks) {
  const TableManager table = read(
      "<tablemanager bgcolor=\"rgb(255, 0, 0)\" fontcolor=\"rgb(0, 0, 255)\" valign=\"top\" halign=\"right\">"
      "<clcfont fontface=\"Tahoma\" fontpoint=\"12\"/>"
      "<viewablecolumns>"
      "<viewablecol listitemtype=\"Early Start\" name=\"Early~Start\" width=\"70\"/>"
      "<viewablecol listitemtype=\"Early Finish\" name=\"Early~Finish\" width=\"71\"/>"
      "</viewablecolumns></tablemanager>",
      25);
  EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Current Start", "Current Finish"}));
  EXPECT_EQ(typeid(*table.getColumns().front().column), typeid(CurrentStartColumn));
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"Early\nStart", "Early\nFinish"}));
  EXPECT_EQ(widthsOf(table), (std::vector<std::int32_t>{70, 71}));
  EXPECT_EQ(table.getFont().face, "Tahoma");
  // 12 pixels times three quarters are 9 points.
  EXPECT_EQ(table.getFont().points, 9);
  EXPECT_EQ(table.getBackgroundColor(), rgb_t(1.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(table.getFontColor(), rgb_t(0.0, 0.0, 1.0, 1.0));
  EXPECT_EQ(table.getVerticalAlign(), VAlign::Top);
  EXPECT_EQ(table.getHorizontalAlign(), HAlign::Right);
}

TEST_F(TableManagerRead, FontSizesOfFilesUpTo030BecomePoints) {
  struct Case {
    const char* name;
    // Major version times 100 plus minor: 30 is 0.30, 307 is 3.7 and 406 is 4.6.
    std::int64_t version;
    std::string element;
    int points;
  };
  const std::string font =
      " font=\"face: Arial; points: 12; family: swiss; style: normal; weight: normal; "
      "underline: false;\"";
  // Sizes are multiplied by 0.75 up to and including version 30: 12 gives 9, 10 gives 7.5 and
  // rounds to 8, 14 gives 10.5 and rounds to 11. The use_point_sizing attribute counts by being
  // present, even with an empty value. Without a font in the file the table's 8 points stay and
  // must not be scaled to 6.
  const Case cases[] = {
      {"0.30 in pixels", 30, "<columns" + font + "/>", 9},
      {"0.31 in points", 31, "<columns" + font + "/>", 12},
      {"0.30 marked as points", 30, "<columns use_point_sizing=\"\"" + font + "/>", 12},
      {"0.30 legacy font in pixels", 30, "<columns><clcfont fontface=\"Arial\" fontpoint=\"10\"/></columns>", 8},
      {"0.20 rounds half up", 20, "<columns><clcfont fontface=\"Arial\" fontpoint=\"14\"/></columns>", 11},
      {"0.30 without any font keeps the points", 30, "<columns/>", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.element, c.version).getFont().points, c.points);
  }
}

TEST_F(TableManagerRead, VersionSwitchesOfTheColumnTexts) {
  struct Case {
    const char* name;
    std::int64_t version;
    const char* element;
    const char* column;
    const char* label;
  };
  // Three limits are tested on both sides. The tilde is a line break below 30. Early Start and
  // Early Finish mean the current dates below 53. Below 307 names are looked up as legacy names
  // and the heading comes from name; from 307 the catalogue is used and the heading comes from
  // label. A legacy name found as a fallback takes label, then name, whereas a catalogue name
  // without a label gets an empty heading.
  const Case cases[] = {
      {"tilde before 0.30", 29, "<column data=\"ID\" name=\"A~B\" width=\"5\"/>", "ID", "A\nB"},
      {"tilde kept from 0.30", 30, "<column data=\"ID\" name=\"A~B\" width=\"5\"/>", "ID", "A~B"},
      {"early start before 0.53", 52, "<column data=\"Early Start\" name=\"S\" width=\"5\"/>", "Current Start", "S"},
      {"early finish before 0.53", 52, "<column data=\"Early Finish\" name=\"F\" width=\"5\"/>", "Current Finish", "F"},
      {"early start from 0.53", 53, "<column data=\"Early Start\" name=\"S\" width=\"5\"/>", "Early Start", "S"},
      {"legacy name before 3.7", 306, "<column data=\"Constraint\" name=\"C\" label=\"L\" width=\"5\"/>",
       "Constraint Type", "C"},
      {"catalogue name from 3.7", 307, "<column data=\"Constraint Type\" name=\"C\" label=\"L\" width=\"5\"/>",
       "Constraint Type", "L"},
      {"legacy fallback from 3.7 takes the label", 307,
       "<column data=\"Constraint\" name=\"C\" label=\"L\" width=\"5\"/>", "Constraint Type", "L"},
      {"legacy fallback from 3.7 else the name", 307, "<column data=\"Constraint\" name=\"C\" width=\"5\"/>",
       "Constraint Type", "C"},
      {"catalogue name without a label", 406, "<column data=\"Total Float\" name=\"C\" width=\"5\"/>", "Total Float",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableManager table = read(std::string("<columns>") + c.element + "</columns>", c.version);
    ASSERT_EQ(table.getColumns().size(), 1u);
    EXPECT_STREQ(table.getColumns().front().column->name(), c.column);
    EXPECT_EQ(table.getColumns().front().label, c.label);
  }
}

TEST_F(TableManagerRead, LegacyNamesOfFilesBefore37ResolveCodesAndResources) {
  LogCapture log;
  // Eight elements give five entries. The code may be named by any of three attributes. The
  // deleted code and the missing one are both reported under the plain name Activity Code, hence
  // two equal messages. The variance name belongs to the catalogue, which a file of version 306
  // does not consult.
  const TableManager table = read(
      "<columns>"
      "<column data=\"Activity Code\" activitycode=\"Phase\" name=\"By code\" width=\"60\"/>"
      "<column data=\"Activity Code\" subdata=\"Phase\" name=\"By subdata\" width=\"61\"/>"
      "<column data=\"Activity Code\" extra=\"Phase\" name=\"By extra\" width=\"62\"/>"
      "<column data=\"Activity Code\" activitycode=\"Gone\" name=\"Deleted code\" width=\"63\"/>"
      "<column data=\"Activity Code\" name=\"No code\" width=\"64\"/>"
      "<column data=\"Resource Crane Total Allocation\" name=\"Crane\" width=\"65\"/>"
      "<column data=\"Resource Crane Daily Allocation\" name=\"Crane daily\" width=\"66\"/>"
      "<column data=\"Budgeted Cost Variance Ascending\" name=\"Catalogue only\" width=\"67\"/>"
      "</columns>",
      306);
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"By code", "By subdata", "By extra", "Crane", "Crane daily"}));
  EXPECT_EQ(widthsOf(table), (std::vector<std::int32_t>{60, 61, 62, 65, 66}));
  ASSERT_EQ(table.getColumns().size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(typeid(*table.getColumns()[i].column), typeid(ActivityCodeColumn)) << i;
    // The column's name is built from the code it found, not copied from the file's data
    // attribute.
    EXPECT_STREQ(table.getColumns()[i].column->name(), "Activity Code Phase") << i;
  }
  EXPECT_EQ(typeid(*table.getColumns()[3].column), typeid(ResourceAtCompletionUnitsColumn));
  EXPECT_EQ(typeid(*table.getColumns()[4].column), typeid(ResourceDailyUnitsColumn));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Column 'Activity Code' is not a valid legacy column type."), 2);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Column 'Budgeted Cost Variance Ascending' is not a valid legacy"), 1);
}

TEST_F(TableManagerRead, UnknownNamesAreSkippedWithTheCataloguesAndTheLegacyLines) {
  LogCapture log;
  const TableManager table = read(
      "<columns><column data=\"Nonsense\" label=\"N\" width=\"5\"/><column data=\"ID\" label=\"I\" width=\"6\"/>"
      "</columns>",
      406);
  EXPECT_EQ(namesOf(table), std::vector<std::string>{"ID"});
  // A name in a file from 3.7 on is tried in the catalogue and then as a legacy name, and each
  // failed lookup logs its own line. The entry is skipped and reading goes on with ID.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Column 'Nonsense' is not a valid column type."), 1);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Column 'Nonsense' is not a valid legacy column type."), 1);
}

TEST_F(TableManagerRead, WidthsThatAreNotWholeNumbersInRangeBecome75) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::int32_t width;
  };
  // The leading number is read as a floating-point value and its fraction cut off: 80.9 gives 80,
  // 1.2e2 gives 120 and 90px gives 90. Negative values are refused before the cut, otherwise -0.5
  // would turn into 0. The largest int32 passes and one more falls back to 75, as do infinities
  // and text without a number.
  const Case cases[] = {
      {"whole", "80", 80},
      {"fraction dropped", "80.9", 80},
      {"leading blanks", " \t80", 80},
      {"plus sign", "+60", 60},
      {"trailing text", "90px", 90},
      {"exponent", "1.2e2", 120},
      {"largest int32", "2147483647", 2147483647},
      {"zero", "0", 0},
      {"negative", "-5", 75},
      {"negative fraction", "-0.5", 75},
      {"beyond int32", "2147483648", 75},
      {"huge", "1e300", 75},
      {"beyond double", "1e400", 75},
      {"not a number", "NaN", 75},
      {"infinite", "inf", 75},
      {"word", "wide", 75},
      {"empty", "", 75},
      {"absent", std::nullopt, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An absent attribute and an empty one are separate cases, so the attribute is left out
    // completely when there is no text.
    const std::string width = c.text ? " width=\"" + *c.text + "\"" : "";
    const TableManager table = read("<columns><column data=\"ID\" label=\"ID\"" + width + "/></columns>", 406);
    ASSERT_EQ(table.getColumns().size(), 1u);
    EXPECT_EQ(table.getColumns().front().width, c.width);
  }
}

TEST_F(TableManagerRead, ColumnsAreReplacedOnlyWhenTheFileHasColumnElements) {
  TableManager start;
  // A column of its own makes the starting table differ from the defaults, so a reset to the
  // defaults would not go unnoticed.
  start.addColumn(blank("Mine", 7));
  const std::vector<TableColumn> before = start.getColumns();

  // Neither the unknown child nor an empty list of columns counts as a column element, so the
  // entries survive although the settings are read.
  EXPECT_EQ(read("<columns font_color=\"rgb(0, 255, 0)\"><unrelated/></columns>", 406, start).getColumns(), before);
  EXPECT_EQ(read("<columns><viewablecolumns/></columns>", 406, start).getColumns(), before);

  const TableManager replaced = read("<columns><column data=\"ID\" label=\"I\" width=\"5\"/></columns>", 406, start);
  EXPECT_EQ(namesOf(replaced), std::vector<std::string>{"ID"});

  // Catches the messages about the unknown name, which are expected here and not checked.
  LogCapture log;
  const TableManager unresolved = read("<columns><column data=\"Nonsense\" width=\"5\"/></columns>", 406, start);
  EXPECT_TRUE(unresolved.getColumns().empty()) << "a column element clears the table even when it resolves to nothing";
}

TEST_F(TableManagerRead, WithoutATableElementTheGivenElementIsTheTable) {
  // There is no "columns" or "tablemanager" child, so the column elements directly under the
  // layout are read.
  const TableManager table = read(
      "<column data=\"Total Float\" label=\"TF\" width=\"44\"/><viewablecol listitemtype=\"ID\" label=\"I\" "
      "width=\"9\"/>"
      "<column data=\"ID\" label=\"I2\" width=\"10\"/>",
      406);
  EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"TF", "I2"})) << "\"viewablecol\" only where no \"column\" is";

  // With no "column" present the older elements are used, and the unrelated one between them does
  // not end the list.
  const TableManager old = read(
      "<viewablecol listitemtype=\"ID\" name=\"I\" width=\"9\"/><x/>"
      "<viewablecol listitemtype=\"Description\" name=\"D\" width=\"8\"/>",
      100);
  EXPECT_EQ(namesOf(old), (std::vector<std::string>{"ID", "Description"}));
}

TEST_F(TableManagerRead, CurrentNamesWinOverOlderOnes) {
  // Each setting appears under its current and an older name with different values, so the result
  // tells which one was read.
  const TableManager table = read(
      "<columns background_color=\"rgb(255, 0, 0)\" bgcolor=\"rgb(0, 255, 0)\" font_color=\"rgb(0, 0, 255)\" "
      "fontcolor=\"rgb(0, 255, 0)\" vertical_align=\"bottom\" valign=\"top\" horizontal_align=\"left\" "
      "halign=\"right\" font=\"face: Verdana; points: 9;\"><clcfont fontface=\"Tahoma\"/>"
      "<column data=\"ID\" listitemtype=\"Description\" label=\"I\" width=\"1\"/></columns>"
      "<tablemanager nest_padding=\"30\"/>",
      406);
  EXPECT_EQ(table.getBackgroundColor(), rgb_t(1.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(table.getFontColor(), rgb_t(0.0, 0.0, 1.0, 1.0));
  EXPECT_EQ(table.getVerticalAlign(), VAlign::Bottom);
  EXPECT_EQ(table.getHorizontalAlign(), HAlign::Left);
  EXPECT_EQ(table.getFont().face, "Verdana");
  EXPECT_EQ(namesOf(table), std::vector<std::string>{"ID"});
  EXPECT_EQ(table.getNestPadding(), 5) << "the older \"tablemanager\" is read only without \"columns\"";
}

TEST_F(TableManagerRead, AbsentSettingsKeepTheirValues) {
  // The starting values differ from the defaults, so keeping them can be told apart from resetting
  // them.
  TableManager start;
  start.setBackgroundColor(rgb_t(1.0, 0.0, 0.0, 0.5));
  start.setFontColor(rgb_t(0.0, 1.0, 0.0, 1.0));
  start.setFont(font_t{"Verdana", 10, font_t::Roman, font_t::Bold, font_t::Italic, true});
  start.setNestPadding(11);
  start.setVerticalAlign(VAlign::Bottom);
  start.setHorizontalAlign(HAlign::Right);

  const TableManager table = read("<columns/>", 406, start);
  EXPECT_EQ(table.getBackgroundColor(), start.getBackgroundColor());
  EXPECT_EQ(table.getFontColor(), start.getFontColor());
  EXPECT_EQ(table.getFont(), start.getFont());
  EXPECT_EQ(table.getNestPadding(), 11);
  EXPECT_EQ(table.getVerticalAlign(), VAlign::Bottom);
  EXPECT_EQ(table.getHorizontalAlign(), HAlign::Right);

  // Only red, green and blue come from the text; the alpha of 0.5 is still the one set on the
  // starting table.
  const TableManager recoloured = read("<columns background_color=\"rgb(0, 0, 255)\" nest_padding=\"3\"/>", 406, start);
  EXPECT_EQ(recoloured.getBackgroundColor(), rgb_t(0.0, 0.0, 1.0, 0.5)) << "the text form carries no alpha";
  EXPECT_EQ(recoloured.getNestPadding(), 3);
}

TEST_F(TableManagerRead, ColumnElementsWithoutANameAreSkippedAndWithoutALabelGetAnEmptyOne) {
  LogCapture log;
  // The second list stands outside "columns" and must not be searched once that element has been
  // found.
  const TableManager table = read(
      "<columns><column label=\"Nameless\" width=\"5\"/><column data=\"ID\" width=\"6\"/></columns>"
      "<other><column data=\"Description\" label=\"D\" width=\"7\"/></other>",
      406);
  EXPECT_EQ(namesOf(table), std::vector<std::string>{"ID"});
  EXPECT_EQ(labelsOf(table), std::vector<std::string>{""});
  EXPECT_EQ(log.count(google::GLOG_ERROR, "names no column"), 1);

  const TableManager old =
      read("<columns><viewablecol width=\"5\"/><viewablecol listitemtype=\"ID\" width=\"6\"/></columns>", 25);
  EXPECT_EQ(labelsOf(old), std::vector<std::string>{""});
}

// A text that is present but unknown is not treated as absent: the starting Bottom and Right are
// lost. The vertical fallback is Top, although a new table starts with Center.
TEST_F(TableManagerRead, RejectedAlignmentTextsGiveTopAndCenter) {
  TableManager start;
  start.setVerticalAlign(VAlign::Bottom);
  start.setHorizontalAlign(HAlign::Right);
  LogCapture log;
  const TableManager table = read("<columns vertical_align=\"middle\" horizontal_align=\"justify\"/>", 406, start);
  EXPECT_EQ(table.getVerticalAlign(), VAlign::Top);
  EXPECT_EQ(table.getHorizontalAlign(), HAlign::Center);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert 'middle' to VAlign type"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert 'justify' to HAlign type"));

  // Upper and lower case make no difference.
  EXPECT_EQ(read("<columns vertical_align=\"BOTTOM\"/>", 406).getVerticalAlign(), VAlign::Bottom);
}

TEST_F(TableManagerRead, UnconvertibleColoursAndPaddingsThrowKeepingWhatWasRead) {
  struct Case {
    const char* name;
    const char* element;
    std::int32_t padding;
  };
  // The padding is read before the colours: 9, 8 and 7 are already stored when the colour text
  // fails and throws. Where the padding itself fails, the table keeps its 5 and the valid
  // background beside it is never applied. In the last case 1.234 would mean 1234 to a locale that
  // groups digits with dots, but the text of a file must not depend on the user's locale.
  const Case cases[] = {
      {"background", "<columns nest_padding=\"9\" background_color=\"red\"/>", 9},
      {"older background", "<columns nest_padding=\"8\" bgcolor=\"rgb(1, 2)\"/>", 8},
      {"font colour", "<columns nest_padding=\"7\" font_color=\"rgb(1, 2, x)\"/>", 7},
      {"padding", "<columns nest_padding=\"five\" background_color=\"rgb(0, 0, 0)\"/>", 5},
      {"padding with trailing text", "<columns nest_padding=\"5px\"/>", 5},
      {"padding grouped the user's way", "<columns nest_padding=\"1.234\"/>", 5},
  };
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scheduletest::WrappedXml document("layout", c.element);
    TableManager table;
    LogCapture log;
    EXPECT_THROW(table.deserialize(document.root(), 406, &p.storepoint, &p.project), base::file_error);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "cannot be read"), 1);
    EXPECT_EQ(table.getNestPadding(), c.padding);
    // No case gets as far as storing a new background.
    EXPECT_EQ(table.getBackgroundColor(), TableManager().getBackgroundColor());
  }
}

TEST(TableManagerReadAlone, WithoutStorepointOrProjectOnlyPlainColumnsResolve) {
  scheduletest::WrappedXml document(
      "layout",
      "<columns><column data=\"Activity Code\" activitycode=\"Phase\" name=\"Code\" width=\"5\"/>"
      "<column data=\"Resource Crane Total Allocation\" name=\"Crane\" width=\"6\"/>"
      "<column data=\"Description\" name=\"D\" width=\"7\"/></columns>");
  TableManager table;
  LogCapture log;
  // Version 306 sends the names through the legacy lookup. Without a storepoint or project there
  // is nowhere to look for the code or the resource, so those two are logged and skipped, while
  // Description needs neither.
  EXPECT_TRUE(table.deserialize(document.root(), 306, nullptr, nullptr));
  EXPECT_EQ(namesOf(table), std::vector<std::string>{"Description"});
  EXPECT_EQ(log.count(google::GLOG_ERROR, "is not a valid legacy column type."), 2);

  LogCapture missing;
  // A missing element is reported by the return value and a log line, not by an exception as
  // unreadable values are.
  EXPECT_FALSE(table.deserialize(nullptr, 406, nullptr, nullptr));
  EXPECT_EQ(missing.count(google::GLOG_ERROR, "Cannot read the table"), 1);
}

}  // namespace
