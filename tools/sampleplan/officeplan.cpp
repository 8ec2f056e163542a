/*
 * Builds a complete project in memory from constant tables of work packages, activities, links and
 * progress. The tables become a plan twice, once left as agreed and scheduled at the project start
 * and once with progress entered and scheduled at the data date; each plan is wrapped in a
 * storepoint, and one layout compares the two. The tables are joined by text, through activity ids
 * and package names, so a rename has to reach each table that uses the name. Within a plan the
 * order matters: calendars, activities, links, WBS values, progress, then scheduling. A step that
 * reports failure ends the program through CHECK, so no half-built project is returned.
 */
#include "officeplan.h"

#include "activitymanager.h"
#include "calendar.h"
#include "columns/identitycolumns.h"
#include "costaccount.h"
#include "layout/layout.h"
#include "nonwork.h"
#include "progress.h"
#include "relationshiprules.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/uuid/name_generator_sha1.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sampleplan {

namespace {

using namespace schedule;
using boost::gregorian::date;

// Start of the agreed plan and data date of the baseline. The creation dates are counted back from
// it: the project 10 days (20 February), the activities 7 (23 February) and the baseline 3 (27
// February), so they stay in that order if this date moves. The dates in kProgress and kHolidays
// are absolute and do not move with it.
const date kProjectStart(2026, 3, 2);
// "Current" is scheduled from here, and no actual start in kProgress is later. The project
// description in makeOfficePlan() spells the same day out as text, so the two have to change
// together.
const date kDataDate(2026, 5, 11);

// Uuids named after what they identify, so that every run writes the same file.
Uuid fixedUuid(const std::string& name) {
  // Must stay as it is: the uuids made here are SHA-1 hashes of this namespace and a name, so
  // another value would give each of those objects a new identity in the written file.
  static const Uuid kSampleNamespace = *uuidFromString("6f1c0a52-3a4d-4f0e-9d8b-2c7e5b1a9e40");
  // Callers put the kind of object in front, as in "code WBS Level 1" or "activity A1000", so
  // objects of different kinds stay apart even when they share a name. Asking again with the same
  // name gives the same uuid, which is how codes, values and activities are reached later without
  // keeping a table of uuids.
  return boost::uuids::name_generator_sha1(kSampleNamespace)(name);
}

// One WBS leaf with the two levels above it written out. Stage and phase repeat from row to row
// and must be spelled alike, since assignWbs() makes one value for each distinct text. The package
// text is the key an activity refers to, so it belongs in one row only: the search takes the first
// match.
struct WorkPackage {
  const char* stage;    // WBS Level 1
  const char* phase;    // WBS Level 2
  const char* package;  // WBS Level 3
};

// In WBS order: the order the chart groups them in.
const std::array kWorkPackages = {
    WorkPackage{"1 Enabling and Substructure", "1.1 Site Works", "1.1.1 Site Set-up"},
    WorkPackage{"1 Enabling and Substructure", "1.1 Site Works", "1.1.2 Earthworks"},
    WorkPackage{"1 Enabling and Substructure", "1.1 Site Works", "1.1.3 Drainage"},
    WorkPackage{"1 Enabling and Substructure", "1.2 Foundations", "1.2.1 Piling"},
    WorkPackage{"1 Enabling and Substructure", "1.2 Foundations", "1.2.2 Ground Beams and Slab"},
    WorkPackage{"2 Shell and Core", "2.1 Structure", "2.1.1 Ground Floor Frame"},
    WorkPackage{"2 Shell and Core", "2.1 Structure", "2.1.2 First Floor Frame"},
    WorkPackage{"2 Shell and Core", "2.1 Structure", "2.1.3 Roof Structure"},
    WorkPackage{"2 Shell and Core", "2.2 Envelope", "2.2.1 Roofing"},
    WorkPackage{"2 Shell and Core", "2.2 Envelope", "2.2.2 Cladding"},
    WorkPackage{"2 Shell and Core", "2.2 Envelope", "2.2.3 Windows and Doors"},
    WorkPackage{"3 Fit-Out and Completion", "3.1 Services", "3.1.1 Mechanical"},
    WorkPackage{"3 Fit-Out and Completion", "3.1 Services", "3.1.2 Electrical"},
    WorkPackage{"3 Fit-Out and Completion", "3.1 Services", "3.1.3 Plumbing and Fire"},
    WorkPackage{"3 Fit-Out and Completion", "3.1 Services", "3.1.4 Lift"},
    WorkPackage{"3 Fit-Out and Completion", "3.2 Finishes", "3.2.1 Ground Floor Finishes"},
    WorkPackage{"3 Fit-Out and Completion", "3.2 Finishes", "3.2.2 First Floor Finishes"},
    WorkPackage{"3 Fit-Out and Completion", "3.3 External Works", "3.3.1 Hard Landscaping"},
    WorkPackage{"3 Fit-Out and Completion", "3.3 External Works", "3.3.2 Soft Landscaping"},
    WorkPackage{"3 Fit-Out and Completion", "3.4 Handover", "3.4.1 Testing and Commissioning"},
    WorkPackage{"3 Fit-Out and Completion", "3.4 Handover", "3.4.2 Completion"},
};

enum class Gang { Office, Site };  // the "5 Day" or the "6 Day Site" calendar

// A row of the agreed plan. The id is the key used by kLinks and kProgress and also the seed of
// the activity's uuid. The package has to match a WorkPackage::package character for character.
struct PlannedActivity {
  const char* id;
  const char* description;
  // Counted in working days of the gang's calendar: 6 days begun on a Monday, with no holiday in
  // between, end on Saturday for Site but on the following Monday for Office.
  int days;  // 0 for a milestone
  Activity::Type type;
  const char* package;
  Gang gang;
};

constexpr Activity::Type kTask = Activity::Task;
constexpr Activity::Type kStart = Activity::StartMilestone;
constexpr Activity::Type kFinish = Activity::FinishMilestone;

// Activities are added in this order, but the sequence of work comes from kLinks and the order of
// the WBS values from kWorkPackages, so A1530 can follow a soft landscaping row and still belong
// to 3.3.1. A new row also needs links in and out to keep the network closed.
const std::array kActivities = {
    PlannedActivity{"A1000", "Notice to proceed", 0, kStart, "1.1.1 Site Set-up", Gang::Site},
    PlannedActivity{"A1010", "Site establishment and hoarding", 5, kTask, "1.1.1 Site Set-up", Gang::Site},
    PlannedActivity{"A1020", "Site offices and welfare", 3, kTask, "1.1.1 Site Set-up", Gang::Office},
    PlannedActivity{"A1030", "Temporary services connections", 4, kTask, "1.1.1 Site Set-up", Gang::Office},
    PlannedActivity{"A1040", "Site clearance and topsoil strip", 4, kTask, "1.1.2 Earthworks", Gang::Site},
    PlannedActivity{"A1050", "Bulk excavation", 6, kTask, "1.1.2 Earthworks", Gang::Site},
    PlannedActivity{"A1060", "Setting out building grid", 2, kTask, "1.1.2 Earthworks", Gang::Office},
    PlannedActivity{"A1070", "Below-ground drainage", 8, kTask, "1.1.3 Drainage", Gang::Site},
    PlannedActivity{"A1080", "Sewer connection", 3, kTask, "1.1.3 Drainage", Gang::Site},
    PlannedActivity{"A1090", "Piling mat", 2, kTask, "1.2.1 Piling", Gang::Site},
    PlannedActivity{"A1100", "CFA piling", 8, kTask, "1.2.1 Piling", Gang::Site},
    PlannedActivity{"A1110", "Pile integrity testing", 2, kTask, "1.2.1 Piling", Gang::Site},
    PlannedActivity{"A1120", "Pile caps and ground beams", 8, kTask, "1.2.2 Ground Beams and Slab", Gang::Site},
    PlannedActivity{"A1130", "Under-slab services and insulation", 4, kTask, "1.2.2 Ground Beams and Slab",
                    Gang::Office},
    PlannedActivity{"A1140", "Ground floor slab", 5, kTask, "1.2.2 Ground Beams and Slab", Gang::Site},
    PlannedActivity{"A1150", "Substructure complete", 0, kFinish, "1.2.2 Ground Beams and Slab", Gang::Site},
    PlannedActivity{"A1160", "Steel frame ground floor", 8, kTask, "2.1.1 Ground Floor Frame", Gang::Site},
    PlannedActivity{"A1170", "Frame plumb, line and bolt-up", 3, kTask, "2.1.1 Ground Floor Frame", Gang::Site},
    PlannedActivity{"A1180", "Steel frame first floor", 8, kTask, "2.1.2 First Floor Frame", Gang::Site},
    PlannedActivity{"A1190", "Metal deck first floor", 4, kTask, "2.1.2 First Floor Frame", Gang::Site},
    PlannedActivity{"A1200", "First floor slab", 3, kTask, "2.1.2 First Floor Frame", Gang::Site},
    PlannedActivity{"A1210", "Roof steelwork", 5, kTask, "2.1.3 Roof Structure", Gang::Site},
    PlannedActivity{"A1220", "Roof deck", 3, kTask, "2.1.3 Roof Structure", Gang::Site},
    PlannedActivity{"A1230", "Frame complete", 0, kFinish, "2.1.3 Roof Structure", Gang::Site},
    PlannedActivity{"A1240", "Roof insulation and membrane", 6, kTask, "2.2.1 Roofing", Gang::Office},
    PlannedActivity{"A1250", "Rainwater goods", 3, kTask, "2.2.1 Roofing", Gang::Office},
    PlannedActivity{"A1260", "External wall framing", 10, kTask, "2.2.2 Cladding", Gang::Office},
    PlannedActivity{"A1270", "Cladding panels", 12, kTask, "2.2.2 Cladding", Gang::Office},
    PlannedActivity{"A1280", "Brickwork plinth", 8, kTask, "2.2.2 Cladding", Gang::Office},
    PlannedActivity{"A1290", "Windows", 8, kTask, "2.2.3 Windows and Doors", Gang::Office},
    PlannedActivity{"A1300", "Entrance doors and curtain wall", 5, kTask, "2.2.3 Windows and Doors", Gang::Office},
    PlannedActivity{"A1310", "Building watertight", 0, kFinish, "2.2.3 Windows and Doors", Gang::Office},
    PlannedActivity{"A1320", "Ventilation ductwork first fix", 10, kTask, "3.1.1 Mechanical", Gang::Office},
    PlannedActivity{"A1330", "Heating pipework first fix", 8, kTask, "3.1.1 Mechanical", Gang::Office},
    PlannedActivity{"A1340", "Roof plant installation", 6, kTask, "3.1.1 Mechanical", Gang::Office},
    PlannedActivity{"A1350", "Electrical containment and first fix", 10, kTask, "3.1.2 Electrical", Gang::Office},
    PlannedActivity{"A1360", "Main switchboard and incoming supply", 4, kTask, "3.1.2 Electrical", Gang::Office},
    PlannedActivity{"A1370", "Energise permanent supply", 1, kTask, "3.1.2 Electrical", Gang::Office},
    PlannedActivity{"A1380", "Plumbing first fix", 6, kTask, "3.1.3 Plumbing and Fire", Gang::Office},
    PlannedActivity{"A1390", "Sprinkler installation", 8, kTask, "3.1.3 Plumbing and Fire", Gang::Office},
    PlannedActivity{"A1400", "Fire alarm first fix", 5, kTask, "3.1.3 Plumbing and Fire", Gang::Office},
    PlannedActivity{"A1410", "Lift installation", 12, kTask, "3.1.4 Lift", Gang::Office},
    PlannedActivity{"A1420", "Partitions ground floor", 8, kTask, "3.2.1 Ground Floor Finishes", Gang::Office},
    PlannedActivity{"A1430", "Plastering and ceilings ground floor", 8, kTask, "3.2.1 Ground Floor Finishes",
                    Gang::Office},
    PlannedActivity{"A1440", "Second fix services ground floor", 6, kTask, "3.2.1 Ground Floor Finishes", Gang::Office},
    PlannedActivity{"A1450", "Floor finishes and decoration ground floor", 6, kTask, "3.2.1 Ground Floor Finishes",
                    Gang::Office},
    PlannedActivity{"A1460", "Partitions first floor", 8, kTask, "3.2.2 First Floor Finishes", Gang::Office},
    PlannedActivity{"A1470", "Plastering and ceilings first floor", 8, kTask, "3.2.2 First Floor Finishes",
                    Gang::Office},
    PlannedActivity{"A1480", "Second fix services first floor", 6, kTask, "3.2.2 First Floor Finishes", Gang::Office},
    PlannedActivity{"A1490", "Floor finishes and decoration first floor", 6, kTask, "3.2.2 First Floor Finishes",
                    Gang::Office},
    PlannedActivity{"A1500", "Car park and paving", 10, kTask, "3.3.1 Hard Landscaping", Gang::Site},
    PlannedActivity{"A1510", "External lighting", 3, kTask, "3.3.1 Hard Landscaping", Gang::Office},
    PlannedActivity{"A1520", "Landscaping and planting", 6, kTask, "3.3.2 Soft Landscaping", Gang::Site},
    PlannedActivity{"A1530", "Remove temporary site services", 2, kTask, "3.3.1 Hard Landscaping", Gang::Office},
    PlannedActivity{"A1540", "Mechanical commissioning", 5, kTask, "3.4.1 Testing and Commissioning", Gang::Office},
    PlannedActivity{"A1550", "Electrical testing and certification", 4, kTask, "3.4.1 Testing and Commissioning",
                    Gang::Office},
    PlannedActivity{"A1560", "Fire systems testing", 3, kTask, "3.4.1 Testing and Commissioning", Gang::Office},
    PlannedActivity{"A1570", "Lift testing and certification", 2, kTask, "3.4.1 Testing and Commissioning",
                    Gang::Office},
    PlannedActivity{"A1580", "Snagging", 6, kTask, "3.4.2 Completion", Gang::Office},
    PlannedActivity{"A1590", "Operation and maintenance manuals", 5, kTask, "3.4.2 Completion", Gang::Office},
    PlannedActivity{"A1600", "Final clean", 3, kTask, "3.4.2 Completion", Gang::Office},
    PlannedActivity{"A1610", "Building control completion certificate", 2, kTask, "3.4.2 Completion", Gang::Office},
    PlannedActivity{"A1620", "Practical completion", 0, kFinish, "3.4.2 Completion", Gang::Office},
};

// A logic tie between two rows of kActivities. Both ids must exist there, because makeAgreedPlan()
// dereferences what getActivity() returns for them.
struct Link {
  const char* predecessor;
  const char* successor;
  Relationship::Type type;
  int lagDays;
};

// The first letter is the predecessor's date and the second the successor's. SS with a lag of 2
// from A1010 to A1020 lets the site offices start two days after the hoarding starts: 2 March and
// 4 March in kProgress.
constexpr Relationship::Type FS = Relationship::FS;
constexpr Relationship::Type SS = Relationship::SS;
constexpr Relationship::Type FF = Relationship::FF;
constexpr Relationship::Type SF = Relationship::SF;

// Every activity but A1000 has a predecessor and every one but A1620 a successor, so no work hangs
// loose from the network. Each predecessor has a lower id than its successor, which rules out a
// loop. Links into a finish milestone are FF and links out of one are FS; makeAgreedPlan() checks
// each type against the kinds of activity at its two ends.
const std::array kLinks = {
    Link{"A1000", "A1010", SS, 0},
    Link{"A1010", "A1020", SS, 2},
    Link{"A1020", "A1030", FS, 0},
    Link{"A1010", "A1040", SS, 3},
    Link{"A1040", "A1050", FS, 0},
    Link{"A1050", "A1060", SS, 2},
    Link{"A1050", "A1070", SS, 3},
    Link{"A1070", "A1080", FS, 0},
    Link{"A1050", "A1090", FS, 0},
    Link{"A1060", "A1100", FS, 0},
    Link{"A1090", "A1100", FS, 0},
    Link{"A1030", "A1090", FS, 0},
    // The piles cure before they are tested.
    Link{"A1100", "A1110", FS, 2},
    Link{"A1100", "A1120", SS, 4},
    Link{"A1110", "A1120", FF, 2},
    Link{"A1120", "A1130", SS, 3},
    Link{"A1070", "A1140", FS, 0},
    Link{"A1120", "A1140", FS, 0},
    Link{"A1130", "A1140", FS, 0},
    Link{"A1140", "A1150", FF, 0},
    Link{"A1080", "A1150", FF, 0},
    // The slab cures before the steel goes up.
    Link{"A1150", "A1160", FS, 3},
    Link{"A1160", "A1170", FF, 1},
    Link{"A1160", "A1180", SS, 5},
    Link{"A1180", "A1190", FS, 0},
    Link{"A1190", "A1200", FS, 0},
    Link{"A1180", "A1210", SS, 4},
    Link{"A1210", "A1220", FS, 0},
    Link{"A1170", "A1230", FF, 0},
    Link{"A1200", "A1230", FF, 0},
    Link{"A1220", "A1230", FF, 0},
    Link{"A1220", "A1240", FS, 0},
    Link{"A1240", "A1250", SS, 3},
    Link{"A1200", "A1260", FS, 0},
    Link{"A1260", "A1270", SS, 4},
    Link{"A1230", "A1280", FS, 0},
    Link{"A1270", "A1290", SS, 5},
    Link{"A1280", "A1300", FS, 0},
    Link{"A1290", "A1310", FF, 0},
    Link{"A1300", "A1310", FF, 0},
    Link{"A1240", "A1310", FF, 0},
    Link{"A1250", "A1310", FF, 0},
    Link{"A1310", "A1320", FS, 0},
    Link{"A1320", "A1330", SS, 3},
    Link{"A1240", "A1340", FS, 0},
    Link{"A1320", "A1350", SS, 2},
    Link{"A1310", "A1360", FS, 0},
    Link{"A1360", "A1370", FS, 0},
    Link{"A1330", "A1380", SS, 2},
    Link{"A1350", "A1390", SS, 4},
    Link{"A1390", "A1400", FF, 2},
    Link{"A1310", "A1410", FS, 0},
    Link{"A1350", "A1420", FS, 0},
    Link{"A1320", "A1420", FS, 0},
    Link{"A1420", "A1430", SS, 4},
    Link{"A1430", "A1440", FS, 0},
    Link{"A1440", "A1450", FS, 0},
    Link{"A1420", "A1460", SS, 5},
    Link{"A1380", "A1460", FS, 0},
    Link{"A1460", "A1470", SS, 4},
    Link{"A1470", "A1480", FS, 0},
    Link{"A1480", "A1490", FS, 0},
    Link{"A1300", "A1500", FS, 0},
    Link{"A1500", "A1510", SS, 5},
    Link{"A1500", "A1520", FS, 0},
    Link{"A1030", "A1530", FS, 0},
    // The site keeps its temporary supply until the permanent one is on.
    Link{"A1370", "A1530", SF, 1},
    Link{"A1340", "A1540", FS, 0},
    Link{"A1370", "A1540", FS, 0},
    Link{"A1440", "A1540", FS, 0},
    Link{"A1480", "A1540", FS, 0},
    Link{"A1540", "A1550", SS, 2},
    Link{"A1400", "A1560", FS, 0},
    Link{"A1550", "A1560", FF, 1},
    Link{"A1410", "A1570", FS, 0},
    Link{"A1370", "A1570", FS, 0},
    Link{"A1450", "A1580", FS, 0},
    Link{"A1490", "A1580", FS, 0},
    Link{"A1550", "A1580", SS, 2},
    Link{"A1540", "A1590", SS, 0},
    Link{"A1580", "A1600", FF, 1},
    Link{"A1560", "A1610", FS, 0},
    Link{"A1570", "A1610", FS, 0},
    Link{"A1600", "A1620", FF, 0},
    Link{"A1590", "A1620", FF, 0},
    Link{"A1610", "A1620", FF, 0},
    Link{"A1520", "A1620", FF, 0},
    Link{"A1510", "A1620", FF, 0},
    Link{"A1530", "A1620", FF, 0},
};

// Progress reported at the data date, in working days of the activity's
// calendar: the first day worked, then the days it took when it is finished or
// the days still to go when it is not. A milestone is reached on its date.
struct Progress {
  const char* id;
  date actualStart;
  // Read for finished tasks. A milestone has 0 here, and a task in progress is updated from
  // daysRemaining instead.
  int daysTaken;
  int daysRemaining;  // more than 0: in progress
};

// A week behind by the data date: the piling met obstructions and the frame
// followed late; the first floor deck and the roof deck are under way.
const std::array kProgress = {
    Progress{"A1000", date(2026, 3, 2), 0, 0},   Progress{"A1010", date(2026, 3, 2), 5, 0},
    Progress{"A1020", date(2026, 3, 4), 3, 0},   Progress{"A1030", date(2026, 3, 9), 5, 0},
    Progress{"A1040", date(2026, 3, 5), 4, 0},   Progress{"A1050", date(2026, 3, 10), 7, 0},
    Progress{"A1060", date(2026, 3, 12), 2, 0},  Progress{"A1070", date(2026, 3, 16), 9, 0},
    Progress{"A1080", date(2026, 3, 27), 3, 0},  Progress{"A1090", date(2026, 3, 18), 2, 0},
    Progress{"A1100", date(2026, 3, 20), 10, 0}, Progress{"A1110", date(2026, 4, 7), 2, 0},
    Progress{"A1120", date(2026, 3, 27), 10, 0}, Progress{"A1130", date(2026, 4, 1), 4, 0},
    Progress{"A1140", date(2026, 4, 10), 5, 0},  Progress{"A1150", date(2026, 4, 16), 0, 0},
    Progress{"A1160", date(2026, 4, 20), 9, 0},  Progress{"A1170", date(2026, 4, 28), 3, 0},
    Progress{"A1180", date(2026, 4, 27), 9, 0},  Progress{"A1190", date(2026, 5, 8), 2, 2},
    Progress{"A1210", date(2026, 5, 1), 5, 0},   Progress{"A1220", date(2026, 5, 8), 2, 1},
};

// The bank holidays the building trades keep.
const std::array kHolidays = {
    date(2026, 4, 3),  date(2026, 4, 6),   date(2026, 5, 4),   date(2026, 5, 25),
    date(2026, 8, 31), date(2026, 12, 25), date(2026, 12, 28),
};

// Describes the working week by what is not worked: day 0 in both calendars, day 6 as well unless
// Saturdays are worked, and the holidays. Each call makes new objects, so the baseline and the
// current plan share no calendar.
std::shared_ptr<Calendar> makeCalendar(const std::string& name, bool saturdaysWorked) {
  auto calendar = std::make_shared<Calendar>(name);
  calendar->addNonWork(std::make_shared<InternalWeekly>(0));
  if (!saturdaysWorked) calendar->addNonWork(std::make_shared<InternalWeekly>(6));
  // Each holiday becomes an entry of its own, bounded by the date and the day after it, and
  // applies to both gangs.
  for (const date& holiday : kHolidays)
    calendar->addNonWork(std::make_shared<Daily>(holiday, holiday + boost::gregorian::days(1), 1, 1));
  return calendar;
}

Instant at(const date& day) { return Instant(day); }

// A duration in the plan's own unit. Stepping from one date to another uses
// boost::gregorian::days, which is written out in full wherever it is meant because this function
// has the same short name.
BaseSpan days(int count) { return BaseSpan(count, BaseUnit::Days); }

// The three WBS codes, their values in WBS order, and every activity's values.
void assignWbs(ActivityManager& plan) {
  const std::array<std::string, 3> levels = {"WBS Level 1", "WBS Level 2", "WBS Level 3"};
  // The codes come first, then their values, then the assignments to activities, since each step
  // refers by uuid to what the step before it added.
  for (const std::string& level : levels)
    plan.addActivityCode(ActivityCode(level, fixedUuid("code " + level), fixedUuid("none " + level)));
  for (const WorkPackage& package : kWorkPackages) {
    const std::array<const char*, 3> values = {package.stage, package.phase, package.package};
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const Uuid code = fixedUuid("code " + levels[level]);
      // Rows share their upper levels, so a value is added only the first time it turns up. The
      // second row finds "1 Enabling and Substructure" and "1.1 Site Works" in place and adds just
      // "1.1.2 Earthworks"; the 21 rows give 3 stages, 8 phases and 21 packages. Adding on first
      // sight also keeps the values in WBS order.
      if (plan.getActivityCode(code)->hasValueNamed(values[level])) continue;
      plan.addActivityCodeValue(code, {values[level], fixedUuid("value " + std::string(values[level]))});
    }
  }
  for (const PlannedActivity& planned : kActivities) {
    // One side is made a std::string so that the texts are compared; two const char* would compare
    // addresses.
    const auto package = std::find_if(kWorkPackages.begin(), kWorkPackages.end(),
                                      [&](const WorkPackage& p) { return std::string(p.package) == planned.package; });
    // A mistyped package name stops the program here, before the end iterator could be
    // dereferenced below.
    CHECK(package != kWorkPackages.end()) << planned.id << " names no work package";
    const Uuid activity = fixedUuid(std::string("activity ") + planned.id);
    const std::array<const char*, 3> values = {package->stage, package->phase, package->package};
    // The uuid names are put together exactly as in the loop above, which is what ties an
    // assignment to its code and value. A1050 gets "1 Enabling and Substructure", "1.1 Site Works"
    // and "1.1.2 Earthworks". If one of the prefixes changes, it has to change in both places.
    for (std::size_t level = 0; level < levels.size(); ++level)
      plan.assignActivityCode(activity, fixedUuid("code " + levels[level]),
                              fixedUuid("value " + std::string(values[level])));
  }
}

// The plan before any work: activities, calendars, logic and WBS.
std::unique_ptr<ActivityManager> makeAgreedPlan() {
  // Runs once for each storepoint. The two plans carry the same ids and uuids but are separate
  // objects, so progress entered in one leaves the other as agreed.
  auto plan = std::make_unique<ActivityManager>(BaseUnit::Days);
  plan->setProjectStart(at(kProjectStart));
  const auto office = makeCalendar("5 Day", false);
  const auto site = makeCalendar("6 Day Site", true);
  plan->addCalendar(office);
  plan->addCalendar(site);
  // Office activities are given no calendar in the loop below and rely on this default; only the
  // Site gang gets an explicit one.
  plan->setDefaultCalendar(office);
  // The account receives the plain address of the plan. The plan is on the heap, so the address
  // stays right when the unique_ptr is moved into a storepoint.
  plan->setRootCostAccount(std::make_shared<CostAccount>("Total Project", fixedUuid("cost account"), plan.get()));

  const Instant created = at(kProjectStart - boost::gregorian::days(7));
  for (const PlannedActivity& planned : kActivities) {
    Activity activity(planned.id, BaseUnit::Days, fixedUuid(std::string("activity ") + planned.id));
    activity.setDescription(planned.description);
    activity.setType(planned.type);
    activity.setOriginalDuration(days(planned.days));
    // Nothing has been worked yet, so the expected duration equals the original one. For a
    // milestone both are 0.
    activity.setDurationAtCompletion(days(planned.days));
    activity.setCreationTime(created);
    // The calendar is assigned through the pointer returned here, not through the local activity,
    // which ends with this pass of the loop.
    const Activity* added = plan->addActivity(activity);
    CHECK(added != nullptr) << planned.id;
    if (planned.gang == Gang::Site) plan->assignCalendar(added, site);
  }
  // Runs after the activity loop because a relationship is built from two activities already in
  // the plan.
  for (const Link& link : kLinks) {
    Relationship relationship(*plan->getActivity(link.predecessor), *plan->getActivity(link.successor));
    relationship.setType(link.type);
    relationship.setLag(days(link.lagDays));
    // Tests the link type against the set allowed for the two activity types, so a slip in kLinks
    // stops here with both ids named and never reaches the scheduling.
    CHECK(allowedRelationshipTypes(relationship.getPredecessor()->getType(), relationship.getSuccessor()->getType())
              .test(static_cast<std::size_t>(link.type)))
        << link.predecessor << " -> " << link.successor;
    // CHECK evaluates its argument in release builds too, so the call can stand inside it; in an
    // assert it would vanish under NDEBUG. A status other than RelationshipAdded ends the program.
    CHECK(plan->addRelationship(relationship, true) == RelationshipStatus::RelationshipAdded)
        << link.predecessor << " -> " << link.successor;
  }
  assignWbs(*plan);
  return plan;
}

// Enters kProgress into a plan that has not been scheduled yet, so that schedule() can take the
// actual dates into account. Activities without a row, such as A1200, stay as agreed.
void reportProgress(ActivityManager& plan) {
  for (const Progress& progress : kProgress) {
    Activity* stored = *plan.getActivity(progress.id);
    // The changes are made on a copy and put back in one step by setActivity() below, so the
    // stored activity is never half updated.
    Activity updated(*stored);
    const std::shared_ptr<Calendar>& calendar = plan.getCalendar(stored);
    updated.markStarted(at(progress.actualStart));
    // A milestone has no duration to count, so its start date is its finish date too: A1150 is
    // reached on 16 April.
    if (updated.getType() != Activity::Task) {
      updated.markFinished(at(progress.actualStart));
    } else if (progress.daysRemaining == 0) {
      // Counted on the activity's own calendar. A1180 starts on 27 April and takes 9 days on the
      // six-day week; Sunday 3 May and the holiday on 4 May do not count, so its last day is 7
      // May, one day's work more than the 8 planned.
      updated.markFinished(calendar->getFinishFromStart(at(progress.actualStart), days(progress.daysTaken)));
    } else {
      // No finish is marked. A1190 keeps its start of 8 May and has 2 days to go, which are left
      // for schedule() to place.
      updated.setRemainingDuration(days(progress.daysRemaining));
    }
    CHECK(plan.setActivity(updated)) << progress.id;
  }
}

// Takes over the plan, schedules it at the data date and wraps it. The name is also the seed of
// the storepoint's uuid, so two storepoints of a project need different names.
std::unique_ptr<Storepoint> scheduledStorepoint(const std::string& name, std::unique_ptr<ActivityManager> plan,
                                                const date& dataDate, const date& created,
                                                const ScheduleOptions& options) {
  // Has to come before the next statement, which moves the plan away and leaves this pointer
  // empty.
  CHECK(plan->schedule(at(dataDate), options, base::silentProgress())) << "the " << name << " does not schedule";
  auto storepoint = std::make_unique<Storepoint>(name, std::move(plan));
  storepoint->uuid = fixedUuid("storepoint " + name);
  storepoint->creationTime = at(created);
  storepoint->setDataDate(at(dataDate));
  storepoint->setProposedDataDate(at(dataDate));
  return storepoint;
}

}  // namespace

std::unique_ptr<ProjectManager> makeOfficePlan() {
  auto project = std::make_unique<ProjectManager>();
  project->title = "Two-Storey Office, Northfield";
  project->description =
      "A steel-framed two-storey office of 1,800 m2 with its car park and landscaping: the sample plan, updated "
      "at 11 May 2026 and compared with its baseline.";
  project->setCreationTime(at(kProjectStart - boost::gregorian::days(10)));

  // The layout is made first because it supplies the schedule options. Both plans are calculated
  // with the same set, so differences between them come from progress and data date and not from
  // the settings.
  auto layout = std::make_unique<Layout>("Progress against Baseline", fixedUuid("layout"));
  const ScheduleOptions options = layout->getScheduleOptions();

  auto baseline = scheduledStorepoint("Baseline", makeAgreedPlan(), kProjectStart,
                                      kProjectStart - boost::gregorian::days(3), options);
  auto updated = makeAgreedPlan();
  // Only this second copy gets progress, and it gets it before scheduledStorepoint() calculates
  // the dates.
  reportProgress(*updated);
  auto current = scheduledStorepoint("Current", std::move(updated), kDataDate, kDataDate, options);
  current->parentUuid = baseline->uuid;
  // The uuids and codes are copied out now because both storepoints are moved into the project a
  // few lines down, after which these pointers are empty.
  const Uuid baselineUuid = baseline->uuid;
  const Uuid currentUuid = current->uuid;
  std::vector<ActivityCode> codes = current->activityManager->getActivityCodes();
  CHECK(project->addStorepoint(std::move(baseline)));
  CHECK(project->addStorepoint(std::move(current)));

  layout->setActiveStorepoint(currentUuid, "Current");
  // The comparison is registered before its bars are brought in line with it on the next line.
  layout->addComparison("Baseline", baselineUuid);
  layout->syncComparisonBars();
  // Rows of the two storepoints are paired by activity id, which works because both plans are
  // built from the same kActivities.
  layout->setMatchBy(std::make_shared<IdColumn>());
  layout->syncCodeOptions(codes);
  // The options exist only once syncCodeOptions() has been given the codes. Each one is switched
  // on in a copy and the whole list is set again, which groups the chart by the three WBS levels.
  std::vector<CodeOption> grouping = layout->getCodeOptions();
  for (CodeOption& option : grouping) option.shown = true;
  layout->setCodeOptions(grouping);
  // Read before the layout is moved away; it is needed to make the layout active after the project
  // has it.
  const Uuid layoutUuid = layout->getUuid();
  CHECK(project->addLayout(std::move(layout)));
  CHECK(project->setActiveLayout(layoutUuid));
  return project;
}

}  // namespace sampleplan
