#pragma once
// What a project made with File > New holds before the planner adds
// anything: one storepoint with the standard calendars, the default layout
// with its bar styles, the built-in filters, a cost account tree, one activity
// and four activity codes, so that a new plan can be worked on at once.
//
//   fillNewProject(project, {"Harbour wall", "", "5 Day", Instant(date(2024, 3, 4))});
//   createDefaultCodeDictionary(*blankStorepoint, project.getBaseUnit());   // a blank storepoint
//
// Every account, activity, code and value made here has a fresh uuid, so two
// new projects share none.

#include "costaccount.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "timebase.h"

#include <memory>
#include <string>

namespace editing {

// What the New Project dialog asks.
struct NewProjectChoices {
  std::string title;
  std::string description;
  // The default calendar: one of the standard calendars "5 Day", "6 Day" and
  // "7 Day"; another name keeps "5 Day".
  std::string calendarName;
  // The project's start, data date and proposed data date; its time of day
  // does not count.
  schedule::Instant startDate;
};

// A new account named `name` on `schedule` (not installed in its tree); null
// (logged) without a schedule.
std::shared_ptr<schedule::CostAccount> makeCostAccount(const std::string& name, schedule::ActivityManager* schedule);

// Fills the storepoint's schedule: the account tree "Total Project" over
// "Category 1" to "Category 5"; the task "10" in "Total Project", one unit
// long from the schedule's project start on its default calendar; and the
// codes "Project", "Phase", "Responsibility" and "Area/Location", each with
// "Value 1" to "Value 3". `baseUnit` is the project's. False (logged) when a
// piece could not be added; what was added stays.
bool createDefaultCodeDictionary(schedule::Storepoint& storepoint, schedule::BaseUnit baseUnit);

// Turns an empty project (no storepoints, no layouts) into a new one: the
// choices' title and description, the storepoint "Storepoint 1" with the
// standard calendars and the chosen one as default, starting and dated at the
// chosen date at 00:00, "Default Layout" active with the default bar styles
// and not modified, the built-in filters, and the defaults of
// createDefaultCodeDictionary. False (logged) when the project could not be
// filled.
bool fillNewProject(schedule::ProjectManager& project, const NewProjectChoices& choices);

}  // namespace editing
