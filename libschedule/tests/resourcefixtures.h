#pragma once
// The resources and tasks the resource tests assign to each other.
//
//   auto crew = scheduletest::makeResource("Crew");          // 8 hours a day at $10.00 an hour
//   schedule::Activity wall = scheduletest::makeTask("A1000", 5, 4);

#include "activity.h"
#include "resources.h"

#include <cstdint>
#include <memory>
#include <string>

namespace scheduletest {

// A labor resource counted in hours: `unitsPerBase` hours a day at `rate` an hour.
inline std::shared_ptr<schedule::Resource> makeResource(const std::string& name, double unitsPerBase = 8.0,
                                                        schedule::currency_t rate = schedule::currency_t(10'000),
                                                        schedule::currency_t perUse = schedule::currency_t(0)) {
  return std::make_shared<schedule::Resource>(name, schedule::Resource::Labor, "hours", schedule::BaseUnit::Hours, 1.0,
                                              unitsPerBase, rate, perUse);
}

// A task of `original` days whose duration at completion is `atCompletion` days.
inline schedule::Activity makeTask(const std::string& id, std::int32_t original, std::int32_t atCompletion) {
  schedule::Activity activity(id, schedule::BaseUnit::Days);
  activity.setOriginalDuration(schedule::BaseSpan(original, schedule::BaseUnit::Days));
  activity.setDurationAtCompletion(schedule::BaseSpan(atCompletion, schedule::BaseUnit::Days));
  return activity;
}

}  // namespace scheduletest
