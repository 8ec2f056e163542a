#pragma once
// A storepoint for the activity code grouping tests: the code Area with the
// values X and Y (in that order) and the code Phase with the values P and Q,
// a layout that sorts by ID and shows the codes chosen by each test, and
// activities added with their code values and current dates.
//
//   GroupingTestProject p;
//   p.show({p.area.getUuid()});
//   p.add("X1", {{p.area.getUuid(), p.x}});

#include "activitycode.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace groupingtest {

struct GroupingTestProject {
  schedule::Storepoint storepoint{"Current", std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days)};
  schedule::Layout layout{"Default", schedule::newUuid()};
  schedule::ActivityManager& schedule = *storepoint.activityManager;
  schedule::ActivityCode area{"Area", schedule::newUuid()};
  schedule::ActivityCode phase{"Phase", schedule::newUuid()};
  schedule::Uuid x = schedule::newUuid();
  schedule::Uuid y = schedule::newUuid();
  schedule::Uuid p = schedule::newUuid();
  schedule::Uuid q = schedule::newUuid();
  std::vector<schedule::Activity*> activities;

  GroupingTestProject() {
    area.addValue({"X", x});
    area.addValue({"Y", y});
    phase.addValue({"P", p});
    phase.addValue({"Q", q});
    schedule.addActivityCode(area);
    schedule.addActivityCode(phase);
    layout.setSortColumns({});
  }

  const schedule::Uuid& areaNone() const { return schedule.getActivityCode(area.getUuid())->getNoneValue().uuid; }

  void show(const std::vector<schedule::Uuid>& codes) {
    std::vector<schedule::CodeOption> options;
    for (const schedule::Uuid& code : codes) {
      schedule::CodeOption option;
      option.codeUuid = code;
      option.shown = true;
      options.push_back(option);
    }
    layout.setCodeOptions(options);
  }

  // Current dates from the given day to the other, in January 2024.
  schedule::Activity* add(const std::string& id, const std::map<schedule::Uuid, schedule::Uuid>& values = {},
                          int fromDay = 1, int toDay = 2) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setCurrentPeriod(schedule::Period(scheduletest::at(2024, 1, fromDay), scheduletest::at(2024, 1, toDay)));
    schedule::Activity* added = schedule.addActivity(activity);
    if (!values.empty()) schedule.assignActivityCodes(added->getUuid(), values);
    activities.push_back(added);
    return added;
  }

  // Leaves the activity with a value the code no longer lists, as when the
  // value is removed from the code behind the schedule's back.
  void assignUnlisted(const schedule::Activity* activity, const schedule::Uuid& code) {
    const schedule::Uuid gone = schedule::newUuid();
    EXPECT_TRUE(schedule.addActivityCodeValue(code, {"Gone " + activity->getId(), gone}));
    EXPECT_TRUE(schedule.assignActivityCode(activity->getUuid(), code, gone));
    EXPECT_TRUE(schedule.getActivityCode(code)->removeValue(gone));
    EXPECT_EQ(schedule.getCodeAssignments(activity->getUuid()).at(code), gone);
  }

  void link(schedule::Activity* predecessor, schedule::Activity* successor) {
    schedule::Relationship r(predecessor, successor);
    r.setType(schedule::Relationship::FS);
    schedule.addRelationship(r, true);
  }
};

}  // namespace groupingtest
