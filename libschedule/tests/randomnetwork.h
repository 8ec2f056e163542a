#pragma once
// Seeded random schedules for checking the scheduling passes against each
// other: the same seed and options always give the same network.
//
//   RandomNetworkOptions options;               // everything the engine knows
//   options.hammocks = false;
//   const RandomNetwork network = makeRandomNetwork(17, options);
//   auto manager = buildNetwork(network);       // store order as generated
//   manager->schedule(network.dataDate, network.scheduleOptions, {});
//
// A network is a plain description first and a schedule second, so that one
// network can be built with its activities and relationships added in any
// order. Networks never contain a loop.

#include "activity.h"
#include "activitymanager.h"
#include "scheduleoptions.h"
#include "timebase.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scheduletest {

// What a network may contain. Every switch on (the default) asks for every
// feature of the engine; a switch off leaves the feature out entirely.
struct RandomNetworkOptions {
  std::int32_t minActivities = 5;
  std::int32_t maxActivities = 60;
  // "5 Day", "6 Day" and "7 Day" in use; off: "5 Day" alone.
  bool severalCalendars = true;
  // Runs of non-work days added to the calendars through daily rules.
  bool holidays = true;
  bool milestones = true;
  bool flags = true;
  bool hammocks = true;
  bool asLateAsPossible = true;
  // Start/finish no earlier/no later, some without a date.
  bool dateConstraints = true;
  bool mustOnConstraints = true;
  // Constraint dates on any day; off: moved to the next working day of the
  // activity's calendar.
  bool constraintsOnNonWorkDays = true;
  // Beside finish-to-start: start-to-start, and start-to-finish with finish-to-finish.
  bool startToStart = true;
  bool finishRelationships = true;
  bool positiveLags = true;
  bool negativeLags = true;
  // Started and complete activities, actual dates before the data date.
  bool progress = true;
  bool zeroDurationTasks = true;
  // A project start later than the data date (the data date may then lie
  // before every activity's first possible start).
  bool projectStartAfterDataDate = true;
  // Schedule options: master schedules with their own actuals, data-date and
  // constraints switches; off: status on current only.
  bool statusOnMaster = true;
  bool progressOverride = true;
  bool interruptible = true;
};

// The options of a named profile: "full" (the default options), "restricted"
// (one 5-day calendar with holidays, start-to-start and finish-to-start only, no
// constraints, no progress, contiguous durations, no hammocks, no as late as
// possible) or nothing (`base`), followed by "+name" or "-name" for single
// switches, as in "restricted+progress-milestones" or "-hammocks". Nothing for
// an unknown name.
std::optional<RandomNetworkOptions> randomNetworkOptionsNamed(const std::string& text,
                                                              const RandomNetworkOptions& base = {});
// The profile named by ORVANTO_RANDOM_NETWORKS, for runs by hand; `base` when
// it is unset. An unknown name is logged and gives `base`.
RandomNetworkOptions randomNetworkOptionsFromEnvironment(const RandomNetworkOptions& base);
// "+name" for every switch that is on and "-name" for every switch that is off.
std::string describeSwitches(const RandomNetworkOptions& options);

// One relationship by positions in RandomNetwork::activities.
struct RandomRelationship {
  std::size_t predecessor = 0;
  std::size_t successor = 0;
  std::int32_t type = 0;
  std::int32_t lag = 0;  // days
};

// A run of non-work days in one calendar.
struct RandomHoliday {
  std::string calendar;
  boost::gregorian::date first;
  std::int32_t days = 1;
};

struct RandomNetwork {
  std::uint32_t seed = 0;
  RandomNetworkOptions options;
  schedule::ScheduleOptions scheduleOptions;
  schedule::Instant projectStart;
  schedule::Instant dataDate;
  std::vector<RandomHoliday> holidays;
  // Complete activities as they enter the schedule: type, durations, progress,
  // constraint.
  std::vector<schedule::Activity> activities;
  // By position in `activities`: the calendar assigned, empty for the default ("5 Day").
  std::vector<std::string> calendars;
  std::vector<RandomRelationship> relationships;

  // The seed, the schedule options, the dates and what the network holds.
  std::string describe() const;
  // The activity's input: type, calendar, durations, constraint, progress and
  // its relationships; empty for an unknown ID.
  std::string describeActivity(const std::string& id) const;
};

// The network of a seed.
RandomNetwork makeRandomNetwork(std::uint32_t seed, const RandomNetworkOptions& options = {});

enum class AddingOrder {
  AsGenerated,
  Reversed,
  Shuffled,  // activities and relationships, by the shuffle seed
};

// A schedule holding the network: the calendars (with their holidays, "5 Day"
// the default), the project start, the activities and the relationships added
// in the order asked for.
std::unique_ptr<schedule::ActivityManager> buildNetwork(const RandomNetwork& network,
                                                        AddingOrder order = AddingOrder::AsGenerated,
                                                        std::uint32_t shuffleSeed = 0);

}  // namespace scheduletest
