/*
 * Exercises a chain of activity filters: how its entries combine into one result, how the chain is
 * edited, how it travels through XML and how a layout stores it. The matching tests run chains
 * over five activities described by colours and compare the ids shown. Entries are applied in
 * order, each changing the result left by those before it, while the first one simply sets that
 * result; the display mode then decides whether the result or its complement is shown. Small
 * builders make the chains, so expected and actual chains can be compared as values.
 */
#include "filters/appliedfilters.h"

#include "activitymanager.h"
#include "failures.h"
#include "filters/appliedfiltersevaluator.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::compactXml;
using C = CriteriaComparison;

// Activities A to E described by colours:
//   A red, B red blue, C blue, D green, E red green
struct Colours {
  ActivityManager manager{BaseUnit::Days};
  // Holds the pointers the manager returned, in the order A to E; byId holds the same pointers
  // under their ids.
  std::vector<Activity*> all;
  std::map<std::string, Activity*> byId;

  Colours() {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"A", "red"}, {"B", "red blue"}, {"C", "blue"}, {"D", "green"}, {"E", "red green"}};
    for (const auto& [id, description] : rows) {
      Activity activity(id, BaseUnit::Days);
      activity.setDescription(description);
      all.push_back(manager.addActivity(activity));
      byId[id] = all.back();
    }
  }

  // A set drops order and repeats, so a test that cares about repeats has to check the size of the
  // list as well.
  static std::set<std::string> idsOf(const std::vector<Activity*>& list) {
    std::set<std::string> ids;
    for (const Activity* activity : list) ids.insert(activity->getId());
    return ids;
  }
};

// Makes a filter that is named after a colour and matches descriptions containing that word. With
// this fixture red matches A, B and E, blue matches B and C, and green matches D and E.
ActivityFilter colour(const std::string& name) {
  ActivityFilter filter(name, true);
  filter.addCriterion(FilterCriterion("Description", C::Contains, name));
  return filter;
}

// The defaults, all activities and Include, are also what an entry read from XML without those
// attributes gets, so tests can compare the two directly.
AppliedFilter entry(const std::string& name, bool sampleAll = true, std::int32_t ifs = AppliedFilter::Include) {
  return AppliedFilter(colour(name), sampleAll, ifs);
}

constexpr bool kAll = true;
constexpr bool kWorking = false;

// Builds a whole chain in one expression. The mode is passed as a plain number so that tests can
// also try values without a name, such as 0.
AppliedFilters chainOf(const std::vector<AppliedFilter>& entries, std::int32_t mode = AppliedFilters::Show) {
  AppliedFilters chain;
  chain.setFilters(entries);
  chain.setDisplayMode(mode);
  return chain;
}

TEST(AppliedFilters, ChainsCombineTheirEntriesMatches) {
  struct Case {
    std::string name;
    std::vector<AppliedFilter> entries;
    std::int32_t mode;
    std::set<std::string> shown;
  };
  const std::int32_t show = AppliedFilters::Show;
  // Worked from red {A, B, E}, blue {B, C} and green {D, E}. Red then blue over the working set
  // keeps the overlap, {B}. Red then inverted green over all drops E, which is in, and adds D,
  // which is not, giving {A, B, D}; over the working set it can only drop E, giving {A, B}. Blue,
  // green, then working red goes from {B, C} to {B, C, D, E} to {B, E}.
  const std::vector<Case> cases = {
      {"one entry", {entry("red")}, show, {"A", "B", "E"}},
      {"one entry, hidden", {entry("red")}, AppliedFilters::Hide, {"C", "D"}},
      {"one entry, highlighted", {entry("red")}, AppliedFilters::Highlight, {"A", "B", "E"}},
      {"one entry, selected", {entry("red")}, AppliedFilters::Select, {"A", "B", "E"}},
      {"unknown mode acts as show", {entry("red")}, 0, {"A", "B", "E"}},
      {"the first entry's exclude is not consulted",
       {entry("red", kWorking, AppliedFilter::Exclude)},
       show,
       {"A", "B", "E"}},
      {"the first entry's invert is not consulted", {entry("red", kAll, AppliedFilter::Invert)}, show, {"A", "B", "E"}},
      {"include all adds the matches of every activity", {entry("red"), entry("blue")}, show, {"A", "B", "C", "E"}},
      {"include working narrows to the matches", {entry("red"), entry("blue", kWorking)}, show, {"B"}},
      {"exclude all removes the matches",
       {entry("red"), entry("blue", kAll, AppliedFilter::Exclude)},
       show,
       {"A", "E"}},
      {"exclude working removes the matches",
       {entry("red"), entry("blue", kWorking, AppliedFilter::Exclude)},
       show,
       {"A", "E"}},
      {"invert all swaps membership",
       {entry("red"), entry("green", kAll, AppliedFilter::Invert)},
       show,
       {"A", "B", "D"}},
      {"invert working removes the working matches",
       {entry("red"), entry("green", kWorking, AppliedFilter::Invert)},
       show,
       {"A", "B"}},
      {"no flag leaves the result", {entry("red"), entry("blue", kAll, 0)}, show, {"A", "B", "E"}},
      {"include is tested first",
       {entry("red"), entry("blue", kAll, AppliedFilter::Include | AppliedFilter::Exclude)},
       show,
       {"A", "B", "C", "E"}},
      {"exclude before invert",
       {entry("red"), entry("green", kAll, AppliedFilter::Exclude | AppliedFilter::Invert)},
       show,
       {"A", "B"}},
      {"hide takes the complement of the chain's result", {entry("red"), entry("blue")}, AppliedFilters::Hide, {"D"}},
      {"three entries",
       {entry("red"), entry("blue"), entry("green", kWorking, AppliedFilter::Exclude)},
       show,
       {"A", "B", "C"}},
      {"a later working entry samples the result so far",
       {entry("blue"), entry("green"), entry("red", kWorking)},
       show,
       {"B", "E"}},
      {"an empty matches-all filter matches everything", {AppliedFilter()}, show, {"A", "B", "C", "D", "E"}},
      {"an empty matches-any filter matches nothing", {AppliedFilter(ActivityFilter("None", false))}, show, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Colours colours;
    const AppliedFilters chain = chainOf(c.entries, c.mode);
    // The output starts with A in it, so a chain that appended instead of replacing would fail
    // wherever A is not expected, as in the hidden case with {C, D}.
    std::vector<Activity*> shown{colours.byId["A"]};
    EXPECT_TRUE(chain.apply(colours.manager, colours.all, shown));
    EXPECT_EQ(Colours::idsOf(shown), c.shown);
    // The set comparison above cannot see an activity listed twice; the size can.
    EXPECT_EQ(shown.size(), c.shown.size());

    // A single activity is shown exactly when the chain shows it among all of
    // them, as long as no entry samples all activities after the first.
    bool samplesAllLater = false;
    // The first entry is left out of this test, as its sample set does not affect the result. Red
    // with working blue therefore goes on to the single-activity checks, while red with blue over
    // all stops at the continue.
    for (std::size_t i = 1; i < c.entries.size(); ++i) samplesAllLater |= c.entries[i].sampleAll;
    if (samplesAllLater) continue;
    // One evaluator asked about every activity in turn answers as a fresh one.
    const AppliedFiltersEvaluator once(chain, colours.manager, colours.all.size());
    for (const Activity* activity : colours.all) {
      SCOPED_TRACE(activity->getId());
      EXPECT_EQ(chain.applyToManager(colours.manager, activity), c.shown.contains(activity->getId()));
      EXPECT_EQ(once.shows(*activity), c.shown.contains(activity->getId()));
    }
  }
}

TEST(AppliedFilters, AnEmptyChainShowsTheInputAsItIs) {
  Colours colours;
  // D comes twice and ahead of A, so the check covers order and repeats. Without entries both
  // survive, unlike in a chain that has entries, and Hide does not turn the result into its empty
  // complement.
  const std::vector<Activity*> input = {colours.byId["D"], colours.byId["A"], colours.byId["D"]};
  for (const std::int32_t mode : {AppliedFilters::Show, AppliedFilters::Hide}) {
    SCOPED_TRACE(mode);
    std::vector<Activity*> shown;
    EXPECT_TRUE(chainOf({}, mode).apply(colours.manager, input, shown));
    EXPECT_EQ(shown, input);
    EXPECT_TRUE(chainOf({}, mode).applyToManager(colours.manager, colours.byId["C"]));
  }
}

TEST(AppliedFilters, ShowsEachActivityOnceWhateverTheInputRepeats) {
  Colours colours;
  std::vector<Activity*> input = colours.all;
  input.push_back(colours.byId["A"]);
  input.push_back(colours.byId["C"]);
  // A null pointer in the input must neither be followed nor counted, not even among the
  // activities Hide shows.
  input.push_back(nullptr);
  for (const std::int32_t mode : {AppliedFilters::Show, AppliedFilters::Hide}) {
    SCOPED_TRACE(mode);
    std::vector<Activity*> shown;
    chainOf({entry("red")}, mode).apply(colours.manager, input, shown);
    // The input holds eight pointers: five activities, two repeats and a null. Show gives A, B and
    // E, and Hide gives C and D.
    EXPECT_EQ(shown.size(), mode == AppliedFilters::Show ? 3u : 2u);
  }
}

TEST(AppliedFilters, MayWriteItsOutputOverItsInput) {
  Colours colours;
  std::vector<Activity*> list = colours.all;
  // The same vector serves as input and output, so the chain has to finish reading before it
  // replaces the contents; clearing the output first would leave nothing to filter.
  chainOf({entry("blue")}).apply(colours.manager, list, list);
  EXPECT_EQ(Colours::idsOf(list), (std::set<std::string>{"B", "C"}));
}

TEST(AppliedFilters, ASingleActivitySampledByAllIsItsOwnInput) {
  Colours colours;
  // Red, then every blue activity: C is blue, so it is shown on its own too.
  const AppliedFilters chain = chainOf({entry("red"), entry("blue")});
  EXPECT_TRUE(chain.applyToManager(colours.manager, colours.byId["C"]));
  // D is neither red nor blue, so no entry adds it.
  EXPECT_FALSE(chain.applyToManager(colours.manager, colours.byId["D"]));
  // Red, then invert green over all: on its own, D (green, not red) is added.
  const AppliedFilters inverted = chainOf({entry("red"), entry("green", kAll, AppliedFilter::Invert)});
  EXPECT_TRUE(inverted.applyToManager(colours.manager, colours.byId["D"]));
  // E is both red and green: the first entry adds it and the inversion takes it out again.
  EXPECT_FALSE(inverted.applyToManager(colours.manager, colours.byId["E"]));

  LogCapture log;
  // A null activity is answered with false and a log line rather than an exception.
  EXPECT_FALSE(chain.applyToManager(colours.manager, nullptr));
  EXPECT_FALSE(log.lines().empty());
}

// ---- Editing the chain ----

std::vector<std::string> namesOf(const AppliedFilters& chain) {
  // The stale entry shows whether getFilters replaces the caller's list; if it appended, the name
  // would turn up in front of every expected list.
  std::vector<AppliedFilter> entries{entry("stale")};
  EXPECT_TRUE(chain.getFilters(entries));
  std::vector<std::string> names;
  for (const AppliedFilter& e : entries) names.push_back(e.filter.getName());
  return names;
}

TEST(AppliedFilters, EditsKeepTheModeAndTheOrder) {
  AppliedFilters chain;
  EXPECT_EQ(chain.getDisplayMode(), AppliedFilters::Show);
  chain.setDisplayMode(AppliedFilters::Select);
  EXPECT_TRUE(chain.addFilter(entry("red")));
  EXPECT_TRUE(chain.addFilter(entry("green")));
  EXPECT_TRUE(chain.addFilter(entry("blue")));
  EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"red", "green", "blue"}));

  // Positions count from zero and a move swaps two neighbours: blue at 2 changes places with green
  // at 1.
  EXPECT_TRUE(chain.moveUp(2));
  EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"red", "blue", "green"}));
  // Red at 0 changes places with blue at 1.
  EXPECT_TRUE(chain.moveDown(0));
  EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"blue", "red", "green"}));
  EXPECT_TRUE(chain.removeFilter(1));
  EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"blue", "green"}));

  // Replaces the two remaining entries instead of adding to them.
  EXPECT_TRUE(chain.setFilters({entry("white")}));
  EXPECT_EQ(namesOf(chain), std::vector<std::string>{"white"});
  EXPECT_TRUE(chain.clearFilters());
  EXPECT_EQ(chain.getFilterCount(), 0u);
  // The mode set at the start outlives adding, moving, removing, replacing and clearing entries.
  EXPECT_EQ(chain.getDisplayMode(), AppliedFilters::Select);
}

TEST(AppliedFilters, RefusesMovesAndRemovalsOutsideTheChain) {
  struct Case {
    std::string name;
    std::function<bool(AppliedFilters&)> edit;
    std::string logged;
  };
  // The chain has three entries, so index 3 is the first one outside it. The largest std::size_t
  // is tried as well because a bounds check written as index + 1 > size would wrap to 0 and let it
  // through. Moving down gives the same message for the last entry and for anything beyond it.
  const std::vector<Case> cases = {
      {"move the top up", [](AppliedFilters& c) { return c.moveUp(0); }, "Attempt to move the top filter up"},
      {"move past the end up", [](AppliedFilters& c) { return c.moveUp(3); }, "Attempt to move filter 3 of 3 up"},
      {"move the bottom down", [](AppliedFilters& c) { return c.moveDown(2); },
       "Attempt to move the bottom filter down"},
      {"move past the end down", [](AppliedFilters& c) { return c.moveDown(7); },
       "Attempt to move the bottom filter down"},
      {"remove past the end", [](AppliedFilters& c) { return c.removeFilter(3); }, "Attempt to remove filter 3 of 3"},
      {"remove at a wrapped index", [](AppliedFilters& c) { return c.removeFilter(static_cast<std::size_t>(-1)); },
       "Attempt to remove filter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppliedFilters chain = chainOf({entry("red"), entry("green"), entry("blue")});
    LogCapture log;
    EXPECT_FALSE(c.edit(chain));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    // A refused edit must leave the entries and their order untouched.
    EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"red", "green", "blue"}));
  }
  // With no entries, size - 1 wraps to the largest number, so a check against the last index in
  // that form would accept 0.
  AppliedFilters empty;
  LogCapture log;
  EXPECT_FALSE(empty.moveDown(0));
  EXPECT_FALSE(empty.removeFilter(0));
}

// ---- XML ----

TEST(AppliedFilters, WritesEntriesThenTheMode) {
  const AppliedFilters chain =
      chainOf({entry("red", kAll, AppliedFilter::Include), entry("blue", kWorking, AppliedFilter::Exclude),
               entry("green", kAll, AppliedFilter::Invert)},
              AppliedFilters::Highlight);
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* layout = document.NewElement("layout");
  document.InsertEndChild(layout);
  // An element that is already there shows that the chain is added after its siblings; the
  // comparison below therefore looks at the last child.
  layout->InsertNewChildElement("sort");
  EXPECT_TRUE(chain.serialize(layout));

  // Each percent sign marks a place for the colour, which serves both as the filter's name and as
  // the criterion's value.
  const std::string filter = R"(<filter name="%" matches_all="true">)"
                             R"(<criteria type="String" equality="Contains" field="Description" value1="%"/></filter>)";
  // Works on a copy of the template and replaces until no percent sign is left, so a name that
  // itself contained one would keep the loop running forever.
  auto filterOf = [&filter](const std::string& name) {
    std::string text = filter;
    for (std::size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%')) text.replace(pos, 1, name);
    return text;
  };
  EXPECT_EQ(compactXml(layout->LastChildElement()),
            R"(<applied_filters settings="highlight">)"
            R"(<applied_filter sample_set="all" ifs="include">)" +
                filterOf("red") + "</applied_filter>" + R"(<applied_filter sample_set="working" ifs="exclude">)" +
                filterOf("blue") + "</applied_filter>" + R"(<applied_filter sample_set="all" ifs="invert">)" +
                filterOf("green") + "</applied_filter>" + "</applied_filters>");
}

TEST(AppliedFilters, AModeWithoutANameIsNotWrittenAndReadsBackAsShow) {
  tinyxml2::XMLDocument document;
  // Mode 0 has no word, so the settings attribute is left out. The chain read back has the default
  // mode and thus equals the Show chain, not the one that was written.
  ASSERT_TRUE(chainOf({entry("red")}, 0).serialize(&document));
  EXPECT_EQ(document.FirstChildElement()->Attribute("settings"), nullptr);
  AppliedFilters back;
  ASSERT_TRUE(back.deserialize(document.FirstChildElement()));
  EXPECT_EQ(back.getDisplayMode(), AppliedFilters::Show);
  EXPECT_EQ(back, chainOf({entry("red")}));
}

TEST(AppliedFilters, RoundTripsEveryModeAndEntry) {
  for (const std::int32_t mode :
       {AppliedFilters::Show, AppliedFilters::Hide, AppliedFilters::Highlight, AppliedFilters::Select}) {
    SCOPED_TRACE(mode);
    // A matches-any filter with a date range and a number puts other criterion types and the
    // second flag value through the round trip, beside the plain colour filters.
    ActivityFilter dated("Lookahead", false);
    dated.addCriterion(FilterCriterion("Early Dates", C::WithinRange, at(2024, 1, 1), at(2024, 2, 1)));
    dated.addCriterion(FilterCriterion("Total Float", C::LessThan, 5.0));
    // The three entries cover both sample sets and the three flags, so a word that was written but
    // not recognised on reading would break the comparison.
    const AppliedFilters chain =
        chainOf({AppliedFilter(dated, kWorking, AppliedFilter::Include), entry("red", kAll, AppliedFilter::Exclude),
                 entry("blue", kWorking, AppliedFilter::Invert)},
                mode);
    tinyxml2::XMLDocument document;
    ASSERT_TRUE(chain.serialize(&document));
    AppliedFilters back;
    ASSERT_TRUE(back.deserialize(document.FirstChildElement("applied_filters")));
    EXPECT_EQ(back, chain);
  }
}

// Takes the starting chain by value, so a caller can give it entries or a mode beforehand and see
// what reading adds or keeps; the caller's own chain is not changed.
AppliedFilters readChain(const std::string& xml, AppliedFilters chain = AppliedFilters()) {
  tinyxml2::XMLDocument document;
  EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_TRUE(chain.deserialize(document.FirstChildElement()));
  return chain;
}

// The XML form of colour("red"), which lets tests compare a chain read from it with one built by
// entry("red").
const std::string kRed = R"(<filter name="red" matches_all="true">)"
                         R"(<criteria type="String" equality="Contains" field="Description" value1="red"/></filter>)";

TEST(AppliedFilters, ReadsOlderNames) {
  // The old flag is in capitals here and must still be read as true, or the filter would differ
  // from colour("red").
  const std::string oldRed =
      R"(<activityfilter name="red" matchesall="TRUE">)"
      R"(<criteria type="String" equality="Contains" field="Description" value1="red"/></activityfilter>)";
  // The unrelated element between the two entries must be passed over without ending the read.
  const AppliedFilters chain =
      readChain(R"(<appliedfilters settings="hide">)"
                R"(<appliedfilter sampleset="working" ifs="exclude">)" +
                oldRed + R"(</appliedfilter><other/><appliedfilter sampleset="all" ifs="include">)" + oldRed +
                R"(</appliedfilter></appliedfilters>)");
  EXPECT_EQ(chain, chainOf({entry("red", kWorking, AppliedFilter::Exclude), entry("red")}, AppliedFilters::Hide));
}

TEST(AppliedFilters, CurrentNamesWinOverOlderOnes) {
  // A document holding both is never written; the current names are read.
  const AppliedFilters chain = readChain(R"(<applied_filters>)"
                                         R"(<appliedfilter sampleset="working" ifs="exclude">)" +
                                         kRed + R"(</appliedfilter><applied_filter sample_set="all" ifs="invert">)" +
                                         kRed + R"(</applied_filter></applied_filters>)");
  // One entry is expected, not two: once entries with the current name exist, the older one is
  // ignored rather than added.
  EXPECT_EQ(chain, chainOf({entry("red", kAll, AppliedFilter::Invert)}));
}

TEST(AppliedFilters, ReadsFlagWordsExactly) {
  struct Case {
    std::string name;
    std::string attributes;
    bool sampleAll;
    std::int32_t ifs;
  };
  // Words are compared exactly, and each attribute has a fallback for text it does not know:
  // working for sample_set, invert for ifs. An absent attribute is different from an empty one,
  // since it keeps the defaults of a new entry, all and include.
  const std::vector<Case> cases = {
      {"all and include", R"(sample_set="all" ifs="include")", true, AppliedFilter::Include},
      {"working and exclude", R"(sample_set="working" ifs="exclude")", false, AppliedFilter::Exclude},
      {"invert", R"(sample_set="all" ifs="invert")", true, AppliedFilter::Invert},
      {"All reads as working", R"(sample_set="All" ifs="include")", false, AppliedFilter::Include},
      {"Include reads as invert", R"(sample_set="all" ifs="Include")", true, AppliedFilter::Invert},
      {"anything else is invert", R"(sample_set="all" ifs="")", true, AppliedFilter::Invert},
      {"absent words keep the defaults", "", true, AppliedFilter::Include},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AppliedFilters chain = readChain("<applied_filters><applied_filter " + c.attributes + ">" + kRed +
                                           "</applied_filter></applied_filters>");
    EXPECT_EQ(chain, chainOf({entry("red", c.sampleAll, c.ifs)}));
  }
}

TEST(AppliedFilters, ReadsTheModeExactlyOrKeepsIt) {
  struct Case {
    std::string settings;
    std::int32_t mode;
  };
  const std::vector<Case> cases = {
      {R"(settings="show")", AppliedFilters::Show},           {R"(settings="hide")", AppliedFilters::Hide},
      {R"(settings="highlight")", AppliedFilters::Highlight}, {R"(settings="select")", AppliedFilters::Select},
      {R"(settings="Hide")", AppliedFilters::Select},         {"", AppliedFilters::Select}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    AppliedFilters chain;
    // Starting from Select, which is not the default, tells keeping the mode apart from resetting
    // it to Show when the word is unknown or missing.
    chain.setDisplayMode(AppliedFilters::Select);
    EXPECT_EQ(readChain("<applied_filters " + c.settings + "/>", chain).getDisplayMode(), c.mode);
  }
}

TEST(AppliedFilters, ReadingAppendsToTheChain) {
  // Reading does not clear what is there, so a caller who wants just the stored entries has to
  // start from an empty chain.
  const AppliedFilters chain = readChain(R"(<applied_filters><applied_filter sample_set="all" ifs="include">)" + kRed +
                                             R"(</applied_filter></applied_filters>)",
                                         chainOf({entry("blue")}));
  EXPECT_EQ(namesOf(chain), (std::vector<std::string>{"blue", "red"}));
}

TEST(AppliedFilters, SkipsEntriesWithoutAFilter) {
  LogCapture log;
  // The first entry has flags but nothing to match with. It is dropped with a log line, and the
  // read goes on to the next entry and still succeeds.
  const AppliedFilters chain = readChain(R"(<applied_filters>)"
                                         R"(<applied_filter sample_set="all" ifs="exclude"/>)"
                                         R"(<applied_filter sample_set="all" ifs="include">)" +
                                         kRed + R"(</applied_filter></applied_filters>)");
  EXPECT_EQ(chain, chainOf({entry("red")}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Applied filter without a filter skipped"));
  EXPECT_FALSE(AppliedFilters().deserialize(nullptr));
  EXPECT_FALSE(chain.serialize(nullptr));
}

TEST(AppliedFilters, ABadCriterionEndsTheReadKeepingTheEntriesBefore) {
  tinyxml2::XMLDocument document;
  // The second entry's criterion is numeric but its value is the word zero, which makes the read
  // throw.
  document.Parse((R"(<applied_filters settings="hide"><applied_filter sample_set="all" ifs="include">)" + kRed +
                  R"(</applied_filter><applied_filter sample_set="all" ifs="include"><filter name="bad">)"
                  R"(<criteria type="Number" equality="Is Equal To" field="Total Float" value1="zero"/>)"
                  R"(</filter></applied_filter></applied_filters>)")
                     .c_str());
  AppliedFilters chain;
  EXPECT_THROW(chain.deserialize(document.FirstChildElement()), base::file_error);
  // Red stays in the chain, so a caller who catches the error holds a partly read chain. The mode
  // is still Show although the element says hide, because the settings have not been applied when
  // the second entry throws.
  EXPECT_EQ(chain, chainOf({entry("red")}));
}

// ---- In the layout ----

TEST(AppliedFilters, TheLayoutKeepsAChainAndCopiesIt) {
  schedule::Layout layout("Default", schedule::newUuid());
  EXPECT_EQ(layout.getAppliedFilters(), AppliedFilters());

  // Reset first, so that the flag checked below can only come from setting the chain.
  layout.setModified(false);
  EXPECT_TRUE(layout.setAppliedFilters(chainOf({entry("red")}, AppliedFilters::Hide)));
  EXPECT_TRUE(layout.isModified());
  EXPECT_EQ(layout.getAppliedFilters().getDisplayMode(), AppliedFilters::Hide);

  const schedule::Layout copy(layout);
  // Emptying the original's chain must not reach the copy, which keeps its entry and its mode.
  layout.getAppliedFilters().clearFilters();
  EXPECT_EQ(copy.getAppliedFilters(), chainOf({entry("red")}, AppliedFilters::Hide));
}

}  // namespace
