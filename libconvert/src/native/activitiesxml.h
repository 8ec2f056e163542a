#pragma once
// The activities section of a storepoint: every activity of its schedule with
// its dates, durations, floats, costs, progress, constraint, calendar, cost
// account, code values and user-defined data. The single-activity operations
// also serve the activity clipboard, which has no storepoint and reads with the
// current format version.
//
//   serializeStorepointActivities(storepointElement, storepoint);
//   <activities><activity id="A1000" type="Task" ... baseunit="Days">
//     <constraint type="StartNoEarlier" datetime="2015-03-02T08:00:00"/>
//     <code_assignment code_uuid="…" value_uuid="…"/>
//     <user_defined><field uuid="…" data="12.50"/></user_defined>
//   </activity></activities>
//
// Malformed dates (from 0.53), identifiers, integers and numbers throw
// conversion_error out of the readers, so the file load fails. Span and unit
// texts that do not convert take their defaults and never fail a load.

#include "activitymanager.h"
#include "native/formatversion.h"
#include "native/loadtables.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace schedule {
class Calendar;
}

namespace prj_convert {

class XmlOut;

// ---- Writing ----

// The calendar an activity has of its own; null when it follows the default.
using ActivityCalendarLookup = std::function<const schedule::Calendar*(const schedule::Activity&)>;

// Appends "activities" with the schedule's activities in store order, their
// code values and their own calendars.
void serializeStorepointActivities(tinyxml2::XMLElement* storepointElement, const schedule::Storepoint& storepoint);
// Appends "activities" with one "activity" per entry of `activities`, in list
// order, each with the code values `codes` gives it. In a document printed by
// a SectionPrinter the activities are written as it prints, so `codes` and
// what `calendarOf` consults must last until then.
void serializeActivities(tinyxml2::XMLElement* parent, std::vector<const schedule::Activity*> activities,
                         const schedule::ActivityManager& codes, ActivityCalendarLookup calendarOf);
// Appends one "activity": its attributes, a "constraint" unless it has none,
// a "code_assignment" per non-nil value and "user_defined" (also when empty).
// `calendar` null writes the empty calendar name.
void serializeActivity(tinyxml2::XMLElement* parent, const schedule::Activity& activity,
                       const schedule::CodeAssignmentMap& codes, const schedule::Calendar* calendar);
// The same, into any output.
void writeActivity(XmlOut& out, const schedule::Activity& activity, const schedule::CodeAssignmentMap& codes,
                   const schedule::Calendar* calendar);
void writeActivity(XmlOut& out, const schedule::Activity& activity, schedule::HeldCodes codes,
                   const schedule::Calendar* calendar);

// ---- Reading ----

// Replaces the storepoint's activities with those of its first "activities"
// child (none: no activities), each with its cost account, its calendar (from
// 0.53) and its code values. An activity whose ID was read before is refused
// by the schedule (logged) and nothing of its element is applied. Files
// before 4.5 give the activities the uuids that tables.activityUuidsById
// holds for their IDs, recording new ones. False, with nothing changed, for a
// file older than 0.25 ("<activities> not loaded" at ERROR).
bool deserializeActivities(const tinyxml2::XMLElement* storepointElement, const schedule::ProjectManager& project,
                           schedule::Storepoint& storepoint, LoadTables& tables, FormatVersion version);

// What one "activity" element holds besides the activity itself.
struct ActivityRead {
  schedule::Activity activity;
  // Code uuid -> value uuid, nil values left out.
  schedule::CodeAssignmentMap codes;
  // The name of the activity's own calendar; empty when it follows the default.
  std::string calendarName;
};

// Everything a reading of one element consults. Without a storepoint no
// calendar is looked up, codes named by name are skipped and a legacy cost
// account number gives no account.
struct ActivityReadContext {
  const schedule::UserDefinedFieldLibrary& fields;
  schedule::BaseUnit defaultBaseUnit;
  const std::unordered_map<std::int32_t, schedule::Uuid>& legacyCostAccounts;
  // Activity ID -> uuid for files before 4.5; an ID met first gets a new uuid here.
  std::map<std::string, schedule::Uuid>& activityUuidsById;
  schedule::Storepoint* storepoint;
  FormatVersion version;
  // Held around what changes shared state (the ID table, a calendar's cached
  // working time) while activities are read on several threads; null when
  // one thread reads.
  std::mutex* sharedStateGuard = nullptr;
};

ActivityRead deserializeActivity(const tinyxml2::XMLElement* element, const ActivityReadContext& context);

// The actual duration of an element whose own text does not convert: the
// duration at completion as it stands for a finished activity, 0 for one not
// started, else the calendar's working time from the actual start to the
// storepoint's data date (0 when that is not positive, or without a calendar
// or storepoint). Counts are in the activity's base unit.
schedule::BaseSpan defaultActualDuration(const schedule::Activity& activity, schedule::Calendar* calendar,
                                         const schedule::Storepoint* storepoint);

}  // namespace prj_convert
