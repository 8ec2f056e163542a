/*
 * Sets up a small schedule and turns it into export text. The constructor leaves the project ready
 * for activities: add returns the pointers that link needs, schedule computes the dates, and mpx
 * and projectXml export the project as it stands at that moment. The helpers report failures
 * through EXPECT, so a failed step is recorded but the test runs on. The free functions at the end
 * split and search the resulting text.
 */
#pragma once
// A project built in code for the tests of the Microsoft Project export, and
// its files as text:
//
//   ExportProject p;                                   // days, "5 Day" default, data date Tue 4 Mar 2025
//   schedule::Activity* design = p.add("A1000", "Design", p.days(5));
//   p.link(design, p.add("A1010", "Build", p.days(3)), schedule::Relationship::FS, p.days(2));
//   p.schedule();
//   std::string mpx = p.mpx();

#include "mpxml_export/mpxmlexport.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "relationship.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace prj_convert::exporttest {

inline schedule::Instant on(int year, int month, int day) {
  return schedule::Instant(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                                  static_cast<unsigned short>(day)));
}

struct ExportProject {
  schedule::ProjectManager project;
  // Points to project's active manager and is not owned here.
  schedule::ActivityManager* manager = nullptr;
  schedule::BaseUnit unit;

  // The storepoint has to exist before its data date is set through getActiveStorepoint. A derived
  // project may move both dates afterwards, as long as it does so before schedule().
  explicit ExportProject(schedule::BaseUnit baseUnit = schedule::BaseUnit::Days) : unit(baseUnit) {
    project.setBaseUnit(unit);
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
    manager = project.getActiveActivityManager();
    manager->setDefaultCalendar(manager->getCalendarByName("5 Day"));
    project.getActiveStorepoint()->dataDate = on(2025, 3, 4);
    manager->setProjectStart(on(2025, 3, 4));
  }

  schedule::BaseSpan days(std::int32_t count) const { return schedule::BaseSpan(count, schedule::BaseUnit::Days); }
  schedule::BaseSpan hours(std::int32_t count) const { return schedule::BaseSpan(count, schedule::BaseUnit::Hours); }

  // Original and remaining duration start equal, as for work not yet begun; a test with progress
  // sets the remaining part itself. Later links and changes go through the returned pointer, since
  // the local activity ends with this call.
  schedule::Activity* add(const std::string& id, const std::string& description, schedule::BaseSpan duration,
                          schedule::Activity::Type type = schedule::Activity::Task) {
    schedule::Activity activity(id, unit);
    activity.setDescription(description);
    activity.setType(type);
    activity.setOriginalDuration(duration);
    activity.setRemainingDuration(duration);
    schedule::Activity* added = manager->addActivity(activity);
    EXPECT_NE(added, nullptr) << id;
    return added;
  }

  void link(schedule::Activity* from, schedule::Activity* to, std::int32_t type, schedule::BaseSpan lag) {
    schedule::Relationship relationship(from, to);
    relationship.setType(type);
    relationship.setLag(lag);
    manager->addRelationship(relationship, true);
  }

  // The method has the name of the namespace, but schedule:: still finds the namespace, since a
  // name before :: is looked up among namespaces and types, not functions.
  void schedule() {
    EXPECT_TRUE(manager->schedule(project.getActiveStorepoint()->dataDate,
                                  project.getActiveLayout()->getScheduleOptions(), base::silentProgress()));
  }

  std::string mpx() {
    std::ostringstream out;
    EXPECT_TRUE(exportScheduleToMpx(project, out));
    return out.str();
  }

  std::string projectXml() {
    std::ostringstream out;
    EXPECT_TRUE(exportScheduleToProjectXml(project, out));
    return out.str();
  }
};

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line feed at the end of the text adds no empty last line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line that starts so, or "<none>".
inline std::string lineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : linesOf(text))
    if (line.rfind(start, 0) == 0) return line;
  return "<none>";
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace prj_convert::exporttest
