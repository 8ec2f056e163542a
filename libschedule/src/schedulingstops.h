#pragma once
// The errors that stop a scheduling run part-way, each said in one log line
// the same way by both schedulers (ActivityManager::schedule and the graph
// scheduler): a loop the graph's sort meets, a date outside the calendar's
// range, a span or date the arithmetic cannot hold.
//
//   if (!runUntilSchedulingStops([&] { return runPasses(); })) return false;

#include <functional>

namespace schedule {

// Answers what `run` answers. When it throws one of those errors, logs the
// ERROR line for it and answers false; any other exception passes on.
bool runUntilSchedulingStops(const std::function<bool()>& run);

}  // namespace schedule
