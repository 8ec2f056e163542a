/*
 * Works out dates, a gauge position and a storepoint name from values passed in or read from the
 * project. Special dates are sorted out before any arithmetic, and results that cannot be had come
 * back as a disabled gauge or an empty optional. The name proposal tests its candidates with the
 * same check that judges a name the user enters, so what it offers is usable.
 */
#include "datadateupdate.h"

#include "clock.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace editing {

namespace {

using schedule::Instant;

// Special values are the unset date and both infinities.
bool isDate(const Instant& t) { return !t.is_special(); }

constexpr std::string_view kBlanks = " \t\n\r\f\v";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Instant startOfToday() { return Instant(base::currentTime().date()); }

Instant proposeDataDate(const Instant& dataDate, const Instant& today) {
  if (!isDate(dataDate)) return today;
  const Instant dataDay(dataDate.date());
  // Days are compared, not times: a data date of 12 May 17:00 with today 10 May gives 12 May
  // 00:00.
  return today < dataDay ? dataDay : today;
}

GaugeState gaugeState(const Instant& projectStart, const Instant& latestFinish, const Instant& picked) {
  if (!isDate(projectStart) || !isDate(latestFinish) || !isDate(picked)) return {};
  // Whole seconds in 64 bits: the years 1400 to 9999 are some 3e11 of them,
  // so a thousand times a span still fits.
  const std::int64_t span = (latestFinish - projectStart).total_seconds();
  // Capped at the span, so a day past the finish shows a full gauge. A negative span makes this
  // negative too and is turned away below.
  const std::int64_t elapsed = std::min(span, static_cast<std::int64_t>((picked - projectStart).total_seconds()));
  if (span <= 0 || elapsed < 0) return {};
  // Division drops the fraction: day 10 of 30 gives 333, and day 40, capped to 30, gives 1000.
  return {true, static_cast<std::int32_t>(elapsed * GaugeState::kRange / span)};
}

std::optional<Instant> updateDate(const Instant& dataDate, std::int32_t count, schedule::BaseUnit unit) {
  // The date library carries an unset date through a sum unchanged.
  if (!isDate(dataDate)) return std::nullopt;
  try {
    const Instant sum = dataDate + schedule::BaseSpan(count, unit);
    // A sum can also end as a special value without throwing; that counts as out of range too.
    if (!isDate(sum)) return std::nullopt;
    return sum;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::string proposeStorepointName(const schedule::ProjectManager& project) {
  const schedule::Storepoint* newest = project.getNewestStorepoint();
  if (newest == nullptr) return {};
  const std::string_view name = newest->name;
  // Ends as the index of the first trailing digit: 7 for "Update 3", and the full length for a
  // name without a trailing number.
  std::size_t digits = name.size();
  while (digits > 0 && isDigit(name[digits - 1])) --digits;
  std::string_view base = name;
  std::int64_t counter = 1;
  std::int64_t number = 0;
  const char* end = name.data() + name.size();
  // A number too large for 64 bits, or one that adding 1 would overflow, is treated as text: the
  // whole name is kept and counting starts at 1. Leading zeros are lost, so "Update 007" leads to
  // "Update 8".
  if (digits < name.size() && std::from_chars(name.data() + digits, end, number).ec == std::errc() &&
      number < std::numeric_limits<std::int64_t>::max()) {
    base = name.substr(0, digits);
    counter = number + 1;
  }
  base = trimmed(base);
  const auto nameFor = [base](std::int64_t n) {
    return base.empty() ? std::to_string(n) : std::string(base) + " " + std::to_string(n);
  };
  // The newest storepoint need not have the highest number. After "Update 3", with "Update 4" and
  // "Update 5" taken, the loop stops at "Update 6".
  std::string candidate = nameFor(counter);
  while (checkStorepointName(project, candidate) == StorepointNameCheck::InUse) candidate = nameFor(++counter);
  return candidate;
}

StorepointNameCheck checkStorepointName(const schedule::ProjectManager& project, const std::string& name) {
  // Blanks are ignored only for this test; "Update 4" with a blank after it does not clash with
  // "Update 4".
  if (trimmed(name).empty()) return StorepointNameCheck::Empty;
  const auto& storepoints = project.getStorepoints();
  const bool taken = std::any_of(storepoints.begin(), storepoints.end(),
                                 [&name](const auto& storepoint) { return storepoint->name == name; });
  return taken ? StorepointNameCheck::InUse : StorepointNameCheck::Usable;
}

}  // namespace editing
