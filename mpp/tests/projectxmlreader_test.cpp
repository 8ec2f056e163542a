/*
 * Checks how project XML becomes an MpxProjectData. Whole documents go through readProjectXml or
 * the readProjectXmlText helper; those that must fail are paired with the line and column where
 * reading stops. The closing passes, which link successors, copy a baseline and convert rates, are
 * also called singly on a ProjectXmlReader over data built by hand, and then its stream stays
 * unread. Money is held in ten-thousandths, so 50'0000 is 50, and durations in seconds.
 */
#include "projectxmlreader.h"

#include "formaterror.h"
#include "mpxprojectdata.h"
#include "projectxmlhandlers.h"
#include "projectxmltesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ios>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

using mpp::MpxProjectData;
using mpp::ProjectXmlReader;
using mpptest::readProjectXmlText;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A stream whose storage fails while the document is being read.
class FailingBuffer : public std::streambuf {
 protected:
  // The buffer sets up no get area, so the first attempt to read a character lands here and throws
  // from inside the stream's own read.
  int_type underflow() override { throw std::runtime_error("the disk went away"); }
};

std::shared_ptr<mpp::MpxTask> task(std::int32_t uid, std::vector<mpp::MpxRelation> predecessors = {}) {
  auto t = std::make_shared<mpp::MpxTask>();
  t->uid = uid;
  t->predecessors = std::move(predecessors);
  return t;
}

// The lag format is 7 and not zero, so a test can tell a link copied whole from one mirrored
// without that field.
mpp::MpxRelation linkFrom(std::int32_t predecessorUid, std::int32_t type, std::int64_t lagSeconds,
                          bool crossProject = false) {
  mpp::MpxRelation link;
  link.predecessorUid = predecessorUid;
  link.type = type;
  link.lag = mpp::MpxDuration{false, lagSeconds, false};
  link.lagFormat = 7;
  link.crossProject = crossProject;
  link.crossProjectName = crossProject ? "Other.mpp" : "";
  return link;
}

}  // namespace

// The data starts with values unlike the defaults, so the checks can tell apart a field given a
// default, a field cleared and a field left alone.
TEST(ProjectXmlReader, DefaultsAndFieldDeclarationsAreSetBeforeReading) {
  MpxProjectData data;
  data.dateTime.weekStartDay = 3;  // kept: the document did not say
  data.header.currentDate = data.header.startDate = data.header.statusDate = 5;
  data.header.cost = 9;
  data.header.work.seconds = 7;
  data.header.revision = 2;
  data.header.scheduleFromFinish = data.header.projectServerFlag = true;
  data.header.title = "kept";
  std::istringstream stream("<Project/>");
  mpp::readProjectXml(stream, data);

  EXPECT_EQ(data.fileInfo.programName, "Microsoft Project");
  EXPECT_EQ(data.fileInfo.versionMajor, 4);
  EXPECT_EQ(data.fileInfo.versionMinor, 0);
  EXPECT_EQ(data.fileInfo.codePage, "1252");
  EXPECT_EQ(data.currency.symbol, "$");
  EXPECT_EQ(data.currency.symbolPosition, mpp::kMpxSymbolBefore);
  EXPECT_EQ(data.currency.thousandsSeparator, ",");
  // 28800 seconds are 8 hours and 144000 are 40; the finish time below, 61200, is 17:00 counted
  // from midnight.
  EXPECT_EQ(data.defaults.hoursPerDay.seconds, 28800);
  EXPECT_EQ(data.defaults.hoursPerWeek.seconds, 144000);
  EXPECT_EQ(data.defaults.daysPerMonth, 20);
  EXPECT_EQ(data.defaults.standardRate, (mpp::MpxRate{0, mpp::kMpxRateHours}));
  EXPECT_TRUE(data.defaults.newTasksEstimated);
  EXPECT_FALSE(data.defaults.spreadActualCost);
  EXPECT_TRUE(data.dateTime.timeFormat);
  EXPECT_EQ(data.dateTime.defaultFinishTime.seconds, 61200);
  EXPECT_EQ(data.dateTime.weekStartDay, 3);
  EXPECT_EQ(data.dateTime.fiscalYearStartMonth, 0);
  EXPECT_FALSE(data.header.scheduleFromFinish);
  EXPECT_FALSE(data.header.projectServerFlag);
  EXPECT_EQ(data.header.currentDate, 0);
  EXPECT_EQ(data.header.startDate, 0);
  EXPECT_EQ(data.header.statusDate, 0);
  EXPECT_EQ(data.header.cost, 0);
  EXPECT_EQ(data.header.work.seconds, 0);
  EXPECT_EQ(data.header.revision, 0);
  EXPECT_EQ(data.header.title, "kept");
  EXPECT_TRUE(data.calendars.empty());

  EXPECT_EQ(data.taskFields.count(), 54u);
  EXPECT_TRUE(data.taskFields.test(43));  // remaining duration: the import relies on it
  EXPECT_TRUE(data.taskFields.test(151));
  EXPECT_FALSE(data.taskFields.test(70));
  EXPECT_EQ(data.resourceFields.count(), 28u);
  EXPECT_TRUE(data.resourceFields.test(49));

  ASSERT_EQ(data.taskExtraFieldNames.size(), 17u);
  EXPECT_EQ(data.taskExtraFieldNames[5], "DurationFormat");
  EXPECT_EQ(data.taskExtraFieldNames[15], "ResumeValid");
  ASSERT_EQ(data.resourceExtraFieldNames.size(), 10u);
  EXPECT_EQ(data.resourceExtraFieldNames[9], "WorkGroup");
  // The names are in mixed case but are searched without regard to case, so their order is checked
  // on lower-cased copies.
  for (const auto* names : {&data.taskExtraFieldNames, &data.resourceExtraFieldNames}) {
    std::vector<std::string> lower;
    for (const auto& name : *names) lower.push_back(lowerCased(name));
    EXPECT_TRUE(std::is_sorted(lower.begin(), lower.end()));
  }
}

// An empty expected title means nothing was stored. A prefix counts as part of the name: p:Project
// does not match, even with its prefix bound to the namespace of the default-namespace case.
TEST(ProjectXmlReader, ElementNamesMatchInAnyCaseButNotWithAPrefix) {
  struct Case {
    const char* name;
    std::string document;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"schema spelling", "<Project><Title>T</Title></Project>", "T"},
      {"upper case", "<PROJECT><TITLE>T</TITLE></PROJECT>", "T"},
      {"lower case", "<project><title>T</title></project>", "T"},
      {"default namespace is ignored",
       "<Project xmlns=\"http://schemas.microsoft.com/project\"><Title>T</Title></Project>", "T"},
      {"prefixed root", "<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:Title>T</p:Title></p:Project>",
       ""},
      {"prefixed child", "<Project xmlns:p=\"urn:x\"><p:Title>T</p:Title></Project>", ""},
      {"root that is not Project", "<Schedule><Title>T</Title></Schedule>", ""},
      {"known element inside an unknown one", "<Project><Extra><Title>T</Title></Extra></Project>", ""},
      {"attributes are not read", "<Project Title=\"A\"><Title Value=\"B\">T</Title></Project>", "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readProjectXmlText(c.document)->header.title, c.title);
  }
}

// Elements count by their path from the root. This calendar list sits under Archive, not directly
// under Project, so no calendar is made.
TEST(ProjectXmlReader, UnknownElementsHideEverythingInside) {
  const auto data = readProjectXmlText(
      "<Project><Archive><Calendars><Calendar><Name>Old</Name></Calendar></Calendars></Archive></Project>");
  EXPECT_TRUE(data->calendars.empty());
  EXPECT_EQ(data->fileInfo.programName, "Microsoft Project");  // the defaults stay
}

// The title is the text collected since the last tag inside it. In the mixed case the start of i
// drops "before", its end drops "x", and "after" is left when Title closes.
TEST(ProjectXmlReader, TextIsKeptAsWrittenWithReferencesResolved) {
  struct Case {
    const char* name;
    std::string document;
    std::string title;
  };
  // Text reaches the data as UTF-8: the Latin-1 byte e9 arrives as the two bytes c3 a9. In a
  // character data section nothing is resolved, so the ampersand reference stays as written.
  const std::vector<Case> cases = {
      {"white space kept", "<Project><Title>  two\n lines </Title></Project>", "  two\n lines "},
      {"entity and character references", "<Project><Title>A &amp; B &lt;&#x41;&#66;&gt;</Title></Project>",
       "A & B <AB>"},
      {"character data section", "<Project><Title><![CDATA[<b>&amp;</b>]]></Title></Project>", "<b>&amp;</b>"},
      {"text before a child element is dropped", "<Project><Title>before<i>x</i>after</Title></Project>", "after"},
      {"a child's text is not the parent's", "<Project><Title><i>x</i></Title></Project>", ""},
      {"Latin-1 document becomes UTF-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Project><Title>caf\xe9</Title></Project>", "caf\xc3\xa9"},
      {"byte-order mark", "\xef\xbb\xbf<Project><Title>T</Title></Project>", "T"},
      {"external DTD is not loaded",
       "<!DOCTYPE Project SYSTEM \"file:///etc/passwd\"><Project><Title>T</Title></Project>", "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readProjectXmlText(c.document)->header.title, c.title);
  }
}

// Expat may report one run of text in several calls. The pieces have to be appended; assigning
// them would leave just the tail of these 10000 characters.
TEST(ProjectXmlReader, TextLongerThanOneChunkIsJoined) {
  const std::string title(10000, 'x');
  const auto data = readProjectXmlText("<Project><Title>" + title + "</Title></Project>");
  EXPECT_EQ(data->header.title, title);
}

// Lines count from 1 and columns from 0. The mismatched end tag is reported at 11: nine characters
// of start tag, two that open the end tag, then the wrong name. An unclosed root is reported where
// the input ends.
TEST(ProjectXmlReader, MalformedDocumentsGiveExpatsPosition) {
  const std::vector<mpptest::RefusedDocument> cases = {
      {"empty stream", "", 1, 0, ""},
      {"white space only", "  \n ", 2, 1, ""},
      {"unclosed root", "<Project>", 1, 9, ""},
      {"mismatched end tag", "<Project></Title>", 1, 11, ""},
      {"text after the root", "<Project/>junk", 1, 10, ""},
      {"second root on a later line", "<Project>\n  <Title>a</Title>\n</Project>\n<Project/>", 4, 0, ""},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><Project/>", 1, 30, ""},
      {"attribute without quotes", "<Project><Title a=b>x</Title></Project>", 1, 18, ""},
      {"byte that is not UTF-8", "<Project><Title>\xff</Title></Project>", 1, 16, ""},
      {"control character", "<Project><Title>x\x01</Title></Project>", 1, 17, ""},
      {"undefined entity", "<Project><Title>&x;</Title></Project>", 1, 16, ""},
      {"error beyond the first chunk", "<Project>" + std::string(5000, '\n') + "<Title>a</Titel></Project>", 5001, 10,
       ""},
  };
  for (const auto& c : cases) mpptest::expectRefused(c);
}

// The refusal comes at the declaration, before a reference can expand, so a harmless entity fails
// like the nested ones. A literal value is reported at its opening quote: 19 characters of doctype
// and 12 of declaration give column 31. An external entity is reported at the bracket that closes
// its declaration.
TEST(ProjectXmlReader, EntityDeclarationsAreRefused) {
  const std::vector<mpptest::RefusedDocument> cases = {
      {"billion laughs",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE Project [\n <!ENTITY lol \"lol\">\n"
       " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
       " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
       "]>\n<Project><Title>&lol2;</Title></Project>",
       3, 14, ""},
      {"external entity",
       "<!DOCTYPE Project [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
       "<Project><Title>&secret;</Title></Project>",
       1, 62, ""},
      {"external parameter entity",
       "<!DOCTYPE Project [\n<!ENTITY % dtd SYSTEM \"http://example.invalid/x.dtd\">\n%dtd;]>"
       "<Project/>",
       2, 52, ""},
      {"harmless internal entity",
       "<!DOCTYPE Project [<!ENTITY co \"Orvanto\">]><Project><Company>&co;</Company></Project>", 1, 31, ""},
  };
  for (const auto& c : cases) mpptest::expectRefused(c);
}

TEST(ProjectXmlReader, DoctypeWithoutEntitiesIsRead) {
  EXPECT_EQ(readProjectXmlText("<!DOCTYPE Project [<!ELEMENT Project ANY>]><Project><Title>T</Title></Project>")
                ->header.title,
            "T");
}

// While reading, the stream's exception mask holds badbit, so a device failure throws. Success
// puts the old mask back, but a refused document leaves badbit set, and a caller who goes on using
// that stream must expect it to throw. Failbit and eofbit stay out, so reaching the end of the
// text does not throw.
TEST(ProjectXmlReader, StreamMaskIsRestoredOnlyAfterSuccess) {
  MpxProjectData data;
  std::istringstream good("<Project/>");
  mpp::readProjectXml(good, data);
  EXPECT_EQ(good.exceptions(), std::ios::goodbit);

  MpxProjectData partial;
  std::istringstream bad("<Project>");
  EXPECT_THROW(mpp::readProjectXml(bad, partial), mpp::format_error);
  EXPECT_EQ(bad.exceptions(), std::ios::badbit);
}

// When a buffer throws, an istream sets badbit and rethrows the original exception if badbit is in
// its mask. That is how the buffer's runtime_error gets out with its type intact.
TEST(ProjectXmlReader, HardReadErrorPassesTheStreamsException) {
  FailingBuffer buffer;
  std::istream stream(&buffer);
  MpxProjectData data;
  EXPECT_THROW(mpp::readProjectXml(stream, data), std::runtime_error);
  EXPECT_TRUE(stream.bad());
}

// A stream that has already failed yields no characters, and failbit does not throw under a mask
// of badbit. The parser therefore sees an empty document and refuses it.
TEST(ProjectXmlReader, FailedStreamEndsTheDocument) {
  std::istringstream stream("<Project/>");
  stream.setstate(std::ios::failbit);
  MpxProjectData data;
  EXPECT_THROW(mpp::readProjectXml(stream, data), mpp::format_error);
}

// A mirrored link has the same type as the original, so its predecessorUid holds the uid of the
// successor. Link type and lag are carried over, a negative lag included, while the lag format is
// left at zero.
TEST(ProjectXmlReader, LinkSuccessorsMirrorsEachLinkOnItsPredecessor) {
  MpxProjectData data;
  data.addTask(task(1));
  data.addTask(task(2, {linkFrom(1, 1, 600)}));
  // There is no task 99. The pass has to skip a cross-project link before looking up its
  // predecessor, or this one would fail as missing.
  data.addTask(task(3, {linkFrom(1, 3, 0), linkFrom(2, 0, -300), linkFrom(99, 1, 0, true)}));
  std::istringstream unused;
  ProjectXmlReader reader(unused, data);
  reader.linkSuccessors();

  const auto& successors = data.tasks.at(1)->successors;
  ASSERT_EQ(successors.size(), 2u);
  EXPECT_EQ(successors[0].predecessorUid, 2);
  EXPECT_EQ(successors[0].type, 1);
  EXPECT_EQ(successors[0].lag.seconds, 600);
  EXPECT_EQ(successors[0].lagFormat, 0);
  EXPECT_EQ(successors[1].predecessorUid, 3);
  EXPECT_EQ(successors[1].type, 3);
  ASSERT_EQ(data.tasks.at(2)->successors.size(), 1u);
  EXPECT_EQ(data.tasks.at(2)->successors[0].lag.seconds, -300);
  EXPECT_TRUE(data.tasks.at(3)->successors.empty());  // the cross-project link is not mirrored
}

TEST(ProjectXmlReader, LinkToAMissingTaskFailsAtLineZero) {
  MpxProjectData data;
  data.addTask(task(1, {linkFrom(7, 1, 0)}));
  std::istringstream unused;
  ProjectXmlReader reader(unused, data);
  try {
    reader.linkSuccessors();
    ADD_FAILURE() << "linked";
  } catch (const mpp::format_error& e) {
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.column, 0);
    EXPECT_EQ(e.expected, "");
  }
}

// The baseline number is added to round values, so the last digit shows the source: 1002 comes
// from baseline 2, while 1000 would come from baseline 0.
TEST(ProjectXmlReader, EarnedValueBaselineReplacesTheTasksBaselineFields) {
  MpxProjectData data;
  data.defaults.baselineForEarnedValue = 2;
  auto withBaseline = task(1);
  for (const std::int32_t number : {0, 2}) {
    auto baseline = std::make_shared<mpp::MpxTaskBaseline>();
    baseline->number = number;
    baseline->start = 1000 + number;
    baseline->finish = 2000 + number;
    baseline->cost = 3000 + number;
    baseline->duration.seconds = 4000 + number;
    baseline->work.seconds = 5000 + number;
    withBaseline->baselines.emplace(number, baseline);
  }
  auto without = task(2);
  without->baselineStart = 77;
  data.addTask(withBaseline);
  data.addTask(without);
  std::istringstream unused;
  ProjectXmlReader reader(unused, data);
  reader.applyEarnedValueBaseline();

  EXPECT_EQ(withBaseline->baselineStart, 1002);
  EXPECT_EQ(withBaseline->baselineFinish, 2002);
  EXPECT_EQ(withBaseline->baselineCost, 3002);
  EXPECT_EQ(withBaseline->baselineDuration.seconds, 4002);
  EXPECT_EQ(withBaseline->baselineWork.seconds, 5002);
  EXPECT_EQ(without->baselineStart, 77);
}

TEST(ProjectXmlReader, RatesPerHourBecomeRatesPerTheirOwnUnit) {
  MpxProjectData data;
  // Supplies the 8-hour day, 40-hour week and 20-day month behind the expected values, as no
  // document is read here.
  data.setProjectXmlReadingDefaults();
  std::istringstream unused;
  ProjectXmlReader reader(unused, data);
  struct Case {
    const char* name;
    std::int32_t unit;
    std::int64_t expected;
  };
  // An hourly amount of 50. A month is 20 days of 8 hours, so 160 hours and 8000; a year is 52
  // weeks of 40 hours, so 2080 hours and 104000.
  const std::int64_t perHour = 50'0000;
  const std::vector<Case> cases = {
      {"minutes unchanged", mpp::kMpxRateMinutes, perHour},
      {"hours unchanged", mpp::kMpxRateHours, perHour},
      {"days of 8 hours", mpp::kMpxRateDays, 400'0000},
      {"weeks of 40 hours", mpp::kMpxRateWeeks, 2000'0000},
      {"months of 20 days", mpp::kMpxRateMonths, 8000'0000},
      {"years of 52 weeks", mpp::kMpxRateYears, 104000'0000},
      {"no unit unchanged", 0, perHour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reader.rateForUnit(perHour, c.unit), c.expected);
  }
  // 27000 seconds are 7.5 hours, so the factor can be a fraction. Rounding down would give -53.
  data.defaults.hoursPerDay.seconds = 27000;
  EXPECT_EQ(reader.rateForUnit(-7, mpp::kMpxRateDays), -52);  // -52.5 truncated toward zero
  data.defaults.hoursPerDay.seconds = 28800;
  // The product of amount and seconds is capped first and divided by the 3600 seconds of an hour
  // afterwards, hence the maximum over 3600 and not the maximum itself.
  EXPECT_EQ(reader.rateForUnit(std::numeric_limits<std::int64_t>::max(), mpp::kMpxRateYears),
            std::numeric_limits<std::int64_t>::max() / 3600);  // saturates instead of wrapping

  auto resource = data.newResource();
  resource->uid = 1;
  resource->standardRate = {perHour, mpp::kMpxRateDays};
  resource->overtimeRate = {perHour, mpp::kMpxRateHours};
  mpp::MpxRateTableEntry entry;
  entry.standardRate = {perHour, mpp::kMpxRateWeeks};
  entry.overtimeRate = {perHour, mpp::kMpxRateDays};
  resource->rates = {entry, entry};
  data.addResource(resource);
  data.defaults.standardRate = {perHour, mpp::kMpxRateHours};
  reader.convertResourceRates();

  EXPECT_EQ(resource->standardRate.amount, 400'0000);
  EXPECT_EQ(resource->overtimeRate.amount, perHour);
  for (const auto& converted : resource->rates) {
    EXPECT_EQ(converted.standardRate.amount, 2000'0000);
    EXPECT_EQ(converted.overtimeRate.amount, 400'0000);
  }
  EXPECT_EQ(data.defaults.standardRate.amount, perHour);  // the project's own rates stay per hour
}

// Two calendars share uid 4, and Day wins although Night is written first. A uid that no calendar
// has gives an empty pointer.
TEST(ProjectXmlReader, CalendarByUidIsTheFirstInNameOrder) {
  const auto data = readProjectXmlText(
      "<Project><Calendars>"
      "<Calendar><UID>4</UID><Name>Night</Name></Calendar>"
      "<Calendar><UID>4</UID><Name>Day</Name></Calendar>"
      "<Calendar><UID>5</UID><Name>Crane</Name></Calendar>"
      "</Calendars></Project>");
  std::istringstream unused;
  ProjectXmlReader reader(unused, *data);
  ASSERT_TRUE(reader.findCalendarByUid(4));
  EXPECT_EQ(reader.findCalendarByUid(4)->name, "Day");
  EXPECT_EQ(reader.findCalendarByUid(5)->name, "Crane");
  EXPECT_FALSE(reader.findCalendarByUid(6));
}

// Project and task elements have separate tables. A path must not stand in both tables of a kind,
// since it would then have two handlers.
TEST(ProjectXmlReader, HandlerTablesAreSortedAndDisjoint) {
  std::vector<std::string_view> starts;
  std::vector<std::string_view> ends;
  for (const auto table : {mpp::projectXmlProjectStartHandlers(), mpp::projectXmlTaskStartHandlers()}) {
    EXPECT_TRUE(mpp::isSortedByPath(table));
    for (const auto& entry : table) starts.push_back(entry.path);
  }
  for (const auto table : {mpp::projectXmlProjectEndHandlers(), mpp::projectXmlTaskEndHandlers()}) {
    EXPECT_TRUE(mpp::isSortedByPath(table));
    for (const auto& entry : table) ends.push_back(entry.path);
  }
  // Sorting brings equal paths together, so adjacent_find sees a duplicate within a table or
  // across two. Starts and ends are checked apart, because one element may have a handler for
  // both.
  for (auto* paths : {&starts, &ends}) {
    std::sort(paths->begin(), paths->end());
    EXPECT_EQ(std::adjacent_find(paths->begin(), paths->end()), paths->end());
    for (const auto path : *paths) EXPECT_EQ(lowerCased(std::string(path)), path);
  }
  EXPECT_EQ(starts.size(), 21u);
  EXPECT_EQ(ends.size(), 383u);
}

TEST(ProjectXmlReader, CurrencyLocaleCarriesTheDocumentsCurrency) {
  const auto data = readProjectXmlText(
      "<Project><CurrencySymbol>EUR</CurrencySymbol><CurrencyDigits>3</CurrencyDigits>"
      "<CurrencySymbolPosition>1</CurrencySymbolPosition></Project>");
  // The facet belongs to the locale inside data, so this reference is good only while data lives.
  // The document names no separators, so the point and the comma are defaults.
  const auto& punct = std::use_facet<std::moneypunct<char, false>>(data->currencyLocale);
  EXPECT_EQ(punct.curr_symbol(), "EUR");
  EXPECT_EQ(punct.frac_digits(), 3);
  EXPECT_EQ(punct.decimal_point(), '.');
  EXPECT_EQ(punct.thousands_sep(), ',');
}

// Here the passes must follow the parse without being called. Baseline 1 is chosen, so the cost is
// its 2.5, stored as 25000, and not the 1 of baseline 0.
TEST(ProjectXmlReader, ClosingPassesRunOnTheReadDocument) {
  const auto data = readProjectXmlText(
      "<Project><BaselineForEarnedValue>1</BaselineForEarnedValue><Tasks>"
      "<Task><UID>1</UID><Baseline><Number>0</Number><Cost>1</Cost></Baseline>"
      "<Baseline><Number>1</Number><Cost>2.5</Cost><Duration>PT16H0M0S</Duration></Baseline></Task>"
      "<Task><UID>2</UID><PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
      "</Tasks><Resources><Resource><UID>1</UID><StandardRate>50</StandardRate>"
      "<StandardRateFormat>3</StandardRateFormat></Resource></Resources></Project>");
  const auto& first = *data->tasks.at(1);
  EXPECT_EQ(first.baselineCost, 25000);
  EXPECT_EQ(first.baselineDuration.seconds, 16 * 3600);
  ASSERT_EQ(first.successors.size(), 1u);
  EXPECT_EQ(first.successors[0].predecessorUid, 2);
  // Rate format 3 gives days here, so 50 an hour times 8 hours becomes 400 a day.
  EXPECT_EQ(data->resources.at(1)->standardRate, (mpp::MpxRate{400'0000, mpp::kMpxRateDays}));
}

// The document is well formed, so the failure comes from the linking pass. Nothing marks the link
// as cross-project, so uid 9 has to be among the tasks.
TEST(ProjectXmlReader, LinkToATaskTheDocumentLacksFailsTheRead) {
  mpptest::expectRefused({"missing predecessor",
                          "<Project><Tasks><Task><UID>1</UID><PredecessorLink><PredecessorUID>9</PredecessorUID>"
                          "</PredecessorLink></Task></Tasks></Project>",
                          0, 0, ""});
}
