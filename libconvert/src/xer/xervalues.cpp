#include "xer/xervalues.h"

#include "activitymanager.h"
#include "decimaltext.h"
#include "gregorian.h"
#include "nonwork.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

namespace prj_convert {

using schedule::Instant;

namespace {

// 30 December 1899: day 0 of the serial numbers P6 gives days.
const std::int64_t kSerialDayZero = boost::gregorian::date(1899, 12, 30).day_number();

void appendDigits(std::string& out, long value, int width) {
  char buffer[8];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(width));
}

const char* specialText(const Instant& t) {
  if (t.is_neg_infinity()) return "-infinity";
  if (t.is_pos_infinity()) return "+infinity";
  return "not-a-date-time";
}

// The clock's count of a date and time, split into whole days since the
// calendar's first day and the time into that day.
struct DayAndTime {
  std::int64_t day;
  std::int64_t tickOfDay;
};

const Instant kFirstInstant{boost::gregorian::date(boost::gregorian::min_date_time)};
const std::int64_t kTicksPerDay = boost::posix_time::time_duration::ticks_per_second() * 86400;

DayAndTime dayAndTime(const Instant& t) {
  const std::int64_t ticks = (t - kFirstInstant).ticks();
  return {ticks / kTicksPerDay, ticks % kTicksPerDay};
}

// "YYYY-MM-DD". A schedule's dates fall on the same days over and over, and
// working a day out into year, month and day is most of the cost of writing
// one, so the texts of recent days are kept (per thread: exports may run side
// by side).
void appendDay(std::string& text, const Instant& t, std::int64_t day) {
  struct DayText {
    std::int64_t day = -1;
    std::array<char, 10> text{};
  };
  thread_local std::array<DayText, 1024> recent;
  DayText& kept = recent[static_cast<std::size_t>(day) % recent.size()];
  if (kept.day != day) {
    const auto ymd = t.date().year_month_day();
    std::string made;
    appendDigits(made, ymd.year, 4);
    made.push_back('-');
    appendDigits(made, ymd.month, 2);
    made.push_back('-');
    appendDigits(made, ymd.day, 2);
    std::copy(made.begin(), made.end(), kept.text.begin());
    kept.day = day;
  }
  text.append(kept.text.data(), kept.text.size());
}

void appendAtTimeOfDay(std::string& text, const Instant& t, const char* time) {
  if (t.is_special()) {
    text.append(specialText(t));
    return;
  }
  appendDay(text, t, dayAndTime(t).day);
  text.append(time);
}

std::string atTimeOfDay(const Instant& t, const char* time) {
  std::string text;
  text.reserve(16);
  appendAtTimeOfDay(text, t, time);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes exactly `count` digits at `at`.
bool fixedDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  if (text.size() - at < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!isDigit(text[at + i])) return false;
    value = value * 10 + (text[at + i] - '0');
  }
  at += count;
  return true;
}

std::string_view digitRun(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return text.substr(begin, at - begin);
}

// Hours or minutes past the date library's years would wrap the tick count:
// anything beyond its span of years is out of range.
std::int64_t boundedCount(std::string_view digits, std::int64_t limit) {
  const std::optional<std::int64_t> value = base::readInteger<std::int64_t>(digits, {.signs = base::Signs::None});
  if (!value || *value > limit) throw std::out_of_range("hours and minutes of an XER date beyond the supported years");
  return *value;
}

const std::string& checkedResourceType(const schedule::Resource* resource, const char* message) {
  static const std::array<std::string, 3> kTexts = {"RT_Labor", "RT_Equip", "RT_Mat"};
  const std::int32_t type = resource != nullptr ? static_cast<std::int32_t>(resource->getType()) : -1;
  if (type < 0 || type > 2) {
    LOG(ERROR) << message;
    return kTexts[0];
  }
  return kTexts[static_cast<std::size_t>(type)];
}

}  // namespace

std::string formatXerDate(const Instant& t, bool withTime) {
  if (t.is_special()) return specialText(t);
  const DayAndTime at = dayAndTime(t);
  std::string text;
  text.reserve(16);
  appendDay(text, t, at.day);
  if (withTime) {
    const std::int64_t minutes = at.tickOfDay / (kTicksPerDay / (24 * 60));
    text.push_back(' ');
    appendDigits(text, static_cast<long>(minutes / 60), 2);
    text.push_back(':');
    appendDigits(text, static_cast<long>(minutes % 60), 2);
  }
  return text;
}

std::string formatXerStartDate(const Instant& t) { return atTimeOfDay(t, " 08:00"); }

std::string formatXerFinishDate(const Instant& t) { return atTimeOfDay(t, " 17:00"); }

void appendXerStartDate(std::string& text, const Instant& t) { appendAtTimeOfDay(text, t, " 08:00"); }

void appendXerFinishDate(std::string& text, const Instant& t) { appendAtTimeOfDay(text, t, " 17:00"); }

Instant parseXerDate(std::string_view text) {
  // The grammar is "(\d{4})-(\d{2})-(\d{2}) ?(\d*):?(\d*)" matched whole; each
  // part has one way to match, so a single left-to-right pass decides.
  std::size_t at = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  std::string_view hours;
  std::string_view minutes;
  bool matched = fixedDigits(text, at, 4, year) && at < text.size() && text[at++] == '-' &&
                 fixedDigits(text, at, 2, month) && at < text.size() && text[at++] == '-' &&
                 fixedDigits(text, at, 2, day);
  if (matched) {
    if (at < text.size() && text[at] == ' ') ++at;
    hours = digitRun(text, at);
    if (at < text.size() && text[at] == ':') ++at;
    minutes = digitRun(text, at);
    matched = at == text.size();
  }
  if (!matched) {
    LOG(ERROR) << "Could not create date from string: '" << text << "'";
    throw std::runtime_error("invalid date time string");
  }
  const boost::gregorian::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                    static_cast<unsigned short>(day));
  if (hours.empty() || minutes.empty()) return Instant(date);
  // 8,600 years of minutes fit easily in 64 bits and cover every date the
  // library can hold.
  constexpr std::int64_t kMinutesLimit = std::int64_t(8600) * 366 * 24 * 60;
  const std::int64_t total = boundedCount(hours, kMinutesLimit / 60) * 60 + boundedCount(minutes, kMinutesLimit);
  const Instant result = Instant(date) + boost::posix_time::minutes(total);
  if (result.is_special() || result.date().year() > 9999)
    throw std::out_of_range("hours and minutes of an XER date beyond the supported years");
  return result;
}

std::int64_t xerDaySerial(const boost::gregorian::date& day) {
  return static_cast<std::int64_t>(day.day_number()) - kSerialDayZero;
}

namespace {

// The days of every rule but the standard weekdays, ascending, each once.
std::vector<std::int64_t> exceptionDayNumbers(const schedule::Calendar& calendar,
                                              const schedule::Storepoint* storepoint) {
  using schedule::Period;
  const Period unbounded{Instant(boost::date_time::neg_infin), Instant(boost::date_time::pos_infin)};
  // A rule without end or count would list days for ever: it is cut to the
  // schedule's span widened by that span on each side.
  std::optional<Period> window;
  auto scheduleWindow = [&]() -> const Period& {
    if (!window) {
      window.emplace(Instant(boost::date_time::not_a_date_time), Instant(boost::date_time::not_a_date_time));
      if (storepoint != nullptr && storepoint->activityManager != nullptr) {
        const Instant earliest = storepoint->activityManager->getEarliestStart();
        const Instant latest = storepoint->activityManager->getLatestFinish();
        if (!earliest.is_special() && !latest.is_special()) {
          // Only the dates decide which days a rule lists, so the window runs
          // from midnight to midnight, held inside the date library's years.
          namespace gregorian = schedule::gregorian;
          const std::int64_t span = schedule::unitsBetween(earliest, latest, schedule::BaseUnit::Days);
          const std::int64_t first = std::max(gregorian::dayNumberOf(earliest) - span, gregorian::minDay());
          const std::int64_t end = gregorian::dayNumberOf(latest) + span;
          window.emplace(gregorian::midnightOf(first),
                         end > gregorian::maxDay() ? Instant(boost::date_time::pos_infin) : gregorian::midnightOf(end));
        }
      }
    }
    return *window;
  };
  std::vector<std::int64_t> days;
  for (const auto& rule : calendar.getRules()) {
    if (rule == nullptr || dynamic_cast<const schedule::InternalWeekly*>(rule.get()) != nullptr) continue;
    const bool endless = rule->getUntil().is_pos_infinity() && rule->getCount() == 0;
    const Period& period = endless ? scheduleWindow() : unbounded;
    if (period.begin().is_not_a_date_time()) continue;
    for (const Period& day : rule->getNonWorkDays(period)) days.push_back(day.begin().date().day_number());
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

}  // namespace

std::string xerCalendarData(const xer::Row& row) {
  const schedule::Calendar* calendar = row.getCalendar().get();
  if (calendar == nullptr) {
    LOG(ERROR) << "XER calendar data asked of a row without a calendar";
    return {};
  }
  std::array<bool, 7> nonWorkWeekday{};
  for (const auto& rule : calendar->getRules()) {
    if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get());
        weekly != nullptr && weekly->getWeekday() >= 0 && weekly->getWeekday() < 7)
      nonWorkWeekday[static_cast<std::size_t>(weekly->getWeekday())] = true;
  }
  std::string text = "(0||CalendarData()((0||DaysOfWeek()(";
  for (int i = 1; i <= 7; ++i) {
    const std::string number = std::to_string(i);
    if (nonWorkWeekday[static_cast<std::size_t>(i - 1)])
      text += "(0||" + number + "()())";
    else
      text += "(0||" + number + "()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))";
  }
  text += "))(0||Exceptions()(";
  std::int64_t k = 0;
  for (const std::int64_t day : exceptionDayNumbers(*calendar, row.getStorepoint())) {
    text += "(0||" + std::to_string(k++) + "(d|" + std::to_string(day - kSerialDayZero) + ")())";
  }
  text += "))))";
  return text;
}

namespace {

constexpr std::string_view kShortNameField = "XER: Short Name";

bool isKeyCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string_view shortNameKey(std::string_view name) {
  std::size_t length = 0;
  while (length < name.size() && isKeyCharacter(name[length])) ++length;
  return name.substr(0, length);
}

// Every value's generated short name, in one pass over the code's values to
// count the keys and one to number the values that share theirs.
void fillGeneratedShortNames(const schedule::ActivityCode& code, xer::IdAllocator::ShortNames& names) {
  struct KeyUse {
    std::size_t total = 0;
    std::size_t numbered = 0;
  };
  std::unordered_map<std::string_view, KeyUse> uses;
  for (const auto& value : code.getValues()) ++uses[shortNameKey(value.name)].total;
  for (const auto& value : code.getValues()) {
    const std::string_view key = shortNameKey(value.name);
    KeyUse& use = uses[key];
    std::string name(key);
    if (use.total > 1) name += std::to_string(++use.numbered);
    names.emplace(&value, std::move(name));
  }
}

}  // namespace

std::string xerCodeValueShortName(const xer::Row& row) {
  const schedule::ActivityCode* code = row.getActivityCode();
  const schedule::ActivityCode::Value* value = row.getCodeValue();
  if (code == nullptr || value == nullptr) {
    LOG(ERROR) << "XER short name asked of a row without an activity code value";
    return {};
  }
  if (value->name == schedule::ActivityCode::kNoneValueName) return " ";
  const schedule::Storepoint* storepoint = row.getStorepoint();
  if (storepoint != nullptr && storepoint->activityManager != nullptr) {
    const auto& fields = storepoint->activityManager->getCodeValueUserDefinedFields();
    if (const schedule::UserDefinedField* field = fields.findByName(kShortNameField); field != nullptr) {
      // The import makes the field a text field; data of another kind is
      // passed over, and the generated name stands.
      if (const auto data = code->getValueUserDefinedData(value->uuid, field->uuid);
          data && std::holds_alternative<std::string>(*data))
        return std::get<std::string>(*data);
    }
  }
  xer::IdAllocator::ShortNames& names = row.getAllocator().shortNamesOf(code);
  if (names.empty()) fillGeneratedShortNames(*code, names);
  if (const auto found = names.find(value); found != names.end()) return found->second;
  // A value record that is not the code's own (a copy): its name among the
  // code's values decides.
  for (const auto& other : code->getValues())
    if (other.uuid == value->uuid) return names[&other];
  return std::string(shortNameKey(value->name));
}

std::string xerResourceType(const xer::Row& row) {
  return checkedResourceType(row.getResource().get(), "Invalid resource type during XER resource export");
}

std::string xerAssignmentResourceType(const xer::Row& row) {
  return checkedResourceType(row.getAssignment().getResource().get(),
                             "Invalid resource type during XER resource assignment export");
}

}  // namespace prj_convert
