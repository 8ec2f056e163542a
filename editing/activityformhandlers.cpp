/*
 * Reacts to edits in the form by rebuilding the activity the form now describes and redisplaying
 * the fields that follow from it. A typical handler gives up on unacceptable input, takes a
 * preview, which is buildEditedActivity() behind a calendar check, and hands it to the show
 * helpers. The helpers for text fields switch the modified flag off when they write, so the next
 * preview does not take a derived value for a typed one. A depth counter shared by the handlers
 * limits how far one field's change sets off another's.
 */
#include "activityform.h"

#include "activechain.h"
#include "activityforminput.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <algorithm>
#include <cmath>

namespace editing {

namespace {

using schedule::Activity;

FormDay lastDayOf(const Activity& activity) {
  const schedule::Instant last = activity.getCurrentLast();
  if (last.is_special()) return std::nullopt;
  return last.date();
}

// The percent the field shows for a kind; 0 for a kind it does not know.
schedule::percent_t percentShown(const Activity& activity, std::optional<PercentKind> kind) {
  return kind ? percentOfKind(activity, *kind) : schedule::percent_t(0.0);
}

// A count the field shows that reads as another value than the span's.
bool showsOtherCount(const FormText& field, const schedule::BaseSpan& span) {
  const std::optional<std::int32_t> count = readDurationCount(field.text);
  return !count || *count != span.count;
}

// Counts the handlers running, so that a field set with an event runs its
// own handler inside another one but never deeper.
class HandlerScope {
 public:
  explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
  ~HandlerScope() { --depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

std::optional<Activity> ActivityForm::preview() const {
  // Without a calendar nothing the dates imply can be worked out.
  if (!oneSelected_ || activityCalendar() == nullptr) return std::nullopt;
  return buildEditedActivity();
}

// Returns whether the field was rewritten. Text that already reads as the span's count stays as
// typed, modified flag included: "+5" is left alone for a span of 5.
bool ActivityForm::showCount(FormRow row, FormText& field, const schedule::BaseSpan& span) {
  if (isRowAcceptable(row) && !showsOtherCount(field, span)) return false;
  field = {formatCount(span), false};
  return true;
}

void ActivityForm::showRemaining(const Activity& edited) {
  showCount(FormRow::RemainingDuration, remainingDuration, edited.getRemainingDuration());
}

void ActivityForm::setRemainingWithEvent(const Activity& edited) {
  // The field is written at any depth; the depth limits just the handler call. Called from
  // onOriginalDurationChanged() at depth 1, the remaining handler runs at depth 2, where no
  // further one is started.
  if (showCount(FormRow::RemainingDuration, remainingDuration, edited.getRemainingDuration()) && handlerDepth_ < 2)
    onRemainingDurationChanged();
}

void ActivityForm::showPercent(const Activity& edited) {
  const schedule::percent_t percent = percentShown(edited, selectedPercentKind());
  const std::optional<schedule::percent_t> shown = readPercent(percentComplete.text);
  // Values up to a tenth of a percentage point apart count as equal, so a typed 33.3% stays for
  // 0.3333 (0.0003 apart) instead of being rewritten as whole percents.
  if (isRowAcceptable(FormRow::PercentComplete) && shown && std::fabs(shown->fraction - percent.fraction) <= 0.001) {
    return;
  }
  percentComplete = {formatPercent(percent), false};
}

void ActivityForm::showCostToDate(const Activity& edited) {
  if (!calculated) return;
  costToDate = {formatAmount(edited.getCostToDate(project_.costToDateCalculation)), false};
}

void ActivityForm::showOriginalDuration(const Activity& edited) {
  showCount(FormRow::OriginalDuration, originalDuration, edited.getOriginalDuration());
}

void ActivityForm::showFinish(const Activity& edited) { finishDate = lastDayOf(edited); }

// Clears touched.finishDate when it replaces the day, so the next preview does not apply a derived
// finish as the user's choice.
void ActivityForm::showFinishUnlessShown(const Activity& edited) {
  if (isRowAcceptable(FormRow::Finish) && finishDate == lastDayOf(edited)) return;
  showFinish(edited);
  touched.finishDate = false;
}

void ActivityForm::onOriginalDurationChanged() {
  HandlerScope scope(handlerDepth_);
  if (!isRowAcceptable(FormRow::OriginalDuration)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  if (edited->getOriginalDuration().count == 0) type.select(activityTypeName(Activity::StartMilestone));
  // The finish is settled first because the remaining handler, if it runs, takes its own preview
  // from the fields as they stand then.
  showFinishUnlessShown(*edited);
  setRemainingWithEvent(*edited);
  showPercent(*edited);
}

void ActivityForm::onRemainingDurationChanged() {
  HandlerScope scope(handlerDepth_);
  if (!isRowAcceptable(FormRow::RemainingDuration)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  if (startActual && !finishActual && !touched.finishDate) showFinish(*edited);
  showPercent(*edited);
  showCostToDate(*edited);
}

void ActivityForm::onStartDateChanged() {
  HandlerScope scope(handlerDepth_);
  // Set before the preview, which ignores a start day not marked as touched.
  touched.startDate = true;
  if (!isRowAcceptable(FormRow::Start)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  showOriginalDuration(*edited);
  showRemaining(*edited);
  showCostToDate(*edited);
  // An unconstrained activity offers its start as the date to constrain it to.
  if (constraintKindNamed(constraint.text()) == schedule::ConstraintType::AsSoonAsPossible) constraintDate = startDate;
}

void ActivityForm::onStartActualChanged() {
  HandlerScope scope(handlerDepth_);
  touched.startActual = true;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  showRemaining(*edited);
  showCostToDate(*edited);
  if (finishActual != edited->isFinished()) finishActual = edited->isFinished();
}

void ActivityForm::onFinishDateChanged() {
  HandlerScope scope(handlerDepth_);
  touched.finishDate = true;
  if (!isRowAcceptable(FormRow::Finish)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  showOriginalDuration(*edited);
  showRemaining(*edited);
  showCostToDate(*edited);
  showPercent(*edited);
}

void ActivityForm::onFinishActualChanged() {
  HandlerScope scope(handlerDepth_);
  touched.finishActual = true;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  showRemaining(*edited);
  showCostToDate(*edited);
  if (startActual != edited->isStarted()) startActual = edited->isStarted();
  // Unlike showFinishUnlessShown(), this leaves touched.finishDate as it is, so a day the user
  // picked remains an edit.
  if (!(isRowAcceptable(FormRow::Finish) && finishDate == lastDayOf(*edited))) showFinish(*edited);
}

void ActivityForm::onPercentCompleteChanged() {
  HandlerScope scope(handlerDepth_);
  if (!isRowAcceptable(FormRow::PercentComplete)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  // Both counts are read before showRemaining() can rewrite the field. A running activity with
  // more remaining than its original duration, say 8 against 5, gets its finish redisplayed and no
  // longer counted as picked.
  const std::optional<std::int32_t> original = readDurationCount(originalDuration.text);
  const std::optional<std::int32_t> remaining = readDurationCount(remainingDuration.text);
  if (startActual && !finishActual && original && remaining && *remaining > *original) {
    showFinish(*edited);
    touched.finishDate = false;
  }
  showRemaining(*edited);
  showCostToDate(*edited);
}

void ActivityForm::onPercentKindChanged() {
  HandlerScope scope(handlerDepth_);
  if (!isRowAcceptable(FormRow::PercentComplete)) return;
  const std::optional<Activity> edited = preview();
  if (!edited) return;
  // Replaces the text alone and keeps the modified flag, so a percent the user typed still counts
  // as an edit in the preview the next call takes.
  percentComplete.text = formatPercent(percentShown(*edited, selectedPercentKind()));
  onPercentCompleteChanged();
}

void ActivityForm::onTypeChanged() {
  HandlerScope scope(handlerDepth_);
  touched.type = true;
  const std::optional<Activity::Type> chosen = activityTypeNamed(type.text());
  if (!chosen) return;
  if (const std::optional<Activity> edited = preview()) {
    startActual = edited->isStarted();
    finishActual = edited->isFinished();
    showFinishUnlessShown(*edited);
    showOriginalDuration(*edited);
    setRemainingWithEvent(*edited);
  }
  // Rebuilding the list drops the selection, so the text is copied first and selected again if
  // still offered. "Start no earlier" is not offered for a finish point, for example; the choice
  // then falls back to "None" and the constraint handler runs for it.
  const std::string kept = constraint.text();
  constraint = FormChoice{constraintChoiceItems(true, *chosen), std::nullopt};
  if (!constraint.select(kept)) {
    constraint.select(constraintKindName(schedule::ConstraintType::AsSoonAsPossible));
    onConstraintChanged();
  }
}

void ActivityForm::onConstraintChanged() {
  touched.constraint = true;
  if (!constraintAcceptable()) return;
  // An activity stored with any other constraint keeps the date in the field; the offer below is
  // for those stored as soon or as late as possible.
  const schedule::ConstraintType stored = workingCopy_.getConstraintType();
  if (stored != schedule::ConstraintType::AsSoonAsPossible && stored != schedule::ConstraintType::AsLateAsPossible) {
    return;
  }
  // A newly constrained activity is offered the date its constraint is about.
  switch (*constraintKindNamed(constraint.text())) {
    case schedule::ConstraintType::AsLateAsPossible:
    case schedule::ConstraintType::FinishNoEarlier:
    case schedule::ConstraintType::FinishNoLater:
    case schedule::ConstraintType::MustFinishOn:
      constraintDate = finishDate;
      break;
    default:
      constraintDate = startDate;
      break;
  }
}

void ActivityForm::onBudgetChanged() {
  HandlerScope scope(handlerDepth_);
  // The cost to date needs no calendar.
  if (!oneSelected_ || !isRowAcceptable(FormRow::Budget)) return;
  showCostToDate(buildEditedActivity());
}

void ActivityForm::onCostToDateChanged() {
  // The gap is counted in thousandths: 12.346 typed over a stored 12.345 is a gap of 1 and stays
  // calculated, while 12.35 is a gap of 5 and does not.
  if (!isRowAcceptable(FormRow::CostToDate)) return;
  const schedule::currency_t stored = workingCopy_.getCostToDate(project_.costToDateCalculation);
  const schedule::currency_t typed = *readAmount(costToDate.text);
  // More than a thousandth of a unit away from the calculated cost: billed explicitly.
  const std::int64_t gap = (typed - stored).thousandths;
  if (gap > 1 || gap < -1) calculated = false;
}

// Unticking leaves the amount in the field. Ticking fills in the budget times the percent shown,
// 2000 at 50% giving 1000, with the modified flag off; touched.calculated is what lets
// applyConstraintAndCosts() write it.
void ActivityForm::onCalculatedChanged() {
  touched.calculated = true;
  if (!calculated) return;
  const std::optional<schedule::currency_t> amount = readAmount(budget.text);
  const std::optional<schedule::percent_t> percent = readPercent(percentComplete.text);
  if (!amount || !percent) return;
  costToDate = {formatAmount(*amount * *percent), false};
}

// onOnSchedule() dereferences both dates, the calendar and the storepoint on the strength of this
// check, so those conditions must stay.
bool ActivityForm::onScheduleEnabled() const {
  const schedule::Storepoint* storepoint = activeStorepointOrNull(project_);
  return oneSelected_ && !finishActual && startDate && finishDate && activityCalendar() != nullptr &&
         storepoint != nullptr && !storepoint->proposedDataDate.is_special();
}

// Sets progress as if work had gone to plan up to the storepoint's proposed data date. Returns
// false and changes nothing when not enabled.
bool ActivityForm::onOnSchedule() {
  if (!onScheduleEnabled()) return false;
  HandlerScope scope(handlerDepth_);
  const schedule::Instant updateDate = activeStorepointOrNull(project_)->proposedDataDate;
  const schedule::Instant start(*startDate);
  const schedule::Instant finish(*finishDate + boost::gregorian::days(1));
  const schedule::BaseUnit unit = workingCopy_.getBaseUnit();
  const std::shared_ptr<schedule::Calendar> calendarOfActivity = activityCalendar();
  const schedule::BaseSpan full = calendarOfActivity->getWorkingSpan(schedule::RealBasePeriod(start, finish, unit));
  std::int32_t remaining = 0;
  if (!(finish < updateDate)) {
    remaining = calendarOfActivity->getWorkingSpan(schedule::RealBasePeriod(updateDate, finish, unit)).count;
  }
  // An update date before the start can count more than the whole activity: 14 remaining of a full
  // 10 becomes 10. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  remaining = std::clamp(remaining, 0, std::max(full.count, 0));
  // Marked as modified although it is derived, so that remainingEdited() can accept it as an edit.
  remainingDuration = {formatCount(schedule::BaseSpan(remaining, unit)), true};

  if (const std::optional<Activity> edited = preview()) {
    showPercent(*edited);
    showCostToDate(*edited);
  }
  const std::optional<std::int32_t> original = readDurationCount(originalDuration.text);
  // A remaining count that differs from the original means work has begun: 4 left of 10 ticks the
  // start, and 0 left of 10 ticks the finish as well.
  if (original && *original != remaining && !startActual) {
    startActual = true;
    touched.startActual = true;
  }
  if (remaining == 0) {
    finishActual = true;
    touched.finishActual = true;
  }
  return true;
}

}  // namespace editing
