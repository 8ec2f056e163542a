// The scheduling driver: reset, retained logic, the loop check, the forward
// pass, hammocks, then the backward, as-late-as-possible and finishing passes.

#include "activitymanager.h"
#include "calendar.h"
#include "scheduling.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>

using schedule::Instant;

namespace schedule::engine {

BaseSpan doneWork(const Activity& activity, Calendar& calendar, const Instant& dataDate,
                  const ScheduleOptions& options) {
  const BaseUnit unit = activity.getBaseUnit();
  if (activity.isComplete()) return calendar.getWorkingSpan(RealBasePeriod(activity.getActualPeriod(), unit));
  if (!activity.isStarted()) return BaseSpan(0, unit);
  if (options.usesDataDate()) {
    const BaseSpan done = workingSpan(calendar, activity.getActualStart(), dataDate, unit);
    return done.count < 0 ? BaseSpan(0, unit) : done;
  }
  return BaseSpan(activity.getDurationAtCompletion().count - activity.getRemainingDuration().count, unit);
}

}  // namespace schedule::engine

namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point mark) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mark).count();
}

// Runs one step and logs how long it took.
template <typename Step>
void timed(const char* name, Step&& step) {
  const auto mark = Clock::now();
  step();
  LOG(INFO) << "Time to schedule (" << name << "): " << millisecondsSince(mark) << "ms";
}

}  // namespace

using namespace schedule::engine;

bool ActivityManager::schedule(const Instant& dataDate, const ScheduleOptions& options,
                               const ProgressCallback& progress) {
  if (options.useGraphScheduler) return scheduleByGraphChecked(*this, options, dataDate);

  if (!defaultCalendar) {
    for (const Activity* activity : activities.get<ByOrder>()) {
      if (usesDefaultCalendar(activity)) {
        LOG(ERROR) << "Cannot schedule: activity " << activity->getId()
                   << " has no calendar and the schedule has no default calendar";
        return false;
      }
    }
  }
  // The passes report every step; an empty callback would throw out of them.
  static const ProgressCallback ignoreProgress = [](std::int32_t, std::int32_t, const std::string&) {};
  const ProgressCallback& report = progress ? progress : ignoreProgress;

  const auto start = Clock::now();
  try {
    std::vector<Activity*> hammocks;
    timed("reset data", [&] { resetScheduleData(dataDate, options, hammocks); });
    timed("retain logic", [&] { applyRetainedLogic(dataDate, options); });

    // A loop would send the forward pass round it for ever, each trip moving
    // the dates later: find loops first and keep the pass off their
    // relationships.
    const auto loops = findLoops();
    loopMembers.clear();
    for (std::size_t i = 0; i < loops.size(); ++i) {
      for (const Activity* member : loops[i]) loopMembers[member] = static_cast<std::int32_t>(i);
    }
    timed("forward pass", [&] { forwardPass(dataDate, options, report); });
    loopMembers.clear();

    bool loopFound = !loops.empty();
    for (const Activity* activity : activities.get<ByOrder>()) {
      if (activity->getType() == Activity::Hammock) continue;
      if (earliestEarlyStart.is_not_a_date_time() || isEarlier(activity->getEarlyStart(), earliestEarlyStart))
        earliestEarlyStart = activity->getEarlyStart();
      if (latestEarlyFinish.is_not_a_date_time() || isEarlier(latestEarlyFinish, activity->getEarlyFinish()))
        latestEarlyFinish = activity->getEarlyFinish();
      if (earliestLateStart.is_not_a_date_time() || isEarlier(activity->getLateStart(), earliestLateStart))
        earliestLateStart = activity->getLateStart();
      if (latestLateFinish.is_not_a_date_time() || isEarlier(latestLateFinish, activity->getLateFinish()))
        latestLateFinish = activity->getLateFinish();
      if (activity->getForwardHits() == 0) {
        loopFound = true;
        std::ostringstream line;
        line << "Unhit Activity: " << activity->getId() << " (" << activity->getPredecessors().size()
             << " predecessors; " << activity->getSuccessors().size() << " successors";
        bool anyHit = false;
        for (const Relationship& r : activity->getPredecessors()) {
          if (r.getPredecessor() == nullptr || r.getPredecessor()->getForwardHits() == 0) continue;
          if (!anyHit) line << "; hit predecessors: ";
          anyHit = true;
          line << r.getPredecessor()->getId() << ' ';
        }
        LOG(ERROR) << line.str();
      }
    }
    for (const auto& loop : loops) {
      std::ostringstream line;
      line << "Relationship loop among activities:";
      for (const Activity* member : loop) line << ' ' << member->getId();
      LOG(ERROR) << line.str();
    }

    for (Activity* hammock : hammocks) scheduleHammock(hammock, dataDate, options);

    if (loopFound) {
      LOG(ERROR) << "Loop detected while scheduling";
      return false;
    }

    timed("backward pass", [&] { backwardPass(dataDate, options, report); });
    timed("as-late-as-possible pass", [&] { asLateAsPossiblePass(dataDate, options); });
    finishSchedule(dataDate, options);
  } catch (const std::out_of_range& e) {
    loopMembers.clear();
    LOG(ERROR) << "Scheduling stopped: a date left the calendar's range (" << e.what() << ")";
    return false;
  } catch (const std::range_error& e) {
    loopMembers.clear();
    LOG(ERROR) << "Scheduling stopped: " << e.what();
    return false;
  }
  LOG(INFO) << "Time to schedule: " << millisecondsSince(start) << "ms";
  return true;
}

void ActivityManager::resetScheduleData(const Instant& dataDate, const ScheduleOptions& options,
                                        std::vector<Activity*>& hammocks) {
  earliestEarlyStart = latestEarlyFinish = earliestLateStart = latestLateFinish = Instant();
  for (Activity* activity : activities.get<ByOrder>()) {
    resetActivity(activity, dataDate, options);
    if (activity->getType() == Activity::Hammock) hammocks.push_back(activity);
  }
  retainedLogicRelationships.clear();
  retainedLogicIndex.clear();
  retainedLogicBySuccessor.clear();
  replacements.clear();
}

void ActivityManager::resetActivity(Activity* activity, const Instant& dataDate, const ScheduleOptions& options) {
  activity->setEarlyStart(options.usesDataDate() ? dataDate : projectStart);
  activity->setForwardHits(0);
  activity->setBackwardHits(0);
  activity->setPathFloatInvalid(false);
  // Visit counts describe the last run only.
  for (Relationship& r : activity->predecessors) r.setVisitCount(0);
  for (Relationship& r : activity->successors) r.setVisitCount(0);
}

// Tarjan's strongly connected components, iterative so that a long chain
// cannot exhaust the stack; O(activities + relationships).
std::vector<std::vector<Activity*>> ActivityManager::findLoops() const {
  struct Mark {
    std::int32_t index = -1;
    std::int32_t lowLink = 0;
    bool onStack = false;
  };
  std::unordered_map<const Activity*, Mark> marks;
  marks.reserve(activities.size());
  std::vector<Activity*> stack;
  struct Frame {
    Activity* activity;
    std::size_t next;  // the successor relationship to look at next
  };
  std::vector<Frame> frames;
  std::vector<std::vector<Activity*>> loops;
  std::int32_t counter = 0;

  for (Activity* root : activities.get<ByOrder>()) {
    if (marks[root].index >= 0) continue;
    frames.push_back({root, 0});
    while (!frames.empty()) {
      Frame& frame = frames.back();
      Mark& mark = marks[frame.activity];
      if (frame.next == 0 && mark.index < 0) {
        mark.index = mark.lowLink = counter++;
        mark.onStack = true;
        stack.push_back(frame.activity);
      }
      const auto& successors = frame.activity->getSuccessors();
      if (frame.next < successors.size()) {
        Activity* next = successors[frame.next++].getSuccessor();
        if (next == nullptr) continue;
        Mark& nextMark = marks[next];
        if (nextMark.index < 0) {
          frames.push_back({next, 0});
        } else if (nextMark.onStack) {
          marks[frame.activity].lowLink = std::min(marks[frame.activity].lowLink, nextMark.index);
        }
        continue;
      }
      Activity* done = frame.activity;
      const Mark finished = marks[done];
      frames.pop_back();
      if (!frames.empty()) {
        Mark& parent = marks[frames.back().activity];
        parent.lowLink = std::min(parent.lowLink, finished.lowLink);
      }
      if (finished.lowLink != finished.index) continue;
      std::vector<Activity*> component;
      Activity* member = nullptr;
      do {
        member = stack.back();
        stack.pop_back();
        marks[member].onStack = false;
        component.push_back(member);
      } while (member != done);
      if (component.size() > 1) loops.push_back(std::move(component));
    }
  }
  // Store order inside each loop and between loops, for stable messages.
  std::unordered_map<const Activity*, std::size_t> position;
  if (!loops.empty()) {
    std::size_t i = 0;
    for (const Activity* activity : activities.get<ByOrder>()) position[activity] = i++;
    for (auto& loop : loops) {
      std::sort(loop.begin(), loop.end(),
                [&](const Activity* a, const Activity* b) { return position[a] < position[b]; });
    }
    std::sort(loops.begin(), loops.end(),
              [&](const auto& a, const auto& b) { return position[a.front()] < position[b.front()]; });
  }
  return loops;
}
