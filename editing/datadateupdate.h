#pragma once
// What the two dialogs that move the data date propose and show: the day
// Begin Update starts on, how far that day lies between the project start
// and the latest finish, the name of the storepoint it would create, and the
// date Update on Schedule reaches a count of days, weeks, months or years
// after the data date.
//
//   const Instant today = startOfToday();
//   picker.set(proposeDataDate(storepoint.dataDate, today));
//   const GaugeState gauge = gaugeState(schedule.getProjectStart(), schedule.getLatestFinish(), picked);
//   const std::optional<Instant> date = updateDate(storepoint.dataDate, 1, BaseUnit::Months);   // none: "Out of range"
//
// No function here changes the project.

#include "timebase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace editing {

// The current local day at 00:00, by the program's clock (base/clock.h).
schedule::Instant startOfToday();

// The day Begin Update offers: the data date's day when today lies before
// it, else today. A data date that is unset or infinite offers today.
schedule::Instant proposeDataDate(const schedule::Instant& dataDate, const schedule::Instant& today);

// The progress bar of Begin Update: how far `picked` lies from the project
// start towards the latest finish, in thousandths of the way, full at and
// beyond the finish. Disabled at 0 when the way is empty or backwards, when
// `picked` lies before the start, or when any of the three is not a date.
struct GaugeState {
  static constexpr std::int32_t kRange = 1000;

  bool enabled = false;
  std::int32_t value = 0;

  friend bool operator==(const GaugeState&, const GaugeState&) = default;
};
GaugeState gaugeState(const schedule::Instant& projectStart, const schedule::Instant& latestFinish,
                      const schedule::Instant& picked);

// The units Update on Schedule counts in, in the order its choice lists them;
// the choice's position picks the unit, never its label.
inline constexpr std::array<schedule::BaseUnit, 4> kUpdateUnits = {
    schedule::BaseUnit::Days, schedule::BaseUnit::Weeks, schedule::BaseUnit::Months, schedule::BaseUnit::Years};
// The unit the choice starts on: Weeks.
inline constexpr int kFirstUpdateUnit = 1;

// `count` units after `dataDate` in calendar time, keeping its time of day;
// a month end stays a month end. None when the data date is not a date or
// the sum leaves the years 1400 to 9999.
std::optional<schedule::Instant> updateDate(const schedule::Instant& dataDate, std::int32_t count,
                                            schedule::BaseUnit unit);

// The name Begin Update proposes for its new storepoint, from the name of the
// project's newest storepoint: the text before its trailing number (the whole
// name when it has none), without blanks at either end, a blank, and the first
// counter from that number plus 1 (from 1) that no storepoint is named:
// "Update 3" gives "Update 4", "Baseline" "Baseline 1". A name that is only a
// number gives the counter alone. Empty without storepoints.
std::string proposeStorepointName(const schedule::ProjectManager& project);

// Whether a name can be given to Begin Update's new storepoint.
enum class StorepointNameCheck {
  Usable,
  // Nothing but blanks.
  Empty,
  // A storepoint of the project has it (compared exactly).
  InUse,
};
StorepointNameCheck checkStorepointName(const schedule::ProjectManager& project, const std::string& name);

}  // namespace editing
