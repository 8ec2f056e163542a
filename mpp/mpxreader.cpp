/*
 * Runs the reading of an MPX file and holds the typed field readers that the record handlers are
 * built from. readMpx sets the defaults, checks the first line, passes one record after another to
 * dispatch, and then completes the links and the currency locale, which need the whole file. The
 * typed readers share one contract: they take one field, leave the target alone when it is empty
 * or missing, and return true once the record has ended. Handlers chain them with || in the order
 * of the file's fields, so a short record ends the chain and the remaining targets keep their
 * values.
 */
#include "mpxreader.h"

#include "cscanning.h"
#include "decimaltext.h"
#include "mpxrecordhandlers.h"
#include "mpxvaluesyntax.h"
#include "projectmoneypunct.h"

#include <climits>
#include <locale>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mpp {

namespace {

// The C library's atoi, without its undefined behaviour on overflow: blanks,
// an optional sign, then digits up to the first other character.
int leadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at 2147483648 keeps the next multiplication by ten within long long
    // however many digits follow. It also serves both signs: "-99999999999" becomes -2147483648,
    // which is INT_MIN, and "99999999999" is cut to INT_MAX below.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

void readMpx(std::istream& in, MpxProjectData& data) {
  data.setMpxReadingDefaults();
  MpxReader reader(in, data);
  const std::ios_base::iostate callersMask = in.exceptions();
  // With the bad-bit alone in the mask, reaching the end of the input does not throw, and the loop
  // below can end through atEnd.
  in.exceptions(std::ios_base::badbit);
  reader.readFileCreation();
  while (!reader.atEnd()) reader.readRecord();
  in.exceptions(callersMask);
  // Links wait until all tasks are known, since a task may name one that comes later in the file.
  reader.resolveLinks();
  data.currencyLocale = withProjectCurrency(std::locale::classic(), data.currency);
}

MpxReader::MpxReader(std::istream& in, MpxProjectData& data) : tokens_(in), data_(data) {}

void MpxReader::readFileCreation() {
  std::string magic;
  // Three characters are consumed in any case. After a zero character the size of magic lags
  // behind i, so nothing more is added: 'M', 0, 'X' gives "M".
  for (int i = 0; i < 3; ++i) {
    const char c = tokens_.readChar();
    // The characters up to the first end, as a C string of them would show.
    if (c != 0 && magic.size() == static_cast<std::size_t>(i)) magic.push_back(c);
  }
  if (magic != "MPX") tokens_.fail("MPX", magic);
  // The character right after "MPX" is the separator for the whole file, so it has to be set
  // before the first field is read. "MPX;" makes it a semicolon.
  const char separator = tokens_.readChar();
  if (separator == 0) tokens_.fail(",", "<end of file>");
  tokens_.setSeparator(separator);
  data_.fileInfo.listSeparator = separator;
  data_.fileInfo.language = MpxLanguage::undetermined;

  // A line with fewer than three fields ends the record there: the next line
  // is a record of its own, not the rest of this one.
  std::string program, version, codePage;
  readText(program);
  readText(version);
  readText(codePage);
  tokens_.skipRestOfRecord();

  if (codePage == "ANSI") codePage = "1252";
  data_.fileInfo.programName = program;
  data_.fileInfo.codePage = codePage;
  const std::size_t point = version.find('.');
  const std::string_view whole = version;
  const int major = leadingInteger(whole.substr(0, point));
  // Without a point the whole text serves as both numbers: "98" gives major 98 and minor 98, while
  // "4.1" gives 4 and 1.
  const int minor = point == std::string_view::npos ? major : leadingInteger(whole.substr(point + 1));
  data_.fileInfo.versionMajor = static_cast<std::int16_t>(major);
  data_.fileInfo.versionMinor = static_cast<std::int16_t>(minor);
}

void MpxReader::readRecord() {
  tokens_.readField();
  const std::int32_t recordType = tokens_.field().empty() ? 0 : parseMpxInteger(tokens_.field(), position());
  dispatch(recordType);
  // Handlers may stop before the last field they were given. Skipping the rest here makes the next
  // readField start at a record type again, not at a leftover value.
  tokens_.skipRestOfRecord();
}

void MpxReader::dispatch(int recordType) {
  switch (recordType) {
    case 0:
      return;  // a comment, or an empty line
    case 10:
      return readCurrencySettings();
    case 11:
      return readDefaultSettings();
    case 12:
      return readDateTimeSettings();
    case 20:
      return readCalendar(true);
    case 25:
    case 56:
      return readCalendarHours();
    case 26:
    case 57:
      return readCalendarException();
    case 30:
      return readProjectHeader();
    case 40:
      return readFieldTable(FieldTableKind::resource, false);
    case 41:
      return readFieldTable(FieldTableKind::resource, true);
    case 50:
      return readResource();
    case 51:
      return readNotes(currentResource().notes);
    case 55:
      return readCalendar(false);
    case 60:
      return readFieldTable(FieldTableKind::task, false);
    case 61:
      return readFieldTable(FieldTableKind::task, true);
    case 70:
      return readTask();
    case 71:
      return readNotes(currentTask().notes);
    case 72:
      // The call is made for its check alone: a record 72 before the first task is an error like a
      // misplaced record 71 or 75.
      currentTask();  // a recurring task's pattern is not kept
      return;
    case 75:
      return readAssignment();
    case 76:
      return readAssignmentWorkgroup();
    case 80:
      return readTextPair(data_.projectNames, true);
    case 81:
      return readTextPair(data_.ddeLinks, false);
    default:
      tokens_.fail("<record type>", tokens_.field());
  }
}

// Turns the links read from the file into unique IDs and adds the opposite link to the other task.
// predecessorUid holds the far end of a link in either direction. Say the file lists predecessors
// by ID, and the task with ID 3 and unique ID 30 names ID 2, whose unique ID is 20: the link
// changes from 2 to 20, and task 20 gets a successor link to 30 with the same type and lag.
void MpxReader::resolveLinks() {
  const bool byId = linkMode_ == LinkMode::predecessors || linkMode_ == LinkMode::successors;
  const bool fromPredecessors = linkMode_ == LinkMode::predecessors || linkMode_ == LinkMode::uniqueIdPredecessors;
  const bool fromSuccessors = linkMode_ == LinkMode::successors || linkMode_ == LinkMode::uniqueIdSuccessors;
  if (!fromPredecessors && !fromSuccessors) return;

  // One walk of the tree, then hashed look-ups: a large file would otherwise
  // walk the tree once per link.
  std::vector<MpxTask*> inUniqueIdOrder;
  std::unordered_map<std::int32_t, MpxTask*> tasksByUid;
  inUniqueIdOrder.reserve(data_.tasks.size());
  tasksByUid.reserve(data_.tasks.size());
  for (const auto& [uid, task] : data_.tasks) {
    // The map iterates by unique ID, so mirrored links are appended in ascending order of the
    // tasks that name them, whatever the order in the file.
    inUniqueIdOrder.push_back(task.get());
    tasksByUid.emplace(uid, task.get());
  }
  // A task's list read from the file only feeds the other kind of list, so
  // each task's links can be turned into unique IDs and mirrored in one go.
  for (MpxTask* task : inUniqueIdOrder) {
    // The loop walks one kind of list and appends to the other kind, so even a task linked to
    // itself does not invalidate the iteration.
    for (MpxRelation& link : fromPredecessors ? task->predecessors : task->successors) {
      if (byId) {
        const auto named = tasksById_.find(link.predecessorUid);
        if (named == tasksById_.end()) failWithoutTexts();
        link.predecessorUid = named->second->uid;
      }
      // This look-up is needed after the one by ID too: tasksById_ can hold a task that addTask
      // refused for a repeated unique ID, and the mirror must go to the task the project kept.
      const auto other = tasksByUid.find(link.predecessorUid);
      if (other == tasksByUid.end()) failWithoutTexts();
      MpxRelation mirror;
      mirror.predecessorUid = task->uid;
      mirror.type = link.type;
      mirror.lag = link.lag;
      mirror.lagFormat = 0;
      (fromPredecessors ? other->second->successors : other->second->predecessors).push_back(mirror);
    }
  }
}

void MpxReader::failWithoutTexts() const { tokens_.fail("", ""); }

// Typed field readers ----------------------------------------------------------

MpxFieldPosition MpxReader::position() const { return {tokens_.line(), tokens_.column()}; }

bool MpxReader::nextField() {
  // Reading on after the end of a record would take the first field of the next line. The old
  // field text is still in tokens_ then, so callers must test the result before using it.
  if (tokens_.recordEnded()) return false;
  tokens_.readField();
  return true;
}

template <class Parse>
bool MpxReader::readValue(Parse parse) {
  // An empty field is the same as a missing one here: the parser is not called, and the target
  // keeps the default it was given beforehand.
  if (nextField() && !tokens_.field().empty()) parse(std::string_view(tokens_.field()));
  return tokens_.recordEnded();
}

bool MpxReader::skipField() {
  nextField();
  return tokens_.recordEnded();
}

bool MpxReader::readText(std::string& target) {
  return readValue([&](std::string_view text) { target = text; });
}

bool MpxReader::readInteger(std::int32_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxInteger(text, position()); });
}

bool MpxReader::readInteger16(std::int16_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxInteger16(text, position()); });
}

bool MpxReader::readHours(MpxDuration& target) {
  return readValue([&](std::string_view text) {
    // The added half rounds to whole seconds when the cast cuts the fraction off: "7.6" hours
    // gives about 27360.5, stored as 27360, even if the product falls a hair short.
    const double seconds = parseMpxNumber(text, data_, position()) * 3600.0 + 0.5;
    // Hours beyond what 64-bit seconds hold (or not a number at all) mean nothing as a day's length.
    if (!(seconds > -9.2e18 && seconds < 9.2e18)) tokens_.fail("<number>", std::string(text));
    target = MpxDuration{};
    target.seconds = static_cast<std::int64_t>(seconds);
  });
}

bool MpxReader::readCalendarReference(std::int32_t& uid, std::string& name) {
  return readValue([&](std::string_view text) {
    // One target is set and the other is left as it was, so the caller has to clear both first, as
    // readProjectHeader does.
    if (const std::optional<std::int32_t> number = base::readInteger<std::int32_t>(text, kStrtolField)) {
      uid = *number;
    } else {
      name = text;
    }
  });
}

bool MpxReader::readBoolean(bool& target) {
  // The language stays undetermined until a table of field names (record 40 or 60) has been read,
  // so yes and no words in earlier records are parsed without it.
  return readValue([&](std::string_view text) { target = parseMpxBoolean(text, position(), data_.fileInfo.language); });
}

bool MpxReader::readCurrency(std::int64_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxCurrency(text, data_, position()); });
}

bool MpxReader::readRate(MpxRate& target) {
  return readValue([&](std::string_view text) { target = parseMpxRate(text, data_, position()); });
}

bool MpxReader::readDate(std::int64_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxDate(text, data_, position()); });
}

bool MpxReader::readDuration(MpxDuration& target) {
  // A duration without a unit takes the one in force now, so record 11 affects the records after
  // it and not those before. The same holds for readWork and workUnits.
  return readValue(
      [&](std::string_view text) { target = parseMpxDuration(text, data_.defaults.durationUnits, data_, position()); });
}

bool MpxReader::readWork(MpxDuration& target) {
  return readValue(
      [&](std::string_view text) { target = parseMpxDuration(text, data_.defaults.workUnits, data_, position()); });
}

bool MpxReader::readPercentage(double& target) {
  return readValue([&](std::string_view text) { target = parseMpxPercentage(text, data_, position()); });
}

bool MpxReader::readConstraint(std::int32_t& target) {
  return readValue(
      [&](std::string_view text) { target = parseMpxConstraint(text, position(), data_.fileInfo.language); });
}

bool MpxReader::readAccrual(std::int32_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxAccrual(text, position(), data_.fileInfo.language); });
}

bool MpxReader::readPriority(std::int16_t& target) {
  return readValue([&](std::string_view text) { target = parseMpxPriority(text); });
}

bool MpxReader::readDependencies(std::vector<MpxRelation>& target) {
  return readValue([&](std::string_view text) { parseMpxDependencyList(text, data_, position(), target); });
}

}  // namespace mpp
