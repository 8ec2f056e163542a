/*
 * Lets the user add, copy, rename, remove and adjust the calendars of a storepoint's schedule. The
 * changes collect in edits_, whose apply is called only when OK is accepted. Each list row carries
 * a pointer to its entry in edits_, and the selected row decides what the name field, month and
 * weekday boxes show. User events lead to the action methods, which change the entry and then
 * refresh the controls concerned. Because rows point at entries, a row has to go before its entry
 * does.
 */
#include "dialogs/calendarcreator.h"

#include "bitmapmanager.h"
#include "clock.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "ground/wxconversions.h"
#include "recurrenceform.h"
#include "schedulingyears.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/generic/calctrlg.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace orvanto {

namespace {

using editing::CalendarEdits;
using editing::CalendarEntry;

// These are positions in the image list, so they must match the order in which fillList adds the
// pictures.
constexpr int kPlainImage = 0;
constexpr int kDefaultImage = 1;
// Sunday is 0. The same index is added to kSundayId for the box ids and passed to the edits as the
// weekday.
const wxString kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Reads back the pointer that appendListItem stored. GetFirstSelected gives -1 when nothing is
// selected, which becomes null here, so callers need a single test for "no calendar".
CalendarEntry* entryOf(const wxListView& list, long row) {
  return row < 0 ? nullptr : reinterpret_cast<CalendarEntry*>(list.GetItemData(row));
}

schedule::ActivityManager& scheduleOf(schedule::Storepoint& storepoint) {
  // A storepoint always owns its schedule once it is part of a project.
  return *storepoint.activityManager;
}

}  // namespace

const wxColour CalendarCreator::kNonWorkColour(213, 95, 74);

// Creation by class name needs the default constructor, which makes neither edits nor controls;
// this is why the destructor tests list_ first.
wxIMPLEMENT_DYNAMIC_CLASS(CalendarCreator, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CalendarCreator, wxDialog)
    EVT_LIST_ITEM_SELECTED(CalendarCreator::kListId, CalendarCreator::onSelection)
    EVT_LIST_ITEM_DESELECTED(CalendarCreator::kListId, CalendarCreator::onSelection)
    EVT_LIST_END_LABEL_EDIT(CalendarCreator::kListId, CalendarCreator::onEndLabelEdit)
    EVT_BUTTON(CalendarCreator::kAddId, CalendarCreator::onAdd)
    EVT_BUTTON(CalendarCreator::kCopyId, CalendarCreator::onCopy)
    EVT_BUTTON(CalendarCreator::kRemoveId, CalendarCreator::onRemove)
    EVT_BUTTON(CalendarCreator::kSetDefaultId, CalendarCreator::onSetDefault)
    EVT_TEXT(CalendarCreator::kNameId, CalendarCreator::onName)
    EVT_CALENDAR_SEL_CHANGED(CalendarCreator::kMonthId, CalendarCreator::onDaySelected)
    EVT_CALENDAR_PAGE_CHANGED(CalendarCreator::kMonthId, CalendarCreator::onPageChanged)
    EVT_BUTTON(CalendarCreator::kToggleDayId, CalendarCreator::onToggleDay)
    EVT_BUTTON(CalendarCreator::kRepeatId, CalendarCreator::onRepeat)
    EVT_COMMAND_RANGE(CalendarCreator::kSundayId, CalendarCreator::kSundayId + 6, wxEVT_CHECKBOX,
                      CalendarCreator::onWeekday)
    EVT_BUTTON(wxID_OK, CalendarCreator::onOk)
wxEND_EVENT_TABLE();
// clang-format on

CalendarCreator::CalendarCreator() = default;

// The edits exist before the controls, since fillList reads its rows from them. updateControls
// comes last, when list, buttons and pictures are all in place. The position argument is not used.
CalendarCreator::CalendarCreator(schedule::Storepoint& storepoint, wxWindow* parent, const wxString& caption,
                                 const wxSize& size, wxWindowID id, const wxPoint&, long style)
    : edits_(std::make_unique<CalendarEdits>(scheduleOf(storepoint))) {
  createDialog(*this, {parent, id, caption, size, style, wxDialogNameStr, DialogSizing::FitAndHold},
               [this] { createControls(); });
  fillList();
  BitmapManager& pictures = BitmapManager::instance();
  // The buttons were created without pictures. Only copy and remove get a disabled picture, as
  // updateControls never disables add_.
  add_->SetBitmap(pictures.getScaledBitmap("calendar--plus-@x.png", *this));
  copy_->SetBitmap(pictures.getScaledBitmap("calendar-relation-@x.png", *this));
  copy_->SetBitmapDisabled(pictures.getScaledBitmap("calendar-relation-disabled-@x.png", *this));
  remove_->SetBitmap(pictures.getScaledBitmap("calendar--minus-@x.png", *this));
  remove_->SetBitmapDisabled(pictures.getScaledBitmap("calendar--minus-disabled-@x.png", *this));
  updateControls();
}

CalendarCreator::~CalendarCreator() {
  // The list's label editor must not outlive the list's own handlers.
  if (list_ != nullptr && list_->GetEditControl() != nullptr) list_->EndEditLabel(true);
}

void CalendarCreator::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(17, 16));
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);

  auto* available = new wxStaticBoxSizer(wxVERTICAL, this, "Available Calendars");
  wxStaticBox* availableBox = available->GetStaticBox();
  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  list_ = new wxListView(availableBox, kListId, wxDefaultPosition,
                         wxSize(ConvertDialogToPixels(wxSize(167, -1)).GetWidth(), -1),
                         wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxLC_EDIT_LABELS);
  listRow->Add(list_, 1, wxEXPAND | wxALL, border);
  auto* listButtons = new wxBoxSizer(wxVERTICAL);
  add_ = new wxBitmapButton(availableBox, kAddId, wxNullBitmap, wxDefaultPosition, buttonSize);
  add_->SetToolTip("Add Calendar");
  copy_ = new wxBitmapButton(availableBox, kCopyId, wxNullBitmap, wxDefaultPosition, buttonSize);
  copy_->SetToolTip("Copy calendar");
  remove_ = new wxBitmapButton(availableBox, kRemoveId, wxNullBitmap, wxDefaultPosition, buttonSize);
  remove_->SetToolTip("Remove Calendar");
  for (wxBitmapButton* button : {add_, copy_, remove_}) listButtons->Add(button, 0, wxALL, border);
  listRow->Add(listButtons);
  available->Add(listRow, 1, wxEXPAND);
  setDefault_ =
      new wxButton(availableBox, kSetDefaultId, "Set as Default", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  available->Add(setDefault_, 0, wxALL, border);
  upper->Add(available, 2, wxEXPAND | wxALL, border);

  settings_ = new wxPanel(this, kSettingsPanelId);
  auto* settingsColumn = new wxStaticBoxSizer(wxVERTICAL, settings_, "Calendar Settings");
  wxStaticBox* settingsBox = settingsColumn->GetStaticBox();
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(settingsBox, wxID_STATIC, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  name_ = new wxTextCtrl(settingsBox, kNameId);
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  settingsColumn->Add(nameRow, 0, wxEXPAND);
  auto* calendarRow = new wxBoxSizer(wxHORIZONTAL);
  auto* monthColumn = new wxBoxSizer(wxVERTICAL);
  // The month opens on today by the program's own clock, with the time of day dropped.
  month_ = new wxGenericCalendarCtrl(settingsBox, kMonthId, toWxDateTime(schedule::Instant(base::currentTime().date())),
                                     wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
  monthColumn->Add(month_, 0, wxALL, border);
  auto* dayButtons = new wxBoxSizer(wxHORIZONTAL);
  toggleDay_ =
      new wxButton(settingsBox, kToggleDayId, "Set as Non-Work", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  repeat_ = new wxButton(settingsBox, kRepeatId, "Repeat...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  dayButtons->Add(toggleDay_, 0, wxALL, border);
  dayButtons->Add(repeat_, 0, wxALL, border);
  monthColumn->Add(dayButtons, 0, wxALIGN_CENTER_HORIZONTAL);
  calendarRow->Add(monthColumn);
  auto* workDays = new wxStaticBoxSizer(wxVERTICAL, settingsBox, "Work Days");
  // The ids run from kSundayId to kSundayId + 6, the range the event table sends to onWeekday.
  // Wednesday, for example, has kSundayId + 3, and onWeekday gets 3 back by subtraction.
  for (int weekday = 0; weekday < 7; ++weekday) {
    auto* box = new wxCheckBox(workDays->GetStaticBox(), kSundayId + weekday, kWeekdays[weekday]);
    weekdayBoxes_.at(static_cast<std::size_t>(weekday)) = box;
    workDays->Add(box, 0, wxALL, border);
  }
  calendarRow->Add(workDays, 0, wxALL, border);
  settingsColumn->Add(calendarRow);
  settings_->SetSizer(settingsColumn);
  upper->Add(settings_, 0, wxEXPAND | wxALL, border);
  column->Add(upper, 1, wxEXPAND);

  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, border);
  SetSizer(column);

  month_->SetHeaderColours(month_->GetParent()->GetForegroundColour(), month_->GetBackgroundColour());
  // The normal font has to be read before the control itself is set to bold, or working and
  // non-work days would look alike. refreshMonth then gives each day one of the two fonts.
  normalFont_ = month_->GetFont();
  nonWorkFont_ = normalFont_.Bold();
  month_->SetFont(nonWorkFont_);
}

void CalendarCreator::fillList() {
  auto* images = new wxImageList(16, 16);
  BitmapManager& pictures = BitmapManager::instance();
  for (const char* name : {"calendar-month-1x.png", "calendar-month-default-1x.png"}) {
    // A missing picture leaves a blank, and the list keeps its two images.
    const wxBitmap& picture = pictures.getBitmap(name);
    images->Add(picture.IsOk() ? picture : wxBitmap(16, 16));
  }
  // AssignImageList makes the list control the owner of the images, so they are not deleted here.
  list_->AssignImageList(images, wxIMAGE_LIST_SMALL);
  list_->InsertColumn(0, "Name");
  for (const auto& entry : edits_->entries()) appendListItem(*entry);
}

// Adds the entry as the last row and ties the two together by address. The entries are held
// through pointers, so an address stays good when further calendars are added; it ends when the
// entry is removed.
long CalendarCreator::appendListItem(CalendarEntry& entry) {
  const long row = list_->InsertItem(list_->GetItemCount(), wxString::FromUTF8(entry.edited->getName()),
                                     edits_->isDefault(entry) ? kDefaultImage : kPlainImage);
  list_->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(&entry));
  fitColumn();
  return row;
}

// Runs after each insertion, because a new row can bring up a scroll bar and narrow the client
// area. The column stays 2 pixels inside it: a client width of 200 gives 198.
void CalendarCreator::fitColumn() { list_->SetColumnWidth(0, list_->GetClientSize().GetWidth() - 2); }

// Searches the rows by entry address and gives -1 if none matches. Null also gives -1, as
// appendListItem stores the address of a real entry in each row.
long CalendarCreator::rowOf(const CalendarEntry* entry) const {
  for (long row = 0; row < list_->GetItemCount(); ++row) {
    if (entryOf(*list_, row) == entry) return row;
  }
  return -1;
}

CalendarEntry* CalendarCreator::getSelectedEntry() const { return entryOf(*list_, list_->GetFirstSelected()); }

boost::gregorian::date CalendarCreator::getSelectedDay() const {
  return fromWxDateTime(month_->GetDate().GetDateOnly()).date();
}

// A negative row clears the selection. The list's selection events then bring the other controls
// up to date through onSelection.
void CalendarCreator::selectRow(long row) {
  if (row < 0) {
    if (const long selected = list_->GetFirstSelected(); selected >= 0) list_->Select(selected, false);
    return;
  }
  list_->Select(row);
}

// The new row must be selected before its label is edited, because renameSelected stores the typed
// name in the selected row's entry.
void CalendarCreator::addCalendar() {
  const long row = appendListItem(edits_->add());
  list_->Select(row);
  list_->EditLabel(row);
}

void CalendarCreator::copyCalendar() {
  const CalendarEntry* entry = getSelectedEntry();
  if (entry == nullptr) return;
  // The copy is selected and opened for renaming just like a new calendar, and for the same
  // reason.
  const long row = appendListItem(edits_->copy(*entry));
  list_->Select(row);
  list_->EditLabel(row);
}

void CalendarCreator::removeCalendar() {
  const long row = list_->GetFirstSelected();
  const CalendarEntry* entry = entryOf(*list_, row);
  if (entry == nullptr) return;
  // The default calendar keeps its row; remove is called here to get the refusal to show.
  if (edits_->isDefault(*entry)) {
    if (const auto refusal = edits_->remove(*entry)) tell(*refusal);
    return;
  }
  // A label being edited goes with its row; the row's events may still read
  // its entry, so the entry goes after it.
  if (list_->GetEditControl() != nullptr) list_->EndEditLabel(true);
  list_->DeleteItem(row);
  edits_->remove(*entry);
  list_->Arrange();
  // The selected row is gone, so the settings must stop showing the removed calendar.
  updateControls();
}

void CalendarCreator::setDefault() {
  const long row = list_->GetFirstSelected();
  const CalendarEntry* entry = entryOf(*list_, row);
  if (entry == nullptr) return;
  const CalendarEntry* previous = nullptr;
  // The old default has to be found before edits_->setDefault, since isDefault answers differently
  // afterwards.
  for (const auto& each : edits_->entries()) {
    if (edits_->isDefault(*each)) previous = each.get();
  }
  if (const auto refusal = edits_->setDefault(*entry)) {
    tell(*refusal);
    return;
  }
  // The plain picture is set first. If row 0 was the default and row 2 is selected, row 0 gets
  // image 0 and row 2 image 1; if both are the same row, it still ends with the default picture.
  if (const long previousRow = rowOf(previous); previousRow >= 0) list_->SetItemImage(previousRow, kPlainImage);
  list_->SetItemImage(row, kDefaultImage);
  updateControls();
}

// Serves both the list's label editor and the name field. False means nothing was stored, either
// because the name is empty or because no calendar is selected; onEndLabelEdit then vetoes the
// edit.
bool CalendarCreator::renameSelected(const wxString& name) {
  if (name.empty()) {
    tell({"Change Calendar Name", "Calendars must have a name."});
    return false;
  }
  const long row = list_->GetFirstSelected();
  CalendarEntry* entry = entryOf(*list_, row);
  if (entry == nullptr) return false;
  edits_->rename(*entry, name.utf8_string());
  list_->SetItemText(row, name);
  return true;
}

// Returns false when no calendar is selected or the edits refuse, and leaves the box alone in both
// cases, so onWeekday can put it back. On success the box is set here too, which keeps it right
// for calls that did not start from a click.
bool CalendarCreator::setWeekdayNonWork(int weekday, bool nonWork) {
  CalendarEntry* entry = getSelectedEntry();
  if (entry == nullptr) return false;
  if (const auto refusal = edits_->setWeekdayNonWork(*entry, weekday, nonWork)) {
    tell(*refusal);
    return false;
  }
  getWeekdayBox(weekday)->SetValue(!nonWork);
  refreshMonth();
  return true;
}

// Without a selected calendar this returns false and changes nothing. Otherwise it returns what
// the edits report for the day, after the month and the other controls have been refreshed.
bool CalendarCreator::toggleDay() {
  CalendarEntry* entry = getSelectedEntry();
  if (entry == nullptr) return false;
  const bool nonWork = CalendarEdits::toggleDay(*entry, getSelectedDay());
  refreshMonth();
  updateControls();
  return nonWork;
}

void CalendarCreator::repeat() {
  CalendarEntry* entry = getSelectedEntry();
  if (entry == nullptr) return;
  const boost::gregorian::date day = getSelectedDay();
  // Null when the edits find no repeating rule for this day; the dialog then starts from a new
  // monthly rule. The same pointer goes to replaceRule after OK, so null there means there is no
  // earlier rule to replace.
  const std::shared_ptr<schedule::NonWork> found = CalendarEdits::repeatedRule(*entry, day);
  CalendarRecurrence dialog(found ? found : editing::RecurrenceForm::newMonthlyRule(day), this, 10000,
                            "Non-Work Recurrence", wxDefaultPosition, wxSize(267, 185));
  if (dialog.ShowModal() == wxID_OK) CalendarEdits::replaceRule(*entry, found, dialog.getRule());
  refreshMonth();
}

// Colours the shown month for the selected calendar: working days black in the normal font, others
// in kNonWorkColour and bold. Without a calendar, or outside the scheduling years, days and header
// turn grey.
void CalendarCreator::refreshMonth() {
  const wxDateTime shown = month_->GetDate();
  // wxDateTime counts months from 0 and boost from 1. February 2024 comes as 1 and becomes 2,
  // which gives 29 days, begin on 1 February and end on 1 March.
  const boost::gregorian::date first(static_cast<unsigned short>(shown.GetYear()),
                                     static_cast<unsigned short>(shown.GetMonth() + 1), 1);
  const int days = static_cast<int>(first.end_of_month().day());
  const schedule::Instant begin(first);
  const schedule::Instant end(first.end_of_month() + boost::gregorian::days(1));
  CalendarEntry* entry = getSelectedEntry();
  // Working time is known only in the years a schedule can work in.
  if (entry != nullptr && schedule::isWithinSchedulingYears(begin) && schedule::isWithinSchedulingYears(end)) {
    const schedule::WorkMask mask =
        entry->edited->getWorkMask(schedule::RealBasePeriod(begin, end, schedule::BaseUnit::Days));
    for (int day = 1; day <= days; ++day) {
      // Day 1 is at index 0 of the mask. A day beyond the mask's end counts as non-work and is not
      // looked up.
      const bool working = static_cast<std::size_t>(day - 1) < mask.size() && mask.isWorking(day - 1);
      // The calendar control takes ownership of each attribute and deletes the one it replaces.
      month_->SetAttr(day, new wxCalendarDateAttr(working ? *wxBLACK : kNonWorkColour, wxNullColour, wxNullColour,
                                                  working ? normalFont_ : nonWorkFont_));
    }
    // The other branch greys the header, so its colours have to be restored here.
    month_->SetHeaderColours(month_->GetParent()->GetForegroundColour(), month_->GetBackgroundColour());
  } else {
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (int day = 1; day <= days; ++day) {
      month_->SetAttr(day, new wxCalendarDateAttr(grey, wxNullColour, wxNullColour, normalFont_));
    }
    month_->SetHeaderColours(grey, month_->GetBackgroundColour());
  }
  month_->Refresh();
}

// The boxes show work days and the edits report non-work days, hence the negation. Without an
// entry all seven count as non-work, which leaves every box unchecked.
void CalendarCreator::showWorkDays(const CalendarEntry* entry) {
  const std::array<bool, 7> nonWork = entry == nullptr ? std::array<bool, 7>{true, true, true, true, true, true, true}
                                                       : CalendarEdits::nonWorkWeekdays(*entry->edited);
  for (std::size_t weekday = 0; weekday < 7; ++weekday) weekdayBoxes_.at(weekday)->SetValue(!nonWork.at(weekday));
}

// The label names what a click will do, not the day's present state: a non-work day reads "Set as
// Workday". Without a calendar the last label stays.
void CalendarCreator::updateToggleLabel() {
  CalendarEntry* entry = getSelectedEntry();
  if (entry == nullptr) return;
  const bool nonWork = entry->edited->isNonWork(editing::dayPeriod(getSelectedDay()), schedule::BaseUnit::Days);
  toggleDay_->SetLabel(nonWork ? "Set as Workday" : "Set as Non-Work");
}

// Brings every control that depends on the selection in line with it, and can be called at any
// time, also with nothing selected. Painting is held back until the function returns, so the steps
// do not flicker.
void CalendarCreator::updateControls() {
  const wxWindowUpdateLocker frozen(this);
  const CalendarEntry* entry = getSelectedEntry();
  settings_->Enable(entry != nullptr);
  if (entry != nullptr) {
    const bool isDefault = edits_->isDefault(*entry);
    remove_->Enable(!isDefault);
    setDefault_->Enable(!isDefault);
    // ChangeValue sends no text event. SetValue would run onName and rename the calendar merely
    // because it was shown.
    name_->ChangeValue(wxString::FromUTF8(entry->edited->getName()));
  } else {
    remove_->Enable(false);
    setDefault_->Enable(false);
    name_->ChangeValue(wxString());
  }
  showWorkDays(entry);
  copy_->Enable(entry != nullptr);
  refreshMonth();
  updateToggleLabel();
}

// Finishes an open label edit, applies the edits and empties the list. After a refusal the rows
// and edits are still there, and false keeps the dialog open for a correction.
bool CalendarCreator::tryAccept() {
  // A name still being typed into the list counts.
  if (list_->GetEditControl() != nullptr) list_->EndEditLabel(false);
  // Read before apply, so the answer does not depend on what apply leaves in the removed list.
  const bool removes = !edits_->removed().empty();
  if (const auto refusal = edits_->apply()) {
    tell(*refusal);
    return false;
  }
  removedCalendars_ = removes;
  // The rows hold pointers into the edits, so they are dropped once these have been applied.
  list_->DeleteAllItems();
  return true;
}

void CalendarCreator::tell(const editing::CalendarRefusal& refusal) {
  wxMessageBox(wxString::FromUTF8(refusal.message), wxString::FromUTF8(refusal.caption), wxOK | wxICON_ERROR, this);
}

// Moving the selection can send both a deselect and a select event. updateControls reads the
// selection afresh each time, so the last event leaves the right state.
void CalendarCreator::onSelection(wxListEvent& event) {
  updateControls();
  event.Skip();
}

// A cancelled edit changes nothing. After a refused name, Veto makes the list keep the old label;
// after an accepted one the name field follows, again without a text event.
void CalendarCreator::onEndLabelEdit(wxListEvent& event) {
  if (!event.IsEditCancelled()) {
    if (renameSelected(event.GetLabel())) {
      name_->ChangeValue(event.GetLabel());
    } else {
      event.Veto();
    }
  }
  event.Skip();
}

void CalendarCreator::onAdd(wxCommandEvent&) { addCalendar(); }
void CalendarCreator::onCopy(wxCommandEvent&) { copyCalendar(); }
void CalendarCreator::onRemove(wxCommandEvent&) { removeCalendar(); }
void CalendarCreator::onSetDefault(wxCommandEvent&) { setDefault(); }

void CalendarCreator::onName(wxCommandEvent& event) {
  // An emptied field keeps the last name until a new one is typed.
  if (!name_->GetValue().empty()) renameSelected(name_->GetValue());
  event.Skip();
}

void CalendarCreator::onDaySelected(wxCalendarEvent& event) {
  updateToggleLabel();
  event.Skip();
}

// Day attributes belong to day numbers, not dates, so after a change of month the old colours
// would stay on the new days without this.
void CalendarCreator::onPageChanged(wxCalendarEvent& event) {
  refreshMonth();
  event.Skip();
}

void CalendarCreator::onToggleDay(wxCommandEvent&) {
  if (getSelectedEntry() == nullptr) return;
  toggleDay();
  showWorkDays(getSelectedEntry());
}

void CalendarCreator::onRepeat(wxCommandEvent&) { repeat(); }

// The box has already changed when the event arrives. Unchecking Monday makes its value false and
// nonWork true; if that is refused, setting the value to nonWork checks the box again.
void CalendarCreator::onWeekday(wxCommandEvent& event) {
  const int weekday = event.GetId() - kSundayId;
  wxCheckBox* box = getWeekdayBox(weekday);
  const bool nonWork = !box->GetValue();
  if (!setWeekdayNonWork(weekday, nonWork)) box->SetValue(nonWork);
}

// As long as tryAccept returns false the click is not passed on, and the dialog stays open.
void CalendarCreator::onOk(wxCommandEvent& event) {
  if (tryAccept()) event.Skip();
}

// Runs the dialog through `hold` and overwrites the answer on every result. The flag is true only
// if OK was accepted and calendars had been removed; removing one and then cancelling gives false.
int showCalendarCreatorDialog(const DialogPlacement& placement, schedule::Storepoint& storepoint,
                              CalendarCreatorAnswer& answer, const DialogHold<CalendarCreator>& hold) {
  CalendarCreator dialog(storepoint, placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  answer.removedCalendars = result == wxID_OK && dialog.removedCalendars();
  return result;
}

int DialogSeam::showCalendarCreator(const DialogPlacement& placement, schedule::Storepoint& storepoint,
                                    CalendarCreatorAnswer& answer) {
  return showCalendarCreatorDialog(placement, storepoint, answer, showModally);
}

}  // namespace orvanto
