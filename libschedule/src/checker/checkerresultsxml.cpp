/*
 * Converts the checker's limits and last run to XML and back through tinyxml2. Two tables pair
 * attribute names with members, and both directions walk them, so a new limit or status needs just
 * one table row here. Writers use the current names, while readers fall back to the older ones.
 * The run's own limits are nested inside its results by the same functions that handle the
 * project's limits. Bad input is treated by kind: a malformed limit ends the reading, whereas a
 * missing or unreadable date or status is replaced by a fallback value.
 */
#include "checker/checkerresultsxml.h"

#include "attributefailure.h"
#include "clock.h"
#include "datetimetext.h"
#include "decimaltext.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <array>
#include <charconv>
#include <exception>

namespace schedule {

namespace {

// The member pointer lets one loop read or write every limit. A null olderName marks a limit with
// no second name to look under.
struct LimitName {
  const char* name;
  const char* olderName;
  std::int32_t CheckerSettings::*limit;
};

// In the order the attributes are written.
constexpr std::array<LimitName, 9> kLimits = {{
    {"open_starts", "openstart", &CheckerSettings::openStarts},
    {"open_finishes", "openfin", &CheckerSettings::openFinishes},
    {"excess_duration", "excessdur", &CheckerSettings::excessDuration},
    {"excess_lag", "excesslag", &CheckerSettings::excessLag},
    {"excess_free_float", "excessfloat", &CheckerSettings::excessFreeFloat},
    {"excess_total_float", "excesstotalfloat", &CheckerSettings::excessTotalFloat},
    {"constraints", nullptr, &CheckerSettings::constraints},
    {"minimum_percent_critical", "perclow", &CheckerSettings::minimumPercentCritical},
    {"maximum_percent_critical", "perchigh", &CheckerSettings::maximumPercentCritical},
}};

// Some older names, such as "openstart", also occur in kLimits; they don't clash because limits
// are read from the parameters element and statuses from the results element.
struct StatusName {
  const char* name;
  const char* olderName;
  CheckStatus CheckerResults::*status;
};

// In the order the attributes are written. The older open-finish name is not
// the one the parameters used.
constexpr std::array<StatusName, 8> kStatuses = {{
    {"open_starts", "openstart", &CheckerResults::openStarts},
    {"open_finishes", "openfinish", &CheckerResults::openFinishes},
    {"excess_duration", "duration", &CheckerResults::excessDuration},
    {"excess_lag", "lag", &CheckerResults::excessLag},
    {"excess_free_float", "freefloat", &CheckerResults::excessFreeFloat},
    {"excess_total_float", "totalfloat", &CheckerResults::excessTotalFloat},
    {"constraints", nullptr, &CheckerResults::constraints},
    {"percent_critical", "percentcritical", &CheckerResults::percentCritical},
}};

// The first version whose files carry the run date.
constexpr std::int64_t kFirstVersionWithRunDate = 53;

// The longest 64-bit value takes 20 characters, sign included, so 24 always suffice and the error
// needs no check. to_chars writes no terminating zero, hence the string built from two pointers.
std::string decimal(std::int64_t value) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Accepts digits alone: a sign or a space gives an empty optional, as does a range reaching past
// the end of the text. "07" is built up as 0, then 0 * 10 + 7 = 7.
std::optional<int> digitsAt(std::string_view text, std::size_t position, std::size_t count) {
  if (position + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = position; i < position + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

Instant todayAtMidnight() { return Instant(base::currentTime().date()); }

// Starts from the default limits and overwrites those the element carries, so a partial element
// still yields a complete set.
CheckerSettings readLimits(const tinyxml2::XMLElement* parameters) {
  CheckerSettings settings;
  for (const LimitName& limit : kLimits) {
    const char* text = attributeOr(parameters, limit.name, limit.olderName);
    if (!text) {
      LOG(WARNING) << "CPM checker parameters lack \"" << limit.name << "\"; keeping the default "
                   << settings.*limit.limit;
      continue;
    }
    // Whole digits only: an optional sign, then at least one digit, nothing else.
    const std::optional<std::int32_t> value =
        base::readInteger<std::int32_t>(text, {.signs = base::Signs::PlusOrMinus});
    if (!value) {
      LOG(ERROR) << "CPM checker parameter \"" << limit.name << "\" is not a whole number: \"" << text << "\"";
      // This call has to throw: the assignment after it dereferences value, which is empty here.
      // The limit is reported under its current name even if it was found under the older one.
      failAttributeConversion(parameters, limit.name, text);
    }
    settings.*limit.limit = *value;
  }
  return settings;
}

// The version decides before the attribute is looked at: a file of version 52 gets today's date
// even if it has a date attribute, and one of version 53 has it read.
Instant readRunDate(const tinyxml2::XMLElement* results, std::int64_t fileVersion) {
  if (fileVersion < kFirstVersionWithRunDate) return todayAtMidnight();
  const char* text = attributeOr(results, "date", "dateran");
  if (!text) {
    LOG(WARNING) << "CPM checker results lack their run date; taking today";
    return todayAtMidnight();
  }
  const std::optional<Instant> date = checkerDateFromString(text);
  if (!date) {
    LOG(WARNING) << "CPM checker run date \"" << text << "\" is not a date; taking today";
    return todayAtMidnight();
  }
  return *date;
}

}  // namespace

std::string checkerDateToString(const Instant& t) {
  // Must come first, because a special instant has no calendar date or time of day to take apart.
  if (t.is_special()) return {};
  const boost::gregorian::date day = t.date();
  const boost::posix_time::time_duration time = t.time_of_day();
  const auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + decimal(value); };
  std::string year = decimal(day.year());
  // The size test keeps the unsigned subtraction from wrapping round to a huge count when the year
  // already has four or more digits.
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
  return year + twoDigits(day.month()) + twoDigits(day.day()) + "T" + twoDigits(time.hours()) +
         twoDigits(time.minutes()) + twoDigits(time.seconds());
}

std::optional<Instant> checkerDateFromString(std::string_view text) {
  // The extended form, yyyy-mm-ddThh:mm:ss, is the basic one with separators.
  constexpr std::size_t kExtendedLength = 19;
  // The length is tested first so that the fixed positions after it exist.
  if (text.size() >= kExtendedLength && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
      text[16] == ':') {
    std::string basic;
    basic.reserve(text.size() - 4);
    // Takes the pieces between the separators: "2024-05-06T07:08:09.5" gives "2024", "05",
    // "06T07", "08" and "09.5", joined to "20240506T070809.5". The last piece runs to the end and
    // so keeps a fraction.
    basic.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8, 5));
    basic.append(text.substr(14, 2)).append(text.substr(17));
    // Each such call works on a text four characters shorter, so the recursion ends.
    return checkerDateFromString(basic);
  }
  constexpr std::size_t kLength = 15;  // yyyymmddThhmmss
  if (text.size() < kLength || text[8] != 'T') return std::nullopt;
  const std::string_view rest = text.substr(kLength);
  if (!rest.empty() && (rest.front() != '.' || !digitsAt(rest, 1, rest.size() - 1))) return std::nullopt;
  const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 4, 2), day = digitsAt(text, 6, 2);
  const auto hour = digitsAt(text, 9, 2), minute = digitsAt(text, 11, 2), second = digitsAt(text, 13, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Needed because time_duration accepts larger numbers and carries them over: an hour of 24 would
  // silently become midnight of the next day.
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  // The date constructor throws for a month of 13, for 30 February and for years outside Boost's
  // range; the handler turns that into an empty optional.
  try {
    const boost::gregorian::date date(static_cast<unsigned short>(*year), static_cast<unsigned short>(*month),
                                      static_cast<unsigned short>(*day));
    return Instant(date, boost::posix_time::time_duration(*hour, *minute, *second));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool writeCheckerSettings(tinyxml2::XMLNode* parent, const CheckerSettings& settings) {
  if (!parent) {
    LOG(ERROR) << "Cannot write CPM checker parameters without a parent element";
    return false;
  }
  tinyxml2::XMLElement* parameters = parent->GetDocument()->NewElement("parameters");
  // tinyxml2 copies the attribute text, so the temporary string may go once the call returns.
  for (const LimitName& limit : kLimits) parameters->SetAttribute(limit.name, decimal(settings.*limit.limit).c_str());
  parent->InsertEndChild(parameters);
  return true;
}

bool writeCheckerResults(tinyxml2::XMLNode* parent, const CheckerResults& results) {
  if (!parent) {
    LOG(ERROR) << "Cannot write CPM checker results without a parent element";
    return false;
  }
  // Refused before any element is created, so parent is left as it was.
  if (results.date.is_special()) {
    LOG(ERROR) << "Cannot write CPM checker results that hold no run";
    return false;
  }
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("results");
  element->SetAttribute("date", checkerDateToString(results.date).c_str());
  for (const StatusName& status : kStatuses) {
    // checkStatusName throws for a value outside the enumeration. As the element is not inserted
    // until all statuses are set, parent then gains no half-filled results.
    element->SetAttribute(status.name, checkStatusName(results.*status.status).c_str());
  }
  parent->InsertEndChild(element);
  return writeCheckerSettings(element, results.settings);
}

bool writeCpmChecker(tinyxml2::XMLNode* root, const CheckerSettings& settings, const CheckerResults& results) {
  if (!root) {
    LOG(ERROR) << "Cannot write the CPM checker without a root element";
    return false;
  }
  tinyxml2::XMLElement* checker = root->GetDocument()->NewElement("cpm_checker");
  root->InsertEndChild(checker);
  if (!writeCheckerSettings(checker, settings)) return false;
  // Having no run is not a failure: the element then holds just the settings and the answer is
  // true.
  return results.date.is_special() || writeCheckerResults(checker, results);
}

bool writeCpmChecker(tinyxml2::XMLNode* root, const ProjectManager& project) {
  // Results read from a file or stored by a run always carry a date; anything
  // else was never a run.
  static const CheckerResults kNoRun;
  return writeCpmChecker(root, project.getCheckerSettings(),
                         project.hasCheckerResults() ? project.getCheckerResults() : kNoRun);
}

// Serves both the project's limits and those nested in a run's results. The empty optional tells a
// missing element from one whose limits all equal the defaults.
std::optional<CheckerSettings> readCheckerSettings(const tinyxml2::XMLElement* parent) {
  const tinyxml2::XMLElement* parameters = firstChildElementOr(parent, "parameters", "cpmparams");
  if (!parameters) return std::nullopt;
  return readLimits(parameters);
}

std::optional<CheckerResults> readCheckerResults(const tinyxml2::XMLElement* parent, std::int64_t fileVersion) {
  const tinyxml2::XMLElement* element = firstChildElementOr(parent, "results", "cpmresults");
  if (!element) return std::nullopt;
  CheckerResults results;
  results.date = readRunDate(element, fileVersion);
  bool allPassed = true;
  for (const StatusName& status : kStatuses) {
    const char* text = attributeOr(element, status.name, status.olderName);
    if (!text) LOG(WARNING) << "CPM checker results lack \"" << status.name << "\"; reading it as Failed";
    // A missing attribute is passed on as empty text, since a string_view cannot be built from
    // null; it matches no status name and so becomes Failed.
    results.*status.status = checkStatusFromName(text ? text : "");
    allPassed = allPassed && results.*status.status != CheckStatus::Failed;
  }
  const char* passed = element->Attribute("checkerPassed");
  // An attribute that is present wins over the statuses, and any text but "true", such as "1" or
  // "TRUE", counts as false.
  results.checkerPassed = passed ? std::string_view(passed) == "true" : allPassed;
  results.settings = readCheckerSettings(element).value_or(CheckerSettings());
  return results;
}

bool readCpmChecker(const tinyxml2::XMLElement* root, std::int64_t fileVersion, ProjectManager& project) {
  if (!root) {
    LOG(ERROR) << "Cannot read the CPM checker without a root element";
    return false;
  }
  const tinyxml2::XMLElement* checker = root->FirstChildElement("cpm_checker");
  if (!checker) checker = root;
  const std::optional<CheckerSettings> settings = readCheckerSettings(checker);
  // Stored before the results are read: if a limit inside the results then throws, the project
  // already has the new settings but not the results.
  if (settings) project.setCheckerSettings(*settings);
  const std::optional<CheckerResults> results = readCheckerResults(checker, fileVersion);
  if (results) project.setCheckerResults(*results);
  // False does not mean that nothing changed, as either half may have been stored alone.
  return settings && results;
}

}  // namespace schedule
