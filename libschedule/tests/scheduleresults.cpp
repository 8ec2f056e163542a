/*
 * Helpers for tests that schedule the same activities in two ways and compare the outcome. Each
 * result field is turned into text, the texts are paired in rows for each activity, and activities
 * with at least one differing row are kept and can be printed as a table. For runs over many
 * random seeds, the settings come from environment variables, and a tally counts the failing seeds
 * and says when to stop. A scoped object keeps info messages out of the log meanwhile.
 */
#include "scheduleresults.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

using namespace schedule;

namespace scheduletest {

namespace {

// An unset or empty variable gives the fallback. Otherwise strtoul reads the leading decimal
// digits, so "12x" gives 12 and a text without digits gives 0 rather than the fallback.
std::uint32_t environmentNumber(const char* name, std::uint32_t otherwise) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return otherwise;
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

}  // namespace

std::string instantText(const Instant& t) { return boost::posix_time::to_simple_string(t); }

// The count and its unit are both written out, so 1 day and 24 hours make different texts even
// though they may be the same length of time.
std::string spanText(const BaseSpan& span) {
  return std::to_string(span.count) + " " + schedule::baseUnitToString(span.unit, true, span.count);
}

std::string periodText(const Period& period) {
  return instantText(period.begin()) + " to " + instantText(period.end());
}

// The order here is the order of the rows in each table and of the names in a failure. Every field
// becomes a string, so periods, spans and flags can share one kind of row.
std::vector<ResultField> cpmResultFields() {
  return {
      {"early period", [](const Activity& a) { return periodText(a.getEarlyPeriod()); }},
      {"late period", [](const Activity& a) { return periodText(a.getLatePeriod()); }},
      {"scratch period", [](const Activity& a) { return periodText(a.getScratchPeriod()); }},
      {"current period", [](const Activity& a) { return periodText(a.getCurrentPeriod()); }},
      {"free float", [](const Activity& a) { return spanText(a.getFreeFloat()); }},
      {"total float", [](const Activity& a) { return spanText(a.getTotalFloat()); }},
      {"path float", [](const Activity& a) { return spanText(a.getPathFloat()); }},
      {"path float invalid", [](const Activity& a) { return std::string(a.isPathFloatInvalid() ? "yes" : "no"); }},
      {"duration at completion", [](const Activity& a) { return spanText(a.getDurationAtCompletion()); }},
      {"actual duration", [](const Activity& a) { return spanText(a.getActualDuration()); }},
      {"original duration", [](const Activity& a) { return spanText(a.getOriginalDuration()); }},
  };
}

// Names come out in row order, once for each differing row.
std::vector<std::string> ActivityDifference::differingFields() const {
  std::vector<std::string> names;
  for (const Row& row : rows)
    if (row.differs()) names.push_back(row.field);
  return names;
}

// The first column is as wide as the longest field name, the second as wide as its heading or its
// longest value. The last column needs no padding.
std::string ActivityDifference::table(const std::string& expectedName, const std::string& actualName) const {
  std::size_t width = 0;
  std::size_t valueWidth = expectedName.size();
  for (const Row& row : rows) {
    width = std::max(width, row.field.size());
    valueWidth = std::max(valueWidth, row.expected.size());
  }
  // The subtraction is unsigned, so the target width must not be below the text's length. Both
  // widths are maxima over the very texts padded here, which ensures that.
  const auto pad = [](const std::string& text, std::size_t to) { return text + std::string(to - text.size(), ' '); };
  std::ostringstream out;
  out << "  " << pad("", width) << "   " << pad(expectedName, valueWidth) << "   " << actualName << '\n';
  for (const Row& row : rows) {
    // A star marks a differing row; the others get two blanks, the same indent as the heading
    // line.
    out << (row.differs() ? "* " : "  ") << pad(row.field, width) << "   " << pad(row.expected, valueWidth) << "   "
        << row.actual << '\n';
  }
  return out.str();
}

// Walks the expected side only, so an activity found in the actual manager alone is not reported.
std::vector<ActivityDifference> compareActivities(const ActivityManager& expected, const ActivityManager& actual,
                                                  const std::vector<ResultField>& fields) {
  std::vector<ActivityDifference> differences;
  for (auto it = expected.activitiesBegin(); it != expected.activitiesEnd(); ++it) {
    const Activity& e = **it;
    ActivityDifference difference;
    difference.id = e.getId();
    // A missing activity gets a single "exists" row and skips the field comparison, because there
    // is nothing to look up on the actual side.
    if (!actual.hasActivity(e.getId())) {
      difference.rows.push_back({"exists", "yes", "no"});
      differences.push_back(difference);
      continue;
    }
    const Activity& a = *actual.getActivity(e.getId()).value();
    // Equal fields get a row as well, so that the table of a differing activity shows its whole
    // state.
    for (const ResultField& field : fields) difference.rows.push_back({field.name, field.value(e), field.value(a)});
    if (std::any_of(difference.rows.begin(), difference.rows.end(), [](const auto& row) { return row.differs(); }))
      differences.push_back(difference);
  }
  return differences;
}

// Each setting can be overridden from the environment, for instance to repeat one seed by giving
// it as the first seed with a count of 1.
RandomRunSettings randomRunSettings(std::uint32_t defaultSeedCount) {
  RandomRunSettings settings;
  settings.firstSeed = environmentNumber("ORVANTO_RANDOM_FIRST_SEED", 1);
  settings.seedCount = environmentNumber("ORVANTO_RANDOM_SEEDS", defaultSeedCount);
  settings.maxFailures = static_cast<std::int32_t>(environmentNumber("ORVANTO_RANDOM_MAX_FAILURES", 3));
  settings.allDifferences = environmentNumber("ORVANTO_RANDOM_ALL_DIFFERENCES", 0) != 0;
  return settings;
}

// Called once for each failing seed. The set removes repeats, so a field that differs in five
// activities of one seed still counts as one seed.
bool DifferenceTally::record(const std::vector<std::string>& fields) {
  ++failed;
  for (const std::string& field : std::set<std::string>(fields.begin(), fields.end())) ++byField[field];
  // True means carry on. With a limit of 3 the first two calls return true and the third returns
  // false.
  return failed < maxFailures;
}

// Gives, for example, "2 of 10 seeds checked differ; fields: free float (2)", where the number in
// brackets counts seeds, not activities.
std::string DifferenceTally::summary(std::uint32_t seedsChecked) const {
  std::ostringstream out;
  out << failed << " of " << seedsChecked << " seeds checked differ";
  if (!byField.empty()) {
    out << "; fields:";
    for (const auto& [field, seeds] : byField) out << ' ' << field << " (" << seeds << ")";
  }
  return out.str();
}

// The old level is saved before the body overwrites it. The flag is global, so this quiets the
// whole process until the object is destroyed.
QuietInfoLog::QuietInfoLog() : previous(FLAGS_minloglevel) { FLAGS_minloglevel = google::GLOG_WARNING; }

QuietInfoLog::~QuietInfoLog() { FLAGS_minloglevel = previous; }

}  // namespace scheduletest
