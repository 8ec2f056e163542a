#pragma once
// The activity editor's form without its window: what each control holds,
// which of them the planner has operated, and what the form makes of them:
// which rows hold acceptable input, which differ from the activity as it was
// loaded, how each row's label is marked, and whether Enter and Cancel are
// offered. The pane copies its controls into the form and the form's answers
// back onto its labels and buttons; tests drive the form directly.
//
//   ActivityForm form(project);
//   form.fillControls(selection.getFocusedActivity());   // null: not exactly one
//   form.originalDuration = {"7", true};                 // the planner typed "7"
//   form.restyleLabels();    // "Original Duration" bold
//   form.enterEnabled();     // true once everything reads and something changed
//
// A row differs when its control differs from what the load put into it, read
// back: a pane whose controls cannot show a stored value exactly (a time of
// day, a fraction of a cent, text that is not valid UTF-8) must call
// rememberShownValues after copying its controls into the form, so that an
// activity nobody edited never counts as changed.
//
// The project, its active schedule and the activities must outlive the form's
// use of them; the form reads them on every call and never writes them.

#include "activityformnames.h"

#include "activity.h"
#include "calendar.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {
class ActivityDateEditor;
class ActivityManager;
class ProjectManager;
}  // namespace schedule

namespace editing {

// The rows of the form, one per label.
enum class FormRow {
  Id,
  Description,
  OriginalDuration,
  Start,
  Finish,
  Constraint,
  RemainingDuration,
  Type,
  Calendar,
  PercentComplete,
  Account,
  Budget,
  CostToDate,
};
inline constexpr std::size_t kFormRowCount = 13;

// How a row's label is drawn: red when not valid, bold when modified, italic
// when only different.
struct LabelMark {
  bool valid = true;
  bool modified = false;
  bool differs = false;

  bool red() const { return !valid; }
  bool bold() const { return modified; }
  bool italic() const { return !modified && differs; }
  friend bool operator==(const LabelMark&, const LabelMark&) = default;
};

// A text field: its text as UTF-8 and whether the planner changed it since
// the form last set it.
struct FormText {
  std::string text;
  bool modified = false;
};

// A calendar day, or none for an empty picker.
using FormDay = std::optional<boost::gregorian::date>;

// A choice: its items and the selected one, if any.
struct FormChoice {
  std::vector<std::string> items;
  std::optional<std::size_t> selected;

  // The selected item's text; empty without a selection.
  const std::string& text() const;
  // Selects the item with that text; false (selection unchanged) when none has it.
  bool select(const std::string& item);
};

// The Calendar choice: item 0 is the default entry, carrying the default
// calendar (null without one); each further item carries one calendar.
struct FormCalendarChoice {
  struct Item {
    std::string label;
    std::shared_ptr<schedule::Calendar> calendar;
  };
  std::vector<Item> items;
  std::optional<std::size_t> selected;

  bool showsDefaultEntry() const { return selected == std::size_t{0} && !items.empty(); }
  // The selected item's calendar; null without a selection.
  std::shared_ptr<schedule::Calendar> selectedCalendar() const;
};

// The controls without a modified state of their own that the planner has
// operated since the load.
struct FormTouched {
  bool startDate = false;
  bool startActual = false;
  bool finishDate = false;
  bool finishActual = false;
  bool type = false;
  bool constraint = false;
  bool calendar = false;
  bool costAccount = false;
  bool calculated = false;
};

class ActivityForm {
 public:
  explicit ActivityForm(const schedule::ProjectManager& project);

  // Loads the one focused activity, or empties the form when `focused` is
  // null (no or several activities selected). Clears every modified state
  // and touched flag and remembers what each control shows.
  void fillControls(const schedule::Activity* focused);
  // Takes what the controls hold now as what the load showed.
  void rememberShownValues();

  bool isOneSelected() const { return oneSelected_; }
  // The activity as loaded (a fresh "-1" without one selected).
  const schedule::Activity& workingCopy() const { return workingCopy_; }
  // The calendar of the loaded activity in the schedule; null when it has none.
  std::shared_ptr<schedule::Calendar> activityCalendar() const;

  // Input.
  bool isRowAcceptable(FormRow row) const;
  bool isInputValid() const;

  // Differences from the loaded activity.
  bool differs(FormRow row) const;
  bool startActualDiffers() const { return startActual != shown_.startActual; }
  bool finishActualDiffers() const { return finishActual != shown_.finishActual; }
  bool calculatedDiffers() const { return calculated != shown_.calculated; }
  bool notesDiffer() const { return notes != shown_.notes; }
  bool hasChanges() const;

  bool enterEnabled() const { return oneSelected_ && isInputValid() && hasChanges(); }
  bool cancelEnabled() const { return oneSelected_ && hasChanges(); }

  // Clears the edit marks that no longer hold (a field typed back to what it
  // showed, a box clicked back), then answers the row's mark. Normal for
  // every row without one activity selected.
  LabelMark restyle(FormRow row);
  std::array<LabelMark, kFormRowCount> restyleLabels();

  // The activity as Enter would commit it: a copy of the working copy with
  // each row the planner changed since the load applied, through the
  // activity's calendar. A row whose control is back at what the load showed
  // changes nothing, and the durations the dates imply are worked out again
  // only after an edit of the dates, durations, progress or type. Without a
  // calendar the edits that need one are left out (the dates are then not
  // acceptable and nothing commits). The working copy without one activity.
  schedule::Activity buildEditedActivity() const;

  // The handlers. The pane copies the planner's change into the form, calls
  // the control's handler, then copies the controls back without events and
  // restyles every label: a handler rewrites the dependent controls with the
  // values the commit would compute, and runs itself the handler of a field
  // it sets with an event. Fields set here lose their modified state, as a
  // set control does, except where a handler says otherwise.
  void onOriginalDurationChanged();
  void onRemainingDurationChanged();
  void onStartDateChanged();
  void onStartActualChanged();
  void onFinishDateChanged();
  void onFinishActualChanged();
  void onPercentCompleteChanged();
  // Shows the percent of the newly selected kind, keeping the field's
  // modified state.
  void onPercentKindChanged();
  // Refills the Constraint choice for the new type, keeping the constraint
  // shown when the type allows it and "None" otherwise.
  void onTypeChanged();
  void onConstraintChanged();
  void onConstraintDateChanged() { touched.constraint = true; }
  void onCalendarChanged() { touched.calendar = true; }
  void onBudgetChanged();
  void onCostToDateChanged();
  void onCalculatedChanged();

  // Whether "On Schedule" can progress the activity: one activity with a
  // calendar and both dates, an update data date, the finish not actual.
  bool onScheduleEnabled() const;
  // "On Schedule": sets the remaining duration the plan leaves at the update
  // data date, with the percent, the cost to date and the "Actual" boxes it
  // implies; the pane then commits at once. False, changing nothing, when
  // not enabled.
  bool onOnSchedule();

  // The controls, as the pane's controls hold them.
  FormText id;
  FormText description;
  FormText originalDuration;
  FormDay startDate;
  bool startActual = false;
  FormDay finishDate;
  bool finishActual = false;
  FormChoice constraint;
  FormDay constraintDate;
  FormText remainingDuration;
  FormChoice type;
  FormCalendarChoice calendar;
  FormText percentComplete;
  FormChoice percentKind;
  FormText account;
  FormText budget;
  FormText costToDate;
  bool calculated = true;
  // The notes pane's text, which the form loads and compares.
  std::string notes;

  FormTouched touched;
  // The cost account to charge; nil for none.
  schedule::Uuid chosenAccount{};

 private:
  // What the controls held right after the load.
  struct ShownValues {
    std::string id;
    std::string description;
    std::string originalDuration;
    FormDay startDate;
    bool startActual = false;
    FormDay finishDate;
    bool finishActual = false;
    std::string constraint;
    FormDay constraintDate;
    std::string remainingDuration;
    std::string type;
    bool calendarDefault = false;
    std::shared_ptr<schedule::Calendar> calendar;
    std::string percentComplete;
    std::string budget;
    std::string costToDate;
    bool calculated = true;
    std::string notes;
    schedule::Uuid account{};
  };

  // The rows applied by buildEditedActivity, in the commit's order.
  void applyIdentity(schedule::Activity& copy) const;
  bool applyProgressAndDates(schedule::Activity& copy, schedule::ActivityDateEditor& editor) const;
  bool applyDurations(schedule::Activity& copy, schedule::ActivityDateEditor& editor) const;
  void applyConstraintAndCosts(schedule::Activity& copy) const;
  void settleDurations(schedule::Activity& copy, schedule::Calendar& activityCalendar) const;
  bool remainingEdited() const;

  // What a handler shows of the preview, when a calendar allows one.
  std::optional<schedule::Activity> preview() const;
  // Shows the span's count in the field unless the field is acceptable and
  // already reads as that count; true when it rewrote the field.
  bool showCount(FormRow row, FormText& field, const schedule::BaseSpan& span);
  void showRemaining(const schedule::Activity& edited);
  void setRemainingWithEvent(const schedule::Activity& edited);
  void showPercent(const schedule::Activity& edited);
  void showCostToDate(const schedule::Activity& edited);
  void showOriginalDuration(const schedule::Activity& edited);
  void showFinish(const schedule::Activity& edited);
  void showFinishUnlessShown(const schedule::Activity& edited);

  const schedule::ActivityManager& schedule() const;
  const schedule::Activity* storedActivity() const;
  void emptyControls();
  void fillCalendarChoice();
  void selectActivityCalendar();
  bool datesAcceptable() const;
  bool constraintAcceptable() const;
  bool accountAcceptable() const;
  std::optional<PercentKind> selectedPercentKind() const;
  // The stored percent of the selected kind, as the field would show it.
  std::string shownPercentOfSelectedKind() const;
  bool typeShowsPoint() const;
  bool calendarDiffers() const;
  bool constraintDiffers() const;
  bool constraintEqualsShown() const;
  LabelMark textMark(FormRow row, FormText& field, const std::string& shownText);

  const schedule::ProjectManager& project_;
  schedule::Activity workingCopy_;
  bool oneSelected_ = false;
  ShownValues shown_;
  // How deep the handlers run: a field set with an event runs its handler
  // once inside another, never further.
  int handlerDepth_ = 0;
};

}  // namespace editing
