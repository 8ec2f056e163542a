// The records of an SDEF file, each written as one whole line.

#include "activity.h"
#include "activitycode.h"
#include "activityidcomponents.h"
#include "activitymanager.h"
#include "calendar.h"
#include "gregorian.h"
#include "nonwork.h"
#include "projectmanager.h"
#include "relationship.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "sdef_export/sdefexport.h"
#include "sdef_export/sdeffields.h"
#include "storepoint.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

using schedule::Activity;

// Not "%b": month names must not follow the locale.
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Writes the last two decimal digits, so 5 gives "05" and 117 gives "17". The value must not be
// negative: its remainders would give characters below '0'.
void appendTwoDigits(std::string& text, int value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

// The instant must not be special; both callers test that first. The time of day plays no part.
std::string dayAndMonth(const schedule::Instant& t) {
  const boost::gregorian::date day = t.date();
  std::string text;
  text.reserve(7);
  appendTwoDigits(text, day.day());
  text += kMonths[day.month() - 1];
  return text;
}

// Adds the newline to the caller's own string, so a caller that reuses the string must assign it
// anew before the next record. The unformatted write ignores any width or fill set on the stream.
bool writeLine(std::ostream& out, std::string& line) {
  line += '\n';
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  return out.good();
}

// ---- Activity records ----

const char* constraintCode(schedule::ConstraintType type, bool extended) {
  using schedule::ConstraintType;
  // A null answer leaves both the constraint's type and its date blank in the activity record.
  // Only "LF" and "ES" are written without the extended types.
  switch (type) {
    case ConstraintType::FinishNoLater:
      return "LF";
    case ConstraintType::StartNoEarlier:
      return "ES";
    case ConstraintType::FinishNoEarlier:
      return extended ? "EF" : nullptr;
    case ConstraintType::MustStartOn:
      return extended ? "MS" : nullptr;
    case ConstraintType::MustFinishOn:
      return extended ? "MF" : nullptr;
    case ConstraintType::StartNoLater:
      return extended ? "LS" : nullptr;
    default:
      return nullptr;
  }
}

// The activity codes the mapping names that the schedule still has.
struct MappedCode {
  std::int32_t field;
  const schedule::ActivityCode* code;
};

// Looks the codes up once for the whole export. Dropping fields outside 1 to 8 here is what keeps
// the index into CodeFields::texts in range later. The pointers belong to the schedule, which must
// outlive the result.
std::vector<MappedCode> mappedCodes(const schedule::ActivityManager& schedule, const SdefExportOptions& options) {
  std::vector<MappedCode> codes;
  for (const auto& [field, uuid] : options.codeMapping) {
    if (field < 1 || field > 8 || !schedule.hasActivityCode(uuid)) continue;
    codes.push_back({field, schedule.getActivityCode(uuid)});
  }
  return codes;
}

// Fields 1 to 8 of one activity: workers per day, then the seven texts.
struct CodeFields {
  // Field n has its text at texts[n - 1]. The first text stays empty, because field 1 goes to
  // workers instead.
  std::int64_t workers = 0;
  std::array<std::string, 8> texts;
};

void fillCodeFields(const schedule::ActivityManager& schedule, const std::vector<MappedCode>& codes,
                    const Activity& activity, CodeFields& fields) {
  // The caller passes the same CodeFields for one activity after another, so without this reset an
  // activity with no value would show the value of the one before.
  fields.workers = 0;
  for (std::string& text : fields.texts) text.clear();
  for (const MappedCode& mapped : codes) {
    const schedule::Uuid value = schedule.getAssignedCodeValue(activity.getUuid(), mapped.code->getUuid());
    if (value.is_nil()) continue;
    const schedule::ActivityCode::Value* found = mapped.code->findValue(value);
    if (found == nullptr) continue;
    if (mapped.field == 1) {
      // A name that is no number counts as 0 workers. The code's none value is not left out here,
      // unlike in the text fields: its name is read like any other.
      fields.workers = sdefWorkersPerDay(found->name).value_or(0);
    } else if (value != mapped.code->getNoneValue().uuid) {
      const auto width = static_cast<std::size_t>(schedule::ProjectManager::sdefCodeFieldLength(mapped.field));
      fields.texts[static_cast<std::size_t>(mapped.field - 1)] = sdefText(found->name, width);
    }
  }
}

// ---- Holidays ----

bool isYearlessRule(const schedule::NonWork& rule, const schedule::Instant& earliestStart,
                    const schedule::Instant& latestFinish) {
  // Two kinds of rule can recur once a year: a monthly one at an interval of 12 and a yearly one
  // at an interval of 1. Both need a count of 0.
  const bool everyYear =
      rule.getCount() == 0 && ((dynamic_cast<const schedule::Monthly*>(&rule) != nullptr && rule.getInterval() == 12) ||
                               (dynamic_cast<const schedule::Yearly*>(&rule) != nullptr && rule.getInterval() == 1));
  if (!everyYear || rule.getStart().is_special() || earliestStart.is_special()) return false;
  // A yearless date speaks for the whole schedule, so the rule may not begin too late: with an
  // earliest start in 2024, a rule starting in 2025 passes and one starting in 2026 does not.
  if (rule.getStart().date().year() > earliestStart.date().year() + 1) return false;
  const schedule::Instant& until = rule.getUntil();
  // An unset or positive infinite end is open and passes. A real end must reach the latest finish,
  // else the yearless date would claim holidays after the rule has stopped.
  if (until.is_special()) return !until.is_neg_infinity();
  return latestFinish.is_special() || until >= latestFinish;
}

// The set has already removed duplicates and put the texts in byte order, which goes by day of
// month first: "05MAR17" comes before "06JAN17". An empty set writes no line.
void writeHolidayLines(std::ostream& out, const std::string& code, const std::set<std::string>& texts) {
  std::string line;
  std::size_t onLine = 0;
  for (const std::string& text : texts) {
    if (onLine == 0) line = "HOLI " + code;
    line += ' ';
    line += text;
    // A line takes 15 dates and the next date opens a new "HOLI" line: 32 dates make lines of 15,
    // 15 and 2, the last written after the loop.
    if (++onLine == 15) {
      writeLine(out, line);
      onLine = 0;
    }
  }
  if (onLine != 0) writeLine(out, line);
}

// ---- Unit costs ----

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result points into the given text, which must live as long as the result is used.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One common label gives the unit; no label or several different ones give "HR".
std::string unitOfMeasure(const std::set<std::string>& labels) {
  std::string unit(trimmed(labels.size() == 1 ? std::string_view(*labels.begin()) : std::string_view("HR")));
  // Longer labels lose their vowels before the cut, which keeps them readable: "hours" becomes
  // "hrs" and "barrels" becomes "brr". Labels of up to three bytes, such as "kg", stay as they
  // are.
  if (unit.size() > 3) {
    std::erase_if(unit, [](char c) { return std::string_view("aeiouAEIOU").find(c) != std::string_view::npos; });
    unit = std::string(base::capUtf8(unit, 3));
  }
  // Trimmed a second time because the cut can end on a blank: "sq feet" becomes "sq ft", then "sq
  // ", then "sq". A label that was blank or all vowels may be empty by now and falls back to "HR".
  unit = sdefText(trimmed(unit));
  return unit.empty() ? "HR" : unit;
}

}  // namespace

std::optional<std::int64_t> sdefWorkersPerDay(std::string_view name) {
  const bool negative = !name.empty() && name.front() == '-';
  // The sign is taken off by hand because std::from_chars accepts a '-' but no '+'. A sign alone
  // leaves an empty name and so gives no number.
  if (!name.empty() && (name.front() == '+' || name.front() == '-')) name.remove_prefix(1);
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  // Only digits are left at this point, so the one possible error is a number too large for 64
  // bits.
  if (std::from_chars(name.data(), name.data() + name.size(), value).ec != std::errc()) {
    // Too many digits for any count: as many workers as the field takes.
    return negative ? std::nullopt : std::optional<std::int64_t>(999);
  }
  // The limit works upwards only: "1500" gives 999, while "-3" stays -3.
  return std::min<std::int64_t>(negative ? -value : value, 999);
}

std::string formatSdefDate(const schedule::Instant& t) {
  if (t.is_special()) return {};
  std::string text = dayAndMonth(t);
  // The century is lost: 1917 and 2017 both give "17".
  appendTwoDigits(text, static_cast<int>(t.date().year()) % 100);
  return text;
}

std::string formatSdefYearlessDate(const schedule::Instant& t) {
  if (t.is_special()) return {};
  // The two blanks stand where the year would be, so the text is seven bytes long like a dated
  // one.
  return dayAndMonth(t) + "  ";
}

SdefExportOptions sdefOptionsOf(const schedule::ProjectManager& project) {
  SdefExportOptions options;
  options.projectIdentifier = project.sdefProjectIdentifier;
  options.projectName = project.sdefProjectName;
  options.contractorName = project.sdefContractorName;
  options.contractNumber = project.sdefContractNumber;
  options.yearlessHolidays = project.yearlessHolidays;
  options.alphanumericCalendarCodes = project.alphanumericCalendarCodes;
  options.alphanumericActivityIds = project.alphanumericActivityIds;
  options.negativeLag = project.negativeLag;
  options.extendedConstraintTypes = project.extendedConstraintTypes;
  for (const schedule::SdefCodeMapping& mapping : project.codeMapping) {
    // emplace keeps the entry already there, so when the project lists a field twice the first
    // mapping wins.
    options.codeMapping.emplace(mapping.field, mapping.codeUuid);
  }
  return options;
}

bool storeSdefOptions(schedule::ProjectManager& project, const SdefExportOptions& options) {
  // Both sides are compared as maps by field, so neither the order of the project's list nor a
  // repeated field that sdefOptionsOf ignores counts as a change.
  if (sdefOptionsOf(project) == options) return false;
  project.sdefProjectIdentifier = options.projectIdentifier;
  project.sdefProjectName = options.projectName;
  project.sdefContractorName = options.contractorName;
  project.sdefContractNumber = options.contractNumber;
  project.yearlessHolidays = options.yearlessHolidays;
  project.alphanumericCalendarCodes = options.alphanumericCalendarCodes;
  project.alphanumericActivityIds = options.alphanumericActivityIds;
  project.negativeLag = options.negativeLag;
  project.extendedConstraintTypes = options.extendedConstraintTypes;
  project.codeMapping.clear();
  // The map hands out its entries by ascending field number, so a changed project gets its mapping
  // in that order, with each field once.
  for (const auto& [field, code] : options.codeMapping) project.codeMapping.push_back({field, code});
  return true;
}

bool exportScheduleToSdef(const schedule::ProjectManager& project, std::ostream& out,
                          const SdefExportOptions& options) {
  return writeSdef(project, out, options);
}

bool writeSdef(const schedule::ProjectManager& project, std::ostream& out, const SdefExportOptions& options) {
  // The record writers dereference the active schedule, and the project record the active
  // storepoint, without testing them, so both must be known to exist before the first record.
  if (project.getActiveActivityManager() == nullptr || project.getActiveStorepoint() == nullptr) return false;
  SdefCalendarCodes calendars;
  SdefActivityIds activities;
  // Must come before the records: they look up calendar codes and activity IDs with at(), which
  // throws for an entry that is not there.
  assignSdefCodes(project, options, calendars, activities);
  bool good = writeSdefVolumeRecord(out);
  // The writer stands to the left of && so that it runs even after an earlier failure; once false,
  // the answer stays false.
  good = writeSdefProjectRecord(out, project, options) && good;
  good = writeSdefCalendarRecords(out, project, calendars) && good;
  good = writeSdefHolidayRecords(out, project, options, calendars) && good;
  good = writeSdefActivityRecords(out, project, options, calendars, activities) && good;
  good = writeSdefPredecessorRecords(out, project, activities) && good;
  good = writeSdefUnitCostRecords(out, project, activities) && good;
  good = writeSdefProgressRecords(out, project, activities) && good;
  good = writeSdefEndRecord(out) && good;
  return good;
}

bool writeSdefVolumeRecord(std::ostream& out) {
  std::string line = "VOLM";
  appendRight(line, "1", 2);
  return writeLine(out, line);
}

bool writeSdefProjectRecord(std::ostream& out, const schedule::ProjectManager& project,
                            const SdefExportOptions& options) {
  const schedule::ActivityManager& schedule = *project.getActiveActivityManager();
  // May be special; it is then passed on without the shift below and leaves the field blank.
  // Otherwise a finish at 06MAR17 00:00, less one microsecond, is written as 05MAR17.
  const schedule::Instant latestFinish = schedule.getLatestFinish();
  std::string line = "PROJ";
  appendRight(line, formatSdefDate(project.getActiveStorepoint()->dataDate), 7);
  // These texts are not cut. One longer than its width moves the fields after it to the right.
  appendLeft(line, sdefText(options.projectIdentifier), 4);
  appendLeft(line, sdefText(options.projectName), 48);
  appendLeft(line, sdefText(options.contractorName), 36);
  appendLeft(line, "P", 1);
  appendLeft(line, sdefText(options.contractNumber), 6);
  appendRight(line, formatSdefDate(schedule.getProjectStart()), 7);
  // A finish at midnight belongs to the day before.
  appendRight(
      line,
      formatSdefDate(latestFinish.is_special() ? latestFinish : latestFinish - boost::posix_time::microseconds(1)), 7);
  return writeLine(out, line);
}

bool writeSdefCalendarRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefCalendarCodes& calendars) {
  std::string line;
  for (const auto& calendar : project.getActiveActivityManager()->getCalendars()) {
    std::string days = "YYYYYYY";
    // A day starts as 'Y' and turns to 'N' once a weekly rule names it; several rules for the same
    // day do no harm. The other kinds of rule are left to the holiday records.
    for (const auto& rule : calendar->getRules()) {
      if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get())) {
        if (weekly->getWeekday() >= 0 && weekly->getWeekday() < 7)
          days[static_cast<std::size_t>(weekly->getWeekday())] = 'N';
      }
    }
    line = "CLDR";
    appendRight(line, calendars.at(calendar.get()), 1);
    appendRight(line, days, 7);
    appendLeft(line, sdefText(calendar->getName(), 30), 30);
    writeLine(out, line);
  }
  // The answers of writeLine can be ignored in the loop because a failed stream stays failed until
  // someone clears it.
  return out.good();
}

bool writeSdefHolidayRecords(std::ostream& out, const schedule::ProjectManager& project,
                             const SdefExportOptions& options, const SdefCalendarCodes& calendars) {
  const schedule::ActivityManager& schedule = *project.getActiveActivityManager();
  const schedule::Instant earliestStart = schedule.getEarliestStart();
  const schedule::Instant latestFinish = schedule.getLatestFinish();
  // Without a real start and finish both day numbers stay 0, and the test first >= end below then
  // skips the dated holidays. Yearless ones can still be written when only the finish is missing.
  const bool hasPeriod = !earliestStart.is_special() && !latestFinish.is_special();
  const schedule::gregorian::DayNumber first = hasPeriod ? schedule::gregorian::dayNumberOf(earliestStart) : 0;
  const schedule::gregorian::DayNumber end = hasPeriod ? schedule::gregorian::dayNumberOf(latestFinish) : 0;
  for (const auto& calendar : schedule.getCalendars()) {
    std::set<std::string> texts;
    for (const auto& rule : calendar->getRules()) {
      // Weekly days off are already in the calendar record's seven letters.
      if (dynamic_cast<const schedule::InternalWeekly*>(rule.get()) != nullptr) continue;
      // A yearless text stands for the rule in every year, so its single days are not listed as
      // well. With the option off the rule is written out day by day like the others.
      if (options.yearlessHolidays && isYearlessRule(*rule, earliestStart, latestFinish)) {
        texts.insert(formatSdefYearlessDate(rule->getStart()));
        continue;
      }
      if (first >= end) continue;
      rule->forEachNonWorkDay(first, end, [&texts](schedule::gregorian::DayNumber day) {
        // Rules that share a day insert the same text, which the set keeps once.
        texts.insert(formatSdefDate(schedule::gregorian::midnightOf(day)));
        return true;
      });
    }
    writeHolidayLines(out, calendars.at(calendar.get()), texts);
  }
  return out.good();
}

bool writeSdefActivityRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefExportOptions& options, const SdefCalendarCodes& calendars,
                              const SdefActivityIds& activities) {
  const schedule::ActivityManager& schedule = *project.getActiveActivityManager();
  // Resolved before the loop, since the mapping is the same for each activity.
  const std::vector<MappedCode> codes = mappedCodes(schedule, options);
  CodeFields fields;
  std::string line;
  for (std::size_t place = 0; place < activities.activities.size(); ++place) {
    const Activity* activity = activities.activities[place];
    fillCodeFields(schedule, codes, *activity, fields);
    // When this is null, the date and type fields are still appended, as blanks, so that the
    // columns after them keep their places.
    const char* constraint = constraintCode(activity->getConstraintType(), options.extendedConstraintTypes);
    line = "ACTV";
    appendLeft(line, sdefText(activities.ids[place]), 10);
    appendLeft(line, sdefText(activity->getDescription(), 30), 30);
    appendRight(line, formatSdefInteger(activity->hasDuration() ? activity->getOriginalDuration().count : 0), 3);
    appendRight(line, constraint ? formatSdefDate(activity->getConstraintDate()) : std::string(), 7);
    appendRight(line, constraint ? constraint : "", 2);
    appendRight(line, calendars.at(schedule.getCalendar(activity).get()), 1);
    appendRight(line, activity->getType() == Activity::Hammock ? "Y" : "", 1);
    appendRight(line, formatSdefInteger(fields.workers), 3);
    // texts[1] is field 2: the workers just before took the place of field 1.
    appendLeft(line, fields.texts[1], 4);
    appendLeft(line, fields.texts[2], 4);
    appendLeft(line, fields.texts[3], 6);
    appendLeft(line, fields.texts[4], 6);
    appendLeft(line, fields.texts[5], 2);
    appendRight(line, fields.texts[6], 1);
    appendLeft(line, fields.texts[7], 30);
    writeLine(out, line);
  }
  return out.good();
}

bool writeSdefPredecessorRecords(std::ostream& out, const schedule::ProjectManager& project,
                                 const SdefActivityIds& activities) {
  std::vector<schedule::Relationship> relationships;
  project.getActiveActivityManager()->getRelationships(relationships);
  // Also guards the lookups below: places.at would throw for a predecessor or successor that has
  // no SDEF ID.
  std::erase_if(relationships, [&](const schedule::Relationship& r) {
    return !schedule::Relationship::isKnownType(r.getType()) || !activities.contains(r.getPredecessor()) ||
           !activities.contains(r.getSuccessor());
  });
  // Each ID is split once, not at every comparison.
  struct Key {
    std::string prefix;
    std::uint32_t number = 0;
  };
  // Parallel to activities.ids, so a place found in activities.places leads straight to its key.
  std::vector<Key> keys(activities.ids.size());
  for (std::size_t place = 0; place < keys.size(); ++place) {
    schedule::splitActivityId(activities.ids[place], keys[place].prefix, keys[place].number);
  }
  // compareActivityIds' order: prefixes by their unsigned bytes, then numbers.
  const auto less = [](const Key& a, const Key& b) {
    // The number decides only between equal prefixes: prefix "A" with 900 comes before "B" with
    // 10, and "A" with 20 before "A" with 100. Comparing bytes as unsigned puts non-ASCII letters
    // after the ASCII ones whether or not char is signed.
    if (a.prefix != b.prefix) {
      return std::lexicographical_compare(
          a.prefix.begin(), a.prefix.end(), b.prefix.begin(), b.prefix.end(),
          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    }
    return a.number < b.number;
  };
  // Each relationship's predecessor and successor places.
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  ends.reserve(relationships.size());
  // Positions are sorted instead of the relationships themselves, so relationships and ends stay
  // parallel and one position serves both.
  std::vector<std::size_t> index(relationships.size());
  for (std::size_t at = 0; at < relationships.size(); ++at) {
    ends.emplace_back(activities.places.at(relationships[at].getPredecessor()),
                      activities.places.at(relationships[at].getSuccessor()));
    index[at] = at;
  }
  // By successor, then stably by predecessor: one stable sort on both.
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    const Key& predecessorA = keys[ends[a].first];
    const Key& predecessorB = keys[ends[b].first];
    // The predecessor decides first and the successor breaks ties. Relationships that agree in
    // both keep the order the schedule gave them, because the sort is stable.
    if (less(predecessorA, predecessorB)) return true;
    if (less(predecessorB, predecessorA)) return false;
    return less(keys[ends[a].second], keys[ends[b].second]);
  });
  std::string line;
  for (const std::size_t at : index) {
    const schedule::Relationship& relationship = relationships[at];
    // The unknown types were removed above, so "C" stands for the known types other than SS and
    // FF.
    const char* type = relationship.getType() == schedule::Relationship::SS   ? "S"
                       : relationship.getType() == schedule::Relationship::FF ? "F"
                                                                              : "C";
    line = "PRED";
    // The successor is written first, although the lines are ordered by predecessor first.
    appendLeft(line, sdefText(activities.ids[ends[at].second]), 10);
    appendLeft(line, sdefText(activities.ids[ends[at].first]), 10);
    appendLeft(line, type, 1);
    appendRight(line, formatSdefInteger(relationship.getLag().count), 4);
    writeLine(out, line);
  }
  return out.good();
}

bool writeSdefUnitCostRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefActivityIds& activities) {
  const schedule::ActivityManager& schedule = *project.getActiveActivityManager();
  const schedule::ResourceLibrary& library = schedule.getResourceLibrary();
  if (library.getAssignmentCount() == 0) return out.good();
  const auto method = static_cast<std::int32_t>(project.resourceStatusing);
  std::string line;
  std::set<std::string> labels;
  for (std::size_t place = 0; place < activities.activities.size(); ++place) {
    const Activity* activity = activities.activities[place];
    // Only activities with a total cost of zero go on to a unit cost record.
    if (activity->getTotalCost() != schedule::currency_t(0)) continue;
    double quantity = 0.0;
    double toDate = 0.0;
    schedule::currency_t cost;
    labels.clear();
    for (const schedule::ResourceAssignment& assignment : library.getAssignments(activity)) {
      const double units = assignment.getTotalUnits(method);
      quantity += units;
      // The share of the units done so far, by physical progress: 40 units at a fraction of 0.25
      // add 10.
      toDate += units * activity->getPhysicalPercentComplete().fraction;
      // An assignment without a resource still adds to the quantities, but brings no cost and no
      // label.
      if (const auto& resource = assignment.getResource()) {
        // The cost per use is added once for each assignment, whatever its units: a rate of 50 for
        // 8 units and 20 per use make 420, which is 52.5 per unit if there is no other assignment.
        cost += resource->getMonetaryRate() * units + resource->getMonetaryCostPerUse();
        labels.insert(resource->getUnitsLabel());
      }
    }
    // Smaller quantities have no place in four decimals. Written as a negated >= so that a NaN,
    // for which each comparison is false, is skipped too.
    if (!(quantity >= 0.0001)) continue;
    const schedule::currency_t perUnit = std::fabs(quantity) > 0.0001 ? cost / quantity : schedule::currency_t(0);
    line = "UNIT";
    appendLeft(line, sdefText(activities.ids[place]), 10);
    appendRight(line, formatSdefFixed(quantity, 4), 13);
    // Amounts are held in thousandths: 52500 is written as "52.5000".
    appendRight(line, formatSdefFixed(static_cast<double>(perUnit.thousandths) / 1000.0, 4), 13);
    appendRight(line, formatSdefFixed(toDate, 4), 13);
    appendLeft(line, unitOfMeasure(labels), 3);
    writeLine(out, line);
  }
  return out.good();
}

bool writeSdefProgressRecords(std::ostream& out, const schedule::ProjectManager& project,
                              const SdefActivityIds& activities) {
  const schedule::CostToDateMethod costMethod = project.costToDateCalculation;
  std::string line;
  for (std::size_t place = 0; place < activities.activities.size(); ++place) {
    const Activity* activity = activities.activities[place];
    const bool started = activity->isStarted();
    const bool finished = activity->isFinished();
    // A finished activity has nothing left, and one without a duration is written as 0 without
    // asking it for a remaining one.
    const std::int32_t remaining = finished || !activity->hasDuration() ? 0 : activity->getRemainingDuration().count;
    const std::int32_t totalFloat = activity->getTotalFloat().count;
    line = "PROG";
    appendLeft(line, sdefText(activities.ids[place]), 10);
    // The current start goes here once the activity has started and into the later field until
    // then, so it appears in just one of the two. The finish works the same way by its own flag:
    // an activity under way shows its start here and its finish further on.
    appendRight(line, started ? formatSdefDate(activity->getCurrentStart()) : std::string(), 7);
    appendRight(line, finished ? formatSdefDate(activity->getCurrentLast()) : std::string(), 7);
    appendRight(line, formatSdefInteger(remaining), 3);
    appendRight(line, formatSdefFixed(static_cast<double>(activity->getTotalCost().thousandths) / 1000.0, 2), 12);
    appendRight(line, formatSdefFixed(static_cast<double>(activity->getCostToDate(costMethod).thousandths) / 1000.0, 2),
                12);
    appendRight(line, "0", 12);
    appendRight(line, started ? std::string() : formatSdefDate(activity->getCurrentStart()), 7);
    appendRight(line, finished ? std::string() : formatSdefDate(activity->getCurrentLast()), 7);
    // Late dates are written only for what is still to come: the late start until the activity
    // starts, the late finish until it finishes.
    appendRight(line, started ? std::string() : formatSdefDate(activity->getLateStart()), 7);
    appendRight(line, finished ? std::string() : formatSdefDate(activity->getLateLast()), 7);
    // The sign has a field of its own, yet the number after it keeps its minus: a float of -5
    // gives "-" and then " -5". A float of 0 leaves the sign blank but still writes the 0, while a
    // finished activity leaves both blank.
    appendLeft(line, finished || totalFloat == 0 ? "" : (totalFloat < 0 ? "-" : "+"), 1);
    appendRight(line, finished ? std::string() : formatSdefInteger(totalFloat), 3);
    writeLine(out, line);
  }
  return out.good();
}

bool writeSdefEndRecord(std::ostream& out) {
  // The stream is not flushed, so the answer covers only what it has reported so far.
  out << "END\n";
  return out.good();
}

}  // namespace prj_convert
