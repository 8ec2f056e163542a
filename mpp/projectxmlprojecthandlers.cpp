// The handlers of the document's project-level elements: the properties under
// Project, the Calendars section with its week days, working times and
// exceptions, and the ExtendedAttributes and OutlineCodes definitions.
#include "projectxmlhandlers.h"
#include "projectxmlreader.h"
#include "projectxmlrecordhandlers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mpp {

namespace {

using namespace projectxml;
using Start = ProjectXmlStartHandler;
using End = ProjectXmlEndHandler;
using Reader = ProjectXmlReader;

// --- Project properties -----------------------------------------------------

// Stores the parsed text into `Field` of the part `Part` of the record
// (header, defaults, currency, date and time settings).
template <auto Part, auto Field, auto Parse>
void storeProjectField(Reader& r, std::string_view text) {
  // The chain binds from the left: first the part within the record, then the field within that
  // part. std::invoke calls a parser given as a member function of the reader, such as asTime, as
  // r.time(text), and would take a free function with the reader as its first parameter just as
  // well.
  r.data.*Part.*Field = std::invoke(Parse, r, text);
}

// With the field filled in, each of these shorthands is a plain function pointer, which is what a
// table entry's handle takes: headerText<&Header::title> is the function that stores the parsed
// text in data.header.title.
template <auto Field>
constexpr auto headerText = storeProjectField<&MpxProjectData::header, Field, asText>;
template <auto Field>
constexpr auto headerDate = storeProjectField<&MpxProjectData::header, Field, asDate>;
template <auto Field>
constexpr auto defaultsInteger = storeProjectField<&MpxProjectData::defaults, Field, asInteger>;
template <auto Field>
constexpr auto defaultsFlag = storeProjectField<&MpxProjectData::defaults, Field, asBoolean>;

// The product is a 32-bit one, as the file's minutes are.
std::int64_t minutesAsSeconds(std::int32_t minutes) {
  // The product is formed unsigned because signed overflow would be undefined. 480 minutes give
  // 28800 seconds; 71582789 minutes give 4294967340, which wraps to 44. Only the wrapped 32-bit
  // result is widened to the 64-bit return type.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60u);
}

// Codes 1 to 5 move down by one, but 7 becomes 5, so the mapping can't be replaced by a
// subtraction. 6 and any unknown code give 1, the same as code 2.
std::int32_t workUnitsOf(std::int32_t workFormat) {
  switch (workFormat) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 7:
      return 5;
    default:
      return 1;
  }
}

// Code 2 has no case of its own: it takes the default together with unknown codes, so 1, 2 and 3
// become 0, 2 and 1. A change to the default therefore changes code 2 as well.
std::int32_t fixedCostAccrualOf(std::int32_t accrual) {
  switch (accrual) {
    case 1:
      return 0;
    case 3:
      return 1;
    default:
      return 2;
  }
}

// The file counts positions from "before" (0) and the record from "after".
std::int32_t symbolPositionOf(std::int32_t position) {
  // Neighbours swap in pairs: 0 and 1 trade places, and so do 2 and 3. The results are the codes
  // project_moneypunct lays amounts out by, so a 2 in the file becomes 3, which puts the symbol
  // and a space before the value. An unknown position is taken like 0, symbol in front without a
  // space.
  switch (position) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return 3;
    case 3:
      return 2;
    default:
      return 1;
  }
}

using Defaults = MpxProjectData::Defaults;
using Header = MpxProjectData::ProjectHeader;
using DateTime = MpxProjectData::DateTimeSettings;
// These pointers to members serve as template arguments, so they must be constant expressions.
// They shorten the entries below that name a part of the record directly.
constexpr auto header = &MpxProjectData::header;
constexpr auto currency = &MpxProjectData::currency;
constexpr auto dateTime = &MpxProjectData::dateTime;
constexpr auto asTime = &ProjectXmlReader::time;

// An element that is absent runs no handler, so its field keeps what the record held before.
// Lambdas stand where the parsed value has to be changed or completed first: ScheduleFromStart,
// for instance, is stored inverted, so a true in the file makes scheduleFromFinish false. The
// order of the entries has no effect, as the joined table is sorted further down.
constexpr std::array projectProperties{
    End{"/project/name", storeProjectField<&MpxProjectData::fileInfo, &MpxProjectData::FileInfo::projectName, asText>},
    End{"/project/title", headerText<&Header::title>},
    End{"/project/subject", headerText<&Header::subject>},
    End{"/project/category", headerText<&Header::category>},
    End{"/project/company", headerText<&Header::company>},
    End{"/project/manager", headerText<&Header::manager>},
    End{"/project/author", headerText<&Header::author>},
    End{"/project/uid", headerText<&Header::uid>},
    End{"/project/revision", storeProjectField<header, &Header::revision, asInteger>},
    End{"/project/creationdate", headerDate<&Header::creationDate>},
    End{"/project/lastsaved", headerDate<&Header::currentDate>},
    End{"/project/startdate", headerDate<&Header::startDate>},
    End{"/project/finishdate", headerDate<&Header::finishDate>},
    End{"/project/statusdate", headerDate<&Header::statusDate>},
    End{"/project/schedulefromstart",
        [](Reader& r, std::string_view t) { r.data.header.scheduleFromFinish = !r.boolean(t); }},
    End{"/project/calendaruid", storeProjectField<header, &Header::calendarUid, asInteger>},
    End{"/project/microsoftprojectserverurl",
        [](Reader& r, std::string_view t) { r.data.header.projectServerFlag = !r.boolean(t); }},
    End{"/project/durationformat",
        storeProjectField<&MpxProjectData::defaults, &Defaults::durationUnits, asDurationFormat>},
    End{"/project/workformat",
        [](Reader& r, std::string_view t) { r.data.defaults.workUnits = workUnitsOf(r.integer(t)); }},
    End{"/project/defaulttasktype", defaultsInteger<&Defaults::taskType>},
    End{"/project/defaultfixedcostaccrual",
        [](Reader& r, std::string_view t) { r.data.defaults.fixedCostAccrual = fixedCostAccrualOf(r.integer(t)); }},
    End{"/project/defaultstandardrate",
        [](Reader& r, std::string_view t) {
          // The handler takes just an amount from the element, so the unit is fixed here as a rate
          // per hour.
          r.data.defaults.standardRate = {r.currency(t), kMpxRateHours};
        }},
    End{"/project/defaultovertimerate",
        [](Reader& r, std::string_view t) {
          r.data.defaults.overtimeRate = {r.currency(t), kMpxRateHours};
        }},
    End{"/project/minutesperday",
        [](Reader& r, std::string_view t) { r.data.defaults.hoursPerDay.seconds = minutesAsSeconds(r.integer(t)); }},
    End{"/project/minutesperweek",
        [](Reader& r, std::string_view t) { r.data.defaults.hoursPerWeek.seconds = minutesAsSeconds(r.integer(t)); }},
    End{"/project/dayspermonth", defaultsInteger<&Defaults::daysPerMonth>},
    End{"/project/baselineforearnedvalue", defaultsInteger<&Defaults::baselineForEarnedValue>},
    End{"/project/criticalslacklimit", defaultsInteger<&Defaults::criticalSlackLimit>},
    End{"/project/currencysymbol", storeProjectField<currency, &MpxCurrencyData::symbol, asText>},
    End{"/project/currencydigits", storeProjectField<currency, &MpxCurrencyData::digits, asInteger>},
    End{"/project/currencysymbolposition",
        [](Reader& r, std::string_view t) { r.data.currency.symbolPosition = symbolPositionOf(r.integer(t)); }},
    End{"/project/defaultstarttime", storeProjectField<dateTime, &DateTime::defaultStartTime, asTime>},
    End{"/project/defaultfinishtime", storeProjectField<dateTime, &DateTime::defaultFinishTime, asTime>},
    End{"/project/weekstartday",
        [](Reader& r, std::string_view t) { r.data.dateTime.weekStartDay = static_cast<std::uint8_t>(r.integer(t)); }},
    End{"/project/fystartdate",
        [](Reader& r, std::string_view t) {
          r.data.dateTime.fiscalYearStartMonth = static_cast<std::uint8_t>(r.integer(t));
        }},
    End{"/project/fiscalyearstart", storeProjectField<dateTime, &DateTime::fiscalYearStart, asBoolean>},
    End{"/project/autoaddnewresourcesandtasks", defaultsFlag<&Defaults::autoAddNewResourcesAndTasks>},
    End{"/project/autolink", defaultsFlag<&Defaults::autolink>},
    End{"/project/defaulttaskevmethod", defaultsFlag<&Defaults::defaultTaskEvMethod>},
    End{"/project/earnedvaluemethod", defaultsFlag<&Defaults::earnedValueMethod>},
    End{"/project/editableactualcosts", defaultsFlag<&Defaults::editableActualCosts>},
    End{"/project/honorconstraints", defaultsFlag<&Defaults::honorConstraints>},
    End{"/project/insertedprojectslikesummary", defaultsFlag<&Defaults::insertedProjectsLikeSummary>},
    End{"/project/movecompletedendsback", defaultsFlag<&Defaults::moveCompletedEndsBack>},
    End{"/project/movecompletedendsforward", defaultsFlag<&Defaults::moveCompletedEndsForward>},
    End{"/project/moveremainingstartsback", defaultsFlag<&Defaults::moveRemainingStartsBack>},
    End{"/project/moveremainingstartsforward", defaultsFlag<&Defaults::moveRemainingStartsForward>},
    End{"/project/multiplecriticalpaths", defaultsFlag<&Defaults::multipleCriticalPaths>},
    End{"/project/newtaskseffortdriven", defaultsFlag<&Defaults::newTasksEffortDriven>},
    End{"/project/newtasksestimated", defaultsFlag<&Defaults::newTasksEstimated>},
    End{"/project/newtaskstartdate", defaultsFlag<&Defaults::newTaskStartDate>},
    End{"/project/splitsinprogresstasks", defaultsFlag<&Defaults::splitsInProgressTasks>},
    End{"/project/spreadactualcost", defaultsFlag<&Defaults::spreadActualCost>},
    End{"/project/spreadpercentcomplete", defaultsFlag<&Defaults::spreadPercentComplete>},
    End{"/project/taskupdatesresource", defaultsFlag<&Defaults::taskUpdatesResource>},
};

// --- Calendars --------------------------------------------------------------

// Every day "as the base calendar" until a WeekDay says otherwise.
void startCalendar(Reader& r) {
  // A new object for each Calendar element, so that filling this one can't alter a calendar read
  // before it. The handlers of the elements inside reach it through currentCalendar until the next
  // Calendar element replaces it.
  auto calendar = std::make_shared<MpxCalendar>();
  // The uid of -1 and the name below remain when the element has no UID or Name child, as those
  // handlers overwrite them only when they run.
  calendar->uid = -1;
  calendar->name = "Standard";
  for (MpxCalendarDay& day : calendar->days) day = MpxCalendarDay{kMpxDayAsBaseCalendar, 0, {}};
  r.currentCalendar = std::move(calendar);
}

// The range times are reset too, so that a WorkingTime without a FromTime
// cannot take the time of an earlier day. monthItem is left, as the
// exception children may leave it out.
void startDayImage(Reader& r) {
  // weekDayType and dayImage are scratch values shared by WeekDay and Exception elements, so they
  // must be cleared at each opening, before a child element writes to them. The 0 also decides
  // what a WeekDay without a DayType becomes: endWeekDay files it as an exception.
  r.weekDayType = 0;
  MpxCalendarException& day = r.dayImage;
  day.fromDate = 0;
  day.toDate = 0;
  day.working = 0;
  // The count is also the index of the next free range, so it has to go back to 0 for the first
  // WorkingTime of this day to land in ranges[0].
  day.rangeCount = 0;
  day.ranges = {};
  day.enteredByOccurrences = false;
  // This is what the exception keeps when it has no Type or one outside 1 to 9, since
  // dayCodeInRange then leaves the field alone. A WeekDay that ends up as an exception carries it
  // too, because no handler sets the type from a WeekDay's children.
  day.type = 9;
  day.occurrences = 0;
  day.name.clear();
  // Period and monthDay start from 1, not 0, so an exception that leaves them out holds 1 in both.
  day.period = 1;
  day.daysOfWeek = 0;
  day.monthPosition = 0;
  day.month = 0;
  day.monthDay = 1;
}

// Child elements close before their parent, so by now the week days and exceptions are in the
// calendar and its uid and name are set. Adding it at the opening would hand over a calendar that
// still had the uid -1.
void endCalendar(Reader& r, std::string_view) { r.data.addCalendar(r.currentCalendar); }

// An exception, or a WeekDay that stands for one, joins the calendar.
void appendDayImage(Reader& r) {
  // The exception gets its own copy of dayImage. The scratch value is reset when the next day
  // opens, which would wipe exceptions already listed if they shared it.
  if (r.currentCalendar) r.currentCalendar->exceptions.push_back(std::make_shared<MpxCalendarException>(r.dayImage));
}

// Serves WeekDay and Exception alike, since both fill the same dayImage. Without a DayWorking
// element the 0 from startDayImage stays.
void dayWorking(Reader& r, std::string_view t) {
  r.dayImage.working = r.boolean(t) ? kMpxWorkingDay : kMpxNonWorkingDay;
}

// A sixth and later WorkingTime is read and dropped.
template <auto Bound>
void rangeTime(Reader& r, std::string_view t) {
  // The text is parsed before the limit is tested, so the times of a surplus range still pass
  // through the reader's parser.
  const MpxDuration time = r.time(t);
  // rangeCount numbers the ranges already closed and so points at the one being filled. After two
  // complete WorkingTime elements it is 2, and both times of the third go to ranges[2]. When all
  // places are taken the test keeps the index inside the array.
  if (r.dayImage.rangeCount < kMpxMaxTimeRanges)
    r.dayImage.ranges[static_cast<std::size_t>(r.dayImage.rangeCount)].*Bound = time;
}

// Counts the range when its WorkingTime closes, not when a time arrives, so FromTime and ToTime
// reach the same slot in either order. A WorkingTime that lacks one of them is counted as well,
// with the reset value in its place. The limit keeps rangeCount a valid size for ranges.
void rangeEnd(Reader& r, std::string_view) {
  if (r.dayImage.rangeCount < kMpxMaxTimeRanges) ++r.dayImage.rangeCount;
}

// DayType 0 (or none) is an exceptional period written as a WeekDay; 1 to 7
// are Sunday to Saturday; any other type changes nothing.
void endWeekDay(Reader& r, std::string_view) {
  // The day can be filed only now, at the closing tag, because DayType, DayWorking and the working
  // times are children and may stand in any order inside the WeekDay.
  if (!r.currentCalendar) return;
  if (r.weekDayType == 0) {
    appendDayImage(r);
  } else if (r.weekDayType >= 1 && r.weekDayType <= 7) {
    // DayType counts from 1 and the array from 0, so Sunday's 1 goes to days[0] and Saturday's 7
    // to days[6]. The range test above is what keeps this index valid. If a calendar lists the
    // same day twice, the later WeekDay replaces the earlier one.
    MpxCalendarDay& day = r.currentCalendar->days[static_cast<std::size_t>(r.weekDayType - 1)];
    // These three values are all a week day takes over. Dates, name and recurrence fields in
    // dayImage matter only to exceptions.
    day.dayType = r.dayImage.working;
    day.rangeCount = r.dayImage.rangeCount;
    day.ranges = r.dayImage.ranges;
  }
}

// An exception code outside first to last leaves the field as it was.
template <auto Field, std::int32_t first, std::int32_t last>
void dayCodeInRange(Reader& r, std::string_view t) {
  // What an out-of-range code leaves behind depends on the field. A Type of 12 keeps the 9 set by
  // startDayImage, while a MonthItem of 12 keeps the value of an earlier exception, because
  // monthItem is not reset.
  if (const std::int32_t code = r.integer(t); code >= first && code <= last) r.dayImage.*Field = code;
}

using Exception = MpxCalendarException;
// The first argument of storeField tells it which reader member to write to. Here that is the
// pointer to the calendar being built, while openDay below names a plain value inside the reader.
constexpr auto calendarField = &Reader::currentCalendar;
constexpr auto openDay = &Reader::dayImage;

// The entries work from the inside out. For a WeekDay with DayType 2 and the times 8:00 to 12:00
// and 13:00 to 17:00, the time handlers fill ranges[0], rangeEnd makes the count 1, the next times
// fill ranges[1] and the count becomes 2. Then endWeekDay copies both ranges to days[1], Monday,
// and endCalendar adds the calendar to the record once its own tag closes.
constexpr std::array calendarEnd{
    End{"/project/calendars/calendar", endCalendar},
    End{"/project/calendars/calendar/uid", storeField<calendarField, &MpxCalendar::uid, asInteger>},
    End{"/project/calendars/calendar/name", storeField<calendarField, &MpxCalendar::name, asText>},
    End{"/project/calendars/calendar/isbasecalendar",
        storeField<calendarField, &MpxCalendar::isBaseCalendar, asBoolean>},
    End{"/project/calendars/calendar/basecalendaruid",
        storeField<calendarField, &MpxCalendar::baseCalendarUid, asInteger>},
    End{"/project/calendars/calendar/weekdays/weekday", endWeekDay},
    End{"/project/calendars/calendar/weekdays/weekday/daytype",
        [](Reader& r, std::string_view t) { r.weekDayType = r.integer(t); }},
    End{"/project/calendars/calendar/weekdays/weekday/dayworking", dayWorking},
    End{"/project/calendars/calendar/weekdays/weekday/timeperiod/fromdate",
        storeField<openDay, &Exception::fromDate, asDate>},
    End{"/project/calendars/calendar/weekdays/weekday/timeperiod/todate",
        storeField<openDay, &Exception::toDate, asDate>},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime", rangeEnd},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/fromtime",
        rangeTime<&MpxTimeRange::from>},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/totime", rangeTime<&MpxTimeRange::to>},
    End{"/project/calendars/calendar/exceptions/exception", [](Reader& r, std::string_view) { appendDayImage(r); }},
    End{"/project/calendars/calendar/exceptions/exception/dayworking", dayWorking},
    End{"/project/calendars/calendar/exceptions/exception/timeperiod/fromdate",
        storeField<openDay, &Exception::fromDate, asDate>},
    End{"/project/calendars/calendar/exceptions/exception/timeperiod/todate",
        storeField<openDay, &Exception::toDate, asDate>},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime", rangeEnd},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/fromtime",
        rangeTime<&MpxTimeRange::from>},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/totime",
        rangeTime<&MpxTimeRange::to>},
    End{"/project/calendars/calendar/exceptions/exception/enteredbyoccurrences",
        storeField<openDay, &Exception::enteredByOccurrences, asBoolean>},
    End{"/project/calendars/calendar/exceptions/exception/type", dayCodeInRange<&Exception::type, 1, 9>},
    End{"/project/calendars/calendar/exceptions/exception/occurrences",
        storeField<openDay, &Exception::occurrences, asInteger>},
    End{"/project/calendars/calendar/exceptions/exception/name", storeField<openDay, &Exception::name, asText>},
    End{"/project/calendars/calendar/exceptions/exception/period", storeField<openDay, &Exception::period, asInteger>},
    End{"/project/calendars/calendar/exceptions/exception/daysofweek",
        storeField<openDay, &Exception::daysOfWeek, asInteger>},
    End{"/project/calendars/calendar/exceptions/exception/monthitem", dayCodeInRange<&Exception::monthItem, 0, 9>},
    End{"/project/calendars/calendar/exceptions/exception/monthposition",
        storeField<openDay, &Exception::monthPosition, asInteger>},
    End{"/project/calendars/calendar/exceptions/exception/month", storeField<openDay, &Exception::month, asInteger>},
    End{"/project/calendars/calendar/exceptions/exception/monthday",
        storeField<openDay, &Exception::monthDay, asInteger>},
};

// --- Extended attribute definitions -------------------------------------------

using AttributeDef = MpxExtendedAttributeDef;
// startShared opens a definition through this member and storeField fills it, so the entries below
// depend on the start table listing the ExtendedAttribute path.
constexpr auto attributeDef = &Reader::currentExtendedAttributeDef;

// The definition is filed under its field id, which comes from a child element. It can therefore
// be inserted only at the closing tag, when that id has been read.
void endAttributeDef(Reader& r, std::string_view) {
  if (const auto& def = r.currentExtendedAttributeDef)
    insertUnique(r.data.header.extendedAttributeDefs, def->fieldId, def);
}

// Calculation type 1 is by rollup, 2 by formula; any other clears both.
void attributeCalculationType(Reader& r, std::string_view t) {
  const std::int32_t type = r.integer(t);
  if (AttributeDef* def = r.currentExtendedAttributeDef.get()) {
    // Both flags are written from the one code, so they can't both be true: a 1 followed by a
    // second element with 2 ends with the formula flag alone.
    def->calculatedByRollup = type == 1;
    def->calculatedByFormula = type == 2;
  }
}

// The names repeat at two levels: valuelist/value is a whole list entry, and valuelist/value/value
// is the text inside it. The children collect in the scratch listValue, and the entry's closing
// tag appends a copy to the definition, so the scratch can be reset for the next one.
constexpr std::array attributeDefEnd{
    End{"/project/extendedattributes/extendedattribute", endAttributeDef},
    End{"/project/extendedattributes/extendedattribute/fieldid",
        storeField<attributeDef, &AttributeDef::fieldId, asText>},
    End{"/project/extendedattributes/extendedattribute/fieldname",
        storeField<attributeDef, &AttributeDef::fieldName, asText>},
    End{"/project/extendedattributes/extendedattribute/alias", storeField<attributeDef, &AttributeDef::alias, asText>},
    End{"/project/extendedattributes/extendedattribute/phoneticalias",
        storeField<attributeDef, &AttributeDef::phoneticAlias, asText>},
    End{"/project/extendedattributes/extendedattribute/formula",
        storeField<attributeDef, &AttributeDef::formula, asText>},
    End{"/project/extendedattributes/extendedattribute/rolluptype",
        storeField<attributeDef, &AttributeDef::rollupType, asInteger>},
    End{"/project/extendedattributes/extendedattribute/calculationtype", attributeCalculationType},
    End{"/project/extendedattributes/extendedattribute/restrictvalues",
        storeField<attributeDef, &AttributeDef::restrictValues, asBoolean>},
    End{"/project/extendedattributes/extendedattribute/appendnewvalues",
        storeField<attributeDef, &AttributeDef::appendNewValues, asBoolean>},
    End{"/project/extendedattributes/extendedattribute/default",
        storeField<attributeDef, &AttributeDef::defaultValue, asInteger>},
    End{"/project/extendedattributes/extendedattribute/valuelist/value",
        appendCopy<attributeDef, &AttributeDef::values, &Reader::listValue>},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/id",
        storeField<&Reader::listValue, &MpxListValue::id, asInteger>},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/value",
        storeField<&Reader::listValue, &MpxListValue::value, asText>},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/description",
        storeField<&Reader::listValue, &MpxListValue::description, asText>},
};

// --- Outline code definitions -------------------------------------------------

using OutlineCodeDef = MpxOutlineCodeDef;
using ValueDef = MpxOutlineCodeValueDef;
using Mask = MpxOutlineCodeMask;
// The definition lives in an object of its own, while the value and mask below are scratch members
// of the reader, emptied by resetScratch at each opening and appended when their element closes.
constexpr auto outlineCodeDef = &Reader::currentOutlineCodeDef;
constexpr auto valueDef = &Reader::outlineCodeValueDef;
constexpr auto mask = &Reader::outlineCodeMask;

// As with the extended attributes, the key is a child's text, so insertion has to wait for the
// closing tag. The test skips the insertion when no definition is open.
void endOutlineCodeDef(Reader& r, std::string_view) {
  if (const auto& def = r.currentOutlineCodeDef) insertUnique(r.data.header.outlineCodeDefs, def->fieldId, def);
}

// Values and masks each have their own scratch member, so the two lists can't mix. Without the
// reset in the start table, a mask that leaves out its Separator would carry over the one of the
// mask before.
constexpr std::array outlineCodeDefEnd{
    End{"/project/outlinecodes/outlinecode", endOutlineCodeDef},
    End{"/project/outlinecodes/outlinecode/fieldid", storeField<outlineCodeDef, &OutlineCodeDef::fieldId, asText>},
    End{"/project/outlinecodes/outlinecode/fieldname", storeField<outlineCodeDef, &OutlineCodeDef::fieldName, asText>},
    End{"/project/outlinecodes/outlinecode/alias", storeField<outlineCodeDef, &OutlineCodeDef::alias, asText>},
    End{"/project/outlinecodes/outlinecode/phoneticalias",
        storeField<outlineCodeDef, &OutlineCodeDef::phoneticAlias, asText>},
    End{"/project/outlinecodes/outlinecode/enterprise",
        storeField<outlineCodeDef, &OutlineCodeDef::enterprise, asBoolean>},
    End{"/project/outlinecodes/outlinecode/enterpriseoutlinecodealias",
        storeField<outlineCodeDef, &OutlineCodeDef::enterpriseOutlineCodeAlias, asInteger>},
    End{"/project/outlinecodes/outlinecode/resourcesubstitutionenabled",
        storeField<outlineCodeDef, &OutlineCodeDef::resourceSubstitutionEnabled, asBoolean>},
    End{"/project/outlinecodes/outlinecode/leafonly", storeField<outlineCodeDef, &OutlineCodeDef::leafOnly, asBoolean>},
    End{"/project/outlinecodes/outlinecode/alllevelsrequired",
        storeField<outlineCodeDef, &OutlineCodeDef::allLevelsRequired, asBoolean>},
    End{"/project/outlinecodes/outlinecode/onlytablevaluesallowed",
        storeField<outlineCodeDef, &OutlineCodeDef::onlyTableValuesAllowed, asBoolean>},
    End{"/project/outlinecodes/outlinecode/values/value",
        appendCopy<outlineCodeDef, &OutlineCodeDef::values, valueDef>},
    End{"/project/outlinecodes/outlinecode/values/value/valueid", storeField<valueDef, &ValueDef::valueId, asInteger>},
    End{"/project/outlinecodes/outlinecode/values/value/parentvalueid",
        storeField<valueDef, &ValueDef::parentValueId, asInteger>},
    End{"/project/outlinecodes/outlinecode/values/value/value", storeField<valueDef, &ValueDef::value, asText>},
    End{"/project/outlinecodes/outlinecode/values/value/description",
        storeField<valueDef, &ValueDef::description, asText>},
    End{"/project/outlinecodes/outlinecode/masks/mask", appendCopy<outlineCodeDef, &OutlineCodeDef::masks, mask>},
    End{"/project/outlinecodes/outlinecode/masks/mask/level", storeField<mask, &Mask::level, asInteger>},
    End{"/project/outlinecodes/outlinecode/masks/mask/type", storeField<mask, &Mask::type, asInteger>},
    End{"/project/outlinecodes/outlinecode/masks/mask/length", storeField<mask, &Mask::length, asInteger>},
    End{"/project/outlinecodes/outlinecode/masks/mask/separator", storeField<mask, &Mask::separator, asText>},
};

// --- The tables -------------------------------------------------------------

template <typename Entry, std::size_t... N>
constexpr auto joined(const std::array<Entry, N>&... parts) {
  // The parts have different lengths, so the size is summed from their types while compiling. A
  // list that grows needs no count adjusted here.
  std::array<Entry, (N + ...)> all{};
  // The start of the next part. The comma fold below runs from left to right, copying a part and
  // then moving on by its length: parts of 3 and 2 entries fill places 0 to 2 and 3 to 4.
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

// Lists only elements that need something created or cleared before their children are read. A new
// repeated element with a scratch value needs an entry here as well as its end handlers, or it
// would inherit leftovers from the one before.
constexpr auto startTable = sortedByPath(std::array{
    Start{"/project/calendars/calendar", startCalendar},
    Start{"/project/calendars/calendar/weekdays/weekday", startDayImage},
    Start{"/project/calendars/calendar/exceptions/exception", startDayImage},
    Start{"/project/extendedattributes/extendedattribute", startShared<attributeDef>},
    Start{"/project/extendedattributes/extendedattribute/valuelist/value", resetScratch<&Reader::listValue>},
    Start{"/project/outlinecodes/outlinecode", startShared<outlineCodeDef>},
    Start{"/project/outlinecodes/outlinecode/values/value", resetScratch<valueDef>},
    Start{"/project/outlinecodes/outlinecode/masks/mask", resetScratch<mask>},
});
// Sorting puts equal paths next to each other, and the strict comparison then fails, so a path
// listed twice stops the build.
static_assert(isSortedByPath(startTable));

// The four lists are joined before sorting because the order must hold across all of them, not
// just within each.
constexpr auto endTable = sortedByPath(joined(projectProperties, calendarEnd, attributeDefEnd, outlineCodeDefEnd));
// This also catches a path that appears in two different lists, such as the calendar entries and
// the project properties, which checks on the separate lists would miss.
static_assert(isSortedByPath(endTable));

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run and
// the caller has nothing to release.
std::span<const ProjectXmlStartHandler> projectXmlProjectStartHandlers() { return startTable; }
std::span<const ProjectXmlEndHandler> projectXmlProjectEndHandlers() { return endTable; }

}  // namespace mpp
