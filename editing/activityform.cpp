/*
 * Loads one activity into plain control values, keeps those values as a baseline, and from the two
 * works out which rows hold acceptable input, which have changed and how each label is marked.
 * fillControls copies the activity, fills the controls from the copy and ends by taking the
 * baseline in shown_. Later comparisons set the public controls against shown_, except that a
 * percent is measured against the copy. ID clashes, calendars and accounts are looked up in the
 * active schedule at each call, so those answers follow the schedule as it then stands. Asking for
 * a label's mark also changes state, because it first drops edit marks that no longer hold.
 */
#include "activityform.h"

#include "activityforminput.h"
#include "activitymanager.h"
#include "activitytext.h"
#include "clock.h"
#include "costaccount.h"
#include "projectmanager.h"
#include "utf8.h"

#include <glog/logging.h>

#include <cmath>
#include <stdexcept>

namespace editing {

namespace {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::ConstraintType;
using schedule::Instant;

// Special instants, such as not-a-date-time or an infinity, have no calendar day and become an
// empty picker.
FormDay dayOf(const Instant& t) {
  if (t.is_special()) return std::nullopt;
  return t.date();
}

// Counts compare by value, so that "+5" or "05" typed over "5" is no change.
bool countDiffers(const std::string& text, const std::string& shownText) {
  // The values decide only when both texts can be read. Otherwise the spelling does, so unreadable
  // input counts as a change unless the field already showed that same text.
  const std::optional<std::int32_t> value = readDurationCount(text);
  const std::optional<std::int32_t> shownValue = readDurationCount(shownText);
  if (value && shownValue) return *value != *shownValue;
  return text != shownText;
}

// Amounts compare as read, so that the field's cents count, not its spelling.
bool amountDiffers(const std::string& text, const std::string& shownText) {
  const std::optional<schedule::currency_t> amount = readAmount(text);
  const std::optional<schedule::currency_t> shownAmount = readAmount(shownText);
  if (amount && shownAmount) return *amount != *shownAmount;
  return text != shownText;
}

}  // namespace

// Returns a reference, so the empty answer needs a static string that outlives the call. The range
// check covers a selection left over from a longer list of items.
const std::string& FormChoice::text() const {
  static const std::string none;
  if (!selected || *selected >= items.size()) return none;
  return items[*selected];
}

// The first match wins when several items share a text.
bool FormChoice::select(const std::string& item) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) {
      selected = i;
      return true;
    }
  }
  return false;
}

// Null can also mean that the default entry is selected and there is no default calendar, so
// callers that must tell the two apart ask showsDefaultEntry as well.
std::shared_ptr<schedule::Calendar> FormCalendarChoice::selectedCalendar() const {
  if (!selected || *selected >= items.size()) return nullptr;
  return items[*selected].calendar;
}

// Taking the baseline straight from the emptied controls means a form that was never loaded shows
// no differences.
ActivityForm::ActivityForm(const schedule::ProjectManager& project)
    : project_(project), workingCopy_("-1", BaseUnit::Days) {
  emptyControls();
  rememberShownValues();
}

// The project must have an active schedule whenever the form is used, since the pointer is
// dereferenced unchecked.
const schedule::ActivityManager& ActivityForm::schedule() const { return *project_.getActiveActivityManager(); }

// Looks the activity up afresh by the ID it was loaded with, not by the text in the ID field, so
// typing a new ID does not lose it. Null once the schedule no longer has that ID.
const Activity* ActivityForm::storedActivity() const {
  if (!oneSelected_) return nullptr;
  return schedule().findActivityById(workingCopy_.getId());
}

// This is the calendar the schedule holds for the activity. Picking another entry in the Calendar
// choice does not change the answer.
std::shared_ptr<schedule::Calendar> ActivityForm::activityCalendar() const {
  const Activity* stored = storedActivity();
  if (stored == nullptr) return nullptr;
  return schedule().getCalendar(stored);
}

// Assigning fresh values clears the modified marks along with the texts. The type, constraint and
// calendar choices are left without items, which a load must put back, while the percent kinds are
// the same for every activity and are filled in here.
void ActivityForm::emptyControls() {
  for (FormText* field :
       {&id, &description, &originalDuration, &percentComplete, &remainingDuration, &budget, &costToDate, &account}) {
    *field = FormText{};
  }
  startDate.reset();
  finishDate.reset();
  startActual = false;
  finishActual = false;
  calculated = true;
  type = FormChoice{};
  constraint = FormChoice{};
  calendar = FormCalendarChoice{};
  percentKind = FormChoice{percentKindNames(), std::nullopt};
  // Today stands in until a dated constraint supplies its own day. constraintAcceptable wants a
  // date even for undated kinds, so an empty one here would make their row unacceptable.
  constraintDate = base::currentTime().date();
  notes.clear();
  touched = FormTouched{};
  chosenAccount = schedule::Uuid{};
}

void ActivityForm::fillControls(const Activity* focused) {
  oneSelected_ = focused != nullptr;
  // The copy must be in place before the calendar is selected below, because storedActivity
  // searches by the copy's ID and answers null while oneSelected_ is false.
  workingCopy_ = focused != nullptr ? *focused : Activity("-1", BaseUnit::Days);
  emptyControls();
  if (focused == nullptr) {
    rememberShownValues();
    return;
  }
  const Activity& activity = workingCopy_;
  type.items = activityTypeNames();
  // The items must exist before selectActivityCalendar runs further down, as it picks among them.
  fillCalendarChoice();
  id.text = base::repairUtf8(activity.getId());
  description.text = base::repairUtf8(activity.getDescription());
  originalDuration.text = formatCount(activity.getOriginalDuration());
  startDate = dayOf(activity.getCurrentStart());
  startActual = activity.isStarted();
  finishDate = dayOf(activity.getCurrentLast());
  finishActual = activity.isFinished();
  percentComplete.text = formatPercent(activity.getAtCompletionPercentComplete());
  remainingDuration.text = formatCount(activity.getRemainingDuration());
  type.select(activityTypeName(activity.getType()));
  // The constraints on offer depend on the type, so the list is built for this activity's type
  // before its constraint is selected.
  constraint.items = constraintChoiceItems(true, activity.getType());
  constraint.select(constraintKindName(activity.getConstraintType()));
  if (schedule::isDatedConstraint(activity.getConstraintType())) constraintDate = dayOf(activity.getConstraintDate());
  // The enumerator serves as an index into the names, so PercentKind and percentKindNames must
  // keep the same order. The kind chosen here has to match the at-completion percent put into the
  // field above.
  percentKind.select(percentKindNames()[static_cast<std::size_t>(PercentKind::AtCompletion)]);
  selectActivityCalendar();
  budget.text = formatAmount(activity.getTotalCost());
  costToDate.text = formatAmount(activity.getCostToDate(project_.costToDateCalculation));
  calculated = !activity.isBilledExplicit();
  chosenAccount = activity.getCostAccount();
  // An account missing from the tree leaves the field blank, but chosenAccount keeps its uuid. The
  // row then stays acceptable and unchanged, and the charge is not lost by merely loading the
  // activity.
  if (const std::shared_ptr<schedule::CostAccount>& root = schedule().getRootCostAccount();
      root != nullptr && !chosenAccount.is_nil()) {
    if (const std::shared_ptr<schedule::CostAccount> found = root->findCostAccount(chosenAccount)) {
      account.text = base::repairUtf8(found->getName());
    }
  }
  notes = base::repairUtf8(activity.getNotes());
  // Must stay last: a control filled after this would differ from its baseline and look edited.
  rememberShownValues();
}

void ActivityForm::fillCalendarChoice() {
  const std::shared_ptr<schedule::Calendar>& fallback = schedule().getDefaultCalendar();
  // This entry must be pushed first, because showsDefaultEntry and selectActivityCalendar both
  // take index 0 to be the default.
  calendar.items.push_back({"Default (" + (fallback ? fallback->getName() : std::string()) + ")", fallback});
  for (const std::shared_ptr<schedule::Calendar>& each : schedule().getCalendars()) {
    calendar.items.push_back({each->getName(), each});
  }
}

void ActivityForm::selectActivityCalendar() {
  const Activity* stored = storedActivity();
  if (stored == nullptr) return;
  const std::shared_ptr<schedule::Calendar>& own = schedule().getCalendar(stored);
  // A missing calendar is logged, not fatal: the form still loads, and datesAcceptable then
  // refuses the Start and Finish rows.
  if (own == nullptr) {
    LOG(ERROR) << "No calendar for activity '" << workingCopy_.getId() << "': its dates cannot be edited";
  }
  // Asked before comparing calendars, since an activity that follows the default and one assigned
  // that same calendar by name would otherwise look alike.
  if (schedule().usesDefaultCalendar(stored)) {
    calendar.selected = 0;
    return;
  }
  // By the calendar carried, never by its name: two calendars may share one.
  for (std::size_t i = 1; i < calendar.items.size(); ++i) {
    if (calendar.items[i].calendar == own) {
      calendar.selected = i;
      return;
    }
  }
}

// Choices are remembered by text or by calendar, not by index, so the comparison still holds after
// a list is refilled, as the Constraint choice is when the type changes.
void ActivityForm::rememberShownValues() {
  shown_.id = id.text;
  shown_.description = description.text;
  shown_.originalDuration = originalDuration.text;
  shown_.startDate = startDate;
  shown_.startActual = startActual;
  shown_.finishDate = finishDate;
  shown_.finishActual = finishActual;
  shown_.constraint = constraint.text();
  shown_.constraintDate = constraintDate;
  shown_.remainingDuration = remainingDuration.text;
  shown_.type = type.text();
  shown_.calendarDefault = calendar.showsDefaultEntry();
  shown_.calendar = calendar.selectedCalendar();
  shown_.percentComplete = percentComplete.text;
  shown_.budget = budget.text;
  shown_.costToDate = costToDate.text;
  shown_.calculated = calculated;
  shown_.notes = notes;
  shown_.account = chosenAccount;
}

// Goes by the type now selected in the form, not the loaded one, so a type change takes effect on
// the date check before it is committed.
bool ActivityForm::typeShowsPoint() const {
  const std::optional<Activity::Type> shownType = activityTypeNamed(type.text());
  return shownType && Activity::isMilestoneOrFlag(*shownType);
}

bool ActivityForm::datesAcceptable() const {
  // Without a calendar no date of the activity can be worked out.
  if (activityCalendar() == nullptr) return false;
  if (!startDate || !finishDate) return false;
  // A milestone or flag needs both days filled in, but their order is not checked.
  if (typeShowsPoint()) return true;
  try {
    const Instant start(*startDate);
    // The finish day is the last day worked, so one base unit is added to reach its end. In days,
    // a start on the 10th with a finish on the 9th ends at the 10th and passes as an empty span,
    // while a finish on the 8th ends at the 9th and is refused.
    const Instant finishEnd = Instant(*finishDate) + BaseSpan(1, workingCopy_.getBaseUnit());
    return !(finishEnd < start);
  } catch (const std::exception&) {
    // A day the date arithmetic cannot handle counts as unacceptable input instead of throwing out
    // of a label update.
    return false;
  }
}

bool ActivityForm::constraintAcceptable() const {
  return constraintKindNamed(constraint.text()).has_value() && constraintDate.has_value();
}

bool ActivityForm::accountAcceptable() const {
  // No account, or the one the activity came with, can always be kept.
  if (chosenAccount.is_nil() || chosenAccount == shown_.account) return true;
  const std::shared_ptr<schedule::CostAccount>& root = schedule().getRootCostAccount();
  return root != nullptr && root->findCostAccount(chosenAccount) != nullptr;
}

bool ActivityForm::isRowAcceptable(FormRow row) const {
  switch (row) {
    case FormRow::Id: {
      // Trailing space is dropped before the check, so "A10 " passes for the activity loaded as
      // "A10" but clashes with any other activity of that ID.
      const std::string trimmed = schedule::withoutTrailingSpace(id.text);
      if (trimmed.empty()) return false;
      return trimmed == workingCopy_.getId() || !schedule().hasActivity(trimmed);
    }
    case FormRow::Description:
    case FormRow::Calendar:
      return true;
    case FormRow::OriginalDuration: {
      const std::optional<std::int32_t> count = readDurationCount(originalDuration.text);
      return count && *count >= 0;
    }
    case FormRow::Start:
    case FormRow::Finish:
      // Both rows give the same answer, because the check is about the pair: one bad day turns
      // both labels red.
      return datesAcceptable();
    case FormRow::Constraint:
      return constraintAcceptable();
    case FormRow::RemainingDuration:
      return readDurationCount(remainingDuration.text).has_value();
    case FormRow::Type:
      return activityTypeNamed(type.text()).has_value();
    case FormRow::PercentComplete: {
      const std::optional<schedule::percent_t> percent = readPercent(percentComplete.text);
      // The percent is held as a fraction, so 1.0 is one hundred percent and 1.2 is refused.
      return percent && percent->fraction <= 1.0;
    }
    case FormRow::Account:
      return accountAcceptable();
    case FormRow::Budget:
      return readAmount(budget.text).has_value();
    case FormRow::CostToDate:
      return readAmount(costToDate.text).has_value();
  }
  return false;
}

bool ActivityForm::isInputValid() const {
  // Casting the counter to a row relies on FormRow running from 0 without gaps and on
  // kFormRowCount matching it. A row added to the enum needs the count raised, or it is skipped
  // here and in the other loops.
  for (std::size_t row = 0; row < kFormRowCount; ++row) {
    if (!isRowAcceptable(static_cast<FormRow>(row))) return false;
  }
  return true;
}

std::optional<PercentKind> ActivityForm::selectedPercentKind() const { return percentKindNamed(percentKind.text()); }

std::string ActivityForm::shownPercentOfSelectedKind() const {
  const std::optional<PercentKind> kind = selectedPercentKind();
  if (!kind) return std::string();
  // Uses the remembered text and does not format it again, so a pane that spells the percent its
  // own way still compares equal.
  if (*kind == PercentKind::AtCompletion) return shown_.percentComplete;
  return formatPercent(percentOfKind(workingCopy_, *kind));
}

bool ActivityForm::calendarDiffers() const {
  // Moving between the default entry and a named calendar is a change even when both carry the
  // same calendar, since one follows the schedule's default and the other does not. Two default
  // entries are equal whatever they carry.
  if (calendar.showsDefaultEntry() || shown_.calendarDefault) {
    return calendar.showsDefaultEntry() != shown_.calendarDefault;
  }
  return calendar.selectedCalendar() != shown_.calendar;
}

bool ActivityForm::constraintDiffers() const {
  if (constraint.text() != shown_.constraint) return true;
  const std::optional<ConstraintType> kind = constraintKindNamed(constraint.text());
  // The day matters only for dated kinds; for the others the picker may hold any day without
  // counting as an edit.
  return kind && schedule::isDatedConstraint(*kind) && constraintDate != shown_.constraintDate;
}

// Asks for acceptable input too, because an undated kind with its picker emptied does not differ,
// yet must not lose its edit mark.
bool ActivityForm::constraintEqualsShown() const { return constraintAcceptable() && !constraintDiffers(); }

bool ActivityForm::differs(FormRow row) const {
  switch (row) {
    case FormRow::Id:
      return id.text != shown_.id;
    case FormRow::Description:
      return description.text != shown_.description;
    case FormRow::OriginalDuration:
      return countDiffers(originalDuration.text, shown_.originalDuration);
    case FormRow::RemainingDuration:
      return countDiffers(remainingDuration.text, shown_.remainingDuration);
    case FormRow::Start:
      return startDate != shown_.startDate || startActualDiffers();
    case FormRow::Finish:
      return finishDate != shown_.finishDate || finishActualDiffers();
    case FormRow::PercentComplete: {
      const std::optional<PercentKind> kind = selectedPercentKind();
      const std::optional<schedule::percent_t> percent = readPercent(percentComplete.text);
      // The comparison is with the stored percent of the kind now selected, so switching the kind
      // and showing its percent is no edit in itself. Typing 52 over a stored 50.4 % gives 0.016,
      // which is a change.
      if (!kind || !percent) return true;
      // The field shows whole percents: a stored 50.4 % loaded as "50%" is no change.
      return std::fabs(percent->fraction - percentOfKind(workingCopy_, *kind).fraction) >= 0.01;
    }
    case FormRow::Type:
      return type.text() != shown_.type;
    case FormRow::Constraint:
      return constraintDiffers();
    case FormRow::Calendar:
      return calendarDiffers();
    case FormRow::Budget:
      return amountDiffers(budget.text, shown_.budget);
    case FormRow::CostToDate:
      return amountDiffers(costToDate.text, shown_.costToDate) || calculatedDiffers();
    case FormRow::Account:
      return chosenAccount != shown_.account;
  }
  return true;
}

bool ActivityForm::hasChanges() const {
  if (!oneSelected_) return false;
  // Unacceptable input counts as a change, so that Cancel is offered to get out of it while Enter
  // stays off.
  if (!isInputValid() || notesDiffer()) return true;
  for (std::size_t row = 0; row < kFormRowCount; ++row) {
    if (differs(static_cast<FormRow>(row))) return true;
  }
  return false;
}

LabelMark ActivityForm::textMark(FormRow row, FormText& field, const std::string& shownText) {
  // Compares spelling, where differs compares values for counts and amounts: "05" typed over "5"
  // keeps its mark although the row reports no change. The mark is cleared before the result is
  // built from it.
  if (field.text == shownText) field.modified = false;
  return {isRowAcceptable(row), field.modified, field.text != shownText};
}

LabelMark ActivityForm::restyle(FormRow row) {
  if (!oneSelected_) return LabelMark{};
  switch (row) {
    case FormRow::Id:
      return textMark(row, id, shown_.id);
    case FormRow::Description:
      return textMark(row, description, shown_.description);
    case FormRow::OriginalDuration:
      return textMark(row, originalDuration, shown_.originalDuration);
    case FormRow::RemainingDuration:
      return textMark(row, remainingDuration, shown_.remainingDuration);
    case FormRow::Budget:
      return textMark(row, budget, shown_.budget);
    case FormRow::PercentComplete:
      return textMark(row, percentComplete, shownPercentOfSelectedKind());
    case FormRow::Start: {
      // The day and the "Actual" box are tracked apart, so putting one back leaves the label bold
      // while the other is still edited.
      if (startDate == shown_.startDate) touched.startDate = false;
      if (!startActualDiffers()) touched.startActual = false;
      // An emptied picker does not count as a different day here; it shows through the valid flag
      // instead.
      const bool dayDiffers = startDate.has_value() && startDate != shown_.startDate;
      return {isRowAcceptable(row), touched.startDate || touched.startActual, dayDiffers || startActualDiffers()};
    }
    case FormRow::Finish: {
      if (finishDate == shown_.finishDate) touched.finishDate = false;
      if (!finishActualDiffers()) touched.finishActual = false;
      const bool dayDiffers = finishDate.has_value() && finishDate != shown_.finishDate;
      return {isRowAcceptable(row), touched.finishDate || touched.finishActual, dayDiffers || finishActualDiffers()};
    }
    case FormRow::Type:
      if (type.text() == shown_.type) touched.type = false;
      return {isRowAcceptable(row), touched.type, type.text() != shown_.type};
    case FormRow::Constraint: {
      if (constraintEqualsShown()) touched.constraint = false;
      // With a day present, a change of either day or kind counts, even for an undated kind.
      // Without one, the row differs unless the kind is as soon as possible.
      const bool different = constraintDate
                                 ? !(constraintDate == shown_.constraintDate && constraint.text() == shown_.constraint)
                                 : constraint.text() != constraintKindName(ConstraintType::AsSoonAsPossible);
      return {isRowAcceptable(row), touched.constraint, different};
    }
    case FormRow::Calendar:
      if (!calendarDiffers()) touched.calendar = false;
      return {true, touched.calendar, calendarDiffers()};
    case FormRow::Account:
      // Goes by the account's uuid, not by the name in the field, so two accounts with the same
      // name are told apart.
      if (chosenAccount == shown_.account) touched.costAccount = false;
      return {isRowAcceptable(row), touched.costAccount, chosenAccount != shown_.account};
    case FormRow::CostToDate: {
      // The amount and the calculated box share this label, and each clears its own mark, so the
      // row turns normal only when both are back.
      if (costToDate.text == shown_.costToDate) costToDate.modified = false;
      if (!calculatedDiffers()) touched.calculated = false;
      return {isRowAcceptable(row), costToDate.modified || touched.calculated,
              costToDate.text != shown_.costToDate || calculatedDiffers()};
    }
  }
  return LabelMark{};
}

std::array<LabelMark, kFormRowCount> ActivityForm::restyleLabels() {
  std::array<LabelMark, kFormRowCount> marks;
  for (std::size_t row = 0; row < kFormRowCount; ++row) marks[row] = restyle(static_cast<FormRow>(row));
  return marks;
}

}  // namespace editing
