/*
 * Checks how typed allocation text becomes a number and back, and how edits to an activity's
 * resource assignments are gathered, taken and run. The first tests cover the free functions that
 * show, sort and read values; the rest share one fixture whose edits start from the two
 * assignments in the library. Data runs from load() through typing, locking, adding and removing
 * to take(), which hands over the pending changes and leaves the edits unmodified. resolve() then
 * matches those changes to the schedule as it is at that moment, and its result feeds one undoable
 * command. The library keeps its old assignments until that command runs.
 */
#include "assignmentedits.h"

#include "commandtesting.h"
#include "logcapture.h"
#include "naturalorder.h"
#include "resourcecommands.h"
#include "unitsformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using editing::AssignmentEdits;
using editing::AssignmentSpec;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Resource;
using schedule::ResourceAssignment;

namespace {

// Shown text loses precision on purpose: 9.7 reads "10" and 0.123 reads "0.1", while 1e-7 is too
// small to show and reads "0". This is why the edits further down must not read a value back from
// the text of an untouched field.
TEST(FormatUnits, OneSignificantDigitBelowOneWholeNumbersAbove) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{123.4, "123"}, {9.7, "10"},       {33.33, "33"}, {0.5, "0.5"}, {0.05, "0.05"},
               {0.123, "0.1"}, {0.0042, "0.004"}, {0, "0"},      {-2.4, "-2"}, {1e-7, "0"}};
  for (const auto& c : cases) EXPECT_EQ(editing::formatUnits(c.value), c.text) << c.value;
}

// Equal digit values count as equal whatever their leading zeros: neither "a007" nor "a7" is less
// than the other. So two different names can be equivalent here, and the comparison can't serve as
// a test for identical names.
TEST(NaturalLess, DigitRunsCompareByValueLettersByByte) {
  const struct {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"Crane 9", "Crane 10", true},
      {"Crane 10", "Crane 9", false},
      {"Crane 10", "crane 2", true},
      {"Crane", "Crane2", true},
      {"Crane2", "Crane", false},
      {"Crane", "Crane", false},
      {"a2b", "a10a", true},
      {"a007", "a7", false},
      {"a7", "a007", false},
      {"Z", "a", true},
      {"", "0", true},
      {"x99999999999999999999", "x100000000000000000000", false},
  };
  for (const auto& c : cases) EXPECT_EQ(editing::naturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
  std::vector<std::string> names{"crane 2", "Crane 10", "Crane 9"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return editing::naturalLess(a, b); });
  // Letters compare as bytes, and 'C' comes before 'c', so "Crane 10" stays ahead of "crane 2"
  // although 10 is more than 2. The numbers decide only between the two names that start with
  // "Crane ".
  EXPECT_EQ(names, (std::vector<std::string>{"Crane 9", "Crane 10", "crane 2"}));
}

// A number followed or preceded by anything else, even one space, gives no value rather than the
// part that could be read. "inf" and "nan" are refused too, so a value that was read is a finite
// number in these cases.
TEST(ReadUnits, WholeTextInTheCLocaleOnly) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"12", 12.0},          {"0.5", 0.5},         {"-3", -3.0},          {"1e3", 1000.0},
               {"1,5", std::nullopt}, {" 2", std::nullopt}, {"2 ", std::nullopt},  {"2e", std::nullopt},
               {"", std::nullopt},    {"-", std::nullopt},  {"inf", std::nullopt}, {"nan", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(editing::readUnits(c.text), c.value) << c.text;
}

// The second column says which member was typed. A typed Total is divided by the count, so 12 over
// 5 is 2.4 and shows as "2"; a typed Base is multiplied, so 12 times 5 shows as "60". A count of
// zero shows "0" instead of dividing by it, and unreadable text gives nothing to show.
TEST(FollowingUnits, TheOtherMemberFollowsTheTypedOne) {
  const struct {
    const char* typed;
    ResourceAssignment::FixedType into;
    double count;
    std::optional<std::string> shown;
  } cases[] = {{"12", ResourceAssignment::Total, 5, "2"},         {"3", ResourceAssignment::Total, 5, "0.6"},
               {"12", ResourceAssignment::Total, 0, "0"},         {"12", ResourceAssignment::Base, 5, "60"},
               {"-", ResourceAssignment::Total, 5, std::nullopt}, {"", ResourceAssignment::Base, 5, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(editing::followingUnits(c.typed, c.into, c.count), c.shown) << c.typed;
}

// Task 10 lasting 5 days with the crew on Total 12.4 accruing at the end and
// the crane on Base 2; the welder is in the library, unassigned.
class Assigned : public commandtest::CommandTestProject {
 public:
  Assigned() {
    task = add("10");
    schedule::Activity changed = *task;
    changed.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
    changed.setDurationAtCompletion(BaseSpan(5, BaseUnit::Days));
    schedule().setActivity(changed);
    // Fetched again because setActivity() was given a changed copy; the keys and assignments below
    // should use the activity the schedule holds now.
    task = find("10");
    for (const auto& r : {crew, crane, welder}) EXPECT_TRUE(library().addResource(r));
    EXPECT_TRUE(library().addAssignment(
        ResourceAssignment(task, crew, ResourceAssignment::Total, 12.4, ResourceAssignment::End)));
    EXPECT_TRUE(library().addAssignment(
        ResourceAssignment(task, crane, ResourceAssignment::Base, 2, ResourceAssignment::Prorated)));
    // What is loaded here is the baseline that take() compares against, so it has to come after
    // both assignments are in the library.
    for (const ResourceAssignment& a : library().getAssignments(task)) edits.load(a);
  }
  static std::shared_ptr<Resource> resource(const std::string& name) {
    return std::make_shared<Resource>(name, Resource::Labor, "h", BaseUnit::Days, 4.0, 8.0, schedule::currency_t(100),
                                      schedule::currency_t{});
  }
  schedule::ResourceLibrary& library() const { return schedule().getResourceLibrary(); }
  // A row is identified by two uuids and not by pointers, so a key doesn't depend on where the
  // activity or the resource is stored.
  AssignmentEdits::Key key(const std::shared_ptr<Resource>& r) const { return {task->getUuid(), r->getUuid()}; }
  // Gives the name, the locked member, the allocation and the accrual, with the enums as numbers:
  // the crew's Total 12.4 accruing at the end reads "Crew 0 12.400000 1". std::to_string prints
  // six decimals, so smaller differences don't show in this text.
  std::string text(const AssignmentSpec& spec) const {
    return spec.resource->getName() + " " + std::to_string(static_cast<int>(spec.fixedType)) + " " +
           std::to_string(spec.allocation) + " " + std::to_string(static_cast<int>(spec.accrueAt));
  }
  // "(before) -> (after)" for every change of what was taken.
  std::vector<std::string> changes(const AssignmentEdits::Pending& pending) const {
    std::vector<std::string> shown;
    for (const auto& [was, becomes] : pending.changed) shown.push_back(text(was) + " -> " + text(becomes));
    return shown;
  }

  std::shared_ptr<Resource> crew = resource("Crew");
  std::shared_ptr<Resource> crane = resource("Crane");
  std::shared_ptr<Resource> welder = resource("Welder");
  schedule::Activity* task = nullptr;
  AssignmentEdits edits;
};

TEST(AssignmentEdits, UntouchedValuesStayExactAndOnlyTypedTextIsRead) {
  {
    Assigned p;
    // Only the accrual goes from 1 to 0. The allocation stays 12.4 and does not become the rounded
    // 12 that formatUnits() would show.
    p.edits.setAccrueAt(p.key(p.crew), ResourceAssignment::Start);
    EXPECT_EQ(p.changes(p.edits.take()), (std::vector<std::string>{"Crew 0 12.400000 1 -> Crew 0 12.400000 0"}));
  }
  {
    Assigned p;
    // "12" is also how 12.4 is shown, yet once typed it counts as an edit and the allocation
    // becomes exactly 12.
    p.edits.type(p.key(p.crew), "12");
    EXPECT_EQ(p.changes(p.edits.take()), (std::vector<std::string>{"Crew 0 12.400000 1 -> Crew 0 12.000000 1"}));
  }
  {
    // Moving the lock converts the exact value, not the "12" the field showed.
    Assigned p;
    p.edits.lock(p.key(p.crew), ResourceAssignment::Base, p.task, 0);
    const AssignmentEdits::Pending pending = p.edits.take();
    ASSERT_EQ(pending.changed.size(), 1u);
    EXPECT_EQ(pending.changed[0].second.fixedType, ResourceAssignment::Base);
    // The activity lasts 5 days, so Total 12.4 becomes Base 2.48; starting from the rounded 12
    // would give 2.4.
    EXPECT_DOUBLE_EQ(pending.changed[0].second.allocation, 12.4 / 5);
  }
  {
    // Here the typed text comes first, so the conversion starts from 12 and not from the stored
    // 12.4: 12 over 5 days is 2.4.
    Assigned p;
    p.edits.type(p.key(p.crew), "12");
    p.edits.lock(p.key(p.crew), ResourceAssignment::Base, p.task, 0);
    EXPECT_EQ(p.changes(p.edits.take()), (std::vector<std::string>{"Crew 0 12.400000 1 -> Crew 1 2.400000 1"}));
  }
  {
    // Locking the member that is locked already, or typing the same number, changes nothing.
    Assigned p;
    p.edits.lock(p.key(p.crane), ResourceAssignment::Base, p.task, 0);
    p.edits.type(p.key(p.crew), "12.4");
    // Touching a row is enough to mark the edits as modified; whether a value really differs is
    // settled only in take(). A caller that needs to know if there is work to do has to look at
    // what was taken.
    EXPECT_TRUE(p.edits.isModified());
    EXPECT_TRUE(p.edits.take().empty());
    EXPECT_FALSE(p.edits.isModified());
  }
}

TEST(AssignmentEdits, AnUnreadableTypedTextKeepsTheStoredValue) {
  Assigned p;
  LogCapture log;
  p.edits.type(p.key(p.crane), "-");
  p.edits.setAccrueAt(p.key(p.crane), ResourceAssignment::End);
  // Rows with unreadable text are named by their resource, and are asked for before take(), which
  // clears the edits.
  EXPECT_EQ(p.edits.unreadableRows(), std::vector<std::string>{"Crane"});
  // The unreadable "-" costs only itself: the accrual change of the same row still goes through,
  // with the allocation left at 2.
  EXPECT_EQ(p.changes(p.edits.take()), (std::vector<std::string>{"Crane 1 2.000000 2 -> Crane 1 2.000000 1"}));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Ignoring unparsable allocation text"));
}

TEST(AssignmentEdits, AddedAndDeletedRows) {
  Assigned p;
  const ResourceAssignment welding(p.task, p.welder, ResourceAssignment::Total, 3, ResourceAssignment::Prorated);
  EXPECT_TRUE(p.edits.add(welding));
  EXPECT_FALSE(p.edits.add(welding)) << "added twice";
  EXPECT_FALSE(p.edits.add(ResourceAssignment(p.task, p.crew, ResourceAssignment::Total, 1, ResourceAssignment::End)));
  // A loaded row deleted is still the library's until taken: adding it again is a duplicate.
  EXPECT_TRUE(p.edits.remove(p.key(p.crane)));
  EXPECT_FALSE(p.edits.add(ResourceAssignment(p.task, p.crane, ResourceAssignment::Total, 1, ResourceAssignment::End)));
  // An added row edited is submitted as edited, once.
  p.edits.type(p.key(p.welder), "7");
  // The welder's row was added with 3 and then typed over with 7. It comes out as one added row
  // holding 7, with nothing under changed.
  AssignmentEdits::Pending pending = p.edits.take();
  ASSERT_EQ(pending.added.size(), 1u);
  EXPECT_EQ(p.text(pending.added[0]), "Welder 0 7.000000 2");
  ASSERT_EQ(pending.removed.size(), 1u);
  EXPECT_EQ(pending.removed[0].resource, p.crane);
  EXPECT_TRUE(pending.changed.empty());

  // Added then deleted: nothing at all.
  for (const ResourceAssignment& a : p.library().getAssignments(p.task)) p.edits.load(a);
  // The edits were emptied by take() but the library was not changed, so the loop above loads the
  // crew and the crane again and the welder can be added as new.
  EXPECT_TRUE(p.edits.add(welding));
  EXPECT_TRUE(p.edits.remove(p.key(p.welder)));
  // Unlike a value typed back to what it was, an added row that is removed leaves no mark of
  // modification.
  EXPECT_FALSE(p.edits.isModified());
  EXPECT_TRUE(p.edits.take().empty());
}

TEST(AssignmentEdits, TakenEditsRunAsOneCommandThatUndoesExactly) {
  Assigned p;
  const std::string before = p.canonical();
  p.edits.type(p.key(p.crew), "12");
  p.edits.remove(p.key(p.crane));
  p.edits.add(ResourceAssignment(p.task, p.welder, ResourceAssignment::Base, 1.5, ResourceAssignment::Start));
  // One change of each kind is pending: the crew changed, the crane removed, the welder added.
  // resolve() turns them into what the command takes, in the order added, removed, changed.
  const AssignmentEdits::Resolved now = AssignmentEdits::resolve(p.edits.take(), p.schedule());
  editing::ResourceAssignmentsManipCommand command(now.added, now.removed, now.changed);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_DOUBLE_EQ(p.library().findAssignment(p.task, p.crew->getUuid())->getAllocation(), 12.0);
  EXPECT_FALSE(p.library().hasAssignment(p.task, p.crane));
  EXPECT_TRUE(p.library().hasAssignment(p.task, p.welder));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Compares the whole project in its canonical text, so undo has to restore the crew's 12.4 and
  // the crane's assignment exactly, not just their presence.
  EXPECT_EQ(p.canonical(), before);
}

TEST(AssignmentEdits, EditsOfAGoneActivityOrResourceAreDropped) {
  Assigned p;
  p.edits.type(p.key(p.crew), "12");
  p.edits.add(ResourceAssignment(p.task, p.welder, ResourceAssignment::Base, 1.5, ResourceAssignment::Start));
  // Taken once and resolved twice below, while the schedule loses first the resource and then the
  // activity. resolve() leaves the pending edits as they are.
  const AssignmentEdits::Pending pending = p.edits.take();
  {
    LogCapture log;
    ASSERT_TRUE(p.library().removeResource(p.welder));
    const AssignmentEdits::Resolved now = AssignmentEdits::resolve(pending, p.schedule());
    EXPECT_TRUE(now.added.empty());
    // Losing the welder drops only the welder's new row; the crew's change still finds its
    // activity and resource.
    EXPECT_EQ(now.changed.size(), 1u);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "resource 'Welder' is gone"));
  }
  {
    LogCapture log;
    p.library().removeAssignmentsOf(p.task);
    ASSERT_TRUE(p.schedule().deleteActivity(p.task));
    EXPECT_TRUE(AssignmentEdits::resolve(pending, p.schedule()).empty());
    // Each of the two pending edits is reported once, although the welder's row has by now lost
    // both its resource and its activity. The capture is a new one, so the message from the block
    // above isn't counted.
    EXPECT_EQ(log.count(google::GLOG_INFO, "is gone"), 2);
  }
}

}  // namespace
