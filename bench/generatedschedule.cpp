/*
 * Builds reproducible schedules in memory and wraps them, step by step, into the projects that
 * benchmarks work on. A network of activities is drawn from one seeded random engine and scheduled
 * into a storepoint; storepoints go into a project whose layout groups by generated activity
 * codes. Since the calendars, the activities and the links share that engine, adding, removing or
 * moving a draw changes what is generated after it. Ownership moves upward on the way, from the
 * generated schedule to its storepoint to its project. A finished project can then be organized
 * with part of its headings rolled up.
 */
#include "generatedschedule.h"

#include "calendar.h"
#include "columns/identitycolumns.h"
#include "nonwork.h"
#include "relationshiprules.h"
#include "resourcelibrary.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Changes the calendar passed in and hands the same pointer back, so that the call can stand
// inside addCalendar. Two of the sixty draws may hit the same date, so a calendar can have fewer
// distinct holidays than that.
std::shared_ptr<Calendar> withHolidays(std::shared_ptr<Calendar> calendar, std::mt19937& random) {
  std::uniform_int_distribution<int> day(0, 3650);
  for (int i = 0; i < 60; ++i) {
    const auto holiday = boost::gregorian::date(2025, 1, 1) + boost::gregorian::days(day(random));
    calendar->addNonWork(std::make_shared<Daily>(holiday, holiday + boost::gregorian::days(1), 1, 1));
  }
  return calendar;
}

}  // namespace

// The fixed seed makes two calls with the same arguments build the same network, which lets
// generateComparedProject generate its two sides separately. Another standard library may turn the
// same seed into other numbers, since the distributions are not specified exactly.
GeneratedSchedule generateSchedule(std::int32_t count, std::int32_t openStarts) {
  std::mt19937 random(2025);
  GeneratedSchedule generated{std::make_unique<ActivityManager>(BaseUnit::Days),
                              Instant(boost::gregorian::date(2025, 6, 2))};
  ActivityManager& manager = *generated.manager;
  manager.setProjectStart(Instant(boost::gregorian::date(2025, 1, 6)));

  auto calendars = makeDefaultCalendars();
  for (auto& calendar : calendars) manager.addCalendar(withHolidays(calendar, random));
  manager.setDefaultCalendar(calendars[0]);

  std::vector<Activity*> stored;
  stored.reserve(count);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> duration(1, 15);
  for (std::int32_t i = 0; i < count; ++i) {
    std::string id = "A";
    // IDs depend on the index alone: activity 7 is A1070. The 64-bit product keeps a large index
    // from overflowing.
    id += std::to_string(1000 + 10 * static_cast<std::int64_t>(i));
    Activity a(id, BaseUnit::Days);
    if (i == 0) {
      a.setType(Activity::StartMilestone);
    } else {
      a.setOriginalDuration(BaseSpan(duration(random), BaseUnit::Days));
      a.setDurationAtCompletion(a.getOriginalDuration());
    }
    // The early part of the network is where progress is: a tenth in progress.
    if (i > 0 && i < count / 5 && i % 2 == 0) {
      // The index is even here, so the start lies 1, 3, ... or 19 days before the data date, never
      // on or after it. With 10,000 activities these are the even indexes from 2 to 1,998.
      a.markStarted(generated.dataDate - boost::gregorian::days(1 + i % 20));
      a.setRemainingDuration(BaseSpan(1 + i % 5, BaseUnit::Days));
    }
    Activity* added = manager.addActivity(a);
    stored.push_back(added);
    if (i % 10 == 3) manager.assignCalendar(added, calendars[1 + i % 2]);
  }

  // Work runs in parallel streams of about 200 activities, as in a real
  // project of a few years: the network is as deep as one stream, whatever
  // the size of the schedule. Each activity hangs on one of the five before it
  // in its stream; every other one also on an activity at about the same
  // place in another stream. Stream heads hang on the start milestone, except
  // the open starts.
  const std::int32_t streamLength = 200;
  // Rounds up so that a partly filled last stream counts: 10,000 activities leave 9,999 after the
  // milestone, and (9,999 + 199) / 200 is 50. The lower bound of 1 covers a schedule of the
  // milestone alone.
  const std::int32_t streams = std::max<std::int32_t>(1, (count - 1 + streamLength - 1) / streamLength);
  // Distance between open stream heads, at least 1 because it is used as a divisor. Without open
  // starts it is larger than any stream index, so no head matches. With 9 streams and 5 open
  // starts it is 1, and openLeft ends the open heads after stream 5.
  const std::int32_t openEvery = openStarts > 0 ? std::max<std::int32_t>(1, streams / openStarts) : streams + 1;
  std::int32_t openLeft = openStarts;
  auto link = [&](Activity* predecessor, Activity* successor) {
    Relationship r(predecessor, successor);
    // One draw from 0 to 99 picks the type: 80 of the values give FS, 10 SS, 7 FF and 3 SF.
    const int kind = percent(random);
    const std::int32_t wanted = kind < 80   ? Relationship::FS
                                : kind < 90 ? Relationship::SS
                                : kind < 97 ? Relationship::FF
                                            : Relationship::SF;
    // The store takes a type the two ends do not allow, but the reader
    // repairs it, and a written schedule would not read back as it was.
    const std::int32_t allowed = coerceRelationshipType(predecessor->getType(), successor->getType(), wanted);
    r.setType(allowed == Relationship::None ? wanted : allowed);
    // The length, 1 to 5 days, is drawn only when the first draw grants a lag, so links use up
    // different numbers of draws.
    if (percent(random) < 20) r.setLag(BaseSpan(1 + percent(random) % 5, BaseUnit::Days));
    manager.addRelationship(r, false);
  };
  // The inverse of the stream and place computed in the loop below; the 1 skips the milestone at
  // index 0, so stream 1, place 0 is index 201. In a partly filled last stream the result can lie
  // beyond the last activity.
  auto at = [&](std::int32_t stream, std::int32_t place) { return 1 + stream * streamLength + place; };
  for (std::int32_t index = 1; index < count; ++index) {
    const std::int32_t stream = (index - 1) / streamLength;
    const std::int32_t place = (index - 1) % streamLength;
    if (place == 0) {
      const bool open = openLeft > 0 && stream > 0 && stream % openEvery == 0;
      if (open) {
        --openLeft;
      } else {
        link(stored[0], stored[index]);
      }
      continue;
    }
    // Reaching back no further than the place keeps the predecessor in the same stream: at place 2
    // only one or two steps are possible, and two end at the head.
    std::uniform_int_distribution<int> back(1, std::min(place, 5));
    link(stored[index - back(random)], stored[index]);
    if (index % 2 == 0 && streams > 1) {
      std::uniform_int_distribution<int> otherStream(0, streams - 1);
      const std::int32_t other = otherStream(random);
      // The source's place is smaller than the successor's: at place 1 the range is 0 to 0, at
      // place 30 it is 20 to 28. Links inside a stream also lead from a smaller place to a larger
      // one, so the network has no cycles even when the other stream has the higher indexes.
      std::uniform_int_distribution<int> near(std::max(0, place - 10), std::max(0, place - 2));
      const std::int32_t source = at(other, near(random));
      // An unusable source is dropped, not drawn again, so some even indexes keep a single
      // predecessor.
      if (other != stream && source < count) link(stored[source], stored[index]);
    }
  }
  return generated;
}

// Scheduling comes before the move into the storepoint, after which generated.manager is empty.
// The data date stays readable, as only the manager is moved.
std::unique_ptr<schedule::Storepoint> generateScheduledStorepoint(std::int32_t activities, const std::string& name) {
  GeneratedSchedule generated = generateSchedule(activities);
  generated.manager->schedule(generated.dataDate, schedule::ScheduleOptions(), base::silentProgress());
  auto storepoint = std::make_unique<schedule::Storepoint>(name, std::move(generated.manager));
  storepoint->setDataDate(generated.dataDate);
  storepoint->setProposedDataDate(generated.dataDate);
  // Not the clock's: a generated project is the same on every run.
  storepoint->creationTime = generated.dataDate;
  return storepoint;
}

// Needs at least one code, and at least one value for each: the first code is read
// unconditionally, and the number of values is a divisor.
std::vector<CodeOption> assignGroupingCodes(ActivityManager& manager, int codes, int values, int firstCodeValues) {
  std::vector<CodeOption> options;
  std::vector<std::vector<Uuid>> valueUuids(static_cast<std::size_t>(codes));
  std::vector<Uuid> codeUuids;
  for (int c = 0; c < codes; ++c) {
    const Uuid code = manager.findOrAddActivityCode("Code " + std::to_string(c))->getUuid();
    codeUuids.push_back(code);
    const int count = c == 0 && firstCodeValues > 0 ? firstCodeValues : values;
    for (int v = 0; v < count; ++v)
      valueUuids[static_cast<std::size_t>(c)].push_back(*manager.findOrAddCodeValue(code, "V" + std::to_string(v)));
    CodeOption option;
    option.codeUuid = code;
    option.shown = true;
    options.push_back(option);
  }
  std::vector<Activity*> all;
  manager.getActivities(all);
  const Uuid firstNone = manager.getActivityCode(codeUuids[0])->getNoneValue().uuid;
  for (std::size_t n = 0; n < all.size(); ++n) {
    const Uuid& activity = all[n]->getUuid();
    for (std::size_t c = 0; c < codeUuids.size(); ++c) {
      // Each code walks its values at its own stride, 7 for the first and 13 for the second. With
      // 50 values activity 9 gets V13 (63 % 50) and V17 (117 % 50). A count that shares a factor
      // with the stride leaves values unused: 14 values at stride 7 would reach only two.
      const Uuid& value = valueUuids[c][(n * (7 + 6 * c)) % valueUuids[c].size()];
      if (c == 0) manager.assignActivityCode(activity, codeUuids[c], n % 11 == 0 ? firstNone : value);
      if (c > 0 && n % 7 != 0) manager.assignActivityCode(activity, codeUuids[c], value);
    }
  }
  return options;
}

std::unique_ptr<ProjectManager> generateComparedProject(std::int32_t activities, int codeValues, int firstCodeValues) {
  auto project = std::make_unique<ProjectManager>();
  auto current = generateScheduledStorepoint(activities, "Current");
  auto baseline = generateScheduledStorepoint(activities, "Baseline");
  // The reader refuses two storepoints of one creation time, and the layout
  // tracks the newest, which must be the one it shows.
  baseline->creationTime = Instant(boost::gregorian::date(2025, 1, 6));
  // Read before the storepoints are moved into the project, because both pointers are empty
  // afterwards and the layout refers to storepoints by UUID.
  const Uuid currentUuid = current->uuid;
  const Uuid baselineUuid = baseline->uuid;
  const std::vector<CodeOption> options =
      assignGroupingCodes(*current->activityManager, 2, codeValues, firstCodeValues);
  project->addStorepoint(std::move(baseline));
  project->addStorepoint(std::move(current));

  auto layout = std::make_unique<Layout>("Compared", newUuid());
  const Uuid layoutUuid = layout->getUuid();
  layout->setActiveStorepoint(currentUuid, "Current");
  layout->addComparison("Baseline", baselineUuid);
  layout->syncComparisonBars();
  layout->setMatchBy(std::make_shared<IdColumn>());
  project->addLayout(std::move(layout));
  project->setActiveLayout(layoutUuid);
  project->getActiveLayout()->setCodeOptions(options);
  return project;
}

// The map owns the projects, and its references stay valid when other sizes are added. Callers
// asking for the same size share one object, so what one changes the next one sees.
ProjectManager& exportedProject(std::int32_t activities) {
  static std::map<std::int32_t, std::unique_ptr<ProjectManager>> projects;
  std::unique_ptr<ProjectManager>& project = projects[activities];
  if (project != nullptr) return *project;
  project = std::make_unique<ProjectManager>();
  auto storepoint = generateScheduledStorepoint(activities, "Current");
  ActivityManager& schedule = *storepoint->activityManager;
  const std::vector<CodeOption> options = assignGroupingCodes(schedule, 2, 50);
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Days, 16.0, 8.0, currency_t(45000),
                                         currency_t(0));
  schedule.getResourceLibrary().addResource(crew);
  std::vector<Activity*> all;
  schedule.getActivities(all);
  for (std::size_t n = 0; n < all.size(); n += 10)
    schedule.getResourceLibrary().addAssignment(
        ResourceAssignment(all[n], crew, ResourceAssignment::Total, 24.0, ResourceAssignment::Prorated));
  project->addStorepoint(std::move(storepoint));
  project->addDefaultLayout();
  project->getActiveLayout()->setCodeOptions(options);
  return *project;
}

std::size_t organizeWithTenthRolledUp(ProjectManager& project, ActivityCodeBarOrganization& organization,
                                      const MeasureText& measureText) {
  organization.organize(project, measureText);
  Layout& layout = *project.getActiveLayout();
  std::size_t heading = 0;
  std::size_t rolledUp = 0;
  bool due = false;
  for (const OrganizedItem* row : organization.getRows()) {
    if (row->kind() != OrganizedItem::ActivityCodeValue) continue;
    const auto& value = *static_cast<const OrganizedActivityCodeValue*>(row);
    // After the first one, only headings of the second level: their groups are
    // small.
    const bool secondLevel = value.parent != nullptr && value.parent->parent != nullptr;
    // While a roll-up is due, the short circuit skips the increment, so counting pauses until a
    // second-level heading takes it. If the count of 10 falls on a first-level heading, the next
    // second-level one is rolled up instead, and counting goes on with 11 after it.
    due = due || heading++ % 10 == 0;
    if (!due || (rolledUp > 0 && !secondLevel)) continue;
    layout.setRolledUp(value.collectGroups());
    ++rolledUp;
    due = false;
  }
  // Runs after the loop, which walks the rows of the first organization; the layout has collected
  // the groups by now.
  organization.organize(project, measureText);
  return rolledUp;
}
