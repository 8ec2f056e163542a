// Whole project files in the forms older releases wrote, kept as small
// hand-made files under tests/data/ovx/older: each is read as the program opens
// a file, and the model must hold what the older form meant.

#include "activitymanager.h"
#include "calendar.h"
#include "checker/cpmchecker.h"
#include "clock.h"
#include "columns/datecolumns.h"
#include "columns/identitycolumns.h"
#include "costaccount.h"
#include "filters/activityfilter.h"
#include "layout/layout.h"
#include "layout/timescaledgraph.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "native/projectfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::CheckStatus;
using schedule::ConstraintType;
using schedule::ExplanationType;
using schedule::Instant;
using schedule::Period;
using schedule::ProjectManager;
using schedule::Relationship;

namespace {

Instant at(const char* text) { return prj_convert::requireDateTime(text); }

// A fixture as the program opens it; a refused file leaves the project empty
// and says why.
struct Loaded {
  // Null whenever the load failed, so tests go through ASSERT_LOADED before they use it.
  std::unique_ptr<ProjectManager> project;
  std::string failure;
  // Taken before the reader runs, so any time the reader stamps itself cannot be earlier.
  Instant startedAt;
};

// Both ways a load can fail end up in the failure text: a null project becomes "could not open"
// with the path, and a std::exception leaves its message. When the loader throws, the assignment
// never happens and the project stays null.
Loaded loadOlder(const std::string& file) {
  Loaded loaded;
  loaded.startedAt = base::currentTime();
  const std::filesystem::path path = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "ovx" / "older" / file;
  try {
    loaded.project = prj_convert::loadProjectFromPath(path, base::silentProgress());
    if (!loaded.project) loaded.failure = "could not open " + path.string();
  } catch (const std::exception& error) {
    loaded.failure = error.what();
  }
  return loaded;
}

struct Case {
  const char* name;
  const char* file;
  // Gets the log captured during this file's load alone, so a count of messages is not mixed with
  // those of other cases.
  std::function<void(const Loaded&, const LogCapture&)> check;
};

// The capture has to exist before the load, because the messages under test are written while
// reading. An ASSERT that fails inside a check returns from that lambda only, so the remaining
// files are still read and checked.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const Loaded loaded = loadOlder(c.file);
    c.check(loaded, log);
  }
}

// Dereferences the project without a check, so ASSERT_LOADED must have passed. The reference
// points into the loaded project and must not outlive it. Index 0 is the first storepoint.
const ActivityManager& scheduleOf(const Loaded& loaded, std::size_t index = 0) {
  return *loaded.project->getStorepoints().at(index)->activityManager;
}

// The activity of that ID; fails the running test when there is none.
const Activity& activity(const Loaded& loaded, const char* id, std::size_t storepoint = 0) {
  const Activity* found = scheduleOf(loaded, storepoint).findActivityById(id);
  if (found == nullptr) {
    ADD_FAILURE() << "no activity " << id;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and a
    // placeholder is handed back. It is static so that the reference stays valid after the return.
    static const Activity kNone("none", BaseUnit::Days, schedule::Uuid{});
    return kNone;
  }
  return *found;
}

const schedule::ActivityCode* codeNamed(const ActivityManager& manager, const std::string& name) {
  for (const schedule::ActivityCode& code : manager.getActivityCodes()) {
    if (code.getName() == name) return &code;
  }
  return nullptr;
}

// Searches the predecessor's own successor list and returns the first match, so a second link
// between the same pair would go unseen. Null means no such link, which some cases expect. An
// unknown predecessor also fails the test, through activity().
const Relationship* relationship(const Loaded& loaded, const char* predecessor, const char* successor) {
  for (const Relationship& r : activity(loaded, predecessor).getSuccessors()) {
    if (r.getSuccessor()->getId() == successor) return &r;
  }
  return nullptr;
}

// The project keeps ownership; the pointer is good only while the Loaded value lives.
const schedule::Layout* layoutNamed(const Loaded& loaded, const std::string& name) {
  for (const auto& layout : loaded.project->getLayouts()) {
    if (layout->getName() == name) return layout.get();
  }
  return nullptr;
}

// The day the reader stood in for a date the file did not keep.
void expectTodayAtMidnight(const Loaded& loaded, const Instant& t) {
  // Two days are accepted because midnight may pass during the test: a load begun at 23:59:59 on
  // the 5th can be stamped with the 6th.
  EXPECT_TRUE(t == Instant(loaded.startedAt.date()) || t == Instant(base::currentTime().date()));
}

// A macro, because ASSERT_TRUE returns from the function it stands in; inside a helper function it
// would leave only the helper, and the check would go on to a null project.
#define ASSERT_LOADED(loaded) ASSERT_TRUE((loaded).project) << (loaded).failure

}  // namespace

TEST(OlderForms, ActivitiesReadAsTheirReleaseMeantThem) {
  runCases({
      {"before 0.53: one start and finish, letter spans, late dates on the named calendar, no calendar of its own",
       "activities-0.51-legacy-dates.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         const Activity& a = activity(loaded, "A100");
         // The finish names the last day worked: the period runs one base unit past it.
         EXPECT_EQ(a.getCurrentPeriod(), Period(at("2015-03-06T00:00:00"), at("2015-03-07T00:00:00")));
         // The form has a single start and finish, so the early period has nothing else to come
         // from and equals the current one.
         EXPECT_EQ(a.getEarlyPeriod(), a.getCurrentPeriod());
         EXPECT_EQ(a.getActualStart(), at("2015-03-06T00:00:00")) << "a start type other than Early";
         EXPECT_EQ(a.getOriginalDuration(), BaseSpan(3, BaseUnit::Days));
         // Two digits, so a reader that took only one character before the unit letter would give
         // 1 or 2 days.
         EXPECT_EQ(a.getRemainingDuration(), BaseSpan(12, BaseUnit::Days)) << "every digit of the count";
         EXPECT_EQ(a.getTotalFloat(), BaseSpan(2, BaseUnit::Days));
         EXPECT_EQ(a.getFreeFloat(), BaseSpan(1, BaseUnit::Days)) << "the letter after the count";
         // Two days of float on the seven-day calendar reach Sunday, not Tuesday.
         EXPECT_EQ(a.getLatePeriod(), Period(at("2015-03-08T00:00:00"), at("2015-03-09T00:00:00")));
         // Follows the one-day period from 6 to 7 March, not the original duration of 3 days.
         EXPECT_EQ(a.getDurationAtCompletion(), BaseSpan(1, BaseUnit::Days));
         // The calendar named in the file serves the late dates only; the activity itself stays on
         // the default.
         EXPECT_TRUE(scheduleOf(loaded).usesDefaultCalendar(&a));
         EXPECT_NE(a.getUuid(), prj_convert::requireUuid("00000000-0000-4000-8000-0000000000a1"));
         EXPECT_GE(a.getCreationTime(), loaded.startedAt) << "the file's creation time is not read";
         EXPECT_EQ(a.getTotalCost(), schedule::currency_t(10'000));
         EXPECT_EQ(a.getConstraintType(), ConstraintType::StartNoEarlier);
         EXPECT_EQ(a.getConstraintDate(), at("2015-03-06T08:00:00"));
         // The activity holds only the account's uuid, so the name has to be found through the
         // account tree.
         const auto civil = scheduleOf(loaded).getRootCostAccount()->findCostAccount(a.getCostAccount());
         ASSERT_TRUE(civil);
         EXPECT_EQ(civil->getName(), "Civil");
         const schedule::ActivityCode* phase = codeNamed(scheduleOf(loaded), "Phase");
         ASSERT_NE(phase, nullptr);
         ASSERT_NE(phase->findValueByName("Design"), nullptr);
         EXPECT_EQ(scheduleOf(loaded).getAssignedCodeValue(a.getUuid(), phase->getUuid()),
                   phase->findValueByName("Design")->uuid);

         const Activity& hours = activity(loaded, "A110");
         EXPECT_EQ(hours.getBaseUnit(), BaseUnit::Hours) << "unit names in any case";
         // The same rule as for A100, with the activity's own unit: an equal start and finish
         // become one hour here and one day there.
         EXPECT_EQ(hours.getCurrentPeriod(), Period(at("2015-03-09T00:00:00"), at("2015-03-09T01:00:00")));
         EXPECT_EQ(hours.getOriginalDuration(), BaseSpan(4, BaseUnit::Hours));
         EXPECT_EQ(hours.getDurationAtCompletion(), BaseSpan(1, BaseUnit::Hours)) << "the period's working span";
         EXPECT_EQ(hours.getConstraintType(), ConstraintType::AsSoonAsPossible)
             << "a constraint whose date is not in the release's form is skipped";
         // With no account of its own the activity belongs to the root account, and with no code
         // value it has the code's None value, so neither lookup comes back empty.
         EXPECT_EQ(hours.getCostAccount(), scheduleOf(loaded).getRootCostAccount()->getUuid());
         EXPECT_EQ(scheduleOf(loaded).getAssignedCodeValue(hours.getUuid(), phase->getUuid()),
                   phase->getNoneValue().uuid);
       }},
      {"before 0.50: early and late constraints, mandatory only when the flag is exactly true",
       "activities-0.49-older-constraints.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         // A100 and A110 show the early form with and without the mandatory flag, A120 and A130
         // the late form. Without the flag, early gives StartNoEarlier and late gives
         // FinishNoEarlier.
         EXPECT_EQ(activity(loaded, "A100").getConstraintType(), ConstraintType::MustStartOn);
         EXPECT_EQ(activity(loaded, "A100").getConstraintDate(), at("2015-03-02T08:00:00"));
         EXPECT_EQ(activity(loaded, "A110").getConstraintType(), ConstraintType::StartNoEarlier);
         EXPECT_EQ(activity(loaded, "A120").getConstraintType(), ConstraintType::MustFinishOn);
         EXPECT_EQ(activity(loaded, "A120").getConstraintDate(), at("2015-03-04T17:00:00"));
         EXPECT_EQ(activity(loaded, "A130").getConstraintType(), ConstraintType::FinishNoEarlier);
         EXPECT_EQ(activity(loaded, "A140").getConstraintType(), ConstraintType::AsSoonAsPossible)
             << "the current names meant nothing then";
       }},
      {"0.53: camel-case names, ISO dates, the named calendar assigned, the actual duration as duration at completion",
       "activities-0.53-camel-case-names.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         const Activity& a = activity(loaded, "A100");
         // From this release the finish is an instant and gets no extra base unit: 2 March 08:00
         // to 5 March 08:00 is exactly the 3 days of the original duration.
         EXPECT_EQ(a.getCurrentPeriod(), Period(at("2015-03-02T08:00:00"), at("2015-03-05T08:00:00")));
         EXPECT_EQ(a.getActualStart(), at("2015-03-02T08:00:00"));
         EXPECT_EQ(a.getTotalFloat(), BaseSpan(2, BaseUnit::Days));
         EXPECT_EQ(a.getFreeFloat(), BaseSpan(1, BaseUnit::Days));
         EXPECT_EQ(a.getOriginalDuration(), BaseSpan(3, BaseUnit::Days));
         EXPECT_EQ(a.getRemainingDuration(), BaseSpan(2, BaseUnit::Days));
         EXPECT_EQ(a.getActualDuration(), BaseSpan(1, BaseUnit::Days));
         // Equals the actual duration of 1 day although the period spans 3, which tells the two
         // possible sources apart.
         EXPECT_EQ(a.getDurationAtCompletion(), BaseSpan(1, BaseUnit::Days));
         // This form does keep the creation time, unlike the one before it, where the time of
         // loading stands in.
         EXPECT_EQ(a.getCreationTime(), at("2015-01-01T00:00:00"));
         EXPECT_EQ(a.getTotalCost(), schedule::currency_t(1'250'500));
         // Asserted first, since the calendar's name proves an assignment only if the activity is
         // not on the default.
         ASSERT_FALSE(scheduleOf(loaded).usesDefaultCalendar(&a));
         EXPECT_EQ(scheduleOf(loaded).getCalendar(&a)->getName(), "Night Shift");
       }},
      {"raw line breaks in values read as they always have: each break one line feed, tabs kept",
       "activities-4.6-raw-breaks-in-values.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         // The three must come out alike, whichever raw break the file holds. A break counted
         // twice would read "one\n\ntwo", and one turned into a blank would lose the line.
         for (const char* id : {"A100", "A110", "A120"}) {
           SCOPED_TRACE(id);
           EXPECT_EQ(activity(loaded, id).getNotes(), "one\ntwo");
           EXPECT_EQ(activity(loaded, id).getDescription(), "Pour\nslab");
         }
         EXPECT_EQ(activity(loaded, "A130").getNotes(), "one\ttwo");
         EXPECT_EQ(activity(loaded, "A130").getDescription(), "Pour\tslab");
       }},
      {"0.53 refuses a date in the form of the releases before it", "activities-0.53-legacy-date-refused.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         EXPECT_FALSE(loaded.project);
         // The failure has to quote the offending text, so that the user can find the date in the
         // file.
         EXPECT_NE(loaded.failure.find("Mon, 02 Mar 2015 08:00:00"), std::string::npos) << loaded.failure;
       }},
      {"before 4.5: the file's uuids are not kept; one ID is one uuid across storepoints, new at every load",
       "activities-4.4-uuids-from-ids.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         ASSERT_EQ(loaded.project->getStorepoints().size(), 2u);
         // The same ID is read in both storepoints and must give one uuid, so that the activity
         // can be matched between them. Neither of the two fixed uuids below may come through.
         const schedule::Uuid baseline = activity(loaded, "A100", 0).getUuid();
         EXPECT_EQ(activity(loaded, "A100", 1).getUuid(), baseline);
         EXPECT_NE(baseline, prj_convert::requireUuid("00000000-0000-4000-8000-0000000000a1"));
         EXPECT_NE(baseline, prj_convert::requireUuid("00000000-0000-4000-8000-0000000000a2"));
         // A second load in the same process: if the table from ID to uuid outlived a load, both
         // would agree and the last check would fail.
         const Loaded again = loadOlder("activities-4.4-uuids-from-ids.ovx");
         ASSERT_LOADED(again);
         EXPECT_NE(activity(again, "A100", 0).getUuid(), baseline);
       }},
  });
}

TEST(OlderForms, RelationshipsReadTheirOlderLags) {
  runCases({
      {"before 0.53: letter lags with every digit and their sign, an unknown letter as 0 days, types repaired",
       "relationships-0.52-legacy-lag.ovx",
       [](const Loaded& loaded, const LogCapture& log) {
         ASSERT_LOADED(loaded);
         const Relationship* fs = relationship(loaded, "A100", "A110");
         ASSERT_NE(fs, nullptr);
         EXPECT_EQ(fs->getType(), Relationship::FS);
         EXPECT_EQ(fs->getLag(), BaseSpan(12, BaseUnit::Days));
         const Relationship* ss = relationship(loaded, "A100", "A120");
         ASSERT_NE(ss, nullptr);
         EXPECT_EQ(ss->getType(), Relationship::SS);
         EXPECT_EQ(ss->getLag(), BaseSpan(3, BaseUnit::Weeks));
         const Relationship* unknownUnit = relationship(loaded, "A110", "A120");
         ASSERT_NE(unknownUnit, nullptr);
         // An unknown letter loses the count as well as the unit, and the link itself is kept.
         EXPECT_EQ(unknownUnit->getLag(), BaseSpan(0, BaseUnit::Days));
         const Relationship* lead = relationship(loaded, "A100", "M900");
         ASSERT_NE(lead, nullptr);
         // The minus sign survives, so the successor may start two days before the predecessor
         // finishes.
         EXPECT_EQ(lead->getLag(), BaseSpan(-2, BaseUnit::Days));
         const Relationship* repaired = relationship(loaded, "A120", "M900");
         ASSERT_NE(repaired, nullptr);
         // M900 is a start milestone, which a finish-to-finish link cannot join, so the type
         // becomes finish to start. The lag of 8 hours is left as it was.
         EXPECT_EQ(repaired->getType(), Relationship::FS);
         EXPECT_EQ(repaired->getLag(), BaseSpan(8, BaseUnit::Hours));
         // The repair is logged as information, not as an error, and the line names both ends with
         // the old and the new type.
         EXPECT_TRUE(log.contains(google::GLOG_INFO,
                                  "Repairing incompatible relationship type. [Task A120 to StartMilestone M900 "
                                  "(Finish to Finish) changed to Finish to Start]"));
       }},
      {"0.53 skips a letter lag and reads span texts, whatever the element's name",
       "relationships-0.53-legacy-lag-skipped.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         // The whole link is dropped here, where the older release's reader would have kept it
         // with a lag. A110 does exist, as it is a predecessor further down, so null really means
         // that the link is absent.
         EXPECT_EQ(relationship(loaded, "A100", "A110"), nullptr);
         const Relationship* read = relationship(loaded, "A100", "A120");
         ASSERT_NE(read, nullptr);
         EXPECT_EQ(read->getLag(), BaseSpan(2, BaseUnit::Days));
         const Relationship* otherName = relationship(loaded, "A110", "A120");
         ASSERT_NE(otherName, nullptr);
         EXPECT_EQ(otherName->getType(), Relationship::SS);
         EXPECT_EQ(otherName->getLag(), BaseSpan(1, BaseUnit::Weeks));
       }},
  });
}

TEST(OlderForms, LayoutsReadTheirOlderAttributes) {
  runCases({
      {"0.30: one sort column by name, yes for true, the resource graph flag ignored", "layout-0.30-sort-by-name.ovx",
       [](const Loaded& loaded, const LogCapture& log) {
         ASSERT_LOADED(loaded);
         ASSERT_EQ(loaded.project->getLayouts().size(), 3u);

         const schedule::Layout* lateStart = layoutNamed(loaded, "By late start");
         ASSERT_NE(lateStart, nullptr);
         ASSERT_EQ(lateStart->getSortColumns().size(), 1u);
         // The cast yields null for any other column class, so this tests which column was chosen
         // and not merely that there is one.
         EXPECT_TRUE(std::dynamic_pointer_cast<schedule::LateStartColumn>(lateStart->getSortColumns()[0].column));
         EXPECT_TRUE(lateStart->getSortColumns()[0].ascending) << "TRUE in any case";
         EXPECT_EQ(lateStart->getScheduleOptions().statusMode, schedule::ScheduleOptions::StatusOnMaster);
         EXPECT_EQ(lateStart->getScheduleOptions().outOfSequenceLogic, schedule::ScheduleOptions::ProgressOverride);
         EXPECT_TRUE(lateStart->getWorkRemaining());

         const schedule::Layout* finish = layoutNamed(loaded, "By finish");
         ASSERT_NE(finish, nullptr);
         ASSERT_EQ(finish->getSortColumns().size(), 1u);
         EXPECT_TRUE(std::dynamic_pointer_cast<schedule::CurrentFinishColumn>(finish->getSortColumns()[0].column));
         // A missing direction means descending, since only a value of yes or true turns ascending
         // on.
         EXPECT_FALSE(finish->getSortColumns()[0].ascending) << "no direction given";
         EXPECT_EQ(loaded.project->getActiveLayoutUuid(), finish->getUuid()) << "active=\"yes\"";

         const schedule::Layout* unknown = layoutNamed(loaded, "By an unknown column");
         ASSERT_NE(unknown, nullptr);
         // One column remains because an unknown name leaves the sort a new layout starts with, by
         // ID. The load goes on and only the log tells of it.
         ASSERT_EQ(unknown->getSortColumns().size(), 1u);
         EXPECT_TRUE(std::dynamic_pointer_cast<schedule::IdColumn>(unknown->getSortColumns()[0].column))
             << "names are exact: the new layout's sort stays";
         EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown sort column 'Start' in layout 'By an unknown column'"));
       }},
  });
}

TEST(OlderForms, FiltersAndGraphsReadTheirOlderAndBrokenForms) {
  runCases({
      {"filters stored as activityfilter elements are all read", "filters-0.51-activityfilter.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         std::vector<schedule::ActivityFilter> filters;
         loaded.project->getFilters(filters);
         ASSERT_EQ(filters.size(), 2u);
         EXPECT_EQ(filters[0].getName(), "Critical");
         // The flag says whether an activity must meet all the criteria or just one; the second
         // filter is the one stored with the looser rule.
         EXPECT_TRUE(filters[0].matchesAll());
         ASSERT_EQ(filters[0].getCriteria().size(), 1u);
         EXPECT_EQ(filters[0].getCriteria()[0].field, "Total Float");
         EXPECT_EQ(filters[1].getName(), "Civil or design");
         EXPECT_FALSE(filters[1].matchesAll());
         EXPECT_EQ(filters[1].getCriteria().size(), 2u);
       }},
      {"graphs missing or spoiling a required attribute are left out, each with its line",
       "graphs-broken-attributes.ovx",
       [](const Loaded& loaded, const LogCapture& log) {
         ASSERT_LOADED(loaded);
         const auto& graphs = loaded.project->getTimescaledGraphs();
         // Asserted, because the next line takes element 0. The spoiled graphs leave no
         // half-filled entry behind.
         ASSERT_EQ(graphs.size(), 1u);
         const schedule::TimescaledGraph& cost = *graphs[0];
         EXPECT_EQ(cost.getName(), "Cost");
         EXPECT_EQ(cost.getCurvesShown(), schedule::TimescaledGraph::CurvesShown::IndividualAndCombined);
         EXPECT_EQ(cost.getHistogramsStyle(), schedule::TimescaledGraph::HistogramsStyle::SideBySide);
         EXPECT_DOUBLE_EQ(cost.getCombinedCurveColor().red, 1.0) << "rgb(255,0,0) without blanks";
         EXPECT_EQ(cost.getCurvesBaseUnit(), BaseUnit::Weeks);
         // A bad optional unit only leaves the value unset and the graph is kept, while a bad
         // required attribute costs the whole graph.
         EXPECT_FALSE(cost.getHistogramsBaseUnit().has_value()) << "a text that is no unit";
         EXPECT_EQ(cost.getElements().size(), 1u) << "the child that is no graph element is skipped";
         // Counted rather than searched for, so that a graph reported twice fails as well.
         EXPECT_EQ(log.count(google::GLOG_ERROR, "Graph missing required attribute"), 1);
         EXPECT_EQ(log.count(google::GLOG_ERROR, "Graph missing uuid"), 1);
         EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not parse Graph curves_shown"), 1);
         EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not parse Graph combined_curve_color"), 1);
       }},
  });
}

TEST(OlderForms, CpmCheckerReadsItsOlderNamesAndPlaces) {
  runCases({
      {"0.52: settings and results directly under the root, older names, today as the run date, explainations",
       "cpm-checker-0.52-root-level-older-names.ovx",
       [](const Loaded& loaded, const LogCapture& log) {
         ASSERT_LOADED(loaded);
         // The nine limits all differ, so two older names read into each other's place would break
         // the comparison.
         const schedule::CheckerSettings limits{.openStarts = 3,
                                                .openFinishes = 4,
                                                .excessFreeFloat = 40,
                                                .excessTotalFloat = 60,
                                                .excessDuration = 50,
                                                .minimumPercentCritical = 5,
                                                .maximumPercentCritical = 30,
                                                .constraints = 2,
                                                .excessLag = 20};
         EXPECT_TRUE(loaded.project->getCheckerSettings() == limits) << "each limit under its older name";

         // Asserted before the results are read, since a project may hold settings without ever
         // having been checked.
         ASSERT_TRUE(loaded.project->hasCheckerResults());
         const schedule::CheckerResults& results = loaded.project->getCheckerResults();
         expectTodayAtMidnight(loaded, results.date);
         EXPECT_EQ(results.openStarts, CheckStatus::Passed);
         EXPECT_EQ(results.openFinishes, CheckStatus::Explained);
         EXPECT_EQ(results.excessDuration, CheckStatus::Passed);
         EXPECT_EQ(results.constraints, CheckStatus::Explained);
         EXPECT_EQ(results.percentCritical, CheckStatus::Passed);
         // No flag is stored in this form, so it is worked out from the statuses; Explained counts
         // as good as Passed.
         EXPECT_TRUE(results.checkerPassed) << "every check passed or explained";
         // The results carry the limits they were run with, separate from the project's current
         // ones: 1 against 3 open starts, and 25 against 30 percent.
         EXPECT_EQ(results.settings.openStarts, 1);
         EXPECT_EQ(results.settings.maximumPercentCritical, 25);

         const schedule::CpmChecker& checker = scheduleOf(loaded).getCpmChecker();
         const auto& constraints = checker.getExplanations(ExplanationType::NonExemptConstraint);
         // The uuids are made at load time, so the key is taken from the loaded activity, and at()
         // needs it to be present.
         ASSERT_EQ(constraints.count(activity(loaded, "A100").getUuid()), 1u);
         EXPECT_EQ(constraints.at(activity(loaded, "A100").getUuid()).text, "Fixed by the client");
         const auto& openFinishes = checker.getExplanations(ExplanationType::OpenFinish);
         ASSERT_EQ(openFinishes.count(activity(loaded, "A110").getUuid()), 1u);
         EXPECT_EQ(openFinishes.at(activity(loaded, "A110").getUuid()).text, "Handover");
         // An explanation of unknown type is logged and left out without stopping the load, and
         // the others are still read.
         EXPECT_EQ(log.count(google::GLOG_ERROR, "Unknown explanation type in setExplanation"), 1) << "No Type";
       }},
      {"0.53: the run date is kept and a stored passed flag wins over the statuses",
       "cpm-checker-0.53-passed-flag-and-run-date.ovx",
       [](const Loaded& loaded, const LogCapture&) {
         ASSERT_LOADED(loaded);
         EXPECT_EQ(loaded.project->getCheckerSettings().openStarts, 2);
         ASSERT_TRUE(loaded.project->hasCheckerResults());
         const schedule::CheckerResults& results = loaded.project->getCheckerResults();
         // The time of day is kept as well, so a date cut to midnight would fail here.
         EXPECT_EQ(results.date, at("2015-03-02T08:30:00"));
         EXPECT_EQ(results.percentCritical, CheckStatus::Passed);
         // The stored flag says false although the status above is Passed, so recomputing it from
         // the statuses would lose what the file recorded.
         EXPECT_FALSE(results.checkerPassed);
       }},
      {"a limit that is not a whole number refuses the file", "cpm-checker-0.52-limit-not-a-number.ovx",
       [](const Loaded& loaded, const LogCapture& log) {
         // A bad limit ends the load, unlike an unknown explanation type, which is only logged.
         // The log has to name the parameter by its name in the file.
         EXPECT_FALSE(loaded.project);
         EXPECT_FALSE(loaded.failure.empty());
         EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CPM checker parameter \"open_starts\" is not a whole number"));
       }},
  });
}
