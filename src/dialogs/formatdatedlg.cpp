/*
 * Shows the active layout's date and time format in choices and check boxes and lets the planner
 * edit a copy of it. The constructor copies the format before the controls are made, since
 * building them ends by filling them from that copy. From then on each change event writes one
 * setting into the copy and redraws the preview it affects, so the copy and not the controls is
 * what apply hands to the layout. A value that no control can show therefore survives until the
 * planner picks another.
 */
#include "dialogs/formatdatedlg.h"

#include "clock.h"
#include "dialogs/formathost.h"
#include "dialogs/separatorchoice.h"
#include "document/projectdocument.h"
#include "layout/layout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <iterator>

namespace orvanto {

namespace {

// The event table below binds the handlers by these ids, so each has to be unique within the page.
enum : wxWindowID {
  kOrderId = 10001,
  kFullYearId = 10002,
  kDateSeparatorId = 10003,
  kMonthFormatId = 10004,
  kTimeSeparatorId = 10005,
  kMilitaryId = 10006,
};

// Positions are the values stored: the order and month format enumerations.
const char* const kOrders[] = {"Day/Month/Year", "Month/Day/Year", "Year/Month/Day",
                               "Year/Day/Month", "Day/Month",      "Month/Day"};
// A position here is the number the format stores, 2 for the abbreviated name. Reordering the
// entries would change the meaning of formats already stored.
const char* const kMonthFormats[] = {"Number", "Full Name", "Abbreviated Name"};

// The items are appended in array order to an unsorted choice, so an item's position equals its
// array index. A sorted choice would break the link between position and stored value.
wxChoice* makeChoice(wxWindow* parent, wxWindowID id, const char* const* items, int count) {
  auto* choice = new wxChoice(parent, id);
  for (int item = 0; item < count; ++item) choice->Append(wxString::FromUTF8(items[item]));
  return choice;
}

}  // namespace

wxIMPLEMENT_CLASS(FormatDateDlg, FormatOptionsPage);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatDateDlg, FormatOptionsPage)
    EVT_CHOICE(kOrderId, FormatDateDlg::onOrderChanged)
    EVT_CHECKBOX(kFullYearId, FormatDateDlg::onFullYearChanged)
    EVT_CHOICE(kDateSeparatorId, FormatDateDlg::onDateSeparatorChanged)
    EVT_CHOICE(kMonthFormatId, FormatDateDlg::onMonthFormatChanged)
    EVT_CHOICE(kTimeSeparatorId, FormatDateDlg::onTimeSeparatorChanged)
    EVT_CHECKBOX(kMilitaryId, FormatDateDlg::onMilitaryChanged)
wxEND_EVENT_TABLE();
// clang-format on

FormatDateDlg::FormatDateDlg(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size), sample_(base::currentTime().date()) {
  // Without an active layout the page starts from a default format, and apply then returns false.
  if (const schedule::Layout* layout = activeLayout()) format_ = layout->getDateFormat();
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre();
}

void FormatDateDlg::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, _("Date Format"));
  column->Add(group, 0, wxEXPAND | wxALL, border);
  wxWindow* box = group->GetStaticBox();
  // Three columns: label, field and an extra control. The grid fills row by row in the order of
  // the calls, so each row has to add exactly three cells.
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  grid->AddGrowableCol(1);
  group->Add(grid, 0, wxEXPAND);

  const auto label = [&](const wxString& text) {
    grid->Add(new wxStaticText(box, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  };
  const auto field = [&](wxWindow* control) { grid->Add(control, 0, wxEXPAND | wxALL, border); };
  const auto extra = [&](wxWindow* control) {
    // An empty cell still has to be added; without it the next row's label would slide into the
    // third column and shift everything after it.
    if (control == nullptr) {
      grid->AddSpacer(0);
      return;
    }
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  };

  order_ = makeChoice(box, kOrderId, kOrders, std::size(kOrders));
  fullYear_ = new wxCheckBox(box, kFullYearId, _("4-Digit year"));
  dateSeparator_ = makeSeparatorChoice(box, kDateSeparatorId, {"-", ".", "/"});
  monthFormat_ = makeChoice(box, kMonthFormatId, kMonthFormats, std::size(kMonthFormats));
  datePreview_ = new wxStaticText(box, wxID_STATIC, wxString());
  timeSeparator_ = makeSeparatorChoice(box, kTimeSeparatorId, {":", "."});
  // The blanks are part of the label as the program has always shown it.
  military_ = new wxCheckBox(box, kMilitaryId, _("24 Hour    "));
  timePreview_ = new wxStaticText(box, wxID_STATIC, wxString());

  label(_("Date Order"));
  field(order_);
  extra(fullYear_);
  label(_("Date Separator"));
  field(dateSeparator_);
  extra(nullptr);
  label(_("Month Format"));
  field(monthFormat_);
  extra(nullptr);
  label(_("Preview:"));
  field(datePreview_);
  extra(nullptr);
  label(_("Time Separator"));
  field(timeSeparator_);
  extra(military_);
  label(_("Preview:"));
  field(timePreview_);
  extra(nullptr);

  SetSizer(column);
  // Comes last because it writes into the controls and both previews, which have to exist by then.
  fillControls();
}

// Setting these controls from code sends no change events, so filling them does not run the
// handlers and leaves format_ as it was copied.
void FormatDateDlg::fillControls() {
  selectSeparator(*dateSeparator_, format_.getDateSeparator());
  selectSeparator(*timeSeparator_, format_.getTimeSeparator());
  // An order or month format from outside the lists selects nothing.
  const auto selectPosition = [](wxChoice& choice, int position) {
    // With six orders, position 5 selects "Month/Day", while 6 or -1 clears the selection. The odd
    // value stays in format_ until the planner picks an order.
    const bool offered = position >= 0 && position < static_cast<int>(choice.GetCount());
    choice.SetSelection(offered ? position : wxNOT_FOUND);
  };
  selectPosition(*order_, format_.getOrder());
  selectPosition(*monthFormat_, format_.getMonthFormat());
  fullYear_->SetValue(format_.getFullYear());
  military_->SetValue(format_.getMilitary());
  showDatePreview();
  showTimePreview();
}

// Both previews format the same fixed sample with the edited copy, so they show what apply would
// store.
void FormatDateDlg::showDatePreview() { datePreview_->SetLabel(wxString::FromUTF8(format_.formatDate(sample_))); }

void FormatDateDlg::showTimePreview() { timePreview_->SetLabel(wxString::FromUTF8(format_.formatTime(sample_))); }

void FormatDateDlg::onOrderChanged(wxCommandEvent& event) {
  // The position is stored as it is, which works because the list is in the order of the stored
  // values. The handler runs on a pick by the planner, so the selection is a real position.
  format_.setOrder(order_->GetSelection());
  showDatePreview();
  event.Skip();
}

void FormatDateDlg::onFullYearChanged(wxCommandEvent& event) {
  format_.setFullYear(fullYear_->GetValue());
  showDatePreview();
  event.Skip();
}

void FormatDateDlg::onDateSeparatorChanged(wxCommandEvent& event) {
  // The separator is read from the choice only here, after a pick. Reading it in apply instead
  // would lose a stored separator that the choice can't show.
  format_.setDateSeparator(chosenSeparator(*dateSeparator_));
  showDatePreview();
  event.Skip();
}

void FormatDateDlg::onMonthFormatChanged(wxCommandEvent& event) {
  format_.setMonthFormat(monthFormat_->GetSelection());
  showDatePreview();
  event.Skip();
}

void FormatDateDlg::onTimeSeparatorChanged(wxCommandEvent& event) {
  // The time separator affects only the time, so the date preview is left alone.
  format_.setTimeSeparator(chosenSeparator(*timeSeparator_));
  showTimePreview();
  event.Skip();
}

void FormatDateDlg::onMilitaryChanged(wxCommandEvent& event) {
  format_.setMilitary(military_->GetValue());
  showTimePreview();
  event.Skip();
}

bool FormatDateDlg::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // The whole copy is written without a comparison. Whether that counts as a change is left to the
  // layout, whose mark then decides about the document.
  layout->setDateFormat(format_);
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

}  // namespace orvanto
