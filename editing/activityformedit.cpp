/*
 * Turns what the form's rows hold into an edited copy of the activity, leaving the form itself
 * unchanged. buildEditedActivity() works in a fixed order: type and texts, actual flags and dates,
 * durations and percent, then constraint and costs. Rows the user left alone keep their stored
 * values. The timing steps report whether they changed anything, and that decides whether the
 * at-completion and actual durations are worked out again at the end.
 */
#include "activityform.h"

#include "activechain.h"
#include "activitydateeditor.h"
#include "activityforminput.h"
#include "activitymanager.h"
#include "costaccount.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduleupdatestate.h"

namespace editing {

namespace {

using schedule::Activity;
using schedule::ActivityDateEditor;
using schedule::BaseSpan;
using schedule::Instant;

Instant startOfDay(const boost::gregorian::date& day) { return Instant(day); }
// A picker's finish day is the last day worked: the period ends when it does.
Instant endOfDay(const boost::gregorian::date& day) { return Instant(day + boost::gregorian::days(1)); }

bool usesDataDate(const schedule::ProjectManager& project) {
  const schedule::Layout* layout = activeLayoutOrNull(project);
  return layout != nullptr && layout->getScheduleOptions().usesDataDate();
}

}  // namespace

bool ActivityForm::remainingEdited() const {
  return remainingDuration.modified && isRowAcceptable(FormRow::RemainingDuration) &&
         differs(FormRow::RemainingDuration);
}

Activity ActivityForm::buildEditedActivity() const {
  Activity copy(workingCopy_);
  if (!oneSelected_) return copy;
  const std::shared_ptr<schedule::Calendar> calendarOfActivity = activityCalendar();
  // The editor works on `copy` itself, so edits made through it and through the copy's own setters
  // take effect in call order. It is built even when the calendar is null, but used only behind
  // the null checks below.
  ActivityDateEditor editor(&copy, calendarOfActivity);

  bool timingEdited = touched.type && differs(FormRow::Type) && activityTypeNamed(type.text()).has_value();
  // Must come before the durations: applyDurations() looks at the copy's type to decide what a
  // typed zero means.
  applyIdentity(copy);
  if (calendarOfActivity != nullptr) {
    // The call stands left of || so that it runs even when timingEdited is already true; swapped,
    // a type change would skip the date edits.
    timingEdited = applyProgressAndDates(copy, editor) || timingEdited;
    timingEdited = applyDurations(copy, editor) || timingEdited;
  }
  applyConstraintAndCosts(copy);
  if (notesDiffer()) copy.setNotes(notes);
  // An activity nobody rescheduled keeps its durations as stored.
  if (timingEdited && calendarOfActivity != nullptr) settleDurations(copy, *calendarOfActivity);
  return copy;
}

void ActivityForm::applyIdentity(Activity& copy) const {
  if (touched.type && differs(FormRow::Type)) {
    if (const std::optional<Activity::Type> chosen = activityTypeNamed(type.text())) copy.setType(*chosen);
  }
  if (id.modified && differs(FormRow::Id) && isRowAcceptable(FormRow::Id)) copy.setId(id.text);
  if (description.modified && differs(FormRow::Description)) copy.setDescription(description.text);
}

// Returns whether the copy's timing was edited. Ticking an actual flag needs a day in its picker
// to take effect; clearing one does not.
bool ActivityForm::applyProgressAndDates(Activity& copy, ActivityDateEditor& editor) const {
  bool applied = false;
  if (touched.startActual && startActualDiffers()) {
    if (!startActual) {
      copy.clearActualStart();
      applied = true;
    } else if (startDate) {
      copy.markStarted(startOfDay(*startDate));
      applied = true;
    }
  }
  if (touched.finishActual && finishActualDiffers()) {
    if (!finishActual) {
      copy.clearActualFinish();
      applied = true;
    } else if (finishDate) {
      copy.markFinished(endOfDay(*finishDate));
      applied = true;
    }
  }
  // Unacceptable dates stop here, but an actual flag applied above still counts as a timing edit.
  if (!datesAcceptable()) return applied;
  const bool startMoved = touched.startDate && startDate != shown_.startDate;
  const bool finishMoved = touched.finishDate && finishDate != shown_.finishDate;
  // With both days moved, the start is set first, keeping the duration, so that the finish is then
  // applied against the new start rather than the old one.
  if (startMoved && finishMoved) {
    editor.setCurrentStart(startOfDay(*startDate), ActivityDateEditor::KeepDuration);
    editor.setCurrentFinish(endOfDay(*finishDate), ActivityDateEditor::DurationThenOtherDate);
  } else if (startMoved) {
    editor.setCurrentStart(startOfDay(*startDate), ActivityDateEditor::DurationOnly);
  } else if (finishMoved) {
    editor.setCurrentFinish(endOfDay(*finishDate), ActivityDateEditor::DurationThenOtherDate);
  }
  return applied || startMoved || finishMoved;
}

bool ActivityForm::applyDurations(Activity& copy, ActivityDateEditor& editor) const {
  bool applied = false;
  const schedule::BaseUnit unit = copy.getBaseUnit();
  if (originalDuration.modified && isRowAcceptable(FormRow::OriginalDuration) && differs(FormRow::OriginalDuration)) {
    const BaseSpan span(*readDurationCount(originalDuration.text), unit);
    // A typed zero turns an ordinary activity into a start milestone without passing the zero to
    // the editor; milestones and flags take it as a duration.
    if (!Activity::isMilestoneOrFlag(copy.getType()) && span.count == 0) {
      copy.setType(Activity::StartMilestone);
    } else {
      editor.setOriginalDuration(span, ActivityDateEditor::KeepStart);
    }
    applied = true;
  }
  const bool remainingTyped = remainingEdited();
  // A typed remaining duration wins over a typed percent. With no kind selected, the percent is
  // taken as at completion.
  if (!remainingTyped && percentComplete.modified && isRowAcceptable(FormRow::PercentComplete) &&
      differs(FormRow::PercentComplete)) {
    const schedule::percent_t percent = *readPercent(percentComplete.text);
    switch (selectedPercentKind().value_or(PercentKind::AtCompletion)) {
      case PercentKind::AtCompletion:
        editor.setAtCompletionPercentComplete(percent);
        break;
      case PercentKind::Original:
        editor.setOriginalDurationPercentComplete(percent);
        break;
      case PercentKind::Physical:
        copy.setPhysicalPercentComplete(percent);
        break;
    }
    applied = true;
  }
  if (remainingTyped) {
    editor.setRemainingDuration(BaseSpan(*readDurationCount(remainingDuration.text), unit));
    // A running activity whose finish the user left alone has it worked out from the remaining
    // duration. Counting begins at the start day, or at the data date if that is used and later:
    // with a start on 1 March, a data date of 10 March and 5 days remaining, the 5 are counted
    // from 10 March.
    if (startActual && !finishActual && !touched.finishDate && startDate) {
      Instant from = startOfDay(*startDate);
      if (usesDataDate(project_)) {
        const Instant dataDate = schedulingDate(project_);
        if (!dataDate.is_special() && from < dataDate) from = dataDate;
      }
      copy.setCurrentFinish(activityCalendar()->getFinishFromStart(from, copy.getRemainingDuration()));
    }
    applied = true;
  }
  // While the durations are linked, an activity not yet started keeps them equal: an original of 5
  // with a remaining of 3 at this point ends with 5 remaining.
  if (applied && project_.remainingDurationLink == schedule::RemainingDurationLink::Linked && copy.isNotStarted() &&
      copy.getRemainingDuration() != copy.getOriginalDuration()) {
    copy.setRemainingDuration(copy.getOriginalDuration());
  }
  return applied;
}

void ActivityForm::applyConstraintAndCosts(Activity& copy) const {
  if (touched.constraint && constraintAcceptable() && constraintDiffers()) {
    copy.setConstraint(*constraintKindNamed(constraint.text()), startOfDay(*constraintDate));
  }
  if (budget.modified && isRowAcceptable(FormRow::Budget) && differs(FormRow::Budget)) {
    copy.setTotalCost(*readAmount(budget.text));
  }
  // Changing `calculated` is enough to write the amount without typing one, provided the cost
  // shown differs. The second argument is true for an amount billed explicitly.
  if ((costToDate.modified || touched.calculated) && isRowAcceptable(FormRow::CostToDate) &&
      differs(FormRow::CostToDate)) {
    copy.setBilled(*readAmount(costToDate.text), !calculated);
  }
  if (touched.costAccount && chosenAccount != shown_.account) {
    if (const std::shared_ptr<schedule::CostAccount>& root = schedule().getRootCostAccount()) {
      if (const std::shared_ptr<schedule::CostAccount> found = root->findCostAccount(chosenAccount)) {
        copy.setCostAccount(found);
      }
    }
  }
}

// Works out the durations again from the dates, in working time of the activity's calendar. A
// special current start or finish leaves them as they are.
void ActivityForm::settleDurations(Activity& copy, schedule::Calendar& activityCalendar) const {
  const schedule::BaseUnit unit = copy.getBaseUnit();
  const auto workingSpan = [&](const Instant& from, const Instant& to) {
    return activityCalendar.getWorkingSpan(schedule::RealBasePeriod(from, to, unit));
  };
  if (copy.getCurrentStart().is_special() || copy.getCurrentFinish().is_special()) return;
  copy.setDurationAtCompletion(workingSpan(copy.getCurrentStart(), copy.getCurrentFinish()));
  if (copy.isNotStarted()) {
    copy.setActualDuration(BaseSpan(0, unit));
  } else if (copy.isComplete()) {
    if (!copy.getActualStart().is_special() && !copy.getActualFinish().is_special()) {
      copy.setActualDuration(workingSpan(copy.getActualStart(), copy.getActualFinish()));
    }
  } else if (usesDataDate(project_)) {
    const Instant dataDate = schedulingDate(project_);
    BaseSpan done(0, unit);
    if (!dataDate.is_special() && !copy.getActualStart().is_special())
      done = workingSpan(copy.getActualStart(), dataDate);
    copy.setActualDuration(done.count > 0 ? done : BaseSpan(0, unit));
  } else {
    // Relies on the at-completion duration set above: 10 at completion with 4 remaining gives 6
    // done.
    copy.setActualDuration(BaseSpan(copy.getDurationAtCompletion().count - copy.getRemainingDuration().count, unit));
  }
}

}  // namespace editing
