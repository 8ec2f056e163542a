#pragma once
// Calendar-aware editing of one activity's dates, durations and percents
// complete.
//
// The setters of Activity know nothing of working time. The editor keeps an
// activity's dates, durations and progress consistent through the calendar the
// schedule assigns to it: a new duration moves a date, a new date changes a
// duration, a percent becomes a remaining duration. Build one on the stack for
// one edit of a copy, then write the copy back:
//
//   Activity edited(*manager.getActivity("A1000").value());
//   ActivityDateEditor editor(&edited, manager.getCalendar(&edited));
//   editor.setOriginalDuration(BaseSpan(5, BaseUnit::Days), ActivityDateEditor::KeepStart);
//   manager.setActivity(edited);
//
// Every accepted edit ends by settling the duration at completion: the original
// duration while the activity is neither started nor finished, otherwise the
// working span of its current dates (the calendar's working units from the
// current start to the current finish, in the activity's base unit). When a
// current date is unset there is nothing to measure and the duration at
// completion is left as it was.
//
// A refused edit logs at ERROR (WARNING for a percent out of range), answers
// false and leaves the activity exactly as it was. Beyond the refusals named
// below, every edit is refused when the editor has no activity or no calendar,
// when it would leave the current finish before the current start, and when
// the dates it computes leave the date library's range.

#include "activity.h"
#include "calendar.h"
#include "percent.h"
#include "timebase.h"

#include <memory>

namespace schedule {

class ActivityDateEditor {
 public:
  // Anchors of setOriginalDuration: which date stays where it is.
  static constexpr int KeepStart = 0;         // the finish moves
  static constexpr int KeepFinish = 1;        // the start moves back from the finish
  static constexpr int ReplanFromFinish = 2;  // the start moves back from the finish, then the finish forward from it

  // Modes of setCurrentStart and setCurrentFinish.
  static constexpr int DurationThenOtherDate = 0;  // the duration from the new dates, the other date from it
  static constexpr int DurationOnly = 1;           // the duration from the new dates
  static constexpr int KeepDuration = 2;           // the other date moves to keep the duration

  // The activity is not owned and must outlive the editor. The calendar is the
  // one the schedule assigns to the activity (ActivityManager::getCalendar).
  // A null activity or calendar makes every edit log and answer false.
  ActivityDateEditor(Activity* editedActivity, std::shared_ptr<Calendar> activityCalendar);

  // Sets the original duration (zero for a milestone or flag) and moves the
  // dates that progress still allows to move: the start only while not
  // started, the finish only while not finished. An activity that is neither
  // started nor finished also takes d as its remaining duration, so zero
  // finishes an unstarted task at its current finish. A negative duration or an
  // anchor outside 0..2 is refused.
  bool setOriginalDuration(const BaseSpan& d, int anchor);

  // Sets the remaining duration through the activity's own rules. A finished
  // activity only stores zero (true). A negative duration is refused. Zero
  // finishes an unfinished task or hammock at its current finish. Unless the
  // billed cost is explicit, it becomes the total cost times the at-completion
  // percent complete, truncated to thousandths, not rounded to cents.
  bool setRemainingDuration(const BaseSpan& d);

  // A finished activity only stores a zero remaining duration (true).
  // Otherwise p must lie within 0 to 1 (a NaN does not): the part done is the
  // working span of the current dates times p, dropping the fraction of a unit,
  // and the remaining duration becomes the duration at completion less that
  // part. A percent out of range is logged at WARNING ("Out of range At
  // Completion Percent Complete: 150%") and refused; so is an activity whose
  // current dates are unset, or whose remaining duration would come out
  // negative.
  bool setAtCompletionPercentComplete(percent_t p);
  // The same against the original duration: the part done is the original
  // duration times p, and the remaining duration the original duration less it.
  bool setOriginalDurationPercentComplete(percent_t p);

  // Sets the current start (and the actual start of a started activity). Modes
  // 0 and 1 take the original duration from the new dates while the activity
  // is neither started nor finished (as setOriginalDuration with KeepStart, so
  // the finish is placed again from the start); modes 0 and 2 then place the
  // finish of an unfinished activity at the original duration from the start.
  // With the finish unset there is nothing to measure and the duration stays.
  // A start that is not a proper date, or a mode outside 0..2, is refused.
  bool setCurrentStart(const Instant& t, int mode);

  // Sets the current finish (and the actual finish of a finished activity).
  // Modes 0 and 1 take the duration from the new dates: an activity in
  // progress keeps as remaining what the dates leave beyond its actual
  // duration, at least 1 unit of its base unit; one that is neither started
  // nor finished takes its original duration from them (as setOriginalDuration
  // with KeepFinish, so the start is placed again back from the finish). Modes
  // 1 and 2 then place the start of an unstarted activity at the original
  // duration before the finish. With the start unset there is nothing to
  // measure and the durations stay. A finish that is not a proper date, or a
  // mode outside 0..2, is refused.
  bool setCurrentFinish(const Instant& t, int mode);

 private:
  bool ready(const char* operation) const;
  // Runs the steps on a copy of the activity and takes the copy only when they
  // succeed, so that a refusal or a date beyond the library's range changes
  // nothing.
  template <typename Steps>
  bool edit(const char* operation, Steps steps);
  bool setPercentComplete(percent_t p, bool againstOriginal);

  Activity* activity;
  std::shared_ptr<Calendar> calendar;
};

}  // namespace schedule
