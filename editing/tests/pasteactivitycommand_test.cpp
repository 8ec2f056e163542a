/*
 * Exercises the paste command from building it to performing, undoing and redoing it on small
 * in-memory schedules. A test fills a PasteProject, puts activities with their relationships,
 * codes, resources, calendars and lines into an ActivityBundle, and builds a command from the
 * bundle, the options and the edited project. Building already settles the new IDs, the replaced
 * IDs and the network lines, so the schedule's content must be in place before it; what is added
 * between building and performing plays the part of a conflict. Redo is the same command object
 * performed again after an undo. Most undo checks compare a snapshot of the whole project taken
 * just before the command ran, so setup has to be finished before the snapshot.
 */
#include "pasteactivitycommand.h"

#include "activechain.h"
#include "clipboard/copiedactivities.h"
#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using editing::CommandProgress;
using editing::PasteActivityCommand;
using editing::PasteMode;
using editing::PasteOptions;
using prj_convert::ActivityBundle;
using schedule::Activity;
using namespace commandtest;

namespace {

// A schedule whose storepoint steps IDs by 10.
class PasteProject : public CommandTestProject {
 public:
  // The step of 10 has to be set before a command is built, since the expected IDs below are
  // chosen then: a taken 1005 moves on to 1015, for example.
  PasteProject() { editing::activeStorepointOrNull(edited.getProjectManager())->idIncrement = 10; }
  schedule::Layout& layout() { return *editing::activeLayoutOrNull(edited.getProjectManager()); }
  // Reads the IDs from the command, not from the schedule, so it can be asked before the paste is
  // performed and gives the names in pasting order.
  std::vector<std::string> ids(const PasteActivityCommand& command) {
    std::vector<std::string> texts;
    for (const Activity& a : command.getActivities()) texts.push_back(a.getId());
    return texts;
  }
};

// Tasks with the IDs, A→B relationships between neighbours when `chain`.
ActivityBundle bundleOf(const std::vector<std::string>& ids, bool chain = false) {
  // The relationships are given the addresses of elements of bundle.activities, so every activity
  // has to be in the vector before the first link is made: growing the vector afterwards would
  // move the elements and leave those addresses dangling.
  ActivityBundle bundle;
  for (const std::string& id : ids) bundle.activities.emplace_back(id, schedule::BaseUnit::Days);
  // Starting at 1 pairs each activity with the one before it: three IDs give two links, while an
  // empty list or a single ID gives none.
  for (std::size_t at = 1; chain && at < bundle.activities.size(); ++at) {
    bundle.relationships.emplace_back(&bundle.activities[at - 1], &bundle.activities[at]);
    bundle.relationships.back().setType(schedule::Relationship::FS);
  }
  return bundle;
}

// Sets just the naming options; the switches for relationships, activity codes and resource
// merging keep their defaults, and tests that need others change them on the result. The number
// counts for auto-increment and add to ID, the text for auto-increment and the affix mode, where
// prefix = false turns the text into a suffix.
PasteOptions optionsOf(PasteMode mode, std::string text = {}, std::int32_t number = 0, bool prefix = true) {
  PasteOptions options;
  options.mode = mode;
  options.text = std::move(text);
  options.number = number;
  options.prefix = prefix;
  return options;
}

// The command takes ownership of its progress object, so the record lives outside it, in a vector
// of the test. That vector must outlive the command, which is why the test declares it first.
class RecordingProgress : public CommandProgress {
 public:
  explicit RecordingProgress(std::vector<std::string>& record) : record_(record) {}
  void show() override { record_.push_back("show"); }
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override {
    // Value before range, so a step reads like a fraction: "Pasting (activities) 0/5" is the start
    // of five units of work.
    record_.push_back(step + " " + std::to_string(value) + "/" + std::to_string(range));
  }
  void hide() override { record_.push_back("hide"); }

 private:
  std::vector<std::string>& record_;
};

// One row of the naming table: the schedule first gets scheduleIds, then bundleIds are pasted. The
// expected IDs stand in the order of the command's activities and are fewer than bundleIds when a
// merge leaves out a repeated ID.
struct NamingCase {
  const char* name;
  PasteOptions options;
  std::vector<std::string> scheduleIds;
  std::vector<std::string> bundleIds;
  std::vector<std::string> expected;
};

}  // namespace

// Each expected ID is checked three times: in the command before it runs, in the schedule after
// the paste, and again after undo and redo, which must bring back the same names instead of
// choosing new ones.
TEST(PasteActivityCommand, NamesPastedActivitiesByMode) {
  // Some rows worked out. Auto-increment steps by its number: with B5 and B15 taken and a step of
  // 5 come B10, B20 and B25. Auto number shifts the whole group: 1000, 1010, 1030 move up by 10
  // because 1000 is taken, keeping the gaps of 10 and 20. Names given earlier in the same paste
  // count as taken too: with X-A1010 in the schedule, A1010 becomes X-A1020, so A1020 has to go on
  // to X-A1030. P1 before 0 reads P10, which is taken, hence P20.
  const std::vector<NamingCase> cases{
      {"auto-increment from 10",
       optionsOf(PasteMode::AutoIncrement, "", 10),
       {"10"},
       {"x", "y", "z"},
       {"20", "30", "40"}},
      {"auto-increment after a text", optionsOf(PasteMode::AutoIncrement, "A", 10), {}, {"x"}, {"A10"}},
      {"auto-increment skips used numbers",
       optionsOf(PasteMode::AutoIncrement, "B5", 5),
       {"B5", "B15"},
       {"x", "y", "z"},
       {"B10", "B20", "B25"}},
      {"auto number keeps distances",
       optionsOf(PasteMode::AutoNumber),
       {"1000"},
       {"1000", "1010", "1030"},
       {"1010", "1020", "1040"}},
      {"auto number of free IDs", optionsOf(PasteMode::AutoNumber), {"A1000"}, {"B1", "B3"}, {"B1", "B3"}},
      {"add to ID steps on from a taken sum", optionsOf(PasteMode::AddToId, "", 5), {"1005"}, {"1000"}, {"1015"}},
      {"merge keeps IDs", optionsOf(PasteMode::MergeActivities), {"20"}, {"20", "30"}, {"20", "30"}},
      {"merge leaves out a second activity with one ID",
       optionsOf(PasteMode::MergeActivities),
       {},
       {"20", "20", "30"},
       {"20", "30"}},
      {"a prefix without digit starts at the ID's own number",
       optionsOf(PasteMode::PrefixSuffix, "X-"),
       {},
       {"A1010"},
       {"X-A1010"}},
      {"a taken prefixed ID steps on",
       optionsOf(PasteMode::PrefixSuffix, "X-"),
       {"X-A1010"},
       {"A1010", "A1020"},
       {"X-A1020", "X-A1030"}},
      {"an empty affix renames only taken IDs",
       optionsOf(PasteMode::PrefixSuffix, ""),
       {"A10"},
       {"A10", "A15"},
       {"A20", "A15"}},
      {"a suffix", optionsOf(PasteMode::PrefixSuffix, "-b", 0, false), {}, {"A1", "Q"}, {"A1-b", "Q-b"}},
      {"a prefix ending in a digit", optionsOf(PasteMode::PrefixSuffix, "P1"), {"P10"}, {"0"}, {"P20"}},
      {"an ID without a number pasted twice", optionsOf(PasteMode::PrefixSuffix, ""), {}, {"Q", "Q"}, {"Q", "Q10"}},
      // A digit run beyond 32 bits is text, so "X99999999999Y10" has other
      // text parts than the IDs numbered after "X99999999999Y": the schedule
      // holds it, though no count of used numbers shows it.
      {"an ID held under other text parts is stepped over",
       optionsOf(PasteMode::PrefixSuffix, ""),
       {"X99999999999Y", "X99999999999Y10"},
       {"X99999999999Y", "A1", "X99999999999Y"},
       {"X99999999999Y20", "A1", "X99999999999Y30"}},
      {"auto number steps over an ID held under other text parts",
       optionsOf(PasteMode::AutoNumber),
       {"X99999999999Y", "X99999999999Y10", "X99999999999Y30"},
       {"X99999999999Y", "X99999999999Y"},
       {"X99999999999Y20", "X99999999999Y40"}},
  };
  // Every row gets a project of its own, because IDs left by an earlier row would count as taken
  // and change the names.
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.name);
    PasteProject p;
    for (const std::string& id : c.scheduleIds) p.add(id);
    // Built only after the schedule's IDs are in, since the constructor looks for taken IDs.
    PasteActivityCommand command(bundleOf(c.bundleIds), c.options, p.edited);
    EXPECT_EQ(p.ids(command), c.expected);
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    for (const std::string& id : c.expected) EXPECT_NE(p.find(id), nullptr) << id;
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    // Redo has to find its IDs free again, so this also fails if the undo left a pasted activity
    // behind.
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    for (const std::string& id : c.expected) EXPECT_NE(p.find(id), nullptr) << "after redo " << id;
  }
}

TEST(PasteActivityCommand, LabelAndUpdatesFollowTheCount) {
  PasteProject p;
  // Both commands are built on the same schedule, which works because building alone changes
  // nothing there; only the second one is performed.
  PasteActivityCommand one(bundleOf({"A"}), PasteOptions{}, p.edited);
  PasteActivityCommand two(bundleOf({"A", "B"}), PasteOptions{}, p.edited);
  EXPECT_EQ(one.getLabel(), "Paste Activity");
  EXPECT_EQ(two.getLabel(), "Paste Activities");
  ASSERT_TRUE(p.edited.doCommand(two).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(two).succeeded);
  // The whole list is compared, so a second update for one do or undo would fail as surely as a
  // missing one.
  EXPECT_EQ(p.updates,
            (std::vector<std::string>{"5814 paste activity command do", "1814 paste activity command undo"}));
}

TEST(PasteActivityCommand, MergeReplacesAndUndoRestoresEverythingOfTheOldActivity) {
  PasteProject p;
  p.add("10");
  p.add("20");
  p.add("30");
  p.link("10", "20");
  p.link("20", "30");
  // The pair comes back as value first, code second, while assignActivityCode takes the code
  // before the value. Both are uuids, so a mix-up would still compile.
  const auto [value, code] = p.schedule().findOrAddActivityCodeValue("Area", "North");
  p.schedule().assignActivityCode(p.find("20")->getUuid(), code, value);
  auto crane = std::make_shared<schedule::Resource>("Crane", schedule::Resource::Type{}, "h", schedule::BaseUnit::Days,
                                                    1.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
  p.schedule().getResourceLibrary().addResource(crane);
  p.schedule().getResourceLibrary().addAssignment(schedule::ResourceAssignment(
      p.find("20"), crane, schedule::ResourceAssignment::Base, 2.0, schedule::ResourceAssignment::Prorated));
  // A copy of an existing calendar is renamed so that activity 20 has one of its own, which undo
  // must give back. back() needs the schedule to hold at least one calendar.
  const auto site = std::make_shared<schedule::Calendar>(*p.schedule().getCalendars().back());
  site->setName("Site");
  ASSERT_TRUE(p.schedule().addCalendar(site));
  ASSERT_TRUE(p.schedule().assignCalendar(p.find("20"), site));
  const schedule::Uuid oldUuid = p.find("20")->getUuid();
  // Taken after the links, the code value, the assignment and the calendar are set, so that all of
  // them belong to the state undo has to reach.
  const std::string before = p.canonical();

  ActivityBundle bundle = bundleOf({"20"});
  bundle.activities.front().setDescription("pasted");
  PasteActivityCommand command(bundle, optionsOf(PasteMode::MergeActivities), p.edited);
  // Known before the paste is performed: the ID 20 is found taken while the command is built.
  EXPECT_EQ(command.getReplacedIds(), std::vector<std::string>{"20"});
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.find("20")->getDescription(), "pasted");
  // The new uuid shows that the old activity was taken out and another put in its place, not
  // edited under its old identity.
  EXPECT_NE(p.find("20")->getUuid(), oldUuid);
  // Both links of the schedule had 20 at one end, so they go with it, and the pasted bundle brings
  // none of its own.
  EXPECT_TRUE(p.relationships().empty());

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // Compares the calendar pointers, so the activity must be back on the very calendar object it
  // had; an equal copy would not do.
  EXPECT_EQ(p.schedule().getCalendar(p.find("20")), site);

  // The second do and undo work on activities that the first undo restored, which catches a
  // command that still holds on to what existed before.
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.find("20")->getDescription(), "pasted");
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

TEST(PasteActivityCommand, UndoDeletesOnlyWhatThePasteAdded) {
  PasteProject p;
  PasteActivityCommand command(bundleOf({"A1", "A2"}), PasteOptions{}, p.edited);
  ASSERT_EQ(p.ids(command), (std::vector<std::string>{"A1", "A2"}));
  // Another activity takes one of the IDs between building and perform.
  p.add("A2");
  // The uuid tells the schedule's own A2 from the pasted one, as both carry the same ID.
  const schedule::Uuid intruder = p.find("A2")->getUuid();
  LogCapture log;
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Pasted activity A2 was refused"));
  // Only A1 got in, so the selection after the paste holds one activity; the refused A2 must not
  // be in it.
  EXPECT_EQ(p.edited.getSelection().size(), 1u);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.find("A1"), nullptr);
  // An undo that removed by ID would take this A2 as well. The check asserts because the next line
  // dereferences the result.
  ASSERT_NE(p.find("A2"), nullptr);
  EXPECT_EQ(p.find("A2")->getUuid(), intruder);
}

TEST(PasteActivityCommand, UndoTakesBackAssignmentsOnPastedActivitiesAndOnAnActivityOfTheSchedule) {
  PasteProject p;
  const Activity* own = p.add("10");
  auto crane = std::make_shared<schedule::Resource>("Crane", schedule::Resource::Type{}, "h", schedule::BaseUnit::Days,
                                                    1.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
  p.schedule().getResourceLibrary().addResource(crane);
  const std::string before = p.canonical();

  // A1 carries the uuid of the schedule's 10: the schedule refuses it, and
  // its assignment lands on 10. A2 is pasted with its assignment.
  ActivityBundle bundle = bundleOf({"A1", "A2"});
  // Replaces the element in place, before the loop below takes its address for an assignment. The
  // third argument gives it the uuid that the schedule already uses for 10.
  bundle.activities[0] = Activity("A1", schedule::BaseUnit::Days, own->getUuid());
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  // A copy with equal values: under the default options it is matched to the schedule's crane, so
  // both assignments are expected on that crane and no second resource appears.
  const auto sameCrane = std::make_shared<schedule::Resource>(*crane);
  bundle.resources->addResource(sameCrane);
  for (Activity& pasted : bundle.activities) {
    bundle.resources->addAssignment(schedule::ResourceAssignment(
        &pasted, sameCrane, schedule::ResourceAssignment::Total, 2.0, schedule::ResourceAssignment::Start));
  }
  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  LogCapture log;
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_TRUE(log.contains(google::GLOG_WARNING, "was refused by the schedule"));
  // A reference, so the counts further down read the library as it stands after each undo and
  // redo.
  const schedule::ResourceLibrary& library = p.schedule().getResourceLibrary();
  ASSERT_EQ(library.getAssignmentCount(), 2u);
  EXPECT_TRUE(library.hasAssignment(p.find("10"), crane));
  // Takes the ID from the command by position, as entry 1 is A2 whatever name the paste gave it.
  EXPECT_TRUE(library.hasAssignment(p.find(command.getActivities()[1].getId()), crane));

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Zero includes the assignment on 10, an activity the paste did not add: deleting the pasted
  // activities would not be enough to remove it.
  EXPECT_EQ(library.getAssignmentCount(), 0u);
  EXPECT_EQ(p.canonical(), before);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(library.getAssignmentCount(), 2u);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

TEST(PasteActivityCommand, PastedLinesGoBelowTheSelection) {
  PasteProject p;
  p.layout().setNetworkLine(p.add("10")->getUuid(), 4);
  p.layout().setNetworkLine(p.add("20")->getUuid(), 2);
  p.layout().setNetworkLine(p.add("30")->getUuid(), 11);
  p.edited.getSelection().addActivity(p.find("10"));
  p.edited.getSelection().addActivity(p.find("20"));
  ActivityBundle bundle = bundleOf({"X1", "X2"});
  bundle.setNetworkLine(0, 7);
  bundle.setNetworkLine(1, 9);

  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.layout().getNetworkLine(p.find("X1")->getUuid()), 5);
  EXPECT_EQ(p.layout().getNetworkLine(p.find("X2")->getUuid()), 7);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Three lines are left, those of 10, 20 and 30: undo takes out the stored lines of the pasted
  // activities as well.
  EXPECT_EQ(p.layout().getStoredNetworkLines().size(), 3u);

  // Nothing selected: below everything.
  p.edited.getSelection().clear();
  // With an empty selection the lowest line of the schedule counts, here 11, so 7 and 9 become 12
  // and 14. This command is never performed; its lines are known once it is built.
  PasteActivityCommand below(bundle, PasteOptions{}, p.edited);
  std::vector<std::pair<schedule::Uuid, std::int32_t>> expected{{bundle.activities[0].getUuid(), 12},
                                                                {bundle.activities[1].getUuid(), 14}};
  // The command lists its lines in uuid order and these uuids differ from run to run, so the
  // expected pairs have to be sorted the same way before comparing.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(below.getNetworkLines(), expected);
}

// A pasted activity the schedule refuses leaves no line behind, and the lines
// of the others still apply.
TEST(PasteActivityCommand, LinesOfRefusedActivitiesAreLeftOut) {
  PasteProject p;
  p.layout().setNetworkLine(p.add("10")->getUuid(), 3);
  ActivityBundle bundle = bundleOf({"A1", "A2", "A3"});
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    bundle.setNetworkLine(at, static_cast<std::int32_t>(2 * at));
  }
  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  // Added after the command was built, so A2 already has a name and a line planned when the
  // schedule refuses it.
  p.add("A2");
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_NE(p.find("A1"), nullptr);
  const auto& stored = p.layout().getStoredNetworkLines();
  EXPECT_FALSE(stored.contains(bundle.activities[1].getUuid()));
  EXPECT_EQ(stored.at(p.find("A1")->getUuid()), 4);
  EXPECT_EQ(stored.at(p.find("A3")->getUuid()), 8);
  // Activity 10 plus A1 and A3. The schedule's own A2 has no stored line either, so a larger count
  // would mean that the refused one left something.
  EXPECT_EQ(stored.size(), 3u);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.layout().getStoredNetworkLines().size(), 1u);
}

// A merging paste leaves out a second activity of one ID: those after it
// still take the code value and line of their own bundle position.
TEST(PasteActivityCommand, ActivitiesAfterALeftOutOneKeepTheirOwnCodesAndLines) {
  PasteProject p;
  p.layout().setNetworkLine(p.add("10")->getUuid(), 3);
  ActivityBundle bundle = bundleOf({"A1", "A1", "A2"});
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  std::vector<schedule::Uuid> values;
  // Every bundle position gets a value of its own, so a value shifted by one position after the
  // activity that is left out would show up.
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    values.push_back(schedule::newUuid());
    phase.addValue({"V" + std::to_string(at), values.back()});
  }
  bundle.codes.push_back(phase);
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    bundle.setCodeValues(at, schedule::CodeAssignmentMap{{phase.getUuid(), values[at]}});
    bundle.setNetworkLine(at, static_cast<std::int32_t>(10 * (at + 1)));
  }

  PasteActivityCommand command(bundle, optionsOf(PasteMode::MergeActivities), p.edited);
  // The second A1 is left out while the command is built, not refused later by the schedule, so it
  // has no entry here.
  ASSERT_EQ(command.getActivities().size(), 2u);
  std::vector<std::pair<schedule::Uuid, std::int32_t>> lines{{bundle.activities[0].getUuid(), 4},
                                                             {bundle.activities[2].getUuid(), 24}};
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(command.getNetworkLines(), lines);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.schedule().getCodeAssignments(p.find("A1")->getUuid()),
            (schedule::CodeAssignmentMap{{phase.getUuid(), values[0]}}));
  EXPECT_EQ(p.schedule().getCodeAssignments(p.find("A2")->getUuid()),
            (schedule::CodeAssignmentMap{{phase.getUuid(), values[2]}}));
}

TEST(PasteActivityCommand, RelationshipsComeAlongUnlessSwitchedOff) {
  // The work counted by the progress follows the switch: three activities and two links make a
  // range of 5, without the links it is 3.
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy);
    PasteProject p;
    PasteOptions options = optionsOf(PasteMode::AutoIncrement, "", 10);
    options.copyRelationships = copy;
    std::vector<std::string> progress;
    PasteActivityCommand command(bundleOf({"a", "b", "c"}, true), options, p.edited,
                                 std::make_unique<RecordingProgress>(progress));
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    if (copy) {
      EXPECT_EQ(p.relationships(), (std::set<std::string>{"10 FS 20", "20 FS 30"}));
      EXPECT_EQ(progress.back(), "hide");
      EXPECT_EQ(progress[1], "Pasting (activities) 0/5");
      // The entry before the last one has to reach the full range, so the count must include the
      // relationships and not stop at 3 of 5.
      EXPECT_EQ(progress[progress.size() - 2], "Pasting (relationships) 5/5");
    } else {
      EXPECT_TRUE(p.relationships().empty());
      EXPECT_EQ(progress[1], "Pasting (activities) 0/3");
      EXPECT_EQ(progress[progress.size() - 2], "Pasting (activities) 3/3");
    }
  }
}

TEST(PasteActivityCommand, WithoutCodesPastedActivitiesTakeTheFocusedActivitysValues) {
  PasteProject p;
  p.add("20");
  const auto [value, code] = p.schedule().findOrAddActivityCodeValue("Area", "North");
  p.schedule().assignActivityCode(p.find("20")->getUuid(), code, value);
  PasteOptions options = optionsOf(PasteMode::MergeActivities);
  // Switches off the pasted codes; the values then come from the focused activity, if there is
  // one.
  options.applyActivityCodes = false;

  // The focused activity is the one the merge replaces: its values are taken
  // before it goes.
  p.edited.getSelection().addActivity(p.find("20"));
  PasteActivityCommand command(bundleOf({"20", "30"}), options, p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  // Activity 20 is the replacement and 30 is new; both must hold the value although its source has
  // left the schedule by then.
  for (const char* id : {"20", "30"}) {
    EXPECT_EQ(p.schedule().getCodeAssignments(p.find(id)->getUuid()), (schedule::CodeAssignmentMap{{code, value}}))
        << id;
  }
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);

  // Without a focused activity there is nothing to take values from, and the pasted 40 stays
  // without any.
  p.edited.getSelection().clear();
  PasteActivityCommand unfocused(bundleOf({"40"}), options, p.edited);
  ASSERT_TRUE(p.edited.doCommand(unfocused).succeeded);
  EXPECT_TRUE(p.schedule().getCodeAssignments(p.find("40")->getUuid()).empty());
}

TEST(PasteActivityCommand, CodesResourcesAndCalendarsOfAnotherProjectAreAddedAndTakenBack) {
  PasteProject p;
  p.add("10");
  auto crane = std::make_shared<schedule::Resource>("Crane", schedule::Resource::Type{}, "h", schedule::BaseUnit::Days,
                                                    1.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
  p.schedule().getResourceLibrary().addResource(crane);
  const auto site = std::make_shared<schedule::Calendar>("Site 2");
  ASSERT_TRUE(p.schedule().addCalendar(site));
  // The schedule's own crane and "Site 2" belong to this snapshot, so undo may remove the pasted
  // copies but not the resource and calendar whose names they clashed with.
  const std::string before = p.canonical();
  const std::size_t calendarsBefore = p.schedule().getCalendars().size();

  ActivityBundle bundle = bundleOf({"A1"});
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  const schedule::Uuid design = schedule::newUuid();
  phase.addValue({"Design", design});
  bundle.codes.push_back(phase);
  // The code comes with its value and keeps its uuids in the schedule, so the same pair can be
  // looked up there after the paste.
  bundle.setCodeValues(0, schedule::CodeAssignmentMap{{phase.getUuid(), design}});
  // Another crane, with other values.
  auto otherCrane =
      std::make_shared<schedule::Resource>("Crane", schedule::Resource::Type{}, "d", schedule::BaseUnit::Days, 3.0, 8.0,
                                           schedule::currency_t{}, schedule::currency_t{});
  // Unit and amounts differ from the schedule's crane, so the two are not merged even though
  // merging is left at its default; the name clash makes the pasted one "Crane 1".
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  bundle.resources->addResource(otherCrane);
  bundle.resources->addAssignment(schedule::ResourceAssignment(&bundle.activities.front(), otherCrane,
                                                               schedule::ResourceAssignment::Total, 5.0,
                                                               schedule::ResourceAssignment::Start));
  // Another calendar of a taken name: it comes as "Site 3".
  auto otherSite = std::make_shared<schedule::Calendar>(*p.schedule().getCalendars().front());
  otherSite->setName("Site 2");
  bundle.calendars["Site 2"] = otherSite;
  bundle.activityCalendars["A1"] = otherSite;

  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  const Activity* a = p.find("A1");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(p.schedule().getCodeAssignments(a->getUuid()), (schedule::CodeAssignmentMap{{phase.getUuid(), design}}));
  // The activity has a single assignment, so the first one is enough to tell which crane it was
  // filed under.
  EXPECT_EQ(p.schedule().getResourceLibrary().getAssignments(a).begin()->getResource()->getName(), "Crane 1");
  EXPECT_EQ(p.schedule().getCalendar(a)->getName(), "Site 3");

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // Asks for the code, the resource and the calendars directly as well, so that the result does
  // not rest on the snapshot alone.
  EXPECT_FALSE(p.schedule().hasActivityCode(phase.getUuid()));
  EXPECT_EQ(p.schedule().getResourceLibrary().findResourceByName("Crane 1"), nullptr);
  EXPECT_EQ(p.schedule().getCalendars().size(), calendarsBefore);
}

namespace {

// "<activity ID> <resource name> <rate in thousandths>" for each resource
// assignment of the schedule.
std::multiset<std::string> assignmentTexts(const schedule::ActivityManager& schedule) {
  // A multiset, so that an assignment filed twice counts as a difference. The rate is part of the
  // text because it tells the copied crane from one whose rate was changed later.
  std::multiset<std::string> texts;
  for (const schedule::ResourceAssignment& assignment : schedule.getResourceLibrary()) {
    texts.insert(assignment.getActivity()->getId() + " " + assignment.getResource()->getName() + " " +
                 std::to_string(assignment.getResource()->getMonetaryRate().rawValue()));
  }
  return texts;
}

// Resources that share a uuid collapse into one entry, so a set smaller than the library's
// resource count gives away a duplicate.
std::set<schedule::Uuid> resourceUuids(const schedule::ActivityManager& schedule) {
  std::set<schedule::Uuid> uuids;
  for (const auto& resource : schedule.getResourceLibrary().getResources()) uuids.insert(resource->getUuid());
  return uuids;
}

// A crane at `rate` thousandths an hour, assigned to each of the activities.
std::shared_ptr<schedule::Resource> craneOn(PasteProject& p, const std::vector<std::string>& ids, std::int64_t rate) {
  // The activities must already be in the project, as they are looked up by ID. A refused
  // assignment marks the test as failed but does not stop it here.
  auto crane = std::make_shared<schedule::Resource>("Crane", schedule::Resource::NonLabor, "h",
                                                    schedule::BaseUnit::Hours, 1.0, 8.0, rate, schedule::currency_t{});
  p.schedule().getResourceLibrary().addResource(crane);
  for (const std::string& id : ids) {
    EXPECT_TRUE(p.schedule().getResourceLibrary().addAssignment(schedule::ResourceAssignment(
        p.find(id), crane, schedule::ResourceAssignment::Total, 16.0, schedule::ResourceAssignment::Prorated)));
  }
  return crane;
}

// Edit > Copy of the activities, through the clipboard's text.
ActivityBundle copied(PasteProject& p, const std::vector<std::string>& ids) {
  // Going through text cuts the bundle off from the live objects: changing a resource or
  // destroying the source project afterwards does not alter what was copied.
  std::vector<const Activity*> sources;
  for (const std::string& id : ids) sources.push_back(p.find(id));
  ActivityBundle read;
  EXPECT_TRUE(prj_convert::readBundle(
      prj_convert::writeBundle(prj_convert::copyActivities(sources, p.schedule(), p.layout())), read));
  return read;
}

}  // namespace

// Assignments are filed by the resource's uuid, in the schedule and in the
// file. A pasted crane renamed "Crane 1" because "Crane" is taken is a
// resource of its own: the file keeps its assignments under it, and undo
// takes away its assignments alone, never those of the crane whose uuid the
// bundle carried.
TEST(PasteActivityCommand, ARenamedResourceCopyKeepsItsOwnAssignmentsThroughUndoRedoAndTheFile) {
  struct Case {
    const char* name;
    // Fills the schedule; answers the bundles, pasted in turn, the last one
    // being the paste that is undone and redone.
    std::function<std::vector<ActivityBundle>(PasteProject&)> setUp;
  };
  const Case cases[] = {
      {"copied within the project, Crane's rate changed since",
       [](PasteProject& p) {
         p.add("10");
         p.add("20");
         auto crane = craneOn(p, {"10", "20"}, 100'000);
         std::vector<ActivityBundle> bundles;
         bundles.push_back(copied(p, {"10"}));
         // Changed after the copy was taken, so the bundle still says 100000 while the schedule's
         // crane is at 150000, and the two can no longer pass for the same resource.
         crane->setMonetaryRate(150'000);
         return bundles;
       }},
      {"pasted twice from another project",
       [](PasteProject& p) {
         p.add("10");
         // This project is gone when the lambda returns; the bundles remain usable because they
         // were read back from text.
         PasteProject other;
         other.add("A1");
         craneOn(other, {"A1"}, 100'000);
         std::vector<ActivityBundle> bundles;
         // The same copy twice: the first paste brings "Crane" into the schedule, and so the
         // second finds the name taken and makes "Crane 1".
         bundles.push_back(copied(other, {"A1"}));
         bundles.push_back(copied(other, {"A1"}));
         return bundles;
       }},
  };
  PasteOptions options;
  // Needed for the second case, where both cranes are equal: with merging on, the second paste
  // would use the first crane and no copy would be made.
  options.mergeIdenticalResources = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PasteProject p;
    std::vector<ActivityBundle> bundles = c.setUp(p);
    std::vector<std::unique_ptr<PasteActivityCommand>> pastes;
    for (const ActivityBundle& bundle : bundles) {
      pastes.push_back(std::make_unique<PasteActivityCommand>(bundle, options, p.edited));
      // Every paste but the last is performed at once, so the next command is built on a schedule
      // that already holds its resources. With two bundles the first is performed (1 < 2) and the
      // second waits (2 < 2 fails), leaving room for the snapshots below.
      if (pastes.size() < bundles.size()) {
        ASSERT_TRUE(p.edited.doCommand(*pastes.back()).succeeded);
      }
    }
    PasteActivityCommand& last = *pastes.back();
    const std::string before = p.canonical();
    const std::multiset<std::string> assignedBefore = assignmentTexts(p.schedule());
    // Asked of the command, since the pasted ID may differ from the copied one.
    const std::string pastedId = last.getActivities()[0].getId();

    ASSERT_TRUE(p.edited.doCommand(last).succeeded);
    const std::multiset<std::string> assignedAfter = assignmentTexts(p.schedule());
    // The copy keeps the rate it was copied with, not the one the schedule's crane has by now.
    EXPECT_TRUE(assignedAfter.contains(pastedId + " Crane 1 100000"));
    const schedule::ResourceLibrary& library = p.schedule().getResourceLibrary();
    // Equal sizes mean that no two resources share a uuid. Assignments are filed by it, so a
    // shared one would mix up those of both cranes.
    EXPECT_EQ(resourceUuids(p.schedule()).size(), library.getResourceCount());
    const schedule::Uuid copyUuid = library.findResourceByName("Crane 1")->getUuid();

    // Writes the project and reads it back: an assignment filed under the wrong uuid would come
    // out on the other crane.
    const auto opened = prj_convert::parseProjectFile(base::silentProgress(),
                                                      projectfiletest::fileBytes(p.edited.getProjectManager(), false));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(assignmentTexts(*opened->getActiveActivityManager()), assignedAfter);

    // Two rounds, so that the second undo works on what a redo made and not on the first paste.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.undoCommand(last).succeeded);
      EXPECT_EQ(assignmentTexts(p.schedule()), assignedBefore) << "round " << round;
      EXPECT_EQ(p.canonical(), before) << "round " << round;
      ASSERT_TRUE(p.edited.doCommand(last).succeeded);
      EXPECT_EQ(assignmentTexts(p.schedule()), assignedAfter) << "round " << round;
      // Redo must bring the copy back under the same uuid, otherwise anything filed by the earlier
      // one would no longer find it.
      EXPECT_EQ(library.findResourceByName("Crane 1")->getUuid(), copyUuid) << "round " << round;
    }
  }
}

// Many activities share each pasted (code, value) pair, and the paste adds
// codes and values on the way: every activity gets what its pair means in the
// schedule at that moment, refusals and missing values each time they occur.
TEST(PasteActivityCommand, SharedCodeValuesAreMatchedAsTheScheduleGrows) {
  PasteProject p;
  p.add("10");
  const auto [north, area] = p.schedule().findOrAddActivityCodeValue("Area", "North");
  const std::string before = p.canonical();

  ActivityBundle bundle = bundleOf({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
  // The same name as the schedule's code, with its own uuids.
  schedule::ActivityCode pastedArea("Area", schedule::newUuid());
  const schedule::Uuid otherNorth = schedule::newUuid();
  const schedule::Uuid south = schedule::newUuid();
  ASSERT_TRUE(pastedArea.addValue({"North", otherNorth}));
  ASSERT_TRUE(pastedArea.addValue({"South", south}));
  // A code the schedule lacks.
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  const schedule::Uuid design = schedule::newUuid();
  const schedule::Uuid build = schedule::newUuid();
  ASSERT_TRUE(phase.addValue({"Design", design}));
  ASSERT_TRUE(phase.addValue({"Build", build}));
  bundle.codes = {pastedArea, phase};
  const schedule::Uuid a = pastedArea.getUuid();
  const schedule::Uuid f = phase.getUuid();
  // One row per activity, A1 to A7. The fifth pairs the code with a uuid that no code has, and the
  // third gives the pasted code's own none value, which has to turn into the none value of the
  // schedule's code.
  const std::vector<schedule::CodeAssignmentMap> pastedCodes{
      {{a, south}, {f, design}},
      {{a, south}, {f, build}},
      {{a, pastedArea.getNoneValue().uuid}, {f, design}},
      {{a, otherNorth}},
      {{a, schedule::newUuid()}, {f, build}},
      {{a, south}, {f, build}},
      {{a, otherNorth}, {f, design}},
  };
  for (std::size_t at = 0; at < pastedCodes.size(); ++at) {
    bundle.setCodeValues(at, pastedCodes[at]);
  }
  const schedule::Uuid areaNone = p.schedule().getActivityCode(area)->getNoneValue().uuid;
  // South and Build join the schedule's codes; the other North is refused
  // (its name is taken), so A4 and A7 get no area.
  const std::vector<schedule::CodeAssignmentMap> expected{
      {{area, south}, {f, design}},
      {{area, south}, {f, build}},
      {{area, areaNone}, {f, design}},
      {},
      {{f, build}},
      {{area, south}, {f, build}},
      {{f, design}},
  };

  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  LogCapture log;
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  for (std::size_t at = 0; at < expected.size(); ++at) {
    const Activity* pasted = p.find(bundle.activities[at].getId());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(p.schedule().getCodeAssignments(pasted->getUuid()), expected[at]) << pasted->getId();
  }
  // The schedule's North gets no holder: the pasted North has the same name but another uuid and
  // is refused, not matched by its name.
  EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(area, north).size(), 0u);
  // A1, A2 and A6 hold South. The value is added once, by the first row that needs it, and the
  // later rows find it there.
  EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(area, south).size(), 3u);
  // One warning each for A4 and A7: a refusal is reported for every activity that meets it, not
  // just the first time. The unknown value occurs in A5 alone, hence the single error below.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "already has value 'North'"), 2);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not lookup missing value"), 1);

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_FALSE(p.schedule().hasActivityCode(f));
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  for (std::size_t at = 0; at < expected.size(); ++at) {
    EXPECT_EQ(p.schedule().getCodeAssignments(p.find(bundle.activities[at].getId())->getUuid()), expected[at]);
  }
}

// Two pasted codes of one name both land on the schedule's code, so a row
// may give that code twice: it ends with the value given last unless that
// one was refused, as assigning row after row and code after code would leave
// it; and every other row keeps its values whatever the rows around it hold.
TEST(PasteActivityCommand, ARowGivingOneCodeTwiceEndsAsAssigningInItsOrderLeavesIt) {
  PasteProject p;
  p.add("10");
  const auto [north, area] = p.schedule().findOrAddActivityCodeValue("Area", "North");

  // Fixed uuids: the row's values are assigned in code uuid order, first then second.
  schedule::ActivityCode first("Area", *schedule::uuidFromString("00000000-0000-0000-0000-0000000000a1"));
  schedule::ActivityCode second("Area", *schedule::uuidFromString("00000000-0000-0000-0000-0000000000b2"));
  const schedule::Uuid south = schedule::newUuid();
  const schedule::Uuid east = schedule::newUuid();
  const schedule::Uuid otherSouth = schedule::newUuid();
  const schedule::Uuid west = schedule::newUuid();
  ASSERT_TRUE(first.addValue({"South", south}));
  ASSERT_TRUE(first.addValue({"East", east}));
  ASSERT_TRUE(second.addValue({"South", otherSouth}));
  ASSERT_TRUE(second.addValue({"West", west}));
  const schedule::Uuid a = first.getUuid();
  const schedule::Uuid b = second.getUuid();

  // What a row gives and the one value it should end with on the schedule's Area. A nil uuid
  // stands for an empty map, since a row whose only value is refused gets no entry at all.
  struct Row {
    schedule::CodeAssignmentMap pasted;
    schedule::Uuid expected;  // nil: no area
  };
  const std::vector<Row> rows{
      {{{a, south}}, south},                   // A1: South joins the schedule's code
      {{{b, west}}, west},                     // A2: so does West
      {{{a, east}, {b, west}}, west},          // A3: East joins, West is given last
      {{{a, south}, {b, otherSouth}}, south},  // A4: the second South is refused
      {{{b, otherSouth}}, {}},                 // A5: refused, nothing else given
      {{{a, east}}, east},                     // A6
      {{{a, east}, {b, west}}, west},          // A7: as A3, both values known now
      {{{a, south}}, south},                   // A8
  };
  std::vector<std::string> ids;
  for (std::size_t at = 0; at < rows.size(); ++at) ids.push_back("A" + std::to_string(at + 1));
  ActivityBundle bundle = bundleOf(ids);
  bundle.codes = {first, second};
  for (std::size_t at = 0; at < rows.size(); ++at) {
    bundle.setCodeValues(at, rows[at].pasted);
  }

  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  // The first round is the paste, the second a redo, as each round ends with an undo. By then the
  // values have been added and taken away once already.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    // Counts holders from the expected values, to compare with the value index: three each for
    // South (A1, A4, A8) and West (A2, A3, A7), one for East (A6).
    std::map<schedule::Uuid, std::size_t> holders;
    for (std::size_t at = 0; at < rows.size(); ++at) {
      const Activity* pasted = p.find(ids[at]);
      ASSERT_NE(pasted, nullptr);
      const schedule::CodeAssignmentMap expected = rows[at].expected.is_nil()
                                                       ? schedule::CodeAssignmentMap{}
                                                       : schedule::CodeAssignmentMap{{area, rows[at].expected}};
      EXPECT_EQ(p.schedule().getCodeAssignments(pasted->getUuid()), expected) << ids[at] << " round " << round;
      if (!rows[at].expected.is_nil()) ++holders[rows[at].expected];
    }
    // North and the refused South are asked for too. They are not in the map, so holders[value]
    // gives 0, and a row that was filed under either would show.
    for (const schedule::Uuid& value : {north, south, east, west, otherSouth}) {
      EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(area, value).size(), holders[value])
          << schedule::uuidToString(value) << " round " << round;
    }
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  }
}

// Enough pasted holders that the values are assigned in one pass over the
// store in slot order, rather than holder by holder: every row must still end
// with its own values, a value the code lacks is refused, and the value index
// counts each holder once, after a redo as after the first perform.
TEST(PasteActivityCommand, ALargePasteGivesEveryRowItsOwnValues) {
  PasteProject p;
  for (int n = 1; n <= 300; ++n) p.add("E" + std::to_string(n * 10));
  schedule::ActivityCode area("Area", schedule::newUuid());
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  std::vector<schedule::Uuid> areas;
  std::vector<schedule::Uuid> phases;
  for (int v = 0; v < 7; ++v) {
    areas.push_back(schedule::newUuid());
    ASSERT_TRUE(area.addValue({"A" + std::to_string(v), areas.back()}));
  }
  for (int v = 0; v < 3; ++v) {
    phases.push_back(schedule::newUuid());
    ASSERT_TRUE(phase.addValue({"P" + std::to_string(v), phases.back()}));
  }
  // The schedule gets the same codes, uuids included, that the bundle carries, so this paste adds
  // no code and no value and tests the assigning alone.
  ASSERT_TRUE(p.schedule().addActivityCode(area));
  ASSERT_TRUE(p.schedule().addActivityCode(phase));
  const schedule::Uuid areaNone = area.getNoneValue().uuid;
  // One of the schedule's activities holds values already; the paste leaves it be.
  ASSERT_TRUE(p.schedule().assignActivityCode(p.find("E10")->getUuid(), area.getUuid(), areas[3]));
  const std::string before = p.canonical();

  constexpr int kRows = 6000;
  std::vector<std::string> ids;
  for (int n = 0; n < kRows; ++n) ids.push_back("A" + std::to_string(n));
  ActivityBundle bundle = bundleOf(ids);
  bundle.codes = {area, phase};
  std::vector<schedule::CodeAssignmentMap> expected(kRows);
  for (int n = 0; n < kRows; ++n) {
    schedule::CodeAssignmentMap pasted;
    // Every eleventh row gets the none value. For the others 5 and 7 share no factor, so the index
    // runs through all seven values and changes from row to row: n = 1 gives 5, n = 2 gives 3.
    const schedule::Uuid areaValue = n % 11 == 0 ? areaNone : areas[static_cast<std::size_t>(n * 5 % 7)];
    pasted[area.getUuid()] = areaValue;
    expected[static_cast<std::size_t>(n)][area.getUuid()] = areaValue;
    // Tested before the modulo 5 branch, because rows such as 999 would otherwise get an ordinary
    // phase. Nothing is put into expected here: the row keeps its area and has no phase. Rows with
    // n divisible by 5 give no phase at all.
    if (n % 1000 == 999) {
      pasted[phase.getUuid()] = schedule::newUuid();  // a value no code has
    } else if (n % 5 != 0) {
      pasted[phase.getUuid()] = phases[static_cast<std::size_t>(n % 3)];
      expected[static_cast<std::size_t>(n)][phase.getUuid()] = phases[static_cast<std::size_t>(n % 3)];
    }
    bundle.setCodeValues(static_cast<std::size_t>(n), pasted);
  }
  // Starts with 1 for E10, which holds this value before the paste and is counted by the index
  // along with the pasted rows.
  std::map<schedule::Uuid, std::size_t> holders{{areas[3], 1}};
  for (const schedule::CodeAssignmentMap& row : expected) {
    for (const auto& [code, value] : row) ++holders[value];
  }

  PasteActivityCommand command(bundle, PasteOptions{}, p.edited);
  for (int round = 0; round < 2; ++round) {
    // Made anew in each round, so the six refusals (n = 999, 1999, up to 5999) are counted per
    // perform and do not add up to twelve.
    LogCapture log;
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not lookup missing value"), kRows / 1000) << "round " << round;
    for (int n = 0; n < kRows; ++n) {
      const Activity* pasted = p.find(ids[static_cast<std::size_t>(n)]);
      ASSERT_NE(pasted, nullptr);
      ASSERT_EQ(p.schedule().getCodeAssignments(pasted->getUuid()), expected[static_cast<std::size_t>(n)])
          << pasted->getId() << " round " << round;
    }
    EXPECT_EQ(p.schedule().getCodeAssignments(p.find("E10")->getUuid()),
              (schedule::CodeAssignmentMap{{area.getUuid(), areas[3]}}));
    // Asks the index as well as the activities: an activity can hold the right value and still be
    // missing from the index or be counted twice in it.
    for (const auto& [code, values] : {std::pair{area.getUuid(), areas}, std::pair{phase.getUuid(), phases}}) {
      for (const schedule::Uuid& value : values) {
        EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(code, value).size(), holders[value])
            << schedule::uuidToString(value) << " round " << round;
      }
    }
    EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(area.getUuid(), areaNone).size(), holders[areaNone]);
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    EXPECT_EQ(p.canonical(), before) << "round " << round;
  }
}

// Many activities with a code value, an assignment, a line and a link each, to show that a large
// paste can be undone without a trace in the written file.
TEST(PasteActivityCommand, ALargePasteIsUndoneToTheSameFile) {
  PasteProject p;
  for (int n = 1; n <= 1000; ++n) p.add("E" + std::to_string(n * 10));
  ActivityBundle bundle;
  for (int n = 1; n <= 10000; ++n) bundle.activities.emplace_back("A" + std::to_string(n), schedule::BaseUnit::Days);
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  const schedule::Uuid design = schedule::newUuid();
  phase.addValue({"Design", design});
  bundle.codes.push_back(phase);
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "h", schedule::BaseUnit::Days,
                                                   4.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
  bundle.resources->addResource(crew);
  // Runs after all activities are in the vector, because the assignments and links take addresses
  // of its elements.
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    Activity& activity = bundle.activities[at];
    bundle.setCodeValues(at, schedule::CodeAssignmentMap{{phase.getUuid(), design}});
    bundle.resources->addAssignment(schedule::ResourceAssignment(&activity, crew, schedule::ResourceAssignment::Base,
                                                                 1.0, schedule::ResourceAssignment::Prorated));
    bundle.setNetworkLine(at, static_cast<std::int32_t>(at));
    if (at > 0) {
      bundle.relationships.emplace_back(&bundle.activities[at - 1], &activity);
      bundle.relationships.back().setType(schedule::Relationship::FS);
    }
  }
  // Compares the bytes of the written project file, so a changed order in the file would fail too,
  // not just changed content.
  const std::string before = projectfiletest::fileBytes(p.edited.getProjectManager(), false);

  PasteActivityCommand command(bundle, optionsOf(PasteMode::AutoIncrement, "P", 10), p.edited);
  EXPECT_EQ(command.getLabel(), "Paste Activities");
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.schedule().getActivityCount(), 11000u);
  EXPECT_EQ(p.edited.getSelection().size(), 10000u);
  // The last of 10000 IDs in steps of 10 from P10 is P100000. Its one predecessor, checked next,
  // shows that the chain reaches the end.
  ASSERT_NE(p.find("P100000"), nullptr);
  EXPECT_EQ(p.find("P100000")->getPredecessors().size(), 1u);
  EXPECT_EQ(p.schedule().getResourceLibrary().getAssignmentCount(), 10000u);
  const auto allIds = [&p] {
    std::set<std::string> ids;
    for (auto a = p.schedule().activitiesBegin(); a != p.schedule().activitiesEnd(); ++a) ids.insert((*a)->getId());
    return ids;
  };
  // The ID set after the first perform, compared at the end with the one after redo, so the same
  // names must return.
  const std::set<std::string> pasted = allIds();

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(projectfiletest::fileBytes(p.edited.getProjectManager(), false), before);

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(allIds(), pasted);
}

namespace {

// What the field pane's rows would be built from, each time it is asked.
class FieldRowsRecorder : public editing::EditPanes {
 public:
  // Keeps a reference to the project, which therefore has to outlive the recorder.
  explicit FieldRowsRecorder(const CommandTestProject& project) : project_(project) {}
  // Notes the field names at the moment of the call, so the record shows whether the library had
  // already changed when the pane was told to rebuild.
  void rebuildUserDefinedFieldRows() override {
    std::string names;
    for (const schedule::UserDefinedField& field : project_.schedule().getUserDefinedFields())
      names += field.name + ";";
    rebuilds.push_back(names);
  }
  void refreshEditPanes(bool) override {}
  void fitDockPanes() override {}
  std::vector<std::string> rebuilds;

 private:
  const CommandTestProject& project_;
};

TEST(PasteActivityCommand, TheFieldPaneRebuildsItsRowsFromTheLibraryThePasteLeaves) {
  PasteProject p;
  ASSERT_TRUE(p.schedule().addUserDefinedField({schedule::newUuid(), "Note", schedule::UserDefinedType::Text}));
  ActivityBundle bundle = bundleOf({"A1"});
  bundle.userDefinedFields.insert({schedule::newUuid(), "Room", schedule::UserDefinedType::Text});
  FieldRowsRecorder panes(p);
  // No progress object is given, and the panes are passed as a plain pointer, so the recorder is
  // declared before the command in order to outlive it.
  PasteActivityCommand command(bundle, PasteOptions{}, p.edited, nullptr, &panes);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // One rebuild per do and per undo, each after the library changed. A call made before Room was
  // added would have recorded "Note;" first, and one made before Room was removed would have
  // recorded "Note;Room;" last.
  EXPECT_EQ(panes.rebuilds, (std::vector<std::string>{"Note;Room;", "Note;"}));
}

}  // namespace
