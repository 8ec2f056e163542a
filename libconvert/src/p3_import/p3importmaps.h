#pragma once
// What the steps of one P3 import hand each other: the calendars made for the
// P3 calendar numbers, the activity codes and WBS codes made for TTL.P3 and
// STR.P3, and the progress of the step at hand. The driver owns them for one
// call.

#include "uuid.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace schedule {
class Calendar;
}

namespace prj_convert {

// (current step, total steps, step text), called on the importing thread.
using P3ProgressCallback = std::function<void(std::int32_t current, std::int32_t total, const std::string& text)>;
// One step's report: adds one to the counter and reports it with the step's text.
using P3StepProgress = std::function<void()>;

// P3 calendar number (1 to 31) to the calendar made for it.
using P3CalendarMap = std::map<std::int16_t, std::shared_ptr<schedule::Calendar>>;

// The activity code made for one TTL.P3 code number and the value made for
// each value short name.
struct P3CodeEntry {
  schedule::Uuid code{};
  std::unordered_map<std::string, schedule::Uuid> values;
};
// By P3 code number.
using P3CodeMap = std::map<std::int32_t, P3CodeEntry>;

// A WBS element's level code and value.
struct P3WbsEntry {
  schedule::Uuid code{};
  schedule::Uuid value{};
};
// By WBS element code (decoded, trimmed).
using P3WbsMap = std::unordered_map<std::string, P3WbsEntry>;

}  // namespace prj_convert
