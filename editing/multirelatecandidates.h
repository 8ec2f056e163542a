#pragma once
// The activities that the planner may relate to one activity in a single
// step, as the multiple-relate dialog lists them, worked out without a window
// so that tests and benchmarks read them directly:
//
//   for (const schedule::Activity* candidate : multiRelateCandidates(schedule, activity)) list.Add(...);
//
// Left out are the activity itself, its present predecessors and successors
// (with any type), and for a hammock every other hammock. The rest come in
// the ID column's order; IDs with equal components ("A7", "A007") by their
// text, so that the list never shows the schedule's storage order.

#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace editing {

// Each ID is split once, not at every comparison: the list holds the whole
// schedule, 100,000 activities and more.
std::vector<const schedule::Activity*> multiRelateCandidates(const schedule::ActivityManager& schedule,
                                                             const schedule::Activity& activity);

}  // namespace editing
