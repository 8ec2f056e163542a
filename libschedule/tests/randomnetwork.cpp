/*
 * Generates random project networks from a seed, describes them as text and loads them into an
 * ActivityManager, so that a scheduling run on an odd network can be repeated from its seed and
 * options. makeRandomNetwork draws scheduling options, holidays, activities and relationships into
 * a plain RandomNetwork, and buildNetwork turns that into a manager, adding the items in a chosen
 * order. Activities, their calendar names and both ends of a relationship are tied together by
 * index into the network's vectors. The switches that shape a network can be read from a string or
 * an environment variable and printed back in the same notation.
 */
#include "randomnetwork.h"

#include "calendar.h"
#include "nonwork.h"
#include "relationshiprules.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

using namespace schedule;

using boost::gregorian::date;

namespace scheduletest {

namespace {

// Ties the spelling of a switch to the option it sets, through a pointer to member, so that
// parsing and printing share one table.
struct Switch {
  const char* name;
  bool RandomNetworkOptions::*field;
};

// A switch left out of this table can be neither set by name nor shown in a description. The size
// is written out, so it has to grow with the list: a spare entry would hold a null name, which the
// lookup compares with a string. Names must stay free of '+' and '-', which separate switches in
// the text.
constexpr std::array<Switch, 19> switches = {{
    {"severalCalendars", &RandomNetworkOptions::severalCalendars},
    {"holidays", &RandomNetworkOptions::holidays},
    {"milestones", &RandomNetworkOptions::milestones},
    {"flags", &RandomNetworkOptions::flags},
    {"hammocks", &RandomNetworkOptions::hammocks},
    {"asLateAsPossible", &RandomNetworkOptions::asLateAsPossible},
    {"dateConstraints", &RandomNetworkOptions::dateConstraints},
    {"mustOnConstraints", &RandomNetworkOptions::mustOnConstraints},
    {"constraintsOnNonWorkDays", &RandomNetworkOptions::constraintsOnNonWorkDays},
    {"startToStart", &RandomNetworkOptions::startToStart},
    {"finishRelationships", &RandomNetworkOptions::finishRelationships},
    {"positiveLags", &RandomNetworkOptions::positiveLags},
    {"negativeLags", &RandomNetworkOptions::negativeLags},
    {"progress", &RandomNetworkOptions::progress},
    {"zeroDurationTasks", &RandomNetworkOptions::zeroDurationTasks},
    {"projectStartAfterDataDate", &RandomNetworkOptions::projectStartAfterDataDate},
    {"statusOnMaster", &RandomNetworkOptions::statusOnMaster},
    {"progressOverride", &RandomNetworkOptions::progressOverride},
    {"interruptible", &RandomNetworkOptions::interruptible},
}};

// Names the calendar that an activity with an empty calendar name falls back to; it has to match a
// name given by makeDefaultCalendars.
const char* const fiveDay = "5 Day";

BaseSpan days(std::int32_t count) { return BaseSpan(count, BaseUnit::Days); }

std::string text(const Instant& t) { return boost::posix_time::to_simple_string(t); }

// The three standard calendars with the network's holidays, by name.
std::map<std::string, std::shared_ptr<Calendar>> makeCalendars(const std::vector<RandomHoliday>& holidays) {
  std::map<std::string, std::shared_ptr<Calendar>> byName;
  for (const auto& calendar : makeDefaultCalendars()) byName[calendar->getName()] = calendar;
  for (const RandomHoliday& holiday : holidays) {
    const date until = holiday.first + boost::gregorian::days(holiday.days);
    // A holiday of 4 days first falling on 1 May gets 5 May as its until date. The at() throws if
    // a holiday names a calendar that is not among the default ones.
    byName.at(holiday.calendar)->addNonWork(std::make_shared<schedule::Daily>(holiday.first, until, 1, 0));
  }
  return byName;
}

// Draws from one seeded engine; every draw the generator makes goes through it.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine(seed) {}
  // Both ends are included, and low must not exceed high.
  std::int32_t between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(engine);
  }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(engine) < p; }
  // An index into `weights`, each drawn in proportion to its weight.
  std::size_t weighted(std::initializer_list<double> weights) {
    return std::discrete_distribution<std::size_t>(weights)(engine);
  }
  std::mt19937& generator() { return engine; }

 private:
  std::mt19937 engine;
};

// The weights add up to 95, not 100, so a task comes from the first weight in 70 of 95 cases. The
// draw is made before the options are looked at, and a kind they leave out becomes a task, which
// makes tasks more frequent as kinds are switched off.
Activity::Type drawType(Dice& dice, const RandomNetworkOptions& options) {
  switch (dice.weighted({70, 6, 6, 4, 4, 5})) {
    case 1:
      return options.milestones ? Activity::StartMilestone : Activity::Task;
    case 2:
      return options.milestones ? Activity::FinishMilestone : Activity::Task;
    case 3:
      return options.flags ? Activity::StartFlag : Activity::Task;
    case 4:
      return options.flags ? Activity::FinishFlag : Activity::Task;
    case 5:
      return options.hammocks ? Activity::Hammock : Activity::Task;
    default:
      return Activity::Task;
  }
}

// Constraint types the options allow, as late as possible apart.
std::vector<ConstraintType> datedConstraintTypes(const RandomNetworkOptions& options) {
  std::vector<ConstraintType> types;
  for (const ConstraintType type : {ConstraintType::StartNoEarlier, ConstraintType::FinishNoEarlier,
                                    ConstraintType::StartNoLater, ConstraintType::FinishNoLater})
    if (options.dateConstraints) types.push_back(type);
  for (const ConstraintType type : {ConstraintType::MustStartOn, ConstraintType::MustFinishOn})
    if (options.mustOnConstraints) types.push_back(type);
  return types;
}

// Progress is likelier early in the network, so that finished work often
// follows unfinished work: out-of-sequence progress.
void drawProgress(Dice& dice, Activity& activity, double startChance, const Instant& dataDate) {
  // In the first third of the network this turns 0.55 into 0.165.
  if (activity.getType() == Activity::Hammock) startChance *= 0.3;
  if (!dice.chance(startChance)) return;
  // At least one day before the data date, which leaves room for an actual finish that is later
  // than the start and still not after the data date.
  const Instant actualStart = dataDate - days(dice.between(1, 30));
  if (Activity::isMilestoneOrFlag(activity.getType())) {
    activity.setActualStart(actualStart);
    // A milestone or flag starts and finishes at the same instant, so it is never left in
    // progress.
    activity.setActualFinish(actualStart);
    return;
  }
  activity.setActualStart(actualStart);
  const std::int32_t duration = activity.getOriginalDuration().count;
  if (dice.chance(0.5)) {
    // The extra 4 days let work overrun its original duration and keep the range valid for a
    // duration of zero, which draws from 1 to 4.
    Instant actualFinish = actualStart + days(dice.between(1, duration + 4));
    // Actual dates may not lie after the data date: a start 3 days before it with a draw of 10
    // days finishes on the data date itself.
    if (dataDate < actualFinish) actualFinish = dataDate;
    activity.setActualFinish(actualFinish);
    return;
  }
  // At least 1 day remains, so started work does not look finished, and up to 3 days more than the
  // original duration may remain.
  activity.setRemainingDuration(days(dice.between(1, duration + 3)));
}

// Whether the options allow a relationship of the type.
bool allowsType(const RandomNetworkOptions& options, std::int32_t type) {
  // Finish to start cannot be switched off, so a network keeps some logic under any options. An
  // unknown type is refused.
  switch (type) {
    case Relationship::FS:
      return true;
    case Relationship::SS:
      return options.startToStart;
    case Relationship::SF:
    case Relationship::FF:
      return options.finishRelationships;
    default:
      return false;
  }
}

// Finish to start half the time, the others among the rest; a type the
// options leave out is drawn all the same (the draws stay in step) and
// refused when the relationship is made.
std::int32_t drawRelationshipType(Dice& dice) {
  static constexpr std::array<std::int32_t, 4> types = {Relationship::FS, Relationship::SS, Relationship::FF,
                                                        Relationship::SF};
  // The weights stand in the order of the types above; changing one list means changing the other.
  return types[dice.weighted({50, 20, 20, 10})];
}

// The length is drawn before the option is consulted, so switching lags off gives zeros without
// shifting later draws. By weight, 55 in 100 have no lag, 30 have 1 to 5 days and 15 have -3 to
// -1.
std::int32_t drawLag(Dice& dice, const RandomNetworkOptions& options) {
  switch (dice.weighted({55, 30, 15})) {
    case 1: {
      const std::int32_t lag = dice.between(1, 5);
      return options.positiveLags ? lag : 0;
    }
    case 2: {
      const std::int32_t lag = -dice.between(1, 3);
      return options.negativeLags ? lag : 0;
    }
    default:
      return 0;
  }
}

std::string statusText(const ScheduleOptions& options) {
  std::ostringstream out;
  // The three use settings are printed only for status on master, the one mode in which
  // makeRandomNetwork draws them.
  if (options.statusMode == ScheduleOptions::StatusOnMaster) {
    out << "status on master (actuals " << (options.useActuals ? "on" : "off") << ", data date "
        << (options.useDataDate ? "on" : "off") << ", constraints " << (options.useConstraints ? "on" : "off") << ")";
  } else {
    out << "status on current";
  }
  out << ", " << (options.outOfSequenceLogic == ScheduleOptions::RetainedLogic ? "retained logic" : "progress override")
      << ", " << (options.durationMode == ScheduleOptions::Contiguous ? "contiguous" : "interruptible") << " durations";
  return out.str();
}

std::string spanText(const BaseSpan& span) {
  return std::to_string(span.count) + " " + schedule::baseUnitToString(span.unit, true, span.count);
}

// Starts with a space so that it can follow a type directly: 3 gives " +3", while -2 gives " -2"
// because to_string brings its own minus sign. Zero gives nothing.
std::string lagText(std::int32_t lag) { return lag == 0 ? "" : (lag > 0 ? " +" : " ") + std::to_string(lag); }

}  // namespace

// Reads a profile name followed by switches, such as "restricted+progress-flags". An empty name,
// as in "-holidays", keeps the base and changes only the switches given. An unknown profile or
// switch makes the whole text invalid and yields nullopt rather than a partly applied result.
std::optional<RandomNetworkOptions> randomNetworkOptionsNamed(const std::string& text,
                                                              const RandomNetworkOptions& base) {
  const std::size_t baseEnd = text.find_first_of("+-");
  const std::string name = text.substr(0, baseEnd);
  RandomNetworkOptions options = base;
  // A named profile starts from default options and drops the base entirely, including its limits
  // on the number of activities.
  if (name == "full") options = RandomNetworkOptions();
  if (name == "restricted") {
    options = RandomNetworkOptions();
    options.severalCalendars = false;
    options.finishRelationships = false;
    options.dateConstraints = false;
    options.mustOnConstraints = false;
    options.asLateAsPossible = false;
    options.progress = false;
    options.interruptible = false;
    options.hammocks = false;
  } else if (name != "full" && !name.empty()) {
    return std::nullopt;
  }
  // Each round begins at a sign and reads up to the next one. For "restricted+progress-flags" the
  // first sign is at 10 and the next at 19, so the name has 19 - 10 - 1 = 8 characters,
  // "progress"; the next round turns flags off and ends. Switches apply from left to right, so the
  // last mention of one wins.
  std::size_t at = baseEnd;
  while (at != std::string::npos) {
    const bool on = text[at] == '+';
    const std::size_t next = text.find_first_of("+-", at + 1);
    const std::string switchName = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const auto found =
        std::find_if(switches.begin(), switches.end(), [&](const Switch& s) { return switchName == s.name; });
    // Also catches a sign with no name after it, as in "full+", since no switch has an empty name.
    if (found == switches.end()) return std::nullopt;
    options.*(found->field) = on;
    at = next;
  }
  return options;
}

// An unset or empty variable gives the base silently; a text that cannot be parsed is logged and
// gives the base too, so a typing error does not stop the run.
RandomNetworkOptions randomNetworkOptionsFromEnvironment(const RandomNetworkOptions& base) {
  const char* text = std::getenv("ORVANTO_RANDOM_NETWORKS");
  if (text == nullptr || *text == '\0') return base;
  const auto named = randomNetworkOptionsNamed(text, base);
  if (named) return *named;
  LOG(ERROR) << "ORVANTO_RANDOM_NETWORKS names no profile: " << text;
  return base;
}

// Lists every switch with its sign, so the result can be passed back to randomNetworkOptionsNamed
// and sets all of them whatever the base. The limits on the number of activities are not part of
// it.
std::string describeSwitches(const RandomNetworkOptions& options) {
  std::string out;
  for (const Switch& s : switches) {
    out += (options.*(s.field) ? "+" : "-");
    out += s.name;
  }
  return out;
}

// The same seed and options give the same network. Where an option guards a draw with &&,
// switching it off also skips the draw and so shifts the later ones; changing an option can
// therefore alter more than the feature it names.
RandomNetwork makeRandomNetwork(std::uint32_t seed, const RandomNetworkOptions& options) {
  Dice dice(seed);
  RandomNetwork network;
  network.seed = seed;
  network.options = options;

  const date projectStart = date(2024, 1, 1) + boost::gregorian::days(dice.between(0, 60));
  // A negative offset puts the data date 1 to 10 days before the project start, in about one
  // network in ten when the option is on. Otherwise the data date falls on the project start or up
  // to 40 days after it.
  const std::int32_t dataDateOffset =
      options.projectStartAfterDataDate && dice.chance(0.1) ? -dice.between(1, 10) : dice.between(0, 40);
  network.projectStart = Instant(projectStart);
  network.dataDate = Instant(projectStart + boost::gregorian::days(dataDateOffset));

  ScheduleOptions& scheduling = network.scheduleOptions;
  scheduling.statusMode =
      options.statusOnMaster && dice.chance(0.5) ? ScheduleOptions::StatusOnMaster : ScheduleOptions::StatusOnCurrent;
  scheduling.outOfSequenceLogic =
      options.progressOverride && dice.chance(0.5) ? ScheduleOptions::ProgressOverride : ScheduleOptions::RetainedLogic;
  scheduling.durationMode =
      options.interruptible && dice.chance(0.4) ? ScheduleOptions::Interruptible : ScheduleOptions::Contiguous;
  if (scheduling.statusMode == ScheduleOptions::StatusOnMaster) {
    scheduling.useActuals = dice.chance(0.6) ? 1 : 0;
    scheduling.useDataDate = dice.chance(0.5) ? 1 : 0;
    scheduling.useConstraints = dice.chance(0.7) ? 1 : 0;
  }

  const std::vector<std::string> calendarNames = options.severalCalendars
                                                     ? std::vector<std::string>{fiveDay, "6 Day", "7 Day"}
                                                     : std::vector<std::string>{fiveDay};
  if (options.holidays) {
    // Only calendars that activities can use get holidays.
    for (const std::string& name : calendarNames) {
      for (std::int32_t i = dice.between(0, 5); i > 0; --i) {
        // The members are in braces, which guarantees evaluation from left to right: the date is
        // drawn before the length. Constructor-style parentheses would leave that order to the
        // compiler.
        network.holidays.push_back(
            {name, projectStart + boost::gregorian::days(dice.between(-20, 150)), dice.chance(0.8) ? 1 : 4});
      }
    }
  }
  // Needed during generation only to move constraint dates to working days; buildNetwork makes its
  // own set from the same holidays.
  const auto calendars = makeCalendars(network.holidays);

  const std::int32_t count = dice.between(options.minActivities, options.maxActivities);
  // The order relationships follow: each goes from an earlier to a later
  // place, so there is no loop.
  std::vector<std::size_t> place(static_cast<std::size_t>(count));
  std::iota(place.begin(), place.end(), 0);
  std::shuffle(place.begin(), place.end(), dice.generator());
  // The inverse of place: place gives the activity at a position, rank the position of an
  // activity. With place {2, 0, 1}, rank is {1, 2, 0}.
  std::vector<std::size_t> rank(place.size());
  for (std::size_t i = 0; i < place.size(); ++i) rank[place[i]] = i;

  const std::vector<ConstraintType> dated = datedConstraintTypes(options);
  for (std::int32_t i = 0; i < count; ++i) {
    // Ids run A1000, A1010, A1020 and so on, in index order and not in the order of the logic.
    Activity activity("A" + std::to_string(1000 + 10 * i), BaseUnit::Days);
    // The type comes first, because hasDuration, the zero duration case and drawProgress depend on
    // it.
    activity.setType(drawType(dice, options));
    if (activity.hasDuration()) {
      const bool zero = options.zeroDurationTasks && activity.getType() == Activity::Task && dice.chance(0.03);
      const std::int32_t duration = zero ? 0 : dice.between(1, 12);
      activity.setOriginalDuration(days(duration));
      // Four times in five the duration at completion equals the original one; otherwise it is
      // drawn on its own, so the two may differ in either direction.
      activity.setDurationAtCompletion(days(dice.chance(0.8) ? duration : dice.between(1, 15)));
    }

    std::string calendar;
    if (options.severalCalendars) {
      // The empty name means no calendar of its own, which leaves the activity on the default
      // calendar. That differs from naming "5 Day" outright, and both cases are drawn.
      static const std::array<const char*, 4> choices = {"", fiveDay, "6 Day", "7 Day"};
      calendar = choices[dice.weighted({45, 10, 23, 22})];
    }
    // Pushed once per activity, also when empty, to keep calendars and activities in step by
    // index.
    network.calendars.push_back(calendar);

    // An activity gets at most one constraint: a dated one is considered only if as late as
    // possible was not drawn. Half of the latter carry a date and half do not.
    if (options.asLateAsPossible && dice.chance(0.08)) {
      activity.setConstraint(ConstraintType::AsLateAsPossible,
                             dice.chance(0.5) ? Instant() : Instant(projectStart + boost::gregorian::days(20)));
    } else if (!dated.empty() && dice.chance(0.3)) {
      const ConstraintType type = dated[static_cast<std::size_t>(dice.between(0, std::int32_t(dated.size()) - 1))];
      Instant when;
      // About 6 in 100 dated constraints keep an unset date, to exercise a constraint type without
      // a date.
      if (!dice.chance(0.06)) when = Instant(projectStart + boost::gregorian::days(dice.between(-10, 90)));
      // The date is moved on the activity's own calendar, holidays included, with an empty name
      // resolved to the default one. An unset date is left alone, as there is nothing to move.
      if (!options.constraintsOnNonWorkDays && !when.is_not_a_date_time())
        when = calendars.at(calendar.empty() ? fiveDay : calendar)->nextWorkingStart(when, BaseUnit::Days);
      activity.setConstraint(type, when);
    }

    if (options.progress) {
      // Rounded up: 10 activities give a third of 4, so positions 0 to 3 start with chance 0.55, 4
      // to 7 with 0.3, and 8 and 9 with 0.1. The position in the logic counts here, not the index.
      const std::size_t third = (place.size() + 2) / 3;
      const std::size_t at = rank[static_cast<std::size_t>(i)];
      drawProgress(dice, activity, at < third ? 0.55 : at < 2 * third ? 0.3 : 0.1, network.dataDate);
    }
    network.activities.push_back(activity);
  }

  // Keeps one relationship per predecessor, successor and type; the same pair may still be linked
  // by different types.
  std::set<std::tuple<std::size_t, std::size_t, std::int32_t>> related;
  // Starts at 1 because the first place has nothing before it to serve as predecessor, and the
  // range 0 to j - 1 below would be empty.
  for (std::size_t j = 1; j < place.size(); ++j) {
    const std::size_t successor = place[j];
    const Activity::Type successorType = network.activities[successor].getType();
    // Draws 0 to 3 attempts. Refused ones are not repeated, so an activity may end up with fewer
    // predecessors than drawn.
    for (std::size_t k = dice.weighted({20, 45, 25, 10}); k > 0; --k) {
      const std::size_t predecessor = place[static_cast<std::size_t>(dice.between(0, std::int32_t(j) - 1))];
      const Activity::Type predecessorType = network.activities[predecessor].getType();
      // The type is fitted to the two activity types before the option and duplicate checks, so
      // these see the type that is actually stored.
      const std::int32_t type = coerceRelationshipType(predecessorType, successorType, drawRelationshipType(dice));
      const std::int32_t lag = drawLag(dice, options);
      // Both refusals come after the type and lag are drawn, so a refused relationship uses up as
      // many draws as a kept one. Of two duplicates the first stays, with its lag.
      if (!allowsType(options, type)) continue;
      if (!related.insert({predecessor, successor, type}).second) continue;
      network.relationships.push_back({predecessor, successor, type, lag});
    }
  }
  return network;
}

// Gives the seed and the switches along with the counts, which is what is needed to generate the
// network again.
std::string RandomNetwork::describe() const {
  std::map<std::string, std::int32_t> types;
  std::int32_t started = 0;
  std::int32_t complete = 0;
  std::int32_t constrained = 0;
  for (const Activity& activity : activities) {
    ++types[activity.getTypeName()];
    // Complete is tested first, so work that is finished is not also counted as in progress.
    if (activity.isComplete()) {
      ++complete;
    } else if (activity.isStarted()) {
      ++started;
    }
    // As late as possible counts as constrained here, and so does a constraint without a date.
    if (activity.getConstraintType() != ConstraintType::AsSoonAsPossible) ++constrained;
  }
  std::ostringstream out;
  out << "seed " << seed << ": " << activities.size() << " activities (";
  for (const auto& [name, n] : types) out << n << ' ' << name << ", ";
  out << started << " in progress, " << complete << " complete, " << constrained << " constrained), "
      << relationships.size() << " relationships; " << statusText(scheduleOptions) << "; project start "
      << text(projectStart) << ", data date " << text(dataDate) << "; holidays:";
  for (const RandomHoliday& holiday : holidays)
    out << ' ' << holiday.calendar << ' ' << boost::gregorian::to_simple_string(holiday.first) << 'x' << holiday.days;
  out << "; network options " << describeSwitches(options);
  return out.str();
}

// An unknown id gives an empty string. The position of the activity found also selects its
// calendar name and its relationships, so the vectors must not be reordered separately.
std::string RandomNetwork::describeActivity(const std::string& id) const {
  const auto found =
      std::find_if(activities.begin(), activities.end(), [&](const Activity& a) { return a.getId() == id; });
  if (found == activities.end()) return "";
  const std::size_t index = static_cast<std::size_t>(found - activities.begin());
  const Activity& a = *found;
  std::ostringstream out;
  out << id << ": " << a.getTypeName() << ", calendar " << (calendars[index].empty() ? fiveDay : calendars[index])
      << ", original " << spanText(a.getOriginalDuration()) << ", remaining " << spanText(a.getRemainingDuration())
      << ", at completion " << spanText(a.getDurationAtCompletion()) << ", actual " << text(a.getActualStart())
      << " to " << text(a.getActualFinish()) << ", constraint " << constraintTypeToString(a.getConstraintType()) << ' '
      << text(a.getConstraintDate()) << "\n  predecessors:";
  for (const RandomRelationship& r : relationships) {
    if (r.successor == index)
      out << ' ' << activities[r.predecessor].getId() << ' ' << relationshipTypeToAbbreviation(r.type)
          << lagText(r.lag);
  }
  out << "\n  successors:";
  for (const RandomRelationship& r : relationships) {
    if (r.predecessor == index)
      out << ' ' << relationshipTypeToAbbreviation(r.type) << lagText(r.lag) << ' ' << activities[r.successor].getId();
  }
  return out.str();
}

// The order changes only the sequence of adding, not the network itself, so schedules of the same
// network can be compared across orders. The shuffle seed matters only for AddingOrder::Shuffled
// and is separate from the network's own seed.
std::unique_ptr<ActivityManager> buildNetwork(const RandomNetwork& network, AddingOrder order,
                                              std::uint32_t shuffleSeed) {
  auto manager = std::make_unique<ActivityManager>(BaseUnit::Days);
  // The calendars have to be in the manager before they are looked up by name, for the default
  // here and for the activities below.
  for (const auto& [name, calendar] : makeCalendars(network.holidays)) manager->addCalendar(calendar);
  manager->setDefaultCalendar(manager->getCalendarByName(fiveDay));
  manager->setProjectStart(network.projectStart);

  std::mt19937 shuffler(shuffleSeed);
  // Returns the indexes 0 to size - 1 in the order to add them; any order other than reversed or
  // shuffled leaves them ascending. The shuffler is captured by reference, so relationships
  // continue its sequence instead of starting it again.
  const auto ordered = [&](std::size_t size) {
    std::vector<std::size_t> indexes(size);
    std::iota(indexes.begin(), indexes.end(), 0);
    if (order == AddingOrder::Reversed) std::reverse(indexes.begin(), indexes.end());
    if (order == AddingOrder::Shuffled) std::shuffle(indexes.begin(), indexes.end(), shuffler);
    return indexes;
  };

  // Indexed by position in the network, not by order of adding, so that relationship indexes find
  // the right activity whatever the order.
  std::vector<Activity*> stored(network.activities.size(), nullptr);
  for (const std::size_t i : ordered(network.activities.size())) {
    stored[i] = manager->addActivity(network.activities[i]);
    if (!network.calendars[i].empty())
      manager->assignCalendar(stored[i], manager->getCalendarByName(network.calendars[i]));
  }
  // Runs after all activities are added, since both ends are read from stored and would otherwise
  // still be null.
  for (const std::size_t i : ordered(network.relationships.size())) {
    const RandomRelationship& r = network.relationships[i];
    Relationship relationship(stored[r.predecessor], stored[r.successor]);
    relationship.setType(r.type);
    relationship.setLag(days(r.lag));
    manager->addRelationship(relationship, true);
  }
  return manager;
}

}  // namespace scheduletest
