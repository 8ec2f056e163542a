/*
 * Edits one recurrence rule through controls and builds a new rule from them on OK. The
 * constructor clones the given rule, builds the controls, translates the clone into a
 * RecurrenceForm and fills the controls from it. After that the controls hold the state: readForm
 * gathers them into a fresh form whenever a caption, a unit word or the final rule is needed. The
 * event handlers only refresh labels, visibility and enabling, while tryAccept is what replaces
 * rule_. A rule that has no form leaves supported_ false, and ShowModal then answers Cancel.
 */
#include "dialogs/calendarrecurrence.h"

#include "clock.h"
#include "dialogs/dialogcreation.h"
#include "ground/wxconversions.h"

#include <glog/logging.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

using editing::RecurrenceEnd;
using editing::RecurrenceForm;
using editing::RecurrenceKind;

// Upper limit of both spin controls, whose lower limit is 1, so neither the interval nor the
// number of occurrences can be entered as zero.
constexpr int kLargestCount = 9999;

// The position in this list is cast to and from RecurrenceKind, so the order has to match the
// enum's values.
const wxString kFrequencies[] = {"Daily", "Weekly", "Monthly", "Yearly"};
// The position is stored as the form's nthChoice, so "First" is 0 and "Last" is 4; reordering
// would change the meaning of the forms read.
const wxString kNths[] = {"First", "Second", "Third", "Fourth", "Last"};
// Weekdays count from Sunday as 0, in the form as in this list.
const wxString kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CalendarRecurrence, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CalendarRecurrence, wxDialog)
    EVT_CHOICE(CalendarRecurrence::kFrequencyId, CalendarRecurrence::onFrequency)
    EVT_SPINCTRL(CalendarRecurrence::kIntervalId, CalendarRecurrence::onInterval)
    EVT_RADIOBUTTON(CalendarRecurrence::kDayOfMonthId, CalendarRecurrence::onDayMode)
    EVT_RADIOBUTTON(CalendarRecurrence::kDayOfWeekId, CalendarRecurrence::onDayMode)
    EVT_RADIOBUTTON(CalendarRecurrence::kNeverId, CalendarRecurrence::onEnd)
    EVT_RADIOBUTTON(CalendarRecurrence::kAfterId, CalendarRecurrence::onEnd)
    EVT_RADIOBUTTON(CalendarRecurrence::kByDateId, CalendarRecurrence::onEnd)
    EVT_BUTTON(wxID_OK, CalendarRecurrence::onOk)
wxEND_EVENT_TABLE();
// clang-format on

CalendarRecurrence::CalendarRecurrence() = default;

// The position argument is unnamed and unused. Cloning keeps the caller's rule untouched whatever
// happens in the dialog; a null rule is replaced by a monthly one starting today, so rule_ is set
// before anything reads it.
CalendarRecurrence::CalendarRecurrence(const std::shared_ptr<schedule::NonWork>& rule, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint&, const wxSize& size, long style)
    : rule_(rule ? rule->clone() : RecurrenceForm::newMonthlyRule(base::currentTime().date())) {
  createDialog(*this, {parent, id, caption, size, style, wxDialogNameStr, DialogSizing::FitAndHold},
               [this] { createControls(); });
  // The controls have to exist by now, because fill writes straight into them. Without a form the
  // constructor stops here and they keep the defaults createControls gave them.
  const std::optional<RecurrenceForm> form = RecurrenceForm::fromRule(*rule_);
  if (!form) {
    LOG(ERROR) << "Unsupported non-work recurrance type used with Non-Work Recurrance dialog.";
    return;
  }
  supported_ = true;
  fill(*form);
}

// A default-constructed dialog also ends here, since supported_ starts out false. The return code
// is set as well, so that GetReturnCode agrees with the value returned.
int CalendarRecurrence::ShowModal() {
  if (!supported_) {
    SetReturnCode(wxID_CANCEL);
    return wxID_CANCEL;
  }
  return wxDialog::ShowModal();
}

void CalendarRecurrence::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const wxSize indent = ConvertDialogToPixels(wxSize(25, 4));
  // GTK draws its spin buttons inside the control: narrower than its own
  // width, they are cut off.
  const wxSize spinSize = wxDefaultSize;
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
  frequencyRow->Add(new wxStaticText(this, wxID_STATIC, "Frequency:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  frequency_ = new wxChoice(this, kFrequencyId, wxDefaultPosition, wxDefaultSize, 4, kFrequencies);
  // The initial choice agrees with the "Monthly Options" caption and the "Month" unit below, until
  // fill sets the real values.
  frequency_->SetSelection(static_cast<int>(RecurrenceKind::Monthly));
  frequencyRow->Add(frequency_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(frequencyRow, 0, wxEXPAND);

  auto* options = new wxStaticBoxSizer(wxVERTICAL, this, "Monthly Options");
  optionsBox_ = options->GetStaticBox();
  auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
  intervalRow->Add(new wxStaticText(optionsBox_, wxID_STATIC, "Repeat Every:"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   border);
  interval_ =
      new wxSpinCtrl(optionsBox_, kIntervalId, "1", wxDefaultPosition, spinSize, wxSP_ARROW_KEYS, 1, kLargestCount, 1);
  intervalRow->Add(interval_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  unit_ = new wxStaticText(optionsBox_, wxID_STATIC, "Month");
  intervalRow->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  options->Add(intervalRow, 0, wxEXPAND);

  // The monthly controls sit on a panel of their own, so showing or hiding that one window takes
  // all of them along.
  monthlyPanel_ = new wxPanel(optionsBox_, kMonthlyPanelId);
  auto* monthly = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP starts a radio group, and the "Day of the Week" button made later without the flag
  // joins it, so the two exclude each other.
  dayOfMonth_ =
      new wxRadioButton(monthlyPanel_, kDayOfMonthId, "Day of the Month", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  monthly->Add(dayOfMonth_, 0, wxALL, border);
  auto* snapRow = new wxBoxSizer(wxHORIZONTAL);
  snapRow->Add(indent.GetWidth(), indent.GetHeight());
  snap_ = new wxCheckBox(monthlyPanel_, kSnapId, "Snap to the end of the month.");
  snapRow->Add(snap_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  monthly->Add(snapRow);
  dayOfWeek_ = new wxRadioButton(monthlyPanel_, kDayOfWeekId, "Day of the Week");
  monthly->Add(dayOfWeek_, 0, wxALL, border);
  auto* nthRow = new wxBoxSizer(wxHORIZONTAL);
  nthRow->Add(indent.GetWidth(), indent.GetHeight());
  nth_ = new wxChoice(monthlyPanel_, kNthId, wxDefaultPosition, wxDefaultSize, 5, kNths);
  nth_->SetSelection(0);
  nthRow->Add(nth_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  weekday_ = new wxChoice(monthlyPanel_, kWeekdayId, wxDefaultPosition, wxDefaultSize, 7, kWeekdays);
  weekday_->SetSelection(1);
  nthRow->Add(weekday_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  monthly->Add(nthRow);
  monthlyPanel_->SetSizer(monthly);
  dayOfWeek_->SetValue(true);
  options->Add(monthlyPanel_, 0, wxEXPAND);
  column->Add(options, 0, wxEXPAND | wxALL, border);

  auto* expiration = new wxStaticBoxSizer(wxHORIZONTAL, this, "Expiration");
  wxStaticBox* box = expiration->GetStaticBox();
  expiration->Add(new wxStaticText(box, wxID_STATIC, "Ends:"), 0, wxALL, border);
  auto* ends = new wxFlexGridSizer(2);
  // Starts a second group, which After and By Date join because they are made later on the same
  // parent without the flag.
  never_ = new wxRadioButton(box, kNeverId, "Never", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  ends->Add(never_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // Takes the second cell of the two-column grid, which has no control beside Never; without it
  // the After button would land there and shift all later cells.
  ends->AddStretchSpacer();
  after_ = new wxRadioButton(box, kAfterId, "After");
  ends->Add(after_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* afterRow = new wxBoxSizer(wxHORIZONTAL);
  occurrences_ =
      new wxSpinCtrl(box, kOccurrencesId, "10", wxDefaultPosition, spinSize, wxSP_ARROW_KEYS, 1, kLargestCount, 10);
  afterRow->Add(occurrences_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  afterRow->Add(new wxStaticText(box, wxID_STATIC, "Occurences"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  ends->Add(afterRow);
  byDate_ = new wxRadioButton(box, kByDateId, "By Date:");
  ends->Add(byDate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  endDate_ = new wxDatePickerCtrl(box, kEndDateId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN,
                                  wxDefaultValidator, "datectrl");
  ends->Add(endDate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  never_->SetValue(true);
  expiration->Add(ends, 1, wxEXPAND);
  column->Add(expiration, 0, wxEXPAND | wxALL, border);

  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

// Setting these controls from code raises none of the events handled here, so the three update
// calls at the end bring captions, visibility and enabling into line with the new values.
void CalendarRecurrence::fill(const RecurrenceForm& form) {
  frequency_->SetSelection(static_cast<int>(form.kind));
  interval_->SetValue(form.interval);
  snap_->SetValue(form.snap);
  nth_->SetSelection(form.nthChoice);
  weekday_->SetSelection(form.weekday);
  (form.dayOfWeek ? dayOfWeek_ : dayOfMonth_)->SetValue(true);
  occurrences_->SetValue(form.occurrences);
  switch (form.end) {
    case RecurrenceEnd::Never:
      never_->SetValue(true);
      break;
    case RecurrenceEnd::After:
      after_->SetValue(true);
      break;
    case RecurrenceEnd::ByDate:
      byDate_->SetValue(true);
      break;
  }
  if (form.end == RecurrenceEnd::ByDate) {
    // The picker asserts on a date it cannot show: it keeps today then.
    wxDateTime until;
    // A special date, such as not-a-date or infinity, has no calendar day to convert. It leaves
    // until invalid, as does a conversion that throws out_of_range, and both end in the warning
    // below.
    if (!form.endDate.is_special()) {
      try {
        until = toWxDateTime(schedule::Instant(form.endDate));
      } catch (const std::out_of_range& error) {
        LOG(WARNING) << error.what();
      }
    }
    if (until.IsValid()) {
      endDate_->SetValue(until);
    } else {
      LOG(WARNING) << "The rule's end date cannot be shown: the date picker shows today";
    }
  }
  updateFrequencyOptions();
  updateDayModeControls();
  updateEndControls();
}

// Needs rule_ and the controls. The start date comes from rule_ because no control shows it;
// everything else is read from the controls, including disabled and hidden ones, whose values stay
// in the form.
RecurrenceForm CalendarRecurrence::readForm() const {
  RecurrenceForm form;
  form.start = rule_->getStart().date();
  // GetSelection gives -1 when nothing is chosen; max turns that into 0, the first entry, so the
  // cast gets a valid kind. The two choices below are treated alike.
  form.kind = static_cast<RecurrenceKind>(std::max(0, frequency_->GetSelection()));
  form.interval = interval_->GetValue();
  form.dayOfWeek = dayOfWeek_->GetValue();
  form.snap = snap_->GetValue();
  form.nthChoice = std::max(0, nth_->GetSelection());
  form.weekday = std::max(0, weekday_->GetSelection());
  form.end =
      after_->GetValue() ? RecurrenceEnd::After : (byDate_->GetValue() ? RecurrenceEnd::ByDate : RecurrenceEnd::Never);
  form.occurrences = occurrences_->GetValue();
  const wxDateTime until = endDate_->GetValue();
  // The time of day is cut off before the conversion, and an invalid picker value leaves the
  // form's own default end date.
  if (until.IsValid()) form.endDate = fromWxDateTime(until.GetDateOnly()).date();
  return form;
}

// The order matters: the refusal is checked before buildRule, and rule_ is assigned last, so a
// refused form changes nothing. A default-constructed dialog has no rule and gets false.
bool CalendarRecurrence::tryAccept() {
  if (!rule_) return false;
  const RecurrenceForm form = readForm();
  if (const std::string refusal = form.refusal(); !refusal.empty()) {
    wxMessageBox(wxString::FromUTF8(refusal), editing::kInvalidNonWorkCaption, wxOK | wxICON_ERROR, this);
    return false;
  }
  // A pointer fetched from getRule earlier still refers to the clone, so callers have to ask again
  // after OK.
  rule_ = form.buildRule();
  return true;
}

void CalendarRecurrence::updateFrequencyOptions() {
  const RecurrenceForm form = readForm();
  optionsBox_->SetLabel(form.optionsCaption());
  monthlyPanel_->Show(form.hasMonthlyOptions());
  updateIntervalUnit();
  Layout();
  // Hiding or showing the monthly panel changes the space needed. SetSizeHints refits the window
  // and resets its minimum size; Layout alone would only rearrange the controls within the old
  // size.
  GetSizer()->SetSizeHints(this);
}

// Runs after a change of frequency and of interval, as the form it reads holds both.
void CalendarRecurrence::updateIntervalUnit() { unit_->SetLabel(readForm().unitWord()); }

// Snapping belongs to a day of the month, the nth and weekday choices to a day of the week. The
// disabled side keeps its values, so switching back restores them.
void CalendarRecurrence::updateDayModeControls() {
  const bool dayOfWeek = dayOfWeek_->GetValue();
  snap_->Enable(!dayOfWeek);
  nth_->Enable(dayOfWeek);
  weekday_->Enable(dayOfWeek);
}

void CalendarRecurrence::updateEndControls() {
  occurrences_->Enable(after_->GetValue());
  endDate_->Enable(byDate_->GetValue());
}

void CalendarRecurrence::onFrequency(wxCommandEvent& event) {
  updateFrequencyOptions();
  event.Skip();
}

void CalendarRecurrence::onInterval(wxSpinEvent& event) {
  updateIntervalUnit();
  event.Skip();
}

void CalendarRecurrence::onDayMode(wxCommandEvent& event) {
  updateDayModeControls();
  event.Skip();
}

void CalendarRecurrence::onEnd(wxCommandEvent& event) {
  updateEndControls();
  event.Skip();
}

// Skipping passes the click on to wxDialog's own OK handling, which ends the dialog; without the
// skip it stays open for corrections.
void CalendarRecurrence::onOk(wxCommandEvent& event) {
  if (tryAccept()) event.Skip();
}

}  // namespace orvanto
