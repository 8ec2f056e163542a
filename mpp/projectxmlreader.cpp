/*
 * Drives an expat parse of a Project XML stream and fills a project record in three stages:
 * defaults, parsing, closing passes. The expat callbacks are plain functions that reach the reader
 * through the user-data pointer. The reader looks up its current element path in the handler
 * tables and lets the matching handler work on its scratch members and the record. Work that needs
 * the whole document, such as successor links, the chosen baseline and rate units, waits until
 * parsing has ended. A value that cannot be parsed or a malformed document leaves as an exception
 * and skips the later stages.
 */
#include "projectxmlreader.h"

#include "asciicase.h"
#include "cscanning.h"
#include "formaterror.h"
#include "projectmoneypunct.h"
#include "projectxmlhandlers.h"
#include "projectxmlvalues.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <locale>
#include <new>
#include <span>
#include <string>
#include <vector>

namespace mpp {

namespace {

// Goes to expat and to the stream alike, so the space asked for and the bytes read into it must
// stay the same size.
constexpr std::size_t chunkSize = 4096;

// The table must be sorted by path in plain byte order or the binary search misses entries. The
// result points into the table, so the table has to outlive it; null means that no handler is
// registered for the path.
template <typename Entry>
const Entry* findHandler(std::span<const Entry> table, std::string_view path) {
  const auto found =
      std::lower_bound(table.begin(), table.end(), path, [](const Entry& e, std::string_view p) { return e.path < p; });
  // lower_bound gives the first entry not below the path, which for an unknown path is a neighbour
  // or the end, hence both tests.
  return found != table.end() && found->path == path ? &*found : nullptr;
}

// The tables of both handler files as one sorted table, made on first use,
// so that an element costs one search. On equal paths the project entry
// comes first, and so is the one found.
template <typename Entry>
std::vector<Entry> mergedTable(std::span<const Entry> project, std::span<const Entry> tasks) {
  std::vector<Entry> all;
  all.reserve(project.size() + tasks.size());
  // std::merge needs both inputs already sorted by path, so an entry out of order in either
  // handler file spoils the merged table as well.
  std::merge(project.begin(), project.end(), tasks.begin(), tasks.end(), std::back_inserter(all),
             [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return all;
}

const ProjectXmlStartHandler* findStartHandler(std::string_view path) {
  // A function-local static is built once and lives until the program ends, so the returned
  // pointer stays valid across lookups and readers.
  static const auto table = mergedTable(projectXmlProjectStartHandlers(), projectXmlTaskStartHandlers());
  return findHandler<ProjectXmlStartHandler>(table, path);
}

const ProjectXmlEndHandler* findEndHandler(std::string_view path) {
  static const auto table = mergedTable(projectXmlProjectEndHandlers(), projectXmlTaskEndHandlers());
  return findHandler<ProjectXmlEndHandler>(table, path);
}

// A document can name any amount and any day length; a product past 64 bits
// stops at the nearest limit instead of wrapping.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
  // The builtin reports overflow instead of causing the undefined behaviour of a signed
  // multiplication.
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // An overflow means that neither factor is zero, so the signs alone choose the limit: -2^62
  // times 4 gives the minimum, -2^62 times -4 the maximum.
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// The cast holds only because parseStream registers the reader itself as the user data.
ProjectXmlReader& readerOf(void* userData) { return *static_cast<ProjectXmlReader*>(userData); }

void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** /*attributes*/) {
  readerOf(userData).onStartElement(name);
}

void XMLCALL endElement(void* userData, const XML_Char* name) { readerOf(userData).onEndElement(name); }

void XMLCALL characterData(void* userData, const XML_Char* bytes, int length) {
  readerOf(userData).onCharacterData(bytes, length);
}

// An entity, internal or external, is where expansion attacks and file
// disclosure live; a Project XML document never needs one, so the first
// declaration ends the parse as an error.
void XMLCALL refuseEntityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                     const XML_Char*, const XML_Char*, const XML_Char*) {
  // XML_FALSE makes the stop final rather than a suspension, so XML_ParseBuffer reports an error
  // and parseStream throws format_error at that position.
  XML_StopParser(readerOf(userData).parser, XML_FALSE);
}

// The MPX task and resource field numbers whose columns a Project XML file
// fills.
constexpr std::array<int, 54> taskFieldsProvided{
    1,  2,  3,  14, 15, 20, 21, 22, 23, 24, 26, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45,  50,  51,  52,  53,
    54, 55, 56, 57, 58, 59, 66, 67, 68, 74, 80, 81, 82, 83, 84, 90, 91, 92, 93, 94, 95, 98, 123, 135, 136, 150, 151};
constexpr std::array<int, 28> resourceFieldsProvided{1,  2,  3,  4,  10, 11, 20, 21, 22, 23, 24, 25, 26, 30,
                                                     31, 32, 33, 34, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};

// Sorted by their lower-cased names: the extra-value lookup searches them.
constexpr std::array<const char*, 17> taskExtraNames{"ACWP",
                                                     "BCWP",
                                                     "BCWS",
                                                     "CalendarUID",
                                                     "CV",
                                                     "DurationFormat",
                                                     "ExternalTask",
                                                     "ExternalTaskProject",
                                                     "Hyperlink",
                                                     "HyperlinkAddress",
                                                     "HyperlinkSubAddress",
                                                     "IgnoreResourceCalendar",
                                                     "IsNull",
                                                     "IsSubproject",
                                                     "IsSubprojectReadonly",
                                                     "ResumeValid",
                                                     "SubprojectName"};
// A name's position is also the index at which storeExtraText files its value, so SV goes to index
// 8 and a name inserted before it would move it to 9.
constexpr std::array<const char*, 10> resourceExtraNames{
    "ACWP", "BCWP", "BCWS", "CV", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "IsNull", "SV", "WorkGroup"};

}  // namespace

void readProjectXml(std::istream& stream, MpxProjectData& data) {
  ProjectXmlReader reader(stream, data);
  reader.read();
}

// Both references are kept, not copied, so stream and record must outlive the reader. The parser
// stays null until parseStream makes one.
ProjectXmlReader::ProjectXmlReader(std::istream& stream_, MpxProjectData& data_) : stream(stream_), data(data_) {}

ProjectXmlReader::~ProjectXmlReader() {
  // Also runs while an exception unwinds readProjectXml, so a refused document does not leak its
  // parser. It is null when read() ended before one was made.
  if (parser) XML_ParserFree(parser);
}

void ProjectXmlReader::read() {
  // Comes first so that values from the document overwrite the defaults, not the other way round.
  setDefaults();
  const std::ios::iostate savedMask = stream.exceptions();
  // Only a hard error may throw here. The last, short read sets the end and fail bits in the
  // ordinary course, and a mask holding those would turn every end of file into an exception.
  stream.exceptions(std::ios::badbit);
  parseStream();
  // Only a successful read gives the mask back: after a failure the caller
  // finds the stream as the read left it.
  stream.exceptions(savedMask);

  // Built after parsing because the document can change the currency settings it is made from.
  data.currencyLocale = withProjectCurrency(std::locale(), data.currency);

  // The closing passes need the complete record: a link may name a task that comes later in the
  // document, and the rates depend on the final hours per day and week.
  linkSuccessors();
  applyEarnedValueBaseline();
  convertResourceRates();
}

void ProjectXmlReader::setDefaults() {
  data.fileInfo.programName = "Microsoft Project";
  data.fileInfo.versionMajor = 4;
  data.fileInfo.versionMinor = 0;
  data.fileInfo.codePage = "1252";

  // The week start and fiscal year keep what the record was built with.
  const auto weekStartDay = data.dateTime.weekStartDay;
  const auto fiscalYearStartMonth = data.dateTime.fiscalYearStartMonth;
  const auto fiscalYearStart = data.dateTime.fiscalYearStart;
  // The three values are copied out before this call and put back after it, so whatever it sets in
  // them does not last.
  data.setProjectXmlReadingDefaults();
  data.dateTime.weekStartDay = weekStartDay;
  data.dateTime.fiscalYearStartMonth = fiscalYearStartMonth;
  data.dateTime.fiscalYearStart = fiscalYearStart;
  data.dateTime.dateFormat = 0;
  data.dateTime.barTextDateFormat = 0;

  // As the MPX header record's reset (which also clears the calendar UID and
  // work percentage, still zero in a new record), and the date last saved.
  data.header.clearNumbersForMpxHeader();
  data.header.currentDate = 0;
  data.header.scheduleFromFinish = false;

  for (const int field : taskFieldsProvided) data.taskFields.set(static_cast<std::size_t>(field));
  for (const int field : resourceFieldsProvided) data.resourceFields.set(static_cast<std::size_t>(field));
  // The name lists must be in place before parsing, since storeExtraText searches them as elements
  // close and stores nothing for a name it does not find.
  data.taskExtraFieldNames.assign(taskExtraNames.begin(), taskExtraNames.end());
  data.resourceExtraFieldNames.assign(resourceExtraNames.begin(), resourceExtraNames.end());
}

void ProjectXmlReader::parseStream() {
  // No encoding is forced, so expat goes by the document itself. This parser does not process
  // namespaces, so a prefix stays part of the element name and therefore of the path.
  parser = XML_ParserCreate(nullptr);
  if (!parser) throw std::bad_alloc();
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetCharacterDataHandler(parser, characterData);
  XML_SetEntityDeclHandler(parser, refuseEntityDeclaration);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

  // A stream that fails without reaching its end ends the document too, so a
  // failed stream cannot keep the loop going.
  for (bool final = false; !final;) {
    // Reading straight into expat's own buffer saves a copy. The buffer is used up by
    // XML_ParseBuffer, so each round asks for a new one.
    void* buffer = XML_GetBuffer(parser, static_cast<int>(chunkSize));
    if (!buffer) throw std::bad_alloc();
    stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(chunkSize));
    // A 10000-byte document arrives as 4096, 4096 and 1808 bytes, the last marked final. One of
    // exactly 4096 bytes needs a second round that reads nothing and passes length 0 as final. The
    // final mark lets expat report a document that breaks off with elements still open.
    final = !stream.good();
    if (XML_ParseBuffer(parser, static_cast<int>(stream.gcount()), final) != XML_STATUS_OK) {
      throw format_error(currentLine(), currentColumn(), "", "");
    }
  }
}

void ProjectXmlReader::onStartElement(const char* name) {
  // The path grows for unknown elements too, so that the cut in onEndElement always matches: Task
  // inside /project/tasks gives /project/tasks/task.
  path += '/';
  for (const char* c = name; *c; ++c) path += base::toAsciiLower(*c);
  if (const auto* handler = findStartHandler(path); handler && handler->handle) handler->handle(*this);
  text.clear();
}

void ProjectXmlReader::onEndElement(const char* /*name*/) {
  // Must run before the path is cut, because storeExtraText takes the element's name from the last
  // segment of the path.
  if (const auto* handler = findEndHandler(path); handler && handler->handle) handler->handle(*this, text);
  // The parent's handler sees only the text after its last child.
  text.clear();
  // An XML name cannot contain a slash, so the last one marks where this element began:
  // /project/tasks/task goes back to /project/tasks.
  path.erase(path.rfind('/'));
}

void ProjectXmlReader::onCharacterData(const char* bytes, int length) {
  // Expat may deliver one element's text in several pieces, for instance around a chunk boundary
  // or a character reference, so pieces are appended. The bytes carry no terminating zero; only
  // the length bounds them.
  text.append(bytes, static_cast<std::size_t>(length));
}

int ProjectXmlReader::currentLine() const { return parser ? static_cast<int>(XML_GetCurrentLineNumber(parser)) : 0; }

int ProjectXmlReader::currentColumn() const {
  return parser ? static_cast<int>(XML_GetCurrentColumnNumber(parser)) : 0;
}

template <typename T>
T ProjectXmlReader::accepted(const std::optional<T>& parsed, std::string_view expected) const {
  // One refused value ends the whole read; no default is put in its place.
  if (!parsed) throw format_error(currentLine(), currentColumn(), std::string(expected), "");
  return *parsed;
}

std::int32_t ProjectXmlReader::integer(std::string_view value) const {
  return accepted(parseInteger(value), expectedInteger);
}

bool ProjectXmlReader::boolean(std::string_view value) const { return accepted(parseBoolean(value), expectedBoolean); }

double ProjectXmlReader::number(std::string_view value) const { return accepted(parseNumber(value), expectedNumber); }

std::int64_t ProjectXmlReader::currency(std::string_view value) const {
  return accepted(parseCurrency(value), expectedCurrency);
}

MpxDuration ProjectXmlReader::time(std::string_view value) const { return accepted(parseTime(value), expectedTime); }

std::int64_t ProjectXmlReader::dateTime(std::string_view value) const {
  return accepted(parseDateTime(value), expectedTime);
}

MpxDuration ProjectXmlReader::duration(std::string_view value) const {
  return accepted(parseDuration(value), expectedDuration);
}

std::int32_t ProjectXmlReader::durationFormat(std::string_view value) const {
  return durationFormatCode(integer(value));
}

std::int32_t ProjectXmlReader::rateFormat(std::string_view value) const { return rateFormatUnit(integer(value)); }

std::shared_ptr<MpxCalendar> ProjectXmlReader::findCalendarByUid(std::int32_t uid) const {
  // The map is keyed by name, so a UID takes a linear scan. A handler calling this during parsing
  // finds only the calendars filed so far.
  for (const auto& [name, calendar] : data.calendars) {
    if (calendar->uid == uid) return calendar;
  }
  return {};
}

std::int64_t ProjectXmlReader::rateForUnit(std::int64_t amountPerHour, std::int32_t unit) const {
  // Day and week lengths are in seconds, which is why each product is divided by 3600. Multiplying
  // first keeps part hours: an amount of 10 with a 7.5-hour day is 10 * 27000 / 3600 = 75. With 20
  // days of 28800 seconds to the month, 1000 becomes 1000 * 576000 / 3600 = 160000.
  const std::int64_t day = data.defaults.hoursPerDay.seconds;
  const std::int64_t week = data.defaults.hoursPerWeek.seconds;
  switch (unit) {
    case kMpxRateDays:
      return saturatingProduct(amountPerHour, day) / 3600;
    case kMpxRateWeeks:
      return saturatingProduct(amountPerHour, week) / 3600;
    case kMpxRateMonths:
      return saturatingProduct(amountPerHour, saturatingProduct(data.defaults.daysPerMonth, day)) / 3600;
    case kMpxRateYears:
      return saturatingProduct(amountPerHour, saturatingProduct(week, 52)) / 3600;
    default:
      return amountPerHour;
  }
}

void ProjectXmlReader::linkSuccessors() {
  for (const auto& [uid, task] : data.tasks) {
    for (const MpxRelation& link : task->predecessors) {
      // The other end of a cross-project link is not looked up among this record's tasks, so it
      // gets no successor entry.
      if (link.crossProject) continue;
      const auto predecessor = data.tasks.find(link.predecessorUid);
      if (predecessor == data.tasks.end()) throw format_error(0, 0, "", "");
      MpxRelation successor;
      // In a successor entry this field holds the UID of the following task: if task 7 names 3 as
      // predecessor, task 3 gets an entry with 7 here.
      successor.predecessorUid = task->uid;
      successor.type = link.type;
      successor.lag = link.lag;
      successor.lagFormat = 0;
      successor.crossProject = false;
      // Appends to the successors and never to the predecessors being looped over. A second run
      // would add every entry again.
      predecessor->second->successors.push_back(successor);
    }
  }
}

void ProjectXmlReader::applyEarnedValueBaseline() {
  for (const auto& [uid, task] : data.tasks) {
    const auto found = task->baselines.find(data.defaults.baselineForEarnedValue);
    // A task without the chosen baseline keeps the baseline fields it already has.
    if (found == task->baselines.end()) continue;
    const MpxTaskBaseline& baseline = *found->second;
    task->baselineStart = baseline.start;
    task->baselineFinish = baseline.finish;
    task->baselineCost = baseline.cost;
    task->baselineDuration = baseline.duration;
    task->baselineWork = baseline.work;
  }
}

void ProjectXmlReader::convertResourceRates() {
  // Overwrites the amount in place and leaves the unit, so nothing marks a rate as converted and a
  // second run would multiply it again.
  const auto convert = [this](MpxRate& rate) { rate.amount = rateForUnit(rate.amount, rate.unit); };
  for (const auto& [uid, resource] : data.resources) {
    convert(resource->standardRate);
    convert(resource->overtimeRate);
    for (MpxRateTableEntry& entry : resource->rates) {
      convert(entry.standardRate);
      convert(entry.overtimeRate);
    }
  }
}

}  // namespace mpp
