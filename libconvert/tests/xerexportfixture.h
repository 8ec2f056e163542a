/*
 * Gives the export tests a small project and both directions of the conversion.
 * makeEmptyExportProject() sets up storepoint, layout, base unit and calendar; a test then calls
 * add() and link() and finally run(), which schedules what has been added by then. exportXer() and
 * importXerText() are separate steps, so a test can look at the text in between.
 */
#pragma once
// Test support for the XER export: a project with one scheduled storepoint
// built with the model, the export written to text, and that text read back
// by our own XER import.
//
//   XerExportProject demo = makeDemoProject();
//   const std::string text = exportXer(*demo.project, demoOptions());
//   auto back = importXerText(text);

#include "activitymanager.h"
#include "calendar.h"
#include "clock.h"
#include "layout/layout.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "nonwork.h"
#include "progress.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "xer/xerimport.h"
#include "xer_export/xerwriter.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace xerexport {

// Boost throws on a date that doesn't exist, such as 30 February, so a wrong date in a test fails
// at once.
inline schedule::Instant at(int year, int month, int day, int hour = 0, int minute = 0) {
  return schedule::Instant(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                                  static_cast<unsigned short>(day)),
                           boost::posix_time::hours(hour) + boost::posix_time::minutes(minute));
}

// Days off are numbered from Sunday as 0: {0, 6} gives a five-day week, {0} leaves Saturday a
// working day.
inline std::shared_ptr<schedule::Calendar> weekCalendar(const std::string& name, std::initializer_list<int> offDays) {
  auto calendar = std::make_shared<schedule::Calendar>(name);
  for (const int day : offDays) calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(day));
  return calendar;
}

struct XerExportProject {
  std::unique_ptr<schedule::ProjectManager> project;
  // Points into what project owns, as does schedule, so neither may be used after project is gone.
  // Moving this struct hands over the ownership and leaves both valid.
  schedule::Storepoint* storepoint = nullptr;
  // The member shares its name with the namespace; in front of :: C++ looks only for namespaces
  // and types, so both can be used side by side.
  schedule::ActivityManager* schedule = nullptr;
  std::shared_ptr<schedule::Calendar> standard;

  // The duration counts in the schedule's base unit, whatever the parameter is called, and is
  // ignored for milestones and flags. The local activity is only a draft: the returned pointer is
  // the one to pass to link().
  schedule::Activity* add(const std::string& id, const std::string& description, int days,
                          schedule::Activity::Type type = schedule::Activity::Task) {
    schedule::Activity activity(id, schedule->getBaseUnit());
    activity.setDescription(description);
    activity.setType(type);
    if (!schedule::Activity::isMilestoneOrFlag(type))
      activity.setOriginalDuration(schedule::BaseSpan(days, schedule->getBaseUnit()));
    return schedule->addActivity(activity);
  }

  // The lag is in the base unit too and may be negative for an overlap. A failed ASSERT leaves
  // only this function, and the caller goes on.
  void link(schedule::Activity* predecessor, schedule::Activity* successor,
            std::int32_t type = schedule::Relationship::FS, int lag = 0) {
    schedule::Relationship relationship(predecessor, successor);
    relationship.setType(type);
    relationship.setLag(schedule::BaseSpan(lag, schedule->getBaseUnit()));
    ASSERT_EQ(schedule->addRelationship(relationship, true), schedule::RelationshipStatus::RelationshipAdded);
  }

  void run() {
    ASSERT_TRUE(schedule->schedule(storepoint->dataDate, project->getActiveLayout()->getScheduleOptions(),
                                   base::silentProgress()));
  }
};

// A project "Demo" in `unit` with one storepoint whose data date and project
// start are 4 March 2024, and the default calendar "Standard" (Saturday and
// Sunday off).
inline XerExportProject makeEmptyExportProject(schedule::BaseUnit unit = schedule::BaseUnit::Days) {
  XerExportProject made;
  made.project = prj_convert::makeEmptyProject();
  made.project->title = "Demo";
  made.storepoint = made.project->createStorepoint("Current", false);
  made.project->addDefaultLayout();
  made.schedule = made.storepoint->activityManager.get();
  // Set before anything is added, because add() and link() read the unit for their spans.
  made.schedule->setBaseUnit(unit);
  made.schedule->setRootCostAccount(prj_convert::makeTotalProjectCostAccount(made.schedule));
  made.standard = weekCalendar("Standard", {0, 6});
  made.schedule->addCalendar(made.standard);
  made.schedule->setDefaultCalendar(made.standard);
  made.storepoint->setDataDate(at(2024, 3, 4));
  made.schedule->setProjectStart(at(2024, 3, 4));
  return made;
}

// A10 "Excavate" (5 days) followed by A20 "Pour" (3 days), scheduled.
inline XerExportProject makeDemoProject() {
  XerExportProject demo = makeEmptyExportProject();
  // 4 March 2024 is a Monday, so Excavate takes up Monday to Friday and Pour follows from Monday
  // 11 to Wednesday 13 March.
  schedule::Activity* excavate = demo.add("A10", "Excavate", 5);
  schedule::Activity* pour = demo.add("A20", "Pour", 3);
  demo.link(excavate, pour);
  demo.run();
  return demo;
}

inline prj_convert::XerExportOptions demoOptions() {
  prj_convert::XerExportOptions options;
  options.projectName = "Demo";
  options.shortName = "DEMO";
  options.wbsSource = prj_convert::XerExportOptions::kNoWbs;
  options.skipLumpSum = true;
  options.percentCompleteType = 0;
  options.unlinkDurations = false;
  return options;
}

inline std::string exportXer(const schedule::ProjectManager& project, const prj_convert::XerExportOptions& options) {
  std::ostringstream out;
  EXPECT_TRUE(prj_convert::writeXer(out, project, options));
  return out.str();
}

// One project, imported without a dialog.
inline std::unique_ptr<schedule::ProjectManager> importXerText(const std::string& text) {
  std::istringstream in(text);
  return prj_convert::importXer(
      in,
      [](const prj_convert::XerProjectList&) -> prj_convert::XerImportChoice {
        // Default options whatever the file holds; a test that needs others calls importXer()
        // itself.
        return prj_convert::XerImportOptions{};
      },
      base::silentProgress());
}

}  // namespace xerexport
