/*
 * Checks how the relationships between activities are written to a storepoint's XML and read back.
 * Most tests build a small schedule, then either write it and read the text into a schedule with
 * the same activities, or read hand-made elements into it. The outcome is compared as a set of
 * plain facts (IDs, type, lag), independent of object identity and order, and the captured log
 * shows which path was taken: repaired, skipped, refused by the schedule or not loaded. Reading
 * needs the activities to be present first, because an element refers to them by ID.
 */
#include "native/relationshipsxml.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"
#include "native/storepointsxml.h"
#include "sectionroundtrip.h"
#include "storepoint.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// (predecessor ID, successor ID, type, lag count, lag unit): what a
// relationship says, whatever the objects and the order they are held in.
using RelationshipFacts = std::tuple<std::string, std::string, std::int32_t, std::int32_t, BaseUnit>;

// Comparing with a set of one says that this relationship is there and that no other is.
std::set<RelationshipFacts> only(const RelationshipFacts& facts) { return {facts}; }

// Goes through the successors of each activity, so both ends of a relationship must be set, as
// their IDs are read without a check. Exact duplicates fall together in the set; a test that looks
// for a repeated relationship has to give the copies different lags or count log lines.
std::set<RelationshipFacts> relationshipFacts(const ActivityManager& manager) {
  std::set<RelationshipFacts> facts;
  for (auto a = manager.activitiesBegin(); a != manager.activitiesEnd(); ++a) {
    for (const Relationship& r : (*a)->getSuccessors())
      facts.emplace(r.getPredecessor()->getId(), r.getSuccessor()->getId(), r.getType(), r.getLag().count,
                    r.getLag().unit);
  }
  return facts;
}

struct ActivitySpec {
  const char* id;
  // The default lets a list such as {{"A1000"}, {"A1010"}} stand for plain tasks.
  Activity::Type type = Activity::Task;
};

// The default activities: three tasks, two milestones of each kind, a flag
// and a hammock, so that every repair has both ends at hand.
const std::vector<ActivitySpec> kActivities = {{"A1000"},
                                               {"A1010"},
                                               {"A1020"},
                                               {"SM1", Activity::StartMilestone},
                                               {"FM1", Activity::FinishMilestone},
                                               {"FM2", Activity::FinishMilestone},
                                               {"FL1", Activity::FinishFlag},
                                               {"H1", Activity::Hammock}};

// The activities are added in the order of the list. The test of the writing order depends on
// that, since the output is grouped in activity order.
std::unique_ptr<ActivityManager> scheduleOf(const std::vector<ActivitySpec>& specs = kActivities) {
  auto manager = std::make_unique<ActivityManager>(BaseUnit::Days);
  for (const ActivitySpec& spec : specs) {
    Activity activity(spec.id, BaseUnit::Days);
    activity.setType(spec.type);
    manager->addActivity(activity);
  }
  return manager;
}

// The same activities (IDs, uuids, types) without relationships: what the
// activities section leaves for this one to read into.
std::unique_ptr<ActivityManager> sameActivities(const ActivityManager& source) {
  auto manager = std::make_unique<ActivityManager>(BaseUnit::Days);
  for (auto a = source.activitiesBegin(); a != source.activitiesEnd(); ++a) manager->addActivity(Activity(**a));
  return manager;
}

// Both IDs must belong to activities of the manager. The function returns void because ASSERT_EQ
// requires it, and a failed assertion leaves only this function, not the calling test. Requiring
// RelationshipAdded catches a setup that the schedule would refuse, such as a duplicate.
void relate(ActivityManager& manager, const char* from, const char* to, std::int32_t type,
            BaseSpan lag = BaseSpan(0, BaseUnit::Days)) {
  Relationship r(manager.findActivityById(from), manager.findActivityById(to));
  r.setType(type);
  r.setLag(lag);
  ASSERT_EQ(manager.addRelationship(r, false), schedule::RelationshipStatus::RelationshipAdded);
}

// Writes and reads with the current format version. The returned text lets a test check the
// written form as well as the relationships that arrive in the target.
std::string writeAndReadBack(const ActivityManager& source, ActivityManager& target) {
  return converttest::writeSectionAndReadBack(
      "relationships", [&](tinyxml2::XMLElement* storepoint) { serializeRelationships(storepoint, source); },
      [&](const tinyxml2::XMLElement* storepoint) {
        EXPECT_TRUE(deserializeRelationships(storepoint, target, kCurrentFormatVersion));
      });
}

// The text is placed inside a storepoint element because the reader looks for the section among
// that element's children. Passing the section as the root would not exercise that search.
bool readInto(ActivityManager& target, const std::string& inner, FormatVersion version = kCurrentFormatVersion) {
  scheduletest::WrappedXml read("storepoint", inner);
  return deserializeRelationships(read.root(), target, version);
}

// The attributes stand in the order in which the writer puts them, as some tests compare the text
// character by character. Nothing is escaped, so IDs and lags must not contain quotes or markup.
std::string element(const char* from, const char* to, const char* lag, const char* type) {
  return std::string(R"(<relationship predecessor=")") + from + R"(" successor=")" + to + R"(" lag=")" + lag +
         R"(" type=")" + type + R"("/>)";
}

// A "relationships" element holding the elements in order.
std::string section(std::initializer_list<std::string> elements) {
  // An empty list would give an opening and a closing tag, which differs from the self-closed
  // "<relationships/>" the writer produces for an empty schedule.
  std::string text = "<relationships>";
  for (const std::string& e : elements) text += e;
  return text + "</relationships>";
}

TEST(RelationshipsXml, EveryTypeAndLagRoundTrips) {
  const auto source = scheduleOf();
  relate(*source, "A1000", "A1010", Relationship::FS, BaseSpan(1, BaseUnit::Days));
  relate(*source, "A1000", "A1020", Relationship::SS, BaseSpan(-1, BaseUnit::Days));
  relate(*source, "A1010", "A1020", Relationship::FF, BaseSpan(0, BaseUnit::Days));
  relate(*source, "A1020", "FM1", Relationship::SF, BaseSpan(3, BaseUnit::Hours));
  relate(*source, "SM1", "A1000", Relationship::SS, BaseSpan(2, BaseUnit::Weeks));
  relate(*source, "A1010", "H1", Relationship::FS, BaseSpan(-5, BaseUnit::Minutes));

  const auto target = sameActivities(*source);
  const std::string text = writeAndReadBack(*source, *target);
  // A mistake made alike in writing and reading would cancel out in this comparison. The searches
  // in the text below therefore fix the form in the file too.
  EXPECT_EQ(relationshipFacts(*target), relationshipFacts(*source));
  // The singular is used for 1 and for -1, the plural for the other counts, including 0.
  for (const char* lag : {R"(lag="1 day")", R"(lag="-1 day")", R"(lag="0 days")", R"(lag="3 hours")",
                          R"(lag="2 weeks")", R"(lag="-5 minutes")"}) {
    EXPECT_NE(text.find(lag), std::string::npos) << lag;
  }
  for (const char* type : {"StartToStart", "StartToFinish", "FinishToStart", "FinishToFinish"}) {
    EXPECT_NE(text.find(std::string("type=\"") + type + "\""), std::string::npos) << type;
  }
}

TEST(RelationshipsXml, WritesGroupedByPredecessorInActivityAndSuccessorOrder) {
  const auto source = scheduleOf({{"A1000"}, {"A1010"}, {"A1020"}});
  // Added first but written last: A1010 comes after A1000 in the schedule, and the groups follow
  // the activities. Within the group of A1000 the order of adding stays, so A1020 precedes A1010.
  relate(*source, "A1010", "A1020", Relationship::FS);
  relate(*source, "A1000", "A1020", Relationship::SS);
  relate(*source, "A1000", "A1010", Relationship::FS);
  const auto target = sameActivities(*source);
  EXPECT_EQ(writeAndReadBack(*source, *target), section({element("A1000", "A1020", "0 days", "StartToStart"),
                                                         element("A1000", "A1010", "0 days", "FinishToStart"),
                                                         element("A1010", "A1020", "0 days", "FinishToStart")}));
}

TEST(RelationshipsXml, EmptyScheduleWritesAnEmptySection) {
  const auto source = scheduleOf();
  const auto target = sameActivities(*source);
  EXPECT_EQ(writeAndReadBack(*source, *target), "<relationships/>");
  EXPECT_TRUE(relationshipFacts(*target).empty());
}

TEST(RelationshipsXml, UnwritableRelationshipIsLoggedAndLeftOut) {
  // The relationships in the table point to these three, so they have to outlive it. They belong
  // to no schedule, which makes it possible to build relationships with a missing end or an empty
  // ID.
  Activity task("A1000", BaseUnit::Days), other("A1010", BaseUnit::Days), unnamed("", BaseUnit::Days);
  const auto make = [](Activity* from, Activity* to, std::int32_t type, BaseSpan lag) {
    Relationship r(from, to);
    r.setType(type);
    r.setLag(lag);
    return r;
  };
  const BaseSpan day(1, BaseUnit::Days);
  struct Case {
    const char* name;
    Relationship relationship;
    const char* log;
  };
  // Each row spoils one thing only, so the expected message can come from no other check. The four
  // types are numbered 0 to 3, which makes 4 the first value beyond them, and 42 lies far outside
  // the units.
  const std::vector<Case> cases = {
      {"no predecessor", make(nullptr, &other, Relationship::FS, day), "Null predecessor while saving relationship"},
      {"no successor", make(&task, nullptr, Relationship::FS, day), "Null successor while saving relationship"},
      {"no type", make(&task, &other, Relationship::None, day), "Invalid relationship type while saving relationship"},
      {"type beyond the four", make(&task, &other, 4, day), "Invalid relationship type while saving relationship"},
      {"empty predecessor ID", make(&unnamed, &other, Relationship::FS, day),
       "Empty predecessor id while saving relationship"},
      {"empty successor ID", make(&task, &unnamed, Relationship::FS, day),
       "Empty successor id while saving relationship"},
      {"lag in no unit", make(&task, &other, Relationship::FS, BaseSpan(1, static_cast<BaseUnit>(42))),
       "Could not convert lag to string while saving relationship"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scheduletest::WrappedXml document("relationships");
    LogCapture log;
    // A good relationship before and one after the bad one show that it leaves no half-written
    // element and does not stop the writing of others.
    serializeRelationship(document.root(), make(&task, &other, Relationship::FS, day));
    serializeRelationship(document.root(), c.relationship);
    serializeRelationship(document.root(), make(&other, &task, Relationship::SS, day));
    EXPECT_EQ(log.count(google::GLOG_ERROR, c.log), 1);
    EXPECT_EQ(scheduletest::compactXml(document.root()), section({element("A1000", "A1010", "1 day", "FinishToStart"),
                                                                  element("A1010", "A1000", "1 day", "StartToStart")}));
  }
}

TEST(RelationshipsXml, IncompatibleTypeIsRepairedAndLogged) {
  struct Case {
    const char* name;
    std::string element;
    RelationshipFacts expected;
    const char* repairLine;  // null: nothing is repaired
  };
  // A repair changes only the end that the milestone lacks. A start milestone has no finish, so
  // Finish to Finish into SM1 becomes Finish to Start. Two finish milestones have no start, so
  // Start to Start becomes Finish to Finish. Start to Finish into FM1 uses the finish that FM1 has
  // and stays as it is, with its lag of 2 days.
  const std::vector<Case> cases = {
      {"task to start milestone, finish to finish",
       element("A1000", "SM1", "0 days", "FinishToFinish"),
       {"A1000", "SM1", Relationship::FS, 0, BaseUnit::Days},
       "Repairing incompatible relationship type. [Task A1000 to StartMilestone SM1 (Finish to Finish) changed to "
       "Finish to Start]"},
      {"finish milestones, start to start",
       element("FM1", "FM2", "0 days", "StartToStart"),
       {"FM1", "FM2", Relationship::FF, 0, BaseUnit::Days},
       "Repairing incompatible relationship type. [FinishMilestone FM1 to FinishMilestone FM2 (Start to Start) "
       "changed to Finish to Finish]"},
      {"allowed type is kept",
       element("A1000", "FM1", "2 days", "StartToFinish"),
       {"A1000", "FM1", Relationship::SF, 2, BaseUnit::Days},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new schedule for each case keeps relationships of earlier rows out of the comparison.
    const auto target = scheduleOf();
    LogCapture log;
    EXPECT_TRUE(readInto(*target, section({c.element})));
    EXPECT_EQ(relationshipFacts(*target), only(c.expected));
    if (c.repairLine != nullptr) {
      EXPECT_EQ(log.count(google::GLOG_INFO, c.repairLine), 1);
    } else {
      EXPECT_FALSE(log.contains(google::GLOG_INFO, "Repairing"));
    }
    // The schedule has no complaint about the type, which shows that the repair takes place before
    // the relationship is added.
    EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Invalid relationship type"));
  }
}

// Flags and hammocks allow no type as predecessors: the file's type goes to
// the schedule, which logs it and stores a hammock as the successor.
TEST(RelationshipsXml, TypeFromAFlagOrHammockIsKeptAndLeftToTheSchedule) {
  struct Case {
    const char* name;
    std::string element;
    RelationshipFacts stored;
    const char* modelLine;
  };
  // The flag's relationship is stored just as read. For the hammock the ends change places and the
  // type is mirrored with them: H1 to A1000 as Finish to Start becomes A1000 to H1 as Start to
  // Finish. Both tie the finish of H1 to the start of A1000, and the lag of 1 day is carried over
  // unchanged.
  const std::vector<Case> cases = {
      {"flag",
       element("FL1", "A1000", "0 days", "FinishToStart"),
       {"FL1", "A1000", Relationship::FS, 0, BaseUnit::Days},
       "Invalid relationship type FL1 -> A1000."},
      {"hammock",
       element("H1", "A1000", "1 day", "FinishToStart"),
       {"A1000", "H1", Relationship::SF, 1, BaseUnit::Days},
       "Invalid relationship type H1 -> A1000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = scheduleOf();
    LogCapture log;
    EXPECT_TRUE(readInto(*target, section({c.element})));
    EXPECT_EQ(relationshipFacts(*target), only(c.stored));
    EXPECT_FALSE(log.contains(google::GLOG_INFO, "Repairing"));
    EXPECT_EQ(log.count(google::GLOG_ERROR, c.modelLine), 1);
  }
}

TEST(RelationshipsXml, ElementThatDoesNotConvertIsSkippedAndReadingGoesOn) {
  struct Case {
    const char* name;
    std::string element;
    const char* modelLine;  // what the schedule logs of the look-up; null for nothing
  };
  // An empty and a missing ID both lead to a look-up of "ID_MISSING_01", which no activity here
  // bears, so they fail in the same way as an unknown ID. The lag "d2" is refused because the file
  // is read as the current version; the older form is accepted for older versions only.
  const std::vector<Case> cases = {
      {"unknown predecessor", element("X9", "A1010", "0 days", "FinishToStart"),
       R"(Invalid Activity requested "X9" (deleted?))"},
      {"unknown successor", element("A1000", "X9", "0 days", "FinishToStart"),
       R"(Invalid Activity requested "X9" (deleted?))"},
      {"empty predecessor", element("", "A1010", "0 days", "FinishToStart"),
       R"(Invalid Activity requested "ID_MISSING_01" (deleted?))"},
      {"missing successor", R"(<relationship predecessor="A1000" lag="0 days" type="FinishToStart"/>)",
       R"(Invalid Activity requested "ID_MISSING_01" (deleted?))"},
      {"type in lower case", element("A1000", "A1010", "0 days", "finishtostart"), nullptr},
      {"type as shown to the user", element("A1000", "A1010", "0 days", "Finish to Start"), nullptr},
      {"missing type", R"(<relationship predecessor="A1000" successor="A1010" lag="0 days"/>)", nullptr},
      {"lag in no unit", element("A1000", "A1010", "2 fortnights", "FinishToStart"), nullptr},
      {"lag with a fraction", element("A1000", "A1010", "1.5 days", "FinishToStart"), nullptr},
      {"lag in the legacy form", element("A1000", "A1010", "d2", "FinishToStart"), nullptr},
      {"missing lag", R"(<relationship predecessor="A1000" successor="A1010" type="FinishToStart"/>)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = scheduleOf();
    LogCapture log;
    // The doubtful element stands between two good ones, so the test sees both that it adds
    // nothing and that the one after it is still read. The result stays true, because a skipped
    // element does not make the section fail.
    EXPECT_TRUE(readInto(*target, section({element("A1000", "A1020", "1 day", "StartToStart"), c.element,
                                           element("A1010", "A1020", "0 days", "FinishToFinish")})));
    EXPECT_EQ(relationshipFacts(*target), (std::set<RelationshipFacts>{
                                              {"A1000", "A1020", Relationship::SS, 1, BaseUnit::Days},
                                              {"A1010", "A1020", Relationship::FF, 0, BaseUnit::Days},
                                          }));
    // Where no line is expected the log is not examined, so such a row does not claim that the
    // schedule stayed silent.
    if (c.modelLine != nullptr) {
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.modelLine), 1);
    }
  }
}

TEST(RelationshipsXml, ElementReaderNamesWhyItFails) {
  const auto schedule = scheduleOf();
  // Holds a plain pointer to the schedule, which therefore has to live as long as the extractor is
  // used.
  const ActivityManagerExtractor activities(schedule.get());
  struct Case {
    const char* name;
    std::string element;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"unknown activity", element("A1000", "X9", "0 days", "FinishToStart"),
       "null activity during relationship loading"},
      {"unknown type", element("A1000", "A1010", "0 days", "Sequential"),
       "invalid relationship type during relationship loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scheduletest::WrappedXml read("relationships", c.element);
    try {
      // The reader of a single element throws, while the reader of the whole section goes on with
      // the next element. Calling the former directly is the way to see the reason.
      deserializeRelationship(read.root()->FirstChildElement(), activities, kCurrentFormatVersion);
      // Reached only if nothing was thrown; without it a reader that accepts the element would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const conversion_error& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(RelationshipsXml, AnyChildElementIsARelationship) {
  const auto target = scheduleOf();
  // The element is called link, yet it is read by its attributes. The text and the comment after
  // it are not elements and are passed over.
  EXPECT_TRUE(readInto(*target, R"(<relationships><link predecessor="A1000" successor="A1010" lag="0 days" )"
                                R"(type="FinishToStart"/>text<!-- note --></relationships>)"));
  EXPECT_EQ(relationshipFacts(*target), only({"A1000", "A1010", Relationship::FS, 0, BaseUnit::Days}));
}

TEST(RelationshipsXml, RepeatedRelationshipIsAddedOnceButAnotherTypeIsAnother) {
  const auto target = scheduleOf();
  LogCapture log;
  // Two relationships are the same if their ends and type agree; the lag does not count. The
  // second element is thus refused, and the lag of 0 days from the first stays instead of becoming
  // 3. The third differs in type and is added.
  EXPECT_TRUE(readInto(*target, section({element("A1000", "A1010", "0 days", "FinishToStart"),
                                         element("A1000", "A1010", "3 days", "FinishToStart"),
                                         element("A1000", "A1010", "0 days", "StartToStart")})));
  EXPECT_EQ(relationshipFacts(*target), (std::set<RelationshipFacts>{
                                            {"A1000", "A1010", Relationship::FS, 0, BaseUnit::Days},
                                            {"A1000", "A1010", Relationship::SS, 0, BaseUnit::Days},
                                        }));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Relationship already exists"), 1);
}

TEST(RelationshipsXml, LoopInTheFileIsLoadedWhole) {
  const auto target = scheduleOf();
  LogCapture log;
  // Each relationship is valid alone, and the third closes the circle from A1020 back to A1000.
  // Loading must keep all three, so that the loop can be found in the schedule afterwards.
  EXPECT_TRUE(readInto(*target, section({element("A1000", "A1010", "0 days", "FinishToStart"),
                                         element("A1010", "A1020", "0 days", "FinishToStart"),
                                         element("A1020", "A1000", "0 days", "FinishToStart")})));
  EXPECT_EQ(relationshipFacts(*target).size(), 3u);
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "loop"));
  // Asserted, not just expected, because front() on an empty list below would be undefined.
  ASSERT_EQ(target->findLoops().size(), 1u);
  EXPECT_EQ(target->findLoops().front().size(), 3u);
}

TEST(RelationshipsXml, LagFormFollowsTheFileVersion) {
  struct Case {
    const char* name;
    FormatVersion version;
    const char* lag;
    BaseSpan expected;
  };
  // The older form is a letter followed by the count, and the case of the letter matters: "M2" is
  // 2 months but "m45" is 45 minutes. An unknown letter does not drop the relationship; "x7" loses
  // its count too and gives 0 days. In the current form an unknown unit makes the whole element
  // fail instead.
  const std::vector<Case> cases = {
      {"legacy days with a count of two digits", {0, 52}, "d12", BaseSpan(12, BaseUnit::Days)},
      {"legacy hours", {0, 25}, "H3", BaseSpan(3, BaseUnit::Hours)},
      {"legacy months", {0, 52}, "M2", BaseSpan(2, BaseUnit::Months)},
      {"legacy minutes", {0, 52}, "m45", BaseSpan(45, BaseUnit::Minutes)},
      {"legacy unknown letter", {0, 52}, "x7", BaseSpan(0, BaseUnit::Days)},
      {"current singular", kIsoDateVersion, "1 day", BaseSpan(1, BaseUnit::Days)},
      {"current capitalised unit", kCurrentFormatVersion, "4 Hours", BaseSpan(4, BaseUnit::Hours)},
      {"current negative", kCurrentFormatVersion, "-2 weeks", BaseSpan(-2, BaseUnit::Weeks)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = scheduleOf();
    EXPECT_TRUE(readInto(*target, section({element("A1000", "A1010", c.lag, "FinishToStart")}), c.version));
    EXPECT_EQ(relationshipFacts(*target),
              only({"A1000", "A1010", Relationship::FS, c.expected.count, c.expected.unit}));
  }
}

TEST(RelationshipsXml, FileOlderThanTheSectionsIsNotLoaded) {
  const auto target = scheduleOf();
  LogCapture log;
  // Version 0.24 lies just below 0.25, which another test loads. The lag is written in the older
  // form, so the version is the one reason for the refusal.
  EXPECT_FALSE(readInto(*target, section({element("A1000", "A1010", "d1", "FinishToStart")}), FormatVersion{0, 24}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "<relationships> not loaded"), 1);
  EXPECT_TRUE(relationshipFacts(*target).empty());
}

TEST(RelationshipsXml, StorepointWithoutTheSectionReadsNothing) {
  const auto target = scheduleOf();
  // A missing section counts as success with nothing to read, in contrast to a section that is too
  // old, which returns false.
  EXPECT_TRUE(readInto(*target, "<resources/>"));
  EXPECT_TRUE(relationshipFacts(*target).empty());
}

// The storepoint writer carries the schedule's relationships (its section
// order is checked with the storepoints).
TEST(RelationshipsXml, StorepointWriterWritesTheSection) {
  auto manager = scheduleOf({{"A1000"}, {"A1010"}});
  // Has to come before the storepoint is made, as the manager is moved into it and the local
  // pointer is null from then on.
  relate(*manager, "A1000", "A1010", Relationship::FS);
  const schedule::Storepoint storepoint("Current", std::move(manager));
  scheduletest::WrappedXml document("storepoint");
  serializeStorepoint(document.root(), storepoint);
  // Picks out the one section, so that other children written by the storepoint do not affect the
  // comparison.
  EXPECT_EQ(scheduletest::compactXml(document.root()->FirstChildElement("relationships")),
            section({element("A1000", "A1010", "0 days", "FinishToStart")}));
}

}  // namespace
