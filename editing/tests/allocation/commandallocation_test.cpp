// How much one activity change allocates when it is undone on a large
// schedule: a command keeps only what it changed, so undoing it must not copy
// the schedule or anything that grows with it. A program of its own, as it
// counts every allocation through its own operator new.
#include "activitymanipcommand.h"
#include "commandtesting.h"
#include "countingnew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using schedule::Activity;
using schedule::Relationship;

// 100,000 tasks, each finish-to-start to the next and every second one also
// start-to-start to the one after: 1.5 relationships an activity.
class LargeSchedule : public commandtest::CommandTestProject {
 public:
  static constexpr int kActivities = 100'000;
  LargeSchedule() {
    std::vector<Activity*> all;
    all.reserve(kActivities);
    for (int at = 0; at < kActivities; ++at) all.push_back(add("A" + std::to_string(at)));
    for (int at = 0; at + 1 < kActivities; ++at) {
      Relationship next(all[at], all[at + 1]);
      next.setType(Relationship::FS);
      schedule().addRelationship(next, false);
      if (at % 2 == 0 && at + 2 < kActivities) {
        Relationship skip(all[at], all[at + 2]);
        skip.setType(Relationship::SS);
        schedule().addRelationship(skip, false);
      }
    }
  }
};

}  // namespace

TEST(CommandAllocation, UndoingAnActivityChangeOnALargeScheduleAllocatesLittle) {
  LargeSchedule p;
  struct Change {
    const char* name;
    void (*edit)(Activity&);
  };
  const Change changes[] = {
      {"description", [](Activity& a) { a.setDescription("Sheet piles, second row of the quay wall"); }},
      {"task to Start Milestone", [](Activity& a) { a.setType(Activity::StartMilestone); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Activity& middle = *p.find("A50000");
    editing::ActivityManipCommand command(middle, &p.messages);
    Activity edited(middle);
    change.edit(edited);
    command.setNewValues(edited);
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    p.updates.clear();
    p.updates.reserve(4);

    const long long before = countingnew::allocatedBytes.load();
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    const long long bytes = countingnew::allocatedBytes.load() - before;
    // A copy of the schedule (its copy constructor) would take megabytes. The
    // update's reason alone is more than nothing: the counting is on.
    EXPECT_LT(bytes, 64 * 1024);
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(p.find("A50000")->getType(), Activity::Task);
  }
}

// The standard library's temporary buffers come from the nothrow operator new:
// the counting one must count them and take them back, or the sanitizers see
// a block freed by an allocator other than the one that gave it.
TEST(CountingNew, TheStandardLibrarysTemporaryBuffersAreCountedAndGivenBack) {
  constexpr int kValues = 10'000;
  std::vector<int> values(kValues);
  for (int at = 0; at < kValues; ++at) values[at] = (at * 7919) % kValues;
  const long long before = countingnew::allocatedBytes.load();
  const long long liveBefore = countingnew::liveBytes.load();
  std::stable_sort(values.begin(), values.end());
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // stable_sort's buffer holds half the values.
  EXPECT_GE(countingnew::allocatedBytes.load() - before, static_cast<long long>(kValues / 2 * sizeof(int)));
  EXPECT_EQ(countingnew::liveBytes.load(), liveBefore);
}
