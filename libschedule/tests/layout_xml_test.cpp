/*
 * Checks that a layout survives being written to XML and read back, and how the reader copes with
 * missing storepoints, older file versions and older element names. A test usually fills a Layout
 * against the storepoints of a LayoutXmlProject, lets WrittenLayout write it, and passes the
 * resulting element to readLayout, which yields a second layout to compare. Several tests change
 * the written elements, the project or the version number between those two steps, so that one
 * writer can also stand for older files. The small helpers at the top turn elements, bars and sort
 * entries into names or text that can be compared by value.
 */
#include "layout/layout.h"

#include "columns/columncatalogue.h"
#include "commalocale.h"
#include "filters/filtercriterion.h"
#include "globallocale.h"
#include "layout/availablecolumns.h"
#include "layout/bardrawinginfoxml.h"
#include "layoutxmltesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;
using layoutxmltest::kCurrentVersion;
using layoutxmltest::LayoutXmlProject;
using layoutxmltest::readLayout;
using layoutxmltest::rgb255;
using layoutxmltest::WrittenLayout;
using scheduletest::at;

namespace {

// Differs from font_t{}, so a font that was dropped on the way and fell back to the default shows
// up as a mismatch.
const font_t kCourier{"Courier New", 9, font_t::Modern, font_t::Bold, font_t::Italic, true};

// Looks the name up in a catalogue built for Baseline. Callers here pass the result on unchecked,
// so the name has to be one the catalogue offers with both flags off.
std::shared_ptr<Column> column(LayoutXmlProject& p, const char* name) {
  return findColumnByName(name, makeAvailableColumns(&p.project, p.baseline, false, false));
}

// Lists direct child elements in document order and keeps repeats; text and comment nodes are
// skipped because only element siblings are visited.
std::vector<std::string> childNames(const tinyxml2::XMLElement* element) {
  std::vector<std::string> names;
  for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    names.push_back(child->Name());
  }
  return names;
}

// Keeps the order in which the attributes were set, which is what the file order test compares.
std::vector<std::string> attributeNames(const tinyxml2::XMLElement* element) {
  std::vector<std::string> names;
  for (const auto* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
    names.push_back(attribute->Name());
  }
  return names;
}

// What a writer of one part appends, as one line of text.
template <class Write>
std::string written(Write write) {
  // The document owns the root element, so the text has to be taken before this function returns.
  // The root has the same name for each caller, so two results differ only by what the writers
  // appended.
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* root = document.NewElement("layout");
  document.InsertEndChild(root);
  write(root);
  return scheduletest::compactXml(root);
}

// The bar list holds pointers, and comparing two lists directly would compare identity rather than
// content. The written text compares what the bars contain, and their order.
std::string barsText(const Layout& layout) {
  return written([&layout](tinyxml2::XMLElement* root) { layout.writeBars(root); });
}

// Reduces each entry to column name and direction, so that layouts holding separate column objects
// can still compare equal.
std::vector<std::pair<std::string, bool>> sortOf(const Layout& layout) {
  std::vector<std::pair<std::string, bool>> sort;
  for (const SortColumn& entry : layout.getSortColumns()) sort.emplace_back(entry.column->name(), entry.ascending);
  return sort;
}

// A layout with every saved part away from its defaults, in colours that the
// file's 0-255 form carries exactly. It shows Baseline, the older storepoint,
// and compares Current.
Layout everyPartSet(LayoutXmlProject& p) {
  Layout layout("Everything", newUuid());
  layout.setActiveStorepoint(p.baseline->uuid, "Baseline");
  // Needed because Baseline is not the newest storepoint: with tracking left on, the reader would
  // move the layout to Current and the comparisons with the original would fail.
  layout.stopTrackingNewest();
  layout.addComparison("Current", p.current->uuid);
  // Baseline needs no addComparison call, since making it the active storepoint already gave it an
  // entry. Replacing both entries sets their colours to known values.
  layout.replaceComparison(p.baseline->uuid, {p.baseline->uuid, rgb255(200, 100, 50), "Baseline"});
  layout.replaceComparison(p.current->uuid, {p.current->uuid, rgb255(10, 20, 30), "Current"});
  layout.setMatchBy(column(p, "ID"));
  // Copies the bar rather than sharing it, so renaming the copy leaves Bar Activity as it was.
  auto critical = std::make_shared<BarDrawingInfo>(*layout.getBar("Bar Activity"));
  critical->setName("Critical");
  critical->setDescription("Critical activities");
  layout.addBar(critical);
  // Runs after the comparisons and the extra bar are in place. The round trip test relies on the
  // last bar in the list being a comparison style of Current.
  layout.syncComparisonBars();

  // This is a copy, and nothing reaches the layout until setSightlines below. From here to the end
  // of the function each rgb255 call takes the next three numbers, from 1 up to 72, so a colour
  // read into the wrong field cannot compare equal.
  Sightlines lines = layout.getSightlines();
  lines.nonWorkVisibility = Sightlines::Shared;
  lines.nonWorkBackground = rgb255(1, 2, 3);
  lines.nonWorkBorder = rgb255(4, 5, 6);
  lines.projectStartShown = false;
  lines.projectStartColor = rgb255(7, 8, 9);
  lines.projectStartLineType = "Long Dash";
  lines.projectFinishColor = rgb255(10, 11, 12);
  lines.projectFinishLineType = "Dot Dash";
  lines.dataDateShown = false;
  lines.dataDateColor = rgb255(13, 14, 15);
  lines.dataDateLineType = "Dotted";
  lines.todayShown = true;
  lines.todayColor = rgb255(16, 17, 18);
  lines.todayLineType = "Solid";
  lines.majorShown = false;
  lines.minorShown = false;
  lines.majorLineType = "Solid";
  lines.minorLineType = "Long Dash";
  lines.majorSpread = 2;
  lines.minorSpread = 3;
  lines.majorUnit = BaseUnit::Months;
  lines.minorUnit = BaseUnit::Weeks;
  lines.majorColor = rgb255(19, 20, 21);
  lines.minorColor = rgb255(22, 23, 24);
  layout.setSightlines(lines);

  // Uses one descending and one ascending entry, so losing either the direction or the order of
  // the columns is noticed.
  layout.setSortColumns({{column(p, "Description"), false}, {column(p, "Early Start"), true}});

  // A reference into the layout, so these edits take effect at once and need no setter afterwards.
  // The page layout below works the same way.
  TableManager& table = layout.getTableManager();
  table.addColumn(TableColumn(column(p, "Total Float"), "Float", 80));
  table.setBackgroundColor(rgb255(25, 26, 27));
  table.setFontColor(rgb255(28, 29, 30));
  table.setFont(kCourier);
  table.setHorizontalAlign(HAlign::Left);
  table.setVerticalAlign(VAlign::Bottom);

  ActivityFilter design("Short float", true);
  // The value 2.5 needs a decimal separator, so it would not survive if only one of writing and
  // reading followed the comma locale that the round trip test sets.
  design.addCriterion(FilterCriterion("Total Float", CriteriaComparison::LessThan, 2.5));
  AppliedFilters filters;
  filters.addFilter(AppliedFilter(design, false, AppliedFilter::Exclude));
  filters.setDisplayMode(AppliedFilters::Highlight);
  layout.setAppliedFilters(filters);

  DateFormat format;
  format.setOrder(DateFormat::YMD);
  format.setDateSeparator("-");
  format.setFullYear(true);
  format.setMilitary(true);
  format.setMonthFormat(DateFormat::Abbreviated);
  layout.setDateFormat(format);

  PageLayoutSettings& page = layout.getPageLayout();
  page.rangeStart = PageLayoutSettings::Custom;
  page.customStartDate = at(2024, 3, 4);
  page.fitPages = 2;
  page.userScale = 85;
  page.description = "Weekly plan";
  page.descriptionForeground = rgb255(31, 32, 33);
  page.showRunDate = false;

  TimescaleTiers tiers;
  tiers.tiers[0] = {false, BaseUnit::Months, rgb255(34, 35, 36), kCourier, rgb255(37, 38, 39)};
  tiers.tiers[1] = {true, BaseUnit::Weeks, rgb255(40, 41, 42), font_t{}, rgb255(43, 44, 45)};
  tiers.tiers[2] = {true, BaseUnit::Hours, rgb255(46, 47, 48), kCourier, rgb255(49, 50, 51)};
  layout.setTimescaleTiers(tiers);

  layout.setCurrencyOptions({"EUR", 3, 0, ".", ","});

  LooseText first(at(2024, 1, 8), "Crane arrives", 2, kCourier);
  first.color = rgb255(52, 53, 54);
  layout.addLooseText(first);
  // Takes key 1 and is removed again below, which leaves the keys 0 and 2. The gap lets the round
  // trip test see that the reader numbers the texts afresh.
  layout.addLooseText(LooseText(at(2024, 1, 9), "Removed", 1, font_t{}));
  LooseText third(at(2024, 1, 10, 13, 30), "Pour", 4, font_t{});
  // The text and number of a position are not saved; they are set here so that the round trip test
  // can show them coming back empty and 0.
  third.position.text = "anchor";
  third.position.number = 5;
  layout.addLooseText(third);
  layout.removeLooseText(1);

  std::vector<unsigned char> photo(57);
  // The conversion keeps the product modulo 256, so index 37 gives 259 and is stored as 3. As 7
  // shares no factor with 256, the 57 bytes are all different, and a lost or moved byte changes
  // the comparison.
  for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<unsigned char>(i * 7);
  layout.addLooseImage(LooseImage("site plan.png", photo, at(2024, 1, 15), 3));
  // The zero byte in the middle would cut the data short if it were ever handled as a terminated
  // string.
  const std::int32_t logo = layout.addLooseImage(LooseImage("logo.png", {0xff, 0x00, 0x10}, at(2024, 1, 16), 1));
  // The scale is not saved either, so this image reads back with 1.0. The key returned by
  // addLooseImage is what finds the entry again.
  layout.findLooseImage(logo)->second.scale = 2.5;

  // Creates the options from Baseline's activity codes. It has to come first, because options[0]
  // below needs at least one entry, and the edited list is a copy that must be set back.
  layout.syncCodeOptions(p.baseline->activityManager->getActivityCodes());
  std::vector<CodeOption> options = layout.getCodeOptions();
  options[0].shown = true;
  options[0].font = kCourier;
  layout.setCodeOptions(options);
  layout.setCodeLabelsVisible(false);
  layout.setCodeOutlinesVisible(true);
  layout.setCodeBackgroundsVisible(true);

  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1000"), 3);
  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1010"), 1);
  // A line of 0 counts as nothing to save, so this activity is absent from the file and from the
  // layout read back.
  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1020"), 0);

  layout.setStartNodeDate("early_start", {true, NodeDateOptions::Right, kCourier, rgb255(55, 56, 57)});
  // Not shown, and therefore not written; only early_start is expected among the start dates after
  // reading.
  layout.setStartNodeDate("late_start", {false, NodeDateOptions::Left, font_t{}, rgb255(58, 59, 60)});
  layout.setFinishNodeDate("early_finish", {true, NodeDateOptions::Bottom, font_t{}, rgb255(61, 62, 63)});

  const ActivityCode& phase = LayoutXmlProject::phase(p.baseline);
  layout.setRolledUp({{phase.getUuid(), phase.getValues()[0].uuid}});
  // The second state also holds a pair of new uuids that match no activity code. The states must
  // still compare equal after reading, so the reader has to keep such pairs rather than filter
  // them out.
  layout.setRolledUp({{phase.getUuid(), phase.getValues()[1].uuid}, {newUuid(), newUuid()}});

  layout.setCriticalityMethod(Layout::PathFloatCriticality);
  layout.setCriticalColor(rgb255(64, 65, 66));
  // The matching flag for endpoints is left alone, so the round trip test sees its default of true
  // next to three flags that were turned off.
  layout.setCriticalTasks(false);
  layout.setCriticalMilestones(false);
  layout.setCriticalRelationships(false);
  layout.setCriticalThreshold(3);

  layout.setNetworkDescriptionFont(kCourier);
  layout.setNetworkNodeFont(font_t{"Verdana", 11, font_t::Swiss, font_t::Light, font_t::Slant, false});
  layout.setNetworkCompletedDurationColor(rgb255(67, 68, 69));
  layout.setNetworkNoncriticalDurationColor(rgb255(70, 71, 72));
  layout.setNetworkLineHeight(55);
  layout.setNetworkNodesVisible(false);
  return layout;
}

}  // namespace

TEST(LayoutXml, EveryPartReadsBackAsWrittenUnderACommaLocale) {
  // Declared first, so it is destroyed last and the decimal comma is in force for the writing as
  // well as the reading.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  LayoutXmlProject p;
  Layout layout = everyPartSet(p);
  WrittenLayout file(layout, p.project);
  const auto read = readLayout(file.element(), p.project);

  EXPECT_EQ(read->getStorepointUuid(), p.baseline->uuid);
  EXPECT_FALSE(read->isTrackingNewest());
  EXPECT_EQ(read->getComparisons(), layout.getComparisons());
  EXPECT_STREQ(read->getComparisonMatchColumn()->name(), "ID");
  EXPECT_EQ(read->getSightlines(), layout.getSightlines());
  EXPECT_EQ(sortOf(*read), sortOf(layout));
  // Both tables go through the same writer, so the comparison covers exactly what a file can hold.
  EXPECT_EQ(written([&](auto* root) { read->getTableManager().serialize(root); }),
            written([&](auto* root) { layout.getTableManager().serialize(root); }));
  EXPECT_EQ(read->getAppliedFilters(), layout.getAppliedFilters());
  EXPECT_EQ(read->getDateFormat(), layout.getDateFormat());
  EXPECT_EQ(read->getPageLayout(), layout.getPageLayout());
  EXPECT_EQ(read->getTimescaleTiers(), layout.getTimescaleTiers());
  EXPECT_EQ(read->getCurrencyOptions(), layout.getCurrencyOptions());
  EXPECT_EQ(read->getCodeOptions(), layout.getCodeOptions());
  EXPECT_FALSE(read->getCodeLabelsVisible());
  EXPECT_TRUE(read->getCodeOutlinesVisible());
  EXPECT_TRUE(read->getCodeBackgroundsVisible());
  EXPECT_EQ(read->getRolledUpStates(), layout.getRolledUpStates());

  // Bars in list order, the comparison styles included.
  ASSERT_EQ(read->getBars().size(), layout.getBars().size());
  EXPECT_EQ(read->getBars().back()->getName(), "Current (comparison) Hammock");
  EXPECT_EQ(barsText(*read), barsText(layout));

  // Loose items are renumbered from 0 and lose what is not saved.
  LooseText third = layout.getLooseText(2);
  third.position.text.clear();
  third.position.number = 0;
  // The texts had keys 0 and 2 in the layout; the one under 2 is expected under 1 after reading.
  const LooseTexts texts{{0, layout.getLooseText(0)}, {1, third}};
  EXPECT_EQ(read->getLooseTexts(), texts);
  LooseImages images = layout.getLooseImages();
  // The second image is the logo, whose scale was 2.5. No image was removed, so the keys already
  // run from 0 and the rest can be compared as it stands.
  images.begin()[1].second.scale = 1.0;
  EXPECT_EQ(read->getLooseImages(), images);

  // The line of 0 and the node date that is not shown are not written.
  const std::unordered_map<Uuid, std::int32_t, UuidHash> lines{{LayoutXmlProject::activity(p.baseline, "A1000"), 3},
                                                               {LayoutXmlProject::activity(p.baseline, "A1010"), 1}};
  EXPECT_EQ(read->getStoredNetworkLines(), lines);
  EXPECT_EQ(read->getStartNodeDates(),
            (std::map<std::string, NodeDateOptions>{{"early_start", layout.getStartNodeDate("early_start")}}));
  EXPECT_EQ(read->getFinishNodeDates(), layout.getFinishNodeDates());

  EXPECT_EQ(read->getCriticalityMethod(), Layout::PathFloatCriticality);
  EXPECT_EQ(read->getCriticalColor(), rgb255(64, 65, 66));
  EXPECT_FALSE(read->getCriticalTasks());
  EXPECT_TRUE(read->getCriticalEndpoints());
  EXPECT_FALSE(read->getCriticalMilestones());
  EXPECT_FALSE(read->getCriticalRelationships());
  EXPECT_EQ(read->getCriticalThreshold(), 3);

  EXPECT_EQ(read->getNetworkDescriptionFont(), layout.getNetworkDescriptionFont());
  EXPECT_EQ(read->getNetworkNodeFont(), layout.getNetworkNodeFont());
  EXPECT_EQ(read->getNetworkCompletedDurationColor(), rgb255(67, 68, 69));
  EXPECT_EQ(read->getNetworkNoncriticalDurationColor(), rgb255(70, 71, 72));
  EXPECT_EQ(read->getNetworkLineHeight(), 55);
  EXPECT_FALSE(read->getNetworkNodesVisible());

  // Nothing else differs: the read layout writes the same file.
  WrittenLayout again(*read, p.project);
  // Catches differences that the getters above do not cover, provided the part concerned is
  // written at all.
  EXPECT_EQ(again.fileText, file.fileText);
}

TEST(LayoutXml, WritesItsAttributesAndPartsInFileOrder) {
  LayoutXmlProject p;
  Layout layout("Plain", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  WrittenLayout plain(layout, p.project);
  EXPECT_EQ(attributeNames(plain.element()),
            (std::vector<std::string>{"track_newest", "criticality_method", "critical_color", "critical_tasks",
                                      "critical_endpoints", "critical_milestones", "critical_relationships",
                                      "critical_threshold", "network_description_font", "network_nodes_visible",
                                      "network_node_font", "network_completed_duration_color",
                                      "network_noncritical_duration_color", "network_line_height"}));
  const std::vector<std::string> parts{"sort",
                                       "sightlines",
                                       "columns",
                                       "applied_filters",
                                       "date_format",
                                       "page_layout",
                                       "comparisons",
                                       "timescale",
                                       "currency",
                                       "loose_images",
                                       "bars",
                                       "code_options",
                                       "network_lines",
                                       "network_start_node_dates",
                                       "network_finish_node_dates",
                                       "rolledup_states"};
  // Empty lists still get their element: this layout has no images and no network lines, yet
  // loose_images and network_lines are expected. Code that edits a written file can rely on
  // finding them.
  EXPECT_EQ(childNames(plain.element()), parts);

  // Free texts appear only when there is one; no view settings are written.
  layout.addLooseText(LooseText(at(2024, 1, 8), "Note", 1, font_t{}));
  WrittenLayout withText(layout, p.project);
  std::vector<std::string> withTexts = parts;
  // Index 9 is where loose_images stands in the list, so loose_texts is expected between currency
  // and loose_images.
  withTexts.insert(withTexts.begin() + 9, "loose_texts");
  EXPECT_EQ(childNames(withText.element()), withTexts);
}

// A new layout counts as modified until it has been written. The layout that is read must come out
// unmodified, although reading fills in its parts.
TEST(LayoutXml, WritingAndReadingClearTheModifiedFlag) {
  LayoutXmlProject p;
  Layout layout("Plain", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  ASSERT_TRUE(layout.isModified());
  WrittenLayout file(layout, p.project);
  EXPECT_FALSE(layout.isModified());
  const auto read = readLayout(file.element(), p.project);
  EXPECT_FALSE(read->isModified());
}

TEST(LayoutXml, NetworkLinesTravelWithTheLayoutsOwnStorepoint) {
  // The project shows Current; the layout written shows Baseline, whose
  // activities carry the same IDs under other uuids.
  LayoutXmlProject p;
  // Gives the project an active storepoint other than the layout's. A writer that asked the
  // project instead of the layout would look for Baseline's activities in Current and fail to
  // match them.
  ASSERT_TRUE(p.project.addDefaultLayout());
  ASSERT_EQ(p.project.getActiveStorepoint(), p.current);
  Layout layout("Baseline view", newUuid());
  layout.setActiveStorepoint(p.baseline->uuid, "Baseline");
  layout.stopTrackingNewest();
  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1020"), 2);
  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1000"), 2);
  layout.setNetworkLine(LayoutXmlProject::activity(p.baseline, "A1010"), 1);
  layout.setNetworkLine(LayoutXmlProject::activity(p.current, "A1000"), 9);  // not Baseline's: not written

  WrittenLayout file(layout, p.project);
  // Sorted by line, then ID.
  EXPECT_EQ(scheduletest::compactXml(file.element()->FirstChildElement("network_lines")),
            "<network_lines><network_activity id=\"A1010\" line=\"1\"/><network_activity id=\"A1000\" line=\"2\"/>"
            "<network_activity id=\"A1020\" line=\"2\"/></network_lines>");
  // The file holds only activity IDs, which exist in both storepoints. The reader has to turn them
  // back into uuids through the storepoint the layout shows, here Baseline.
  const auto read = readLayout(file.element(), p.project);
  const std::unordered_map<Uuid, std::int32_t, UuidHash> lines{{LayoutXmlProject::activity(p.baseline, "A1000"), 2},
                                                               {LayoutXmlProject::activity(p.baseline, "A1010"), 1},
                                                               {LayoutXmlProject::activity(p.baseline, "A1020"), 2}};
  EXPECT_EQ(read->getStoredNetworkLines(), lines);
}

TEST(LayoutXml, AMissingActiveStorepointGivesWayToTheNewest) {
  LayoutXmlProject p;
  Layout layout("Gone", newUuid());
  const Uuid gone = newUuid();
  layout.setActiveStorepoint(gone, "Gone");
  // With tracking off, the move to Current can only come from the storepoint being missing.
  layout.stopTrackingNewest();
  WrittenLayout file(layout, p.project);

  // Has to exist before the read, since it captures the messages logged from here on.
  LogCapture log;
  const auto read = readLayout(file.element(), p.project);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Active storepoint '" + uuidToString(gone) +
                                                   "' not found. Switching to an existing storepoint."));
  EXPECT_EQ(read->getStorepointUuid(), p.current->uuid);
  // The comparison of the missing storepoint became the new key comparison.
  ASSERT_EQ(read->getComparisons().size(), 1u);
  EXPECT_EQ(read->getKeyComparison().uuid, p.current->uuid);
}

TEST(LayoutXml, TheNewestIsTheProjectsNewest) {
  LayoutXmlProject p;
  Storepoint* twin = p.add("Twin", p.current->creationTime);  // listed after Current, created with it
  ASSERT_NE(twin, nullptr);
  Layout layout("Gone", newUuid());
  layout.setActiveStorepoint(newUuid(), "Gone");
  // Tracking is still on here, and the saved storepoint exists nowhere in the project, so the
  // reader has to work out the newest one itself.
  WrittenLayout file(layout, p.project);
  // Equal creation times: the project's further keys decide, not the list order.
  EXPECT_EQ(readLayout(file.element(), p.project)->getStorepointUuid(), p.project.getNewestStorepoint()->uuid);

  // One second makes Twin the newest without doubt. The same file now leads to another storepoint,
  // because the newest is determined from the project at reading time and not stored.
  twin->creationTime = p.current->creationTime + boost::posix_time::seconds(1);
  EXPECT_EQ(readLayout(file.element(), p.project)->getStorepointUuid(), twin->uuid);
}

TEST(LayoutXml, AProjectWithoutStorepointsRefusesTheLayout) {
  LayoutXmlProject p;
  Layout layout("Plain", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  WrittenLayout file(layout, p.project);

  // The file was written against a project with storepoints but is read against one with none, so
  // there is nothing to switch to. The error is still logged, and deserialize reports failure
  // through its result, which is why it is called directly.
  ProjectManager empty;
  Layout read("Read", newUuid());
  LogCapture log;
  EXPECT_FALSE(read.deserialize(file.element(), empty, kCurrentVersion));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "not found. Switching to an existing storepoint."));
}

// With tracking on, the saved storepoint gives way to the newest even though it still exists. The
// second half shows that no such message is logged when the two already agree.
TEST(LayoutXml, TrackingTheNewestMovesAnOlderActiveStorepointToIt) {
  LayoutXmlProject p;
  Layout older("Older", newUuid());
  older.setActiveStorepoint(p.baseline->uuid, "Baseline");  // still tracking
  WrittenLayout olderFile(older, p.project);

  LogCapture log;
  const auto read = readLayout(olderFile.element(), p.project);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Track Newest is on but active storepoint (Baseline, " + uuidToString(p.baseline->uuid) +
                               ") is not the same as newest storepoint (Current, " + uuidToString(p.current->uuid) +
                               "). Overiding active storepoint with newest storepoint."));
  EXPECT_EQ(read->getStorepointUuid(), p.current->uuid);
  EXPECT_TRUE(read->isTrackingNewest());

  Layout newest("Newest", newUuid());
  newest.setActiveStorepoint(p.current->uuid, "Current");
  WrittenLayout newestFile(newest, p.project);
  // Without this, the message from the first read would still be held and the check for its
  // absence would fail.
  log.clear();
  const auto same = readLayout(newestFile.element(), p.project);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Track Newest is on"));
  EXPECT_EQ(same->getStorepointUuid(), p.current->uuid);
  EXPECT_TRUE(same->isTrackingNewest());
}

TEST(LayoutXml, ComparisonsOfStorepointsNoLongerInTheProjectAreDropped) {
  LayoutXmlProject p;
  Layout layout("Compared", newUuid());
  layout.setActiveStorepoint(p.baseline->uuid, "Baseline");
  layout.stopTrackingNewest();
  // A new uuid belongs to no storepoint. The entry sits between Baseline and Current, so dropping
  // it must close the gap and leave Current at index 1.
  layout.addComparison("Removed", newUuid());
  layout.addComparison("Current", p.current->uuid);
  WrittenLayout file(layout, p.project);

  const auto read = readLayout(file.element(), p.project);
  ASSERT_EQ(read->getComparisons().size(), 2u);
  EXPECT_EQ(read->getComparisons()[0].uuid, p.baseline->uuid);
  EXPECT_EQ(read->getComparisons()[1].uuid, p.current->uuid);
}

TEST(LayoutXml, ComparisonsOfTheOldestFormLeaveOnlyTheActiveStorepointCompared) {
  LayoutXmlProject p;
  Layout layout("Old", newUuid());
  layout.setActiveStorepoint(p.baseline->uuid, "Baseline");
  layout.addComparison("Current", p.current->uuid);
  WrittenLayout file(layout, p.project);
  tinyxml2::XMLElement* comparisons = file.element()->FirstChildElement("comparisons");
  // Only the first comparison gets the old attributes; that is enough for the reader to pass over
  // the whole element, Current's entry included.
  comparisons->FirstChildElement("comparison")->SetAttribute("version", "1");
  comparisons->FirstChildElement("comparison")->SetAttribute("revision", "2");
  // Set to something other than the default UUID, so that the last check can tell an ignored
  // attribute from an applied one.
  comparisons->SetAttribute("match_by", "ID");

  const auto read = readLayout(file.element(), p.project);
  // Nothing of the element was applied, match_by included; the newest
  // storepoint (tracking is on) is shown and compared.
  ASSERT_EQ(read->getComparisons().size(), 1u);
  EXPECT_EQ(read->getComparisons()[0].uuid, p.current->uuid);
  EXPECT_STREQ(read->getComparisonMatchColumn()->name(), "UUID");
}

// One file with current content is read under different version numbers. Each value set here
// differs from its default, for example a major spread of 4 against 1 and 3 fit pages against 1,
// so a skipped part can be told from one that was read.
TEST(LayoutXml, TheFileVersionSwitchesOnOlderContent) {
  LayoutXmlProject p;
  Layout layout("Versions", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  layout.addComparison("Baseline", p.baseline->uuid);
  layout.syncComparisonBars();
  Sightlines lines = layout.getSightlines();
  lines.majorSpread = 4;
  layout.setSightlines(lines);
  layout.getPageLayout().fitPages = 3;
  auto bar = layout.getBar("Bar Activity");
  // The bar is reached through a pointer and changes in place, but its text is a copy and has to
  // be set back.
  TextInfo text = bar->getMiddleRightText();
  text.setFont(kCourier);
  bar->setMiddleRightText(text);
  WrittenLayout file(layout, p.project);

  struct Case {
    std::string name;
    std::int64_t version;
    std::function<bool(const Layout&)> holds;
  };
  const auto comparisonStyles = [](const Layout& read) {
    return std::count_if(read.getBars().begin(), read.getBars().end(), [](const auto& b) { return b->isComparison(); });
  };
  const auto middleRightFont = [](const Layout& read) {
    return read.getBar("Bar Activity")->getMiddleRightText().getFont();
  };
  // The cases come in pairs around a threshold: the last version whose content is skipped, then
  // the first whose content is read. A shifted limit in the reader therefore fails one of the two.
  const std::vector<Case> cases{
      {"version 19 keeps the default sightlines", 19,
       [](const Layout& r) { return r.getSightlines().majorSpread == 1; }},
      {"version 20 reads them", 20, [](const Layout& r) { return r.getSightlines().majorSpread == 4; }},
      {"version 26 has no page layout", 26, [](const Layout& r) { return r.getPageLayout().fitPages == 1; }},
      {"version 27 reads it", 27, [](const Layout& r) { return r.getPageLayout().fitPages == 3; }},
      {"version 28 keeps the bar texts' default font", 28,
       [&](const Layout& r) { return middleRightFont(r) == font_t{}; }},
      {"version 29 reads them", 29, [&](const Layout& r) { return middleRightFont(r) == kCourier; }},
      {"version 51 skips the comparison styles", 51, [&](const Layout& r) { return comparisonStyles(r) == 0; }},
      {"version 52 reads them", 52, [&](const Layout& r) { return comparisonStyles(r) == 6; }},
  };
  for (const Case& c : cases) {
    // The check below only yields true or false, so the trace is what names the failing case.
    SCOPED_TRACE(c.name);
    // The layout returned by readLayout lives until the end of this statement, long enough for the
    // check that takes it by reference.
    EXPECT_TRUE(c.holds(*readLayout(file.element(), p.project, c.version)));
  }
}

TEST(LayoutXml, OlderNamesOfThePartsAreRead) {
  LayoutXmlProject p;
  Layout layout = everyPartSet(p);
  WrittenLayout file(layout, p.project);
  for (const auto& [current, older] :
       std::vector<std::pair<const char*, const char*>>{{"applied_filters", "appliedfilters"},
                                                        {"date_format", "dateformat"},
                                                        {"currency", "currencyoptions"},
                                                        {"code_options", "codeoptions"},
                                                        {"page_layout", "pagelayout"}}) {
    // Renames the element where it stands and leaves its content in the current form, so only the
    // lookup by name is tested. Each current name must be present, as the result is used without a
    // null check.
    file.element()->FirstChildElement(current)->SetName(older);
  }
  const auto read = readLayout(file.element(), p.project);
  EXPECT_EQ(read->getAppliedFilters(), layout.getAppliedFilters());
  EXPECT_EQ(read->getDateFormat(), layout.getDateFormat());
  EXPECT_EQ(read->getCurrencyOptions(), layout.getCurrencyOptions());
  EXPECT_EQ(read->getCodeOptions(), layout.getCodeOptions());
  EXPECT_EQ(read->getPageLayout(), layout.getPageLayout());
}

TEST(LayoutXml, TheSortOffersNoVarianceColumnsWhileTheTableDoes) {
  LayoutXmlProject p;
  // The catalogue is asked for with the first flag on, unlike in the column helper, and the result
  // is checked because both uses below depend on it.
  const auto variance =
      findColumnByName("Early Start Variance Ascending", makeAvailableColumns(&p.project, p.current, true, false));
  ASSERT_NE(variance, nullptr);
  Layout layout("Variance", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  layout.setSortColumns({{variance, false}});
  layout.getTableManager().addColumn(TableColumn(variance, "ES Var", 70));
  WrittenLayout file(layout, p.project);

  LogCapture log;
  const auto read = readLayout(file.element(), p.project);
  // The only sort column was refused, so the sort falls back to ID ascending; the descending
  // direction saved with the refused column is not carried over.
  EXPECT_EQ(sortOf(*read), (std::vector<std::pair<std::string, bool>>{{"ID", true}}));
  EXPECT_STREQ(read->getTableManager().getColumns().back().column->name(), "Early Start Variance Ascending");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'Early Start Variance Ascending' is not a valid column type."));
}

TEST(LayoutXml, OlderImagesArePlacedAfterTheNetworkLinesWithinTheShownSchedule) {
  LayoutXmlProject p;
  ActivityManager& schedule = *p.current->activityManager;
  // Together with the activity below, this makes the schedule run from 1 to 11 January, the span
  // that the image's x is measured against.
  schedule.setProjectStart(at(2024, 1, 1));
  Activity dated("A2000", BaseUnit::Days);
  dated.setCurrentPeriod(Period(at(2024, 1, 1), at(2024, 1, 11)));
  schedule.addActivity(dated);
  Layout layout("Old images", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  // The highest network line is 4, which gives the image's y its scale. In the file loose_images
  // comes before network_lines, so the reader cannot settle the line of an older image until the
  // network lines have been read.
  layout.setNetworkLine(LayoutXmlProject::activity(p.current, "A1000"), 4);
  WrittenLayout file(layout, p.project);
  tinyxml2::XMLElement* image = file.element()->FirstChildElement("loose_images")->InsertNewChildElement("loose_image");
  // The older form gives the position as fractions instead of a date and a line.
  image->SetAttribute("filename", "old.png");
  image->SetAttribute("x", "0.5");
  image->SetAttribute("y", "0.5");
  image->SetText("AQID");

  const auto read = readLayout(file.element(), p.project);
  ASSERT_EQ(read->getLooseImages().size(), 1u);
  const LooseImage& placed = read->getLooseImages().begin()->second;
  EXPECT_EQ(placed.position.date, at(2024, 1, 6));
  EXPECT_EQ(placed.position.line, 2);
}
