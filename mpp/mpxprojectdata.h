#pragma once
// The Microsoft Project exchange record: the in-memory image of one MPX or
// Project XML file, independent of the schedule model. A reader fills it, the
// import mapping reads it; the export mapping fills it, a writer reads it.
//
//   mpp::MpxProjectData data;
//   data.setMpxReadingDefaults();              // what a file without records 10-12 means
//   auto task = data.newTask();                 // extraValues sized to taskExtraFieldNames
//   task->uid = 7;
//   data.addTask(task);                         // true
//   auto again = data.newTask();
//   again->uid = 7;
//   data.addTask(again);                        // false: the first task with uid 7 stays
//
// Layout follows the MPX format: the project-level records (file creation,
// currency, defaults, date and time, header), then calendars, resources and
// tasks (tasks own their links and assignments), then two lists of text
// pairs. Calendars, resources, tasks, assignments, exceptions, text pairs,
// custom field definitions and baselines are shared, so a reader can keep a
// second reference to the record it is filling; links, custom field values,
// availability periods and rate table entries are plain values in their lists.
// Lists keep file order; the maps are keyed (tasks iterate in unique-ID order).
//
// Construction gives zero numbers, empty texts and containers and a copy of
// the global locale; the documented defaults are set by a reader (the two
// set*ReadingDefaults) or by the export mapping.

#include "mpxcalendar.h"
#include "mpxcustomfields.h"
#include "mpxresource.h"
#include "mpxtask.h"
#include "mpxvaluetypes.h"
#include "mpxwords.h"

#include <cstdint>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mpp {

// Adds value under key unless the key is already there; the earlier record
// stays and the new one is dropped. Returns whether it was added.
template <class Map, class Key, class Value>
bool insertUnique(Map& map, Key&& key, Value&& value) {
  return map.try_emplace(std::forward<Key>(key), std::forward<Value>(value)).second;
}

inline constexpr int kMpxSymbolAfter = 0;
inline constexpr int kMpxSymbolBefore = 1;
inline constexpr int kMpxSymbolAfterWithSpace = 2;
inline constexpr int kMpxSymbolBeforeWithSpace = 3;

// The file's currency settings (MPX record 10).
struct MpxCurrencyData {
  std::string symbol;
  std::int32_t symbolPosition = 0;  // one of kMpxSymbol*
  std::int32_t digits = 0;          // decimal digits shown
  // Digit group separator. A reader never leaves it empty (an empty field
  // keeps the default), but the parsers do not rely on that.
  std::string thousandsSeparator;
  std::string decimalSeparator;

  // "$" before the amount, 2 digits, "," and "." - the same for both readers.
  static MpxCurrencyData readingDefaults();
};

// Both members in the order MPX record 80 or 81 names them (see the readers).
struct MpxTextPair {
  std::string first;
  std::string second;
};

// A time unit of durations and work written without one.
inline constexpr std::int32_t kMpxUnitMinutes = 0;
inline constexpr std::int32_t kMpxUnitHours = 1;
inline constexpr std::int32_t kMpxUnitDays = 2;
inline constexpr std::int32_t kMpxUnitWeeks = 3;
inline constexpr std::int32_t kMpxUnitMonths = 4;

// The clock length of an elapsed unit in seconds, whatever the file's working
// day and week: Project counts an elapsed day as 24 hours, an elapsed week as
// seven of them and an elapsed month as thirty. 0 for a code that names no unit.
constexpr std::int64_t mpxElapsedUnitSeconds(std::int32_t unit) {
  constexpr std::int64_t day = 24 * 3600;
  switch (unit) {
    case kMpxUnitMinutes:
      return 60;
    case kMpxUnitHours:
      return 3600;
    case kMpxUnitDays:
      return day;
    case kMpxUnitWeeks:
      return 7 * day;
    case kMpxUnitMonths:
      return 30 * day;
    default:
      return 0;
  }
}

inline constexpr std::int32_t kMpxDateMonthDayYear = 0;
inline constexpr std::int32_t kMpxDateDayMonthYear = 1;
inline constexpr std::int32_t kMpxDateYearMonthDay = 2;

class MpxProjectData {
 public:
  struct FileInfo {
    std::string programName;        // the Project XML reader sets "Microsoft Project"
    std::string projectName;        // Project XML only
    std::int16_t versionMinor = 0;  // "4.0" gives 0
    std::int16_t versionMajor = 0;  // "4.0" gives 4
    std::string codePage;           // kept as text; "1252" when the file says "ANSI"
    // The MPX field separator of the first line, which parts the entries of
    // a dependency list too; "," for Project XML.
    char listSeparator = ',';
    // The language of the MPX file's words, as its field name records show it.
    MpxLanguage language = MpxLanguage::undetermined;
  };

  // Project defaults (MPX record 11, Project XML project properties).
  struct Defaults {
    std::int32_t durationUnits = 0;  // kMpxUnit*
    std::int32_t workUnits = 0;      // kMpxUnit*
    MpxDuration hoursPerDay;
    MpxDuration hoursPerWeek;
    std::int32_t daysPerMonth = 0;
    MpxRate standardRate;
    MpxRate overtimeRate;
    std::int32_t taskType = 0;  // MPX default duration type: 0 not fixed, 1 fixed
    std::int32_t fixedCostAccrual = 0;
    std::int32_t baselineForEarnedValue = 0;
    std::int32_t criticalSlackLimit = 0;
    bool taskUpdatesResource = false;
    bool splitsInProgressTasks = false;
    bool autoAddNewResourcesAndTasks = false;
    bool autolink = false;
    bool honorConstraints = false;
    bool insertedProjectsLikeSummary = false;
    bool defaultTaskEvMethod = false;
    bool earnedValueMethod = false;
    bool editableActualCosts = false;
    bool moveCompletedEndsBack = false;
    bool moveCompletedEndsForward = false;
    bool moveRemainingStartsBack = false;
    bool moveRemainingStartsForward = false;
    bool multipleCriticalPaths = false;
    bool newTasksEffortDriven = false;
    bool newTasksEstimated = false;
    bool newTaskStartDate = false;
    bool spreadActualCost = false;
    bool spreadPercentComplete = false;

    // Days in both units, 8 hours a day, 40 a week, 20 days a month,
    // accrual 2, the seven flags the table marks true; both default rates
    // stay zero with no unit, as MPX record 11 does not set them.
    static Defaults mpxReading();
    // As mpxReading, with both default rates 0 per hour.
    static Defaults projectXmlReading();
  };

  // Date and time settings (MPX record 12, Project XML project properties).
  struct DateTimeSettings {
    std::int32_t dateOrder = 0;  // kMpxDate*
    bool timeFormat = false;     // 24-hour clock
    std::uint8_t weekStartDay = 0;
    std::uint8_t fiscalYearStartMonth = 0;
    bool fiscalYearStart = false;
    MpxDuration defaultStartTime;   // seconds since midnight
    MpxDuration defaultFinishTime;  // seconds since midnight
    std::string dateSeparator;
    std::string timeSeparator;
    std::string amText;
    std::string pmText;
    std::int16_t dateFormat = 0;
    std::int16_t barTextDateFormat = 0;

    // Month/day/year with "/", 12-hour clock with ":", "AM" and "PM",
    // 08:00 and 17:00, fiscal year from month 1.
    static DateTimeSettings mpxReading();
    // As mpxReading, on a 24-hour clock and with fiscal year month 0.
    static DateTimeSettings projectXmlReading();
  };

  // Dates are date values, costs currency, durations and work MpxDuration.
  struct ProjectHeader {
    std::string uid;  // Project XML only
    std::string title;
    std::string company;
    std::string manager;
    std::string comments;
    std::int32_t calendarUid = 0;
    // The project calendar as Project writes it in MPX files: by name. Empty
    // when the file gives a unique ID (calendarUid) or nothing.
    std::string calendarName;
    bool scheduleFromFinish = false;
    std::int64_t currentDate = 0;  // Project XML: the date last saved
    std::int64_t startDate = 0;
    std::int64_t baselineStart = 0;
    std::int64_t actualStart = 0;
    MpxDuration startVariance;
    std::int64_t finishDate = 0;
    std::int64_t baselineFinish = 0;
    std::int64_t actualFinish = 0;
    MpxDuration finishVariance;
    MpxDuration duration;
    MpxDuration baselineDuration;
    MpxDuration actualDuration;
    double percentComplete = 0.0;
    std::int64_t cost = 0;
    std::int64_t baselineCost = 0;
    std::int64_t actualCost = 0;
    MpxDuration work;
    MpxDuration baselineWork;
    MpxDuration actualWork;
    double workPercent = 0.0;
    std::string subject;
    std::string author;
    std::string category;  // Project XML only
    std::string keywords;  // MPX only
    std::int32_t revision = 0;
    std::int64_t statusDate = 0;
    std::int64_t creationDate = 0;
    bool projectServerFlag = false;
    std::map<std::string, std::shared_ptr<MpxExtendedAttributeDef>> extendedAttributeDefs;  // by field id
    std::map<std::string, std::shared_ptr<MpxOutlineCodeDef>> outlineCodeDefs;              // by field id

    // What the MPX reader does before a project header record: zero
    // calendarUid and empty calendarName, every date but currentDate, every
    // currency, duration and percentage, revision, statusDate, creationDate
    // and projectServerFlag. The other texts, currentDate and
    // scheduleFromFinish keep their values.
    void clearNumbersForMpxHeader();
  };

  MpxProjectData() = default;
  MpxProjectData(const MpxProjectData&) = delete;
  MpxProjectData& operator=(const MpxProjectData&) = delete;

  // The defaults of defaults, currency and dateTime that each reader sets
  // before reading, so a file without settings records still means something.
  void setMpxReadingDefaults();
  void setProjectXmlReadingDefaults();

  // New records whose extraValues have one empty entry per extra field name.
  std::shared_ptr<MpxTask> newTask() const;
  std::shared_ptr<MpxResource> newResource() const;

  // Unique insertion keyed by the record's name or uid as it is now: false,
  // and nothing changes, when the key is taken or the pointer is empty.
  bool addCalendar(std::shared_ptr<MpxCalendar> calendar);
  bool addResource(std::shared_ptr<MpxResource> resource);
  bool addTask(std::shared_ptr<MpxTask> task);

  FileInfo fileInfo;
  Defaults defaults;
  MpxCurrencyData currency;
  DateTimeSettings dateTime;
  // The file's currency settings as a money punctuation facet
  // (projectmoneypunct.h), installed by a reader after reading.
  std::locale currencyLocale;
  ProjectHeader header;
  std::vector<std::string> resourceExtraFieldNames;
  MpxFieldSet resourceFields;  // bit n: the file provides resource field n
  std::vector<std::string> taskExtraFieldNames;
  MpxFieldSet taskFields;                                          // bit n: the file provides task field n
  std::map<std::string, std::shared_ptr<MpxCalendar>> calendars;   // by name
  std::map<std::int32_t, std::shared_ptr<MpxResource>> resources;  // by unique ID
  std::map<std::int32_t, std::shared_ptr<MpxTask>> tasks;          // by unique ID
  std::vector<std::shared_ptr<MpxTextPair>> projectNames;
  std::vector<std::shared_ptr<MpxTextPair>> ddeLinks;
};

}  // namespace mpp
