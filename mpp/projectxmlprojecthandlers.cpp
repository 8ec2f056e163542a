// The handlers of the document's project-level elements: the properties under
// Project, the Calendars section with its week days, working times and
// exceptions, and the ExtendedAttributes and OutlineCodes definitions.
#include "projectxmlhandlers.h"
#include "projectxmlreader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mpp {

namespace {

using Start = ProjectXmlStartHandler;
using End = ProjectXmlEndHandler;
using Reader = ProjectXmlReader;

// --- Project properties -----------------------------------------------------

template <auto Field>
void headerText(Reader& r, std::string_view text) {
  r.data.header.*Field = std::string(text);
}

template <auto Field>
void headerDate(Reader& r, std::string_view text) {
  r.data.header.*Field = r.dateTime(text);
}

template <auto Field>
void defaultsInteger(Reader& r, std::string_view text) {
  r.data.defaults.*Field = r.integer(text);
}

template <auto Field>
void defaultsFlag(Reader& r, std::string_view text) {
  r.data.defaults.*Field = r.boolean(text);
}

// The product is a 32-bit one, as the file's minutes are.
std::int64_t minutesAsSeconds(std::int32_t minutes) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60u);
}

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

constexpr std::array projectProperties{
    End{"/project/name", [](Reader& r, std::string_view t) { r.data.fileInfo.projectName = std::string(t); }},
    End{"/project/title", headerText<&Header::title>},
    End{"/project/subject", headerText<&Header::subject>},
    End{"/project/category", headerText<&Header::category>},
    End{"/project/company", headerText<&Header::company>},
    End{"/project/manager", headerText<&Header::manager>},
    End{"/project/author", headerText<&Header::author>},
    End{"/project/uid", headerText<&Header::uid>},
    End{"/project/revision", [](Reader& r, std::string_view t) { r.data.header.revision = r.integer(t); }},
    End{"/project/creationdate", headerDate<&Header::creationDate>},
    End{"/project/lastsaved", headerDate<&Header::currentDate>},
    End{"/project/startdate", headerDate<&Header::startDate>},
    End{"/project/finishdate", headerDate<&Header::finishDate>},
    End{"/project/statusdate", headerDate<&Header::statusDate>},
    End{"/project/schedulefromstart",
        [](Reader& r, std::string_view t) { r.data.header.scheduleFromFinish = !r.boolean(t); }},
    End{"/project/calendaruid", [](Reader& r, std::string_view t) { r.data.header.calendarUid = r.integer(t); }},
    End{"/project/microsoftprojectserverurl",
        [](Reader& r, std::string_view t) { r.data.header.projectServerFlag = !r.boolean(t); }},
    End{"/project/durationformat",
        [](Reader& r, std::string_view t) { r.data.defaults.durationUnits = r.durationFormat(t); }},
    End{"/project/workformat",
        [](Reader& r, std::string_view t) { r.data.defaults.workUnits = workUnitsOf(r.integer(t)); }},
    End{"/project/defaulttasktype", defaultsInteger<&Defaults::taskType>},
    End{"/project/defaultfixedcostaccrual",
        [](Reader& r, std::string_view t) { r.data.defaults.fixedCostAccrual = fixedCostAccrualOf(r.integer(t)); }},
    End{"/project/defaultstandardrate",
        [](Reader& r, std::string_view t) {
          r.data.defaults.standardRate.amount = r.currency(t);
          r.data.defaults.standardRate.unit = 2;
        }},
    End{"/project/defaultovertimerate",
        [](Reader& r, std::string_view t) {
          r.data.defaults.overtimeRate.amount = r.currency(t);
          r.data.defaults.overtimeRate.unit = 2;
        }},
    End{"/project/minutesperday",
        [](Reader& r, std::string_view t) { r.data.defaults.hoursPerDay.seconds = minutesAsSeconds(r.integer(t)); }},
    End{"/project/minutesperweek",
        [](Reader& r, std::string_view t) { r.data.defaults.hoursPerWeek.seconds = minutesAsSeconds(r.integer(t)); }},
    End{"/project/dayspermonth", defaultsInteger<&Defaults::daysPerMonth>},
    End{"/project/baselineforearnedvalue", defaultsInteger<&Defaults::baselineForEarnedValue>},
    End{"/project/criticalslacklimit", defaultsInteger<&Defaults::criticalSlackLimit>},
    End{"/project/currencysymbol", [](Reader& r, std::string_view t) { r.data.currency.symbol = std::string(t); }},
    End{"/project/currencydigits", [](Reader& r, std::string_view t) { r.data.currency.digits = r.integer(t); }},
    End{"/project/currencysymbolposition",
        [](Reader& r, std::string_view t) { r.data.currency.symbolPosition = symbolPositionOf(r.integer(t)); }},
    End{"/project/defaultstarttime",
        [](Reader& r, std::string_view t) { r.data.dateTime.defaultStartTime = r.time(t); }},
    End{"/project/defaultfinishtime",
        [](Reader& r, std::string_view t) { r.data.dateTime.defaultFinishTime = r.time(t); }},
    End{"/project/weekstartday",
        [](Reader& r, std::string_view t) { r.data.dateTime.weekStartDay = static_cast<std::uint8_t>(r.integer(t)); }},
    End{"/project/fystartdate",
        [](Reader& r, std::string_view t) {
          r.data.dateTime.fiscalYearStartMonth = static_cast<std::uint8_t>(r.integer(t));
        }},
    End{"/project/fiscalyearstart",
        [](Reader& r, std::string_view t) { r.data.dateTime.fiscalYearStart = r.boolean(t); }},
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
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->uid = -1;
  calendar->name = "Standard";
  calendar->isBaseCalendar = false;
  calendar->baseCalendarUid = -1;
  for (MpxCalendarDay& day : calendar->days) {
    day = MpxCalendarDay{};
    day.dayType = 2;
    day.rangeCount = 0;
  }
  calendar->exceptions.clear();
  r.currentCalendar = std::move(calendar);
}

// The range times are reset too, so that a WorkingTime without a FromTime
// cannot take the time of an earlier day. monthItem is left, as the
// exception children may leave it out.
void startDayImage(Reader& r) {
  r.weekDayType = 0;
  MpxCalendarException& day = r.dayImage;
  day.fromDate = 0;
  day.toDate = 0;
  day.working = 0;
  day.rangeCount = 0;
  for (MpxTimeRange& range : day.ranges) range = MpxTimeRange{};
  day.enteredByOccurrences = false;
  day.type = 9;
  day.occurrences = 0;
  day.name.clear();
  day.period = 1;
  day.daysOfWeek = 0;
  day.monthPosition = 0;
  day.month = 0;
  day.monthDay = 1;
}

// Children of a calendar do nothing when no calendar is open, which the
// paths already guarantee; the checks guard the handles all the same.
template <typename Apply>
void onCalendar(Reader& r, Apply apply) {
  if (r.currentCalendar) apply(*r.currentCalendar);
}

void endCalendar(Reader& r, std::string_view) {
  if (r.currentCalendar) r.data.addCalendar(r.currentCalendar);
}

void dayWorking(Reader& r, std::string_view t) { r.dayImage.working = r.boolean(t) ? 1 : 0; }
void dayFromDate(Reader& r, std::string_view t) { r.dayImage.fromDate = r.dateTime(t); }
void dayToDate(Reader& r, std::string_view t) { r.dayImage.toDate = r.dateTime(t); }

constexpr int maxRanges = 5;

// A sixth and later WorkingTime is read and dropped.
void rangeFrom(Reader& r, std::string_view t) {
  const MpxDuration from = r.time(t);
  if (r.dayImage.rangeCount < maxRanges) r.dayImage.ranges[static_cast<std::size_t>(r.dayImage.rangeCount)].from = from;
}

void rangeTo(Reader& r, std::string_view t) {
  const MpxDuration to = r.time(t);
  if (r.dayImage.rangeCount < maxRanges) r.dayImage.ranges[static_cast<std::size_t>(r.dayImage.rangeCount)].to = to;
}

void rangeEnd(Reader& r, std::string_view) {
  if (r.dayImage.rangeCount < maxRanges) ++r.dayImage.rangeCount;
}

// DayType 0 (or none) is an exceptional period written as a WeekDay; 1 to 7
// are Sunday to Saturday.
void endWeekDay(Reader& r, std::string_view) {
  if (!r.currentCalendar) return;
  if (r.weekDayType == 0) {
    r.currentCalendar->exceptions.push_back(std::make_shared<MpxCalendarException>(r.dayImage));
    return;
  }
  if (r.weekDayType < 1 || r.weekDayType > 7) return;
  MpxCalendarDay& day = r.currentCalendar->days[static_cast<std::size_t>(r.weekDayType - 1)];
  day.dayType = r.dayImage.working;
  day.rangeCount = r.dayImage.rangeCount;
  day.ranges = r.dayImage.ranges;
}

void endException(Reader& r, std::string_view) {
  if (r.currentCalendar) r.currentCalendar->exceptions.push_back(std::make_shared<MpxCalendarException>(r.dayImage));
}

constexpr std::array calendarEnd{
    End{"/project/calendars/calendar", endCalendar},
    End{"/project/calendars/calendar/uid",
        [](Reader& r, std::string_view t) { onCalendar(r, [&](MpxCalendar& c) { c.uid = r.integer(t); }); }},
    End{"/project/calendars/calendar/name",
        [](Reader& r, std::string_view t) { onCalendar(r, [&](MpxCalendar& c) { c.name = std::string(t); }); }},
    End{"/project/calendars/calendar/isbasecalendar",
        [](Reader& r, std::string_view t) { onCalendar(r, [&](MpxCalendar& c) { c.isBaseCalendar = r.boolean(t); }); }},
    End{"/project/calendars/calendar/basecalendaruid",
        [](Reader& r, std::string_view t) {
          onCalendar(r, [&](MpxCalendar& c) { c.baseCalendarUid = r.integer(t); });
        }},
    End{"/project/calendars/calendar/weekdays/weekday", endWeekDay},
    End{"/project/calendars/calendar/weekdays/weekday/daytype",
        [](Reader& r, std::string_view t) { r.weekDayType = r.integer(t); }},
    End{"/project/calendars/calendar/weekdays/weekday/dayworking", dayWorking},
    End{"/project/calendars/calendar/weekdays/weekday/timeperiod/fromdate", dayFromDate},
    End{"/project/calendars/calendar/weekdays/weekday/timeperiod/todate", dayToDate},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime", rangeEnd},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/fromtime", rangeFrom},
    End{"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/totime", rangeTo},
    End{"/project/calendars/calendar/exceptions/exception", endException},
    End{"/project/calendars/calendar/exceptions/exception/dayworking", dayWorking},
    End{"/project/calendars/calendar/exceptions/exception/timeperiod/fromdate", dayFromDate},
    End{"/project/calendars/calendar/exceptions/exception/timeperiod/todate", dayToDate},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime", rangeEnd},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/fromtime", rangeFrom},
    End{"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/totime", rangeTo},
    End{"/project/calendars/calendar/exceptions/exception/enteredbyoccurrences",
        [](Reader& r, std::string_view t) { r.dayImage.enteredByOccurrences = r.boolean(t); }},
    End{"/project/calendars/calendar/exceptions/exception/type",
        [](Reader& r, std::string_view t) {
          if (const std::int32_t type = r.integer(t); type >= 1 && type <= 9) r.dayImage.type = type;
        }},
    End{"/project/calendars/calendar/exceptions/exception/occurrences",
        [](Reader& r, std::string_view t) { r.dayImage.occurrences = r.integer(t); }},
    End{"/project/calendars/calendar/exceptions/exception/name",
        [](Reader& r, std::string_view t) { r.dayImage.name = std::string(t); }},
    End{"/project/calendars/calendar/exceptions/exception/period",
        [](Reader& r, std::string_view t) { r.dayImage.period = r.integer(t); }},
    End{"/project/calendars/calendar/exceptions/exception/daysofweek",
        [](Reader& r, std::string_view t) { r.dayImage.daysOfWeek = r.integer(t); }},
    End{"/project/calendars/calendar/exceptions/exception/monthitem",
        [](Reader& r, std::string_view t) {
          if (const std::int32_t item = r.integer(t); item >= 0 && item <= 9) r.dayImage.monthItem = item;
        }},
    End{"/project/calendars/calendar/exceptions/exception/monthposition",
        [](Reader& r, std::string_view t) { r.dayImage.monthPosition = r.integer(t); }},
    End{"/project/calendars/calendar/exceptions/exception/month",
        [](Reader& r, std::string_view t) { r.dayImage.month = r.integer(t); }},
    End{"/project/calendars/calendar/exceptions/exception/monthday",
        [](Reader& r, std::string_view t) { r.dayImage.monthDay = r.integer(t); }},
};

// --- Extended attribute definitions -------------------------------------------

template <typename Apply>
void onAttributeDef(Reader& r, Apply apply) {
  if (r.currentExtendedAttributeDef) apply(*r.currentExtendedAttributeDef);
}

template <auto Field>
void attributeDefText(Reader& r, std::string_view t) {
  onAttributeDef(r, [&](MpxExtendedAttributeDef& d) { d.*Field = std::string(t); });
}

void startAttributeDef(Reader& r) { r.currentExtendedAttributeDef = std::make_shared<MpxExtendedAttributeDef>(); }

void endAttributeDef(Reader& r, std::string_view) {
  if (const auto& def = r.currentExtendedAttributeDef)
    insertUnique(r.data.header.extendedAttributeDefs, def->fieldId, def);
}

using AttributeDef = MpxExtendedAttributeDef;

constexpr std::array attributeDefEnd{
    End{"/project/extendedattributes/extendedattribute", endAttributeDef},
    End{"/project/extendedattributes/extendedattribute/fieldid", attributeDefText<&AttributeDef::fieldId>},
    End{"/project/extendedattributes/extendedattribute/fieldname", attributeDefText<&AttributeDef::fieldName>},
    End{"/project/extendedattributes/extendedattribute/alias", attributeDefText<&AttributeDef::alias>},
    End{"/project/extendedattributes/extendedattribute/phoneticalias", attributeDefText<&AttributeDef::phoneticAlias>},
    End{"/project/extendedattributes/extendedattribute/formula", attributeDefText<&AttributeDef::formula>},
    End{"/project/extendedattributes/extendedattribute/rolluptype",
        [](Reader& r, std::string_view t) {
          onAttributeDef(r, [&](AttributeDef& d) { d.rollupType = r.integer(t); });
        }},
    End{"/project/extendedattributes/extendedattribute/calculationtype",
        [](Reader& r, std::string_view t) {
          onAttributeDef(r, [&](AttributeDef& d) {
            const std::int32_t type = r.integer(t);
            d.calculatedByRollup = type == 1;
            d.calculatedByFormula = type == 2;
          });
        }},
    End{"/project/extendedattributes/extendedattribute/restrictvalues",
        [](Reader& r, std::string_view t) {
          onAttributeDef(r, [&](AttributeDef& d) { d.restrictValues = r.boolean(t); });
        }},
    End{"/project/extendedattributes/extendedattribute/appendnewvalues",
        [](Reader& r, std::string_view t) {
          onAttributeDef(r, [&](AttributeDef& d) { d.appendNewValues = r.boolean(t); });
        }},
    End{"/project/extendedattributes/extendedattribute/default",
        [](Reader& r, std::string_view t) {
          onAttributeDef(r, [&](AttributeDef& d) { d.defaultValue = r.integer(t); });
        }},
    End{"/project/extendedattributes/extendedattribute/valuelist/value",
        [](Reader& r, std::string_view) {
          onAttributeDef(r, [&](AttributeDef& d) { d.values.push_back(r.listValue); });
        }},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/id",
        [](Reader& r, std::string_view t) { r.listValue.id = r.integer(t); }},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/value",
        [](Reader& r, std::string_view t) { r.listValue.value = std::string(t); }},
    End{"/project/extendedattributes/extendedattribute/valuelist/value/description",
        [](Reader& r, std::string_view t) { r.listValue.description = std::string(t); }},
};

// --- Outline code definitions -------------------------------------------------

template <typename Apply>
void onOutlineCodeDef(Reader& r, Apply apply) {
  if (r.currentOutlineCodeDef) apply(*r.currentOutlineCodeDef);
}

template <auto Field>
void outlineCodeDefText(Reader& r, std::string_view t) {
  onOutlineCodeDef(r, [&](MpxOutlineCodeDef& d) { d.*Field = std::string(t); });
}

template <auto Field>
void outlineCodeDefFlag(Reader& r, std::string_view t) {
  onOutlineCodeDef(r, [&](MpxOutlineCodeDef& d) { d.*Field = r.boolean(t); });
}

void startOutlineCodeDef(Reader& r) { r.currentOutlineCodeDef = std::make_shared<MpxOutlineCodeDef>(); }

void endOutlineCodeDef(Reader& r, std::string_view) {
  if (const auto& def = r.currentOutlineCodeDef) insertUnique(r.data.header.outlineCodeDefs, def->fieldId, def);
}

using OutlineCodeDef = MpxOutlineCodeDef;

constexpr std::array outlineCodeDefEnd{
    End{"/project/outlinecodes/outlinecode", endOutlineCodeDef},
    End{"/project/outlinecodes/outlinecode/fieldid", outlineCodeDefText<&OutlineCodeDef::fieldId>},
    End{"/project/outlinecodes/outlinecode/fieldname", outlineCodeDefText<&OutlineCodeDef::fieldName>},
    End{"/project/outlinecodes/outlinecode/alias", outlineCodeDefText<&OutlineCodeDef::alias>},
    End{"/project/outlinecodes/outlinecode/phoneticalias", outlineCodeDefText<&OutlineCodeDef::phoneticAlias>},
    End{"/project/outlinecodes/outlinecode/enterprise", outlineCodeDefFlag<&OutlineCodeDef::enterprise>},
    End{"/project/outlinecodes/outlinecode/enterpriseoutlinecodealias",
        [](Reader& r, std::string_view t) {
          onOutlineCodeDef(r, [&](OutlineCodeDef& d) { d.enterpriseOutlineCodeAlias = r.integer(t); });
        }},
    End{"/project/outlinecodes/outlinecode/resourcesubstitutionenabled",
        outlineCodeDefFlag<&OutlineCodeDef::resourceSubstitutionEnabled>},
    End{"/project/outlinecodes/outlinecode/leafonly", outlineCodeDefFlag<&OutlineCodeDef::leafOnly>},
    End{"/project/outlinecodes/outlinecode/alllevelsrequired", outlineCodeDefFlag<&OutlineCodeDef::allLevelsRequired>},
    End{"/project/outlinecodes/outlinecode/onlytablevaluesallowed",
        outlineCodeDefFlag<&OutlineCodeDef::onlyTableValuesAllowed>},
    End{"/project/outlinecodes/outlinecode/values/value",
        [](Reader& r, std::string_view) {
          onOutlineCodeDef(r, [&](OutlineCodeDef& d) { d.values.push_back(r.outlineCodeValueDef); });
        }},
    End{"/project/outlinecodes/outlinecode/values/value/valueid",
        [](Reader& r, std::string_view t) { r.outlineCodeValueDef.valueId = r.integer(t); }},
    End{"/project/outlinecodes/outlinecode/values/value/parentvalueid",
        [](Reader& r, std::string_view t) { r.outlineCodeValueDef.parentValueId = r.integer(t); }},
    End{"/project/outlinecodes/outlinecode/values/value/value",
        [](Reader& r, std::string_view t) { r.outlineCodeValueDef.value = std::string(t); }},
    End{"/project/outlinecodes/outlinecode/values/value/description",
        [](Reader& r, std::string_view t) { r.outlineCodeValueDef.description = std::string(t); }},
    End{"/project/outlinecodes/outlinecode/masks/mask",
        [](Reader& r, std::string_view) {
          onOutlineCodeDef(r, [&](OutlineCodeDef& d) { d.masks.push_back(r.outlineCodeMask); });
        }},
    End{"/project/outlinecodes/outlinecode/masks/mask/level",
        [](Reader& r, std::string_view t) { r.outlineCodeMask.level = r.integer(t); }},
    End{"/project/outlinecodes/outlinecode/masks/mask/type",
        [](Reader& r, std::string_view t) { r.outlineCodeMask.type = r.integer(t); }},
    End{"/project/outlinecodes/outlinecode/masks/mask/length",
        [](Reader& r, std::string_view t) { r.outlineCodeMask.length = r.integer(t); }},
    End{"/project/outlinecodes/outlinecode/masks/mask/separator",
        [](Reader& r, std::string_view t) { r.outlineCodeMask.separator = std::string(t); }},
};

// --- The tables -------------------------------------------------------------

template <typename Entry, std::size_t... N>
constexpr auto joined(const std::array<Entry, N>&... parts) {
  std::array<Entry, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

constexpr auto startTable = sortedByPath(std::array{
    Start{"/project/calendars/calendar", startCalendar},
    Start{"/project/calendars/calendar/weekdays/weekday", startDayImage},
    Start{"/project/calendars/calendar/exceptions/exception", startDayImage},
    Start{"/project/extendedattributes/extendedattribute", startAttributeDef},
    Start{"/project/extendedattributes/extendedattribute/valuelist/value",
          [](Reader& r) { r.listValue = MpxListValue{}; }},
    Start{"/project/outlinecodes/outlinecode", startOutlineCodeDef},
    Start{"/project/outlinecodes/outlinecode/values/value",
          [](Reader& r) { r.outlineCodeValueDef = MpxOutlineCodeValueDef{}; }},
    Start{"/project/outlinecodes/outlinecode/masks/mask", [](Reader& r) { r.outlineCodeMask = MpxOutlineCodeMask{}; }},
});
static_assert(isSortedByPath(startTable));

constexpr auto endTable = sortedByPath(joined(projectProperties, calendarEnd, attributeDefEnd, outlineCodeDefEnd));
static_assert(isSortedByPath(endTable));

}  // namespace

std::span<const ProjectXmlStartHandler> projectXmlProjectStartHandlers() { return startTable; }
std::span<const ProjectXmlEndHandler> projectXmlProjectEndHandlers() { return endTable; }

}  // namespace mpp
