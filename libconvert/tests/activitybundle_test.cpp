/*
 * Checks the bundle text for copied activities in both directions: writeBundle turns an
 * ActivityBundle into XML, and readBundle builds a bundle from such XML. Most writing and reading
 * tests start from twoActivities, and several damage or extend its written text before reading it
 * back. Codes and network lines are tied to activities by position, relationships and resource
 * assignments by pointer, and calendars by activity ID, so the tests check that each kind of link
 * survives. Where another writer produces the same section, the two outputs are compared byte for
 * byte. The last tests cover the span, percent and currency texts and the lookup of activities by
 * ID.
 */
#include "clipboard/activitybundle.h"

#include "clipboard/backhashedactivityextractor.h"
#include "clipboard/bundlevaluetexts.h"
#include "layout/networklinesxml.h"
#include "logcapture.h"
#include "native/activitiesxml.h"
#include "native/xmlout.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// A1 "Alpha" and A2 `Say "hi"`, A1 FS A2 with the given lag, one code value on
// A1, network lines 7 and 9, a resource assigned to A1, A2 on a calendar of
// its own and the default calendar "Standard".
ActivityBundle twoActivities(BaseSpan lag = BaseSpan(2, BaseUnit::Days)) {
  ActivityBundle bundle;
  // This reference is used again after A2 is appended, and the relationship and the assignment
  // keep pointers to both elements. The container must therefore leave its elements in place as it
  // grows.
  Activity& a1 = bundle.activities.emplace_back("A1", BaseUnit::Days);
  a1.setDescription("Alpha");
  Activity& a2 = bundle.activities.emplace_back("A2", BaseUnit::Days);
  a2.setDescription("Say \"hi\"");
  Relationship link(&a1, &a2);
  link.setType(Relationship::FS);
  link.setLag(lag);
  bundle.relationships.push_back(link);

  schedule::ActivityCode phase("Phase", schedule::newUuid());
  const schedule::ActivityCode::Value design{"Design", schedule::newUuid()};
  phase.addValue(design);
  // Codes are given by position in activities, so 0 means A1. The map pairs the code's uuid with
  // the uuid of the chosen value, and position 1 is left without codes.
  bundle.setCodeValues(0, schedule::CodeAssignmentMap{{phase.getUuid(), design.uuid}});
  bundle.codes.push_back(phase);

  bundle.setNetworkLine(0, 7);
  bundle.setNetworkLine(1, 9);

  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "hours", BaseUnit::Hours, 4.0,
                                                   8.0, schedule::currency_t(45000), schedule::currency_t(0));
  bundle.resources->addResource(crew);
  bundle.resources->addAssignment(schedule::ResourceAssignment(&a1, crew, schedule::ResourceAssignment::Base, 2.0,
                                                               schedule::ResourceAssignment::Prorated));

  auto night = std::make_shared<schedule::Calendar>("Night");
  bundle.calendars["Night"] = night;
  // Keyed by activity ID, while calendars is keyed by calendar name. A1 gets no entry, and the
  // round trip must not invent one for it.
  bundle.activityCalendars["A2"] = night;
  // Held only here and not in the calendars map, so the writer has to add it to the calendars
  // section itself.
  bundle.defaultCalendar = std::make_shared<schedule::Calendar>("Standard");
  return bundle;
}

// Gives the names of the root's direct children in document order, which lets a test compare the
// section order without looking inside the sections.
std::vector<std::string> childNames(const std::string& text) {
  tinyxml2::XMLDocument document;
  EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  std::vector<std::string> names;
  for (const auto* child = document.RootElement()->FirstChildElement(); child; child = child->NextSiblingElement())
    names.emplace_back(child->Name());
  return names;
}

// Copies the held codes into a vector so that two activities' codes can be compared with == and
// counted.
std::vector<schedule::CodeAssignment> heldList(schedule::HeldCodes held) { return {held.begin(), held.end()}; }

// Changes only the first occurrence. A missing pattern fails the calling test but returns the text
// unchanged, so a changed output format shows up here and not as a puzzling read result later.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(ActivityBundleWriting, PrintsCompactSectionsInFixedOrder) {
  const std::string text = writeBundle(twoActivities());
  // With a start position of 0, rfind can match only at the very beginning, so this tests the
  // prefix without searching the whole text.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><bundle>", 0), 0u) << text.substr(0, 80);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(childNames(text), (std::vector<std::string>{"user_defined", "activities", "activity_codes", "relationships",
                                                        "resources", "calendars", "network_lines"}));
  EXPECT_NE(text.find("<relationships><relationship predecessor=\"A1\" successor=\"A2\" lag=\"2 days\" "
                      "type=\"FinishToStart\"/></relationships>"),
            std::string::npos);
  // The quotes inside A2's description must be escaped, or they would end the attribute early.
  EXPECT_NE(text.find("description=\"Say &quot;hi&quot;\""), std::string::npos);
  // In uuid order, which is random: each line on its own.
  const std::size_t lines = text.find("<network_lines>");
  ASSERT_NE(lines, std::string::npos);
  for (const char* line : {"<network_activity id=\"A1\" line=\"7\"/>", "<network_activity id=\"A2\" line=\"9\"/>"})
    EXPECT_NE(text.find(line, lines), std::string::npos) << line;
}

// The streamed lines against the tree that serializeNetworkLines builds, both
// printed by the bundle's printer: the same bytes for IDs the printer escapes,
// lines that are left out, a line past the bundle's activities and two
// activities of one uuid (the first one's ID and line).
TEST(ActivityBundleWriting, NetworkLinesAreTheBytesOfTheTreeWriter) {
  // Takes everything from the section's opening tag to the end of the text, so the root's closing
  // tag is compared too.
  const auto linesSection = [](const std::string& text) {
    const std::size_t at = text.find("<network_lines");
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"A\"1&<x>'", 7}, {"B\tc\nd\r", 2147483647}, {"C", 0}, {"D", -3}, {"E", 1}};
  // Runs with the first 0 to 5 cases, so the empty bundle and each shorter list are compared as
  // well as the full one.
  for (std::size_t count = 0; count <= cases.size(); ++count) {
    ActivityBundle bundle;
    schedule::NetworkLineMap expected;
    std::map<schedule::Uuid, std::string> idOf;
    for (std::size_t k = 0; k < count; ++k) {
      const Activity& activity = bundle.activities.emplace_back(cases[k].first, BaseUnit::Days);
      bundle.setNetworkLine(k, cases[k].second);
      expected[activity.getUuid()] = cases[k].second;
      // Maps the uuid back to the ID, because the tree writer gets lines by uuid and asks for the
      // ID through the callback below.
      idOf[activity.getUuid()] = activity.getId();
    }
    if (count > 0) {
      bundle.activities.emplace_back("Twin", BaseUnit::Days, bundle.activities.front().getUuid());
      bundle.setNetworkLine(count, 11);
    }
    // One position past the last activity. The line has no activity to belong to and must leave no
    // trace in the output; with a count of 0 it is the only line set.
    bundle.setNetworkLine(bundle.activities.size(), 5);

    tinyxml2::XMLDocument tree(true, tinyxml2::PRESERVE_WHITESPACE);
    SectionPrinter printer(tree);
    tree.InsertEndChild(tree.NewElement("bundle"));
    schedule::serializeNetworkLines(expected, tree.RootElement(),
                                    [&idOf](const schedule::Uuid& activity) { return idOf.at(activity); });
    tree.Print(&printer);
    std::string treeText = printer.takeText();
    // The tree's text ends in one character more than the bundle's, and the comparison runs to the
    // end of both.
    treeText.pop_back();

    EXPECT_EQ(linesSection(writeBundle(bundle)), linesSection(treeText)) << count << " activities";
  }
}

// Each activity carries the values given at its position, in code uuid
// order, whatever order the positions were given in; a second copy of a uuid
// its own. The section is compared with the one a project file's writer
// prints for the same values.
TEST(ActivityBundleWriting, EachActivityCarriesTheCodeValuesOfItsPosition) {
  const auto section = [](const std::string& text) {
    const std::size_t begin = text.find("<activities>");
    const std::size_t end = text.find("</activities>");
    EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << text;
    return begin == std::string::npos || end == std::string::npos ? std::string() : text.substr(begin, end - begin);
  };
  const schedule::Uuid phase = schedule::newUuid();
  const schedule::Uuid area = schedule::newUuid();
  const schedule::Uuid design = schedule::newUuid();
  const schedule::Uuid north = schedule::newUuid();
  const schedule::Uuid south = schedule::newUuid();
  // Indexed by position: the first activity has two values, the second none, the third one and the
  // twin two.
  const std::vector<schedule::CodeAssignmentMap> held{
      {{phase, design}, {area, north}}, {}, {{area, south}}, {{phase, design}, {area, south}}};
  ActivityBundle bundle;
  // Stops one short of held.size(), which creates A0 to A2 and leaves position 3 for the twin.
  for (std::size_t at = 0; at + 1 < held.size(); ++at) {
    bundle.activities.emplace_back("A" + std::to_string(at), BaseUnit::Days);
  }
  bundle.activities.emplace_back("Twin", BaseUnit::Days, bundle.activities.front().getUuid());
  // Set in descending order, with position 1 skipped because it holds nothing. A writer that
  // relied on the order of the calls, or on each position being set, would give values to the
  // wrong activity.
  for (const std::size_t at : {std::size_t{3}, std::size_t{2}, std::size_t{0}}) bundle.setCodeValues(at, held[at]);

  tinyxml2::XMLDocument tree(true, tinyxml2::PRESERVE_WHITESPACE);
  SectionPrinter printer(tree);
  tree.InsertEndChild(tree.NewElement("bundle"));
  writeSection(tree.RootElement(), "activities", [&](XmlOut& out) {
    // The expected text gets its values straight from held, without passing through setCodeValues,
    // so a mistake in the bundle's storage cannot appear on both sides.
    for (std::size_t at = 0; at < held.size(); ++at) writeActivity(out, bundle.activities[at], held[at], nullptr);
  });
  tree.Print(&printer);
  const std::string expected = section(printer.takeText());

  const std::string written = section(writeBundle(bundle));
  EXPECT_EQ(written, expected);
  std::size_t assignments = 0;
  // The blank after the name keeps a longer element name with the same beginning from being
  // counted.
  for (std::size_t at = written.find("<code_assignment "); at != std::string::npos;
       at = written.find("<code_assignment ", at + 1))
    ++assignments;
  // 2 + 0 + 1 + 2 values. The count rules out two sections that agree only because both lost their
  // codes.
  EXPECT_EQ(assignments, 5u);
}

TEST(ActivityBundleWriting, LagTextIsSingularOnlyForOneDay) {
  const struct {
    // The singular goes by magnitude: 1 and -1 give "day", while 0 and 2 give "days".
    std::int32_t days;
    const char* text;
  } cases[] = {{1, "lag=\"1 day\""}, {0, "lag=\"0 days\""}, {-1, "lag=\"-1 day\""}, {2, "lag=\"2 days\""}};
  for (const auto& c : cases) {
    EXPECT_NE(writeBundle(twoActivities(BaseSpan(c.days, BaseUnit::Days))).find(c.text), std::string::npos) << c.days;
  }
}

TEST(ActivityBundleWriting, DefaultCalendarIsWrittenOnceAndMarked) {
  ActivityBundle bundle = twoActivities();
  const std::string separate = writeBundle(bundle);
  EXPECT_NE(separate.find("<calendar name=\"Night\""), std::string::npos);
  EXPECT_NE(separate.find("<calendar name=\"Standard\" default=\"true\""), std::string::npos);

  // A copied activity on a calendar of the default's name: that calendar only.
  auto ownStandard = std::make_shared<schedule::Calendar>("Standard");
  // A second Calendar object with the default's name. Names identify calendars in the text, so
  // writing both would leave the reader with two elements for one name.
  bundle.calendars["Standard"] = ownStandard;
  bundle.activityCalendars["A1"] = ownStandard;
  const std::string shared = writeBundle(bundle);
  std::size_t count = 0;
  for (std::size_t at = shared.find("name=\"Standard\""); at != std::string::npos;
       at = shared.find("name=\"Standard\"", at + 1))
    ++count;
  // An activity refers to its calendar with a calendar attribute, which this pattern does not
  // match, so only elements named "Standard" are counted. The single one must still carry the
  // default mark.
  EXPECT_EQ(count, 1u);
  EXPECT_NE(shared.find("<calendar name=\"Standard\" default=\"true\""), std::string::npos);
}

TEST(ActivityBundleReading, EveryReadGivesNewUuidsThatCodesLinesAndAssignmentsFollow) {
  const ActivityBundle original = twoActivities();
  const std::string text = writeBundle(original);
  ActivityBundle first;
  ActivityBundle second;
  ASSERT_TRUE(readBundle(text, first));
  ASSERT_TRUE(readBundle(text, second));
  for (const ActivityBundle* read : {&first, &second}) {
    ASSERT_EQ(read->activities.size(), 2u);
    const Activity& a1 = read->activities[0];
    const Activity& a2 = read->activities[1];
    EXPECT_EQ(a1.getId(), "A1");
    EXPECT_EQ(a2.getDescription(), "Say \"hi\"");
    // The activity's uuid is new on reading, but the codes compared next keep theirs. Values that
    // still sit at position 0 therefore show that they were attached to the new activity.
    EXPECT_NE(a1.getUuid(), original.activities[0].getUuid());
    EXPECT_EQ(heldList(read->codeValuesAt(0)), heldList(original.codeValuesAt(0)));
    EXPECT_EQ(heldList(read->codeValuesAt(0)).size(), 1u);
    EXPECT_TRUE(read->codeValuesAt(1).empty());
    EXPECT_EQ(read->networkLines, (std::vector<std::optional<std::int32_t>>{7, 9}));

    ASSERT_EQ(read->relationships.size(), 1u);
    // Compares addresses, not IDs: the link must point into the bundle just read, not at a copy of
    // the activity.
    EXPECT_EQ(read->relationships[0].getPredecessor(), &a1);
    EXPECT_EQ(read->relationships[0].getSuccessor(), &a2);
    EXPECT_EQ(read->relationships[0].getLag(), BaseSpan(2, BaseUnit::Days));

    ASSERT_TRUE(read->resources);
    ASSERT_EQ(read->resources->getAssignmentCount(), 1u);
    EXPECT_EQ(read->resources->begin()->getActivity(), &a1);

    ASSERT_TRUE(read->defaultCalendar);
    EXPECT_EQ(read->defaultCalendar->getName(), "Standard");
    // Two, though the original map held only "Night": the reader enters the default calendar in
    // the map as well as in defaultCalendar.
    EXPECT_EQ(read->calendars.size(), 2u);
    EXPECT_FALSE(read->activityCalendars.contains("A1"));
    ASSERT_TRUE(read->activityCalendars.contains("A2"));
    EXPECT_EQ(read->activityCalendars.at("A2"), read->calendars.at("Night"));
    EXPECT_EQ(read->codes.size(), 1u);
  }
  EXPECT_NE(first.activities[0].getUuid(), second.activities[0].getUuid());
}

TEST(ActivityBundleReading, MovedBundleKeepsItsLinksIntoItsActivities) {
  ActivityBundle read;
  ASSERT_TRUE(readBundle(writeBundle(twoActivities()), read));
  const ActivityBundle moved = std::move(read);
  // Relationships and assignments hold raw pointers, so after the move they must point at the
  // activities the new bundle owns. A change of container that relocates elements on a move would
  // break this.
  EXPECT_EQ(moved.relationships[0].getPredecessor(), &moved.activities[0]);
  EXPECT_EQ(moved.resources->begin()->getActivity(), &moved.activities[0]);
}

TEST(ActivityBundleReading, RefusesWhatIsNoBundle) {
  const std::string notXml = "not xml";
  const std::string empty;
  const std::string oneByte = "<";
  const std::string project = "<?xml version=\"1.0\"?><project><activities/></project>";
  // The declaration and the opening root tag take 46 characters, so a cut at 200 leaves a
  // recognisable bundle whose root is never closed.
  const std::string truncated = writeBundle(twoActivities()).substr(0, 200);
  for (const std::string* text : {&notXml, &empty, &oneByte, &project, &truncated}) {
    ActivityBundle bundle;
    EXPECT_FALSE(readBundle(*text, bundle)) << *text;
    // A refused text must leave the bundle without activities, not half filled.
    EXPECT_TRUE(bundle.activities.empty());
  }
}

TEST(ActivityBundleReading, EmptyBundleIsEmptyAndQuiet) {
  LogCapture log;
  ActivityBundle bundle;
  // Leading blanks, a missing declaration and missing sections are all accepted.
  ASSERT_TRUE(readBundle("        <bundle/>", bundle));
  EXPECT_TRUE(bundle.activities.empty());
  EXPECT_TRUE(bundle.relationships.empty());
  EXPECT_TRUE(bundle.networkLines.empty());
  for (const auto& line : log.lines()) EXPECT_LT(line.severity, google::GLOG_WARNING) << line.text;
}

TEST(ActivityBundleReading, StopsAtTheFirstNulAndNeverReadsPastTheLength) {
  const std::string text = writeBundle(twoActivities());
  ActivityBundle afterNul;
  // The explicit length of 9 counts the NUL and the eight characters after it; without it the
  // string would end at the NUL and nothing would be appended.
  ASSERT_TRUE(readBundle(text + std::string("\0<garbage", 9), afterNul));
  EXPECT_EQ(afterNul.activities.size(), 2u);

  // A buffer of exactly the text, without a terminator: the sanitizers see any
  // read past its end.
  std::vector<char> exact(text.begin(), text.end());
  ActivityBundle unterminated;
  ASSERT_TRUE(readBundle(std::string_view(exact.data(), exact.size()), unterminated));
  EXPECT_EQ(unterminated.activities.size(), 2u);

  // The length given ends the text, even inside it.
  ActivityBundle cut;
  // Drops only the last byte, which leaves the closing tag unfinished. That byte still follows in
  // memory, so a reader that ignored the length would accept the text.
  EXPECT_FALSE(readBundle(std::string_view(exact.data(), exact.size() - 1), cut));
}

TEST(ActivityBundleReading, LeavesOutEachUnusableItemWithOneWarning) {
  std::string text = writeBundle(twoActivities());
  // Of the four added relationships only the last is usable. The others have an unknown successor,
  // no lag, and a type in the wrong letter case.
  text = replaced(text, "</relationships>",
                  "<relationship predecessor=\"A1\" successor=\"ZZ\" lag=\"0 days\" type=\"FinishToStart\"/>"
                  "<relationship predecessor=\"A2\" successor=\"A1\" type=\"FinishToStart\"/>"
                  "<relationship predecessor=\"A2\" successor=\"A1\" lag=\"0 days\" type=\"finishToStart\"/>"
                  "<relationship predecessor=\"A2\" successor=\"A1\" lag=\"0 days\" type=\"StartToStart\"/>"
                  "</relationships>");
  text = replaced(text, "line=\"9\"/>",
                  "line=\"9\"/><network_activity id=\"A1\" line=\"x\"/>"
                  "<network_activity id=\"Q9\" line=\"3\"/>");
  text = replaced(text, "calendar=\"Night\"", "calendar=\"Missing\"");

  LogCapture log;
  ActivityBundle bundle;
  ASSERT_TRUE(readBundle(text, bundle));
  ASSERT_EQ(bundle.activities.size(), 2u);
  // The original relationship plus the StartToStart one, in text order.
  ASSERT_EQ(bundle.relationships.size(), 2u);
  EXPECT_EQ(bundle.relationships[1].getType(), Relationship::SS);
  EXPECT_EQ(bundle.networkLines, (std::vector<std::optional<std::int32_t>>{7, 9}));
  EXPECT_FALSE(bundle.activityCalendars.contains("A2"));

  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.severity == google::GLOG_WARNING;
  // Three relationships, two network lines and one calendar. The total shows that no item warns
  // twice, and the counts below tie each warning to its item.
  EXPECT_EQ(warnings, 6);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "ZZ"), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "\"lag\""), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "invalid relationship type"), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "'x'"), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "'Q9'"), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "'Missing'"), 1);
}

TEST(BundleValueTexts, SpanTexts) {
  // Blanks between number and unit may be missing or repeated, but not stand before or after the
  // text. Letter case is ignored and "weekly" passes as weeks, while shortened units such as "d"
  // and "min" are refused. 99999999999 is more than a 32-bit count can hold and is refused, not
  // clamped.
  const struct {
    const char* text;
    std::optional<BaseSpan> span;
  } cases[] = {
      {"2 days", BaseSpan(2, BaseUnit::Days)},
      {"2days", BaseSpan(2, BaseUnit::Days)},
      {"2   days", BaseSpan(2, BaseUnit::Days)},
      {"-1 Day", BaseSpan(-1, BaseUnit::Days)},
      {"3 HOURS", BaseSpan(3, BaseUnit::Hours)},
      {"1 weekly", BaseSpan(1, BaseUnit::Weeks)},
      {"5 minute", BaseSpan(5, BaseUnit::Minutes)},
      {" 2 days", std::nullopt},
      {"2 days ", std::nullopt},
      {"2 d", std::nullopt},
      {"2 min", std::nullopt},
      {"2 secondsx", std::nullopt},
      {"2", std::nullopt},
      {"days", std::nullopt},
      {"2 days x", std::nullopt},
      {"99999999999 days", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readBundleSpan(c.text), c.span) << c.text;
}

TEST(BundleValueTexts, PercentAndCurrencyTexts) {
  // The percent sign is optional and the number is divided by 100. The expected fractions are
  // exact in binary, so comparing with == is sound.
  EXPECT_EQ(readBundlePercent("50%"), 0.5);
  EXPECT_EQ(readBundlePercent("50"), 0.5);
  EXPECT_EQ(readBundlePercent("-12.5%"), -0.125);
  // "nan" and "inf" are listed because general floating-point parsers such as strtod accept them.
  for (const char* refused : {"50 %", " 50", "50%%", "", "%", "nan", "inf%"})
    EXPECT_EQ(readBundlePercent(refused), std::nullopt) << refused;

  // Amounts are held in thousandths, so 12.30 becomes 12300 and 0.005 becomes 5.
  EXPECT_EQ(readBundleCurrency("12.30"), schedule::currency_t(12300));
  EXPECT_EQ(readBundleCurrency("-1"), schedule::currency_t(-1000));
  EXPECT_EQ(readBundleCurrency("0.005"), schedule::currency_t(5));
  for (const char* refused : {" 1", "1 ", "12x", "", "-", "1.5e3"})
    EXPECT_EQ(readBundleCurrency(refused), std::nullopt) << refused;
}

TEST(BackHashedActivityExtractor, FindsTheFirstActivityOfAnId) {
  base::BlockedVector<Activity> activities;
  activities.emplace_back("A1", BaseUnit::Days);
  activities.emplace_back("A2", BaseUnit::Days);
  activities.emplace_back("A1", BaseUnit::Days);
  const BackHashedActivityExtractor extractor(activities);
  // The third activity repeats the ID "A1", and the one at the lower position must win. The result
  // is the address of the element itself, and an unknown ID gives null.
  EXPECT_EQ(extractor.findActivity("A1"), &activities[0]);
  EXPECT_EQ(extractor.findActivity("A2"), &activities[1]);
  EXPECT_EQ(extractor.findActivity("A3"), nullptr);
}
