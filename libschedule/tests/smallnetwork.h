#pragma once
// A small schedule on the "7 Day" calendar, where working time is calendar
// time, starting on Monday 1 January 2024, built by name:
//
//   SmallNetwork network;
//   network.task("A", 5).task("B", 2, ConstraintType::MustStartOn, at(2024, 1, 3));
//   network.relate("A", Relationship::FS, "B");
//   network.manager.schedule(at(2024, 1, 1), ScheduleOptions(), {});

#include "activitymanager.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace scheduletest {

class SmallNetwork {
 public:
  SmallNetwork() {
    for (const auto& calendar : schedule::makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendarByName("7 Day"));
    manager.setProjectStart(at(2024, 1, 1));
  }

  SmallNetwork& task(const std::string& id, std::int32_t duration,
                     schedule::ConstraintType constraint = schedule::ConstraintType::AsSoonAsPossible,
                     const schedule::Instant& date = schedule::Instant()) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setOriginalDuration(days(duration));
    activity.setDurationAtCompletion(days(duration));
    activity.setConstraint(constraint, date);
    manager.addActivity(activity);
    return *this;
  }

  SmallNetwork& relate(const std::string& predecessor, std::int32_t type, const std::string& successor) {
    schedule::Relationship r(manager.getActivity(predecessor).value(), manager.getActivity(successor).value());
    r.setType(type);
    EXPECT_EQ(manager.addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
    return *this;
  }

  schedule::Activity& activity(const std::string& id) { return *manager.getActivity(id).value(); }

  schedule::ActivityManager manager{schedule::BaseUnit::Days};
};

}  // namespace scheduletest
