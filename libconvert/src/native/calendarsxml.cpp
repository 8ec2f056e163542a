#include "native/calendarsxml.h"

#include "datetimetext.h"
#include "native/elementlocation.h"
#include "native/filevalues.h"
#include "native/formatversion.h"

#include <glog/logging.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace prj_convert {

using schedule::Calendar;
using schedule::Instant;
using schedule::NonWork;

namespace {

using CalendarList = std::vector<std::shared_ptr<Calendar>>;

// The oldest files with calendars, and the first with the current element form.
constexpr FormatVersion kFirstLegacyForm{0, 25};
constexpr FormatVersion kFirstCurrentForm{0, 53};

const boost::gregorian::date kNoEndDate(boost::gregorian::pos_infin);

// ---- Writing ----

// The five kinds in the order the writer tests them: Monthly and Yearly share
// MonthlyOptions, so each concrete class is tested on its own.
enum class RuleKind { Daily, InternalWeekly, Weekly, Monthly, Yearly };

std::optional<RuleKind> kindOf(const NonWork& rule) {
  if (dynamic_cast<const schedule::Daily*>(&rule)) return RuleKind::Daily;
  if (dynamic_cast<const schedule::InternalWeekly*>(&rule)) return RuleKind::InternalWeekly;
  if (dynamic_cast<const schedule::Weekly*>(&rule)) return RuleKind::Weekly;
  if (dynamic_cast<const schedule::Monthly*>(&rule)) return RuleKind::Monthly;
  if (dynamic_cast<const schedule::Yearly*>(&rule)) return RuleKind::Yearly;
  return std::nullopt;
}

const char* typeName(RuleKind kind) {
  switch (kind) {
    case RuleKind::Daily:
      return "daily";
    case RuleKind::InternalWeekly:
      return "internal_weekly";
    case RuleKind::Weekly:
      return "weekly";
    case RuleKind::Monthly:
      return "monthly";
    case RuleKind::Yearly:
      return "yearly";
  }
  return "";
}

std::optional<RuleKind> kindNamed(std::string_view type) {
  for (const RuleKind kind :
       {RuleKind::Daily, RuleKind::InternalWeekly, RuleKind::Weekly, RuleKind::Monthly, RuleKind::Yearly})
    if (type == typeName(kind)) return kind;
  return std::nullopt;
}

// Why the file cannot hold the rule so that reading it back gives the same
// rule, or null when it can. An unset start or until is left out and reads
// back unset; the reader takes no other special value but "+infinity" for until.
const char* whyNotWritable(const NonWork& rule, std::optional<RuleKind> kind) {
  if (!kind) return "of an unknown kind";
  if (*kind == RuleKind::InternalWeekly) {
    const auto& weekly = static_cast<const schedule::InternalWeekly&>(rule);
    return weekdayText(weekly.getWeekday()) ? nullptr : "with a weekday outside Sunday to Saturday";
  }
  // The rules raise an until below start + 1 day, so only the start can be
  // an infinity the reader refuses.
  if (rule.getStart().is_infinity()) return "starting at an infinity";
  return nullptr;
}

void setDateTimeUnlessUnset(tinyxml2::XMLElement* element, const char* name, const Instant& t) {
  if (!t.is_not_a_date_time()) element->SetAttribute(name, dateTimeText(t).c_str());
}

// Null, with an ERROR line, for a rule the file cannot express.
tinyxml2::XMLElement* makeRuleElement(tinyxml2::XMLDocument& document, const NonWork& rule,
                                      const std::string& calendarName) {
  const auto kind = kindOf(rule);
  if (const char* reason = whyNotWritable(rule, kind)) {
    LOG(ERROR) << "Non-work rule " << reason << " not saved in calendar '" << calendarName << "'";
    return nullptr;
  }

  tinyxml2::XMLElement* element = document.NewElement("non_work");
  element->SetAttribute("type", typeName(*kind));
  if (*kind == RuleKind::InternalWeekly) {
    const auto& weekly = static_cast<const schedule::InternalWeekly&>(rule);
    element->SetAttribute("weekday", weekdayText(weekly.getWeekday()));
    return element;
  }
  setDateTimeUnlessUnset(element, "start", rule.getStart());
  setDateTimeUnlessUnset(element, "until", rule.getUntil());
  element->SetAttribute("interval", integerText(rule.getInterval()).c_str());
  // The file keeps the count signed 32-bit; the cast round trips every value.
  element->SetAttribute("count", integerText(static_cast<std::int32_t>(rule.getCount())).c_str());
  if (const auto* options = dynamic_cast<const schedule::MonthlyOptions*>(&rule)) {
    element->SetAttribute("snaps_to_eom", options->getSnapsToEom() ? "1" : "0");
    element->SetAttribute("nth_dow", integerText(options->getNthDow()).c_str());
  }
  return element;
}

// ---- Reading the current form ----

Instant dateTimeOr(const char* text, const Instant& absent) { return text ? requireDateTime(text) : absent; }

std::int32_t integerOr(const char* text, std::int32_t absent) { return text ? requireInt32(text) : absent; }

// The rule an element describes, converting only the attributes its kind
// uses. A malformed value throws conversion_error.
std::shared_ptr<NonWork> readRule(const tinyxml2::XMLElement* element, RuleKind kind) {
  if (kind == RuleKind::InternalWeekly) {
    const char* weekday = element->Attribute("weekday");
    // Any text that is not a day name means Sunday.
    const int day = weekday ? parseWeekdayText(weekday).value_or(0) : 0;
    return std::make_shared<schedule::InternalWeekly>(static_cast<std::int16_t>(day));
  }

  const Instant unset(boost::posix_time::not_a_date_time);
  const Instant start = dateTimeOr(element->Attribute("start"), unset);
  const char* untilText = element->Attribute("until");
  const Instant until = untilText && std::string_view(untilText) == "+infinity" ? Instant(boost::posix_time::pos_infin)
                                                                                : dateTimeOr(untilText, unset);
  const std::int32_t interval = integerOr(element->Attribute("interval"), 0);
  const auto count = static_cast<std::uint32_t>(integerOr(element->Attribute("count"), 0));
  // Rules are whole days: the time of day goes.
  const boost::gregorian::date startDate = start.date();
  const boost::gregorian::date untilDate = until.date();

  if (kind == RuleKind::Daily) return std::make_shared<schedule::Daily>(startDate, untilDate, interval, count);
  if (kind == RuleKind::Weekly) return std::make_shared<schedule::Weekly>(startDate, untilDate, interval, count);
  const char* snapsText = element->Attribute("snaps_to_eom");
  const bool snapsToEom = snapsText ? requireDigitBool(snapsText) : false;
  const std::int32_t nthDow = integerOr(element->Attribute("nth_dow"), 0);
  if (kind == RuleKind::Monthly)
    return std::make_shared<schedule::Monthly>(startDate, untilDate, interval, count, snapsToEom, nthDow);
  return std::make_shared<schedule::Yearly>(startDate, untilDate, interval, count, snapsToEom, nthDow);
}

// The current form's rule, or null with an ERROR line when the element has no
// type this reader knows. The type decides first: such an element is skipped
// before any of its values is converted.
std::shared_ptr<NonWork> readCurrentRule(const tinyxml2::XMLElement* element, const std::string& calendarName) {
  const char* type = element->Attribute("type");
  if (!type) {
    LOG(ERROR) << "Non-work rule without a type skipped in calendar '" << calendarName << "'";
    return nullptr;
  }
  const auto kind = kindNamed(type);
  if (!kind) {
    LOG(ERROR) << "Non-work rule of unknown type '" << type << "' skipped in calendar '" << calendarName << "'";
    return nullptr;
  }
  return readRule(element, *kind);
}

// ---- Reading the legacy form ----

// "No expiration" and a missing "until" mean no end; a text that does not
// convert answers nothing, and the rule is skipped.
std::optional<boost::gregorian::date> legacyEnd(const char* text) {
  if (!text || std::string_view(text) == "No expiration") return kNoEndDate;
  const auto until = parseLegacyDate(text);
  if (!until) return std::nullopt;
  return until->date();
}

std::int32_t legacyInterval(const char* text) { return text ? parseInt32(text).value_or(1) : 1; }

std::shared_ptr<NonWork> readSingleDay(const tinyxml2::XMLElement* element) {
  const char* text = element->Attribute("date");
  if (!text) return nullptr;
  auto date = parseIsoDate(text);
  if (!date) date = parseLocaleDate(text);
  if (!date) return nullptr;
  return std::make_shared<schedule::Daily>(date->date(), kNoEndDate, 1, 1);
}

std::shared_ptr<NonWork> readRepeatDay(const tinyxml2::XMLElement* element) {
  const char* text = element->Attribute("date");
  const auto date = text ? parseLegacyDate(text) : std::nullopt;
  const auto end = legacyEnd(element->Attribute("until"));
  if (!date || !end) return nullptr;
  return std::make_shared<schedule::Monthly>(date->date(), *end, legacyInterval(element->Attribute("monthmod")), 0,
                                             true, 0);
}

std::shared_ptr<NonWork> readRepeatDayOfWeek(const tinyxml2::XMLElement* element) {
  // Older releases stored the standard non-work weekdays as endless weekly
  // rules dated in 1582, the first year of the Gregorian calendar.
  constexpr int kStandardWeekYear = 1582;
  const char* text = element->Attribute("date");
  const auto date = text ? parseLegacyDate(text) : std::nullopt;
  const auto end = legacyEnd(element->Attribute("until"));
  if (!date || !end || date->date().year() < kStandardWeekYear) return nullptr;
  const std::int32_t interval = legacyInterval(element->Attribute("weekmod"));
  const boost::gregorian::date day = date->date();
  if (day.year() == kStandardWeekYear && end->is_pos_infinity() && interval == 1)
    return std::make_shared<schedule::InternalWeekly>(static_cast<std::int16_t>(day.day_of_week().as_number()));
  return std::make_shared<schedule::Weekly>(day, *end, interval, 0);
}

// Rules of a type other than the three, and rules whose dates do not convert,
// are skipped without a word: such files hold them, and their calendars stay.
std::shared_ptr<NonWork> readLegacyRule(const tinyxml2::XMLElement* element, const std::string& /*calendarName*/) {
  const char* type = element->Attribute("type");
  if (!type) return nullptr;
  const std::string_view kind = type;
  if (kind == "single") return readSingleDay(element);
  if (kind == "repeatday") return readRepeatDay(element);
  if (kind == "repeatdayofweek") return readRepeatDayOfWeek(element);
  return nullptr;
}

using RuleReader = std::shared_ptr<NonWork> (*)(const tinyxml2::XMLElement* element, const std::string& calendarName);

// Both forms: "calendar" elements holding rule elements named ruleName, which
// readRule turns into rules (null skips one).
void readCalendarElements(const tinyxml2::XMLElement* container, const char* ruleName, RuleReader readRule,
                          CalendarList& calendars, std::shared_ptr<Calendar>& defaultCalendar) {
  for (const auto* element = container->FirstChildElement("calendar"); element;
       element = element->NextSiblingElement("calendar")) {
    const char* name = element->Attribute("name");
    if (!name) LOG(WARNING) << "Calendar without a name loaded with an empty name";
    auto calendar = std::make_shared<Calendar>(name ? name : "");
    // The mark's value is not looked at.
    if (element->Attribute("default")) defaultCalendar = calendar;
    for (const auto* ruleElement = element->FirstChildElement(ruleName); ruleElement;
         ruleElement = ruleElement->NextSiblingElement(ruleName)) {
      if (auto rule = readingElement(*ruleElement, [&] { return readRule(ruleElement, calendar->getName()); }))
        calendar->addNonWork(rule);
    }
    calendars.push_back(std::move(calendar));
  }
}

}  // namespace

void serializeCalendars(tinyxml2::XMLElement* parent, const std::vector<std::shared_ptr<Calendar>>& calendars,
                        const std::string& defaultName) {
  tinyxml2::XMLDocument& document = *parent->GetDocument();
  tinyxml2::XMLElement* container = document.NewElement("calendars");
  for (const auto& calendar : calendars) {
    if (!calendar) continue;
    tinyxml2::XMLElement* element = document.NewElement("calendar");
    element->SetAttribute("name", calendar->getName().c_str());
    if (!defaultName.empty() && calendar->getName() == defaultName) element->SetAttribute("default", "true");
    for (const auto& rule : calendar->getRules()) {
      if (auto* ruleElement = makeRuleElement(document, *rule, calendar->getName()))
        element->InsertEndChild(ruleElement);
    }
    container->InsertEndChild(element);
  }
  parent->InsertEndChild(container);
}

void serializeStorepointCalendars(tinyxml2::XMLElement* parent, const schedule::Storepoint& storepoint) {
  static const std::vector<std::shared_ptr<Calendar>> kNone;
  // A storepoint names its default calendar in an attribute of its own.
  serializeCalendars(parent, storepoint.activityManager ? storepoint.activityManager->getCalendars() : kNone, "");
}

bool deserializeCalendars(const tinyxml2::XMLElement* parent, std::vector<std::shared_ptr<Calendar>>& calendars,
                          std::shared_ptr<Calendar>& defaultCalendar, int minorVersion, int majorVersion) {
  const FormatVersion version{majorVersion, minorVersion};
  if (version < kFirstLegacyForm) {
    LOG(ERROR) << "<calendars> not loaded";
    return false;
  }
  const bool current = version >= kFirstCurrentForm;
  const tinyxml2::XMLElement* container =
      !parent ? nullptr
              : (current ? schedule::firstChildElementOr(parent, "calendars", "allcalendars")
                         : parent->FirstChildElement("allcalendars"));
  if (!container) {
    LOG(WARNING) << "No calendars found in the file";
    return true;
  }

  // Nothing reaches the caller until the whole section has converted.
  CalendarList found;
  std::shared_ptr<Calendar> foundDefault;
  if (current)
    readCalendarElements(container, "non_work", readCurrentRule, found, foundDefault);
  else
    readCalendarElements(container, "nonwork", readLegacyRule, found, foundDefault);
  calendars.insert(calendars.end(), found.begin(), found.end());
  if (foundDefault) defaultCalendar = foundDefault;
  return true;
}

bool deserializeStorepointCalendars(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                    int minorVersion, int majorVersion) {
  if (!storepoint.activityManager) {
    LOG(ERROR) << "<calendars> not loaded: storepoint '" << storepoint.name << "' has no schedule";
    return false;
  }
  CalendarList calendars;
  std::shared_ptr<Calendar> ignoredDefault;
  const bool read = deserializeCalendars(storepointElement, calendars, ignoredDefault, minorVersion, majorVersion);
  for (const auto& calendar : calendars) storepoint.activityManager->addCalendar(calendar);
  return read;
}

}  // namespace prj_convert
