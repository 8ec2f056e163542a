/*
 * Builds a form for a new project's first values and turns what its controls hold into plain data.
 * The constructor with arguments goes straight to Create, which hands createDialog the frame
 * settings and a callback that runs createControls. That step stores the four control pointers,
 * and getChoices reads through them, so getChoices needs a dialog whose controls have been built.
 */
#include "dialogs/newproject.h"

#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/dialogcreation.h"
#include "ground/wxconversions.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

// Counted up from the first value: the dialog is 10000, the title 10001, the description 10002,
// the calendar 10003 and the start 10004.
enum : wxWindowID { kDialogId = 10000, kTitleId, kDescriptionId, kCalendarId, kStartId };

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(NewProject, wxDialog);

NewProject::NewProject(wxWindow* parent, const wxString& title, const wxSize& size) { Create(parent, title, size); }

bool NewProject::Create(wxWindow* parent, const wxString& title, const wxSize& size) {
  return createDialog(
      *this,
      {parent, kDialogId, title, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxDialogNameStr, DialogSizing::FitOnly},
      [this] { createControls(); });
}

void NewProject::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Title:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
  title_ = new wxTextCtrl(this, kTitleId);
  column->Add(title_, 0, wxEXPAND | wxALL, border);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Description:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
  description_ = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(167, 49)), wxTE_MULTILINE);
  column->Add(description_, 0, wxEXPAND | wxALL, border);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  // Column 1 holds the date picker and the calendar choice. It takes the spare width, while the
  // labels in column 0 keep theirs.
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Project Start:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  start_ = new wxDatePickerCtrl(this, kStartId, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
  grid->Add(start_, 0, wxEXPAND | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Calendar:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  calendar_ = new wxChoice(this, kCalendarId);
  // The names the new storepoint's calendars will have.
  for (const auto& standard : schedule::makeDefaultCalendars()) {
    calendar_->Append(wxString::FromUTF8(standard->getName()));
  }
  // Set after the loop, because a selection needs an entry to point at. The first name is what
  // getChoices returns if the planner leaves the list alone.
  calendar_->SetSelection(0);
  grid->Add(calendar_, 0, wxEXPAND | wxALL, border);
  column->Add(grid, 0, wxEXPAND);

  // The proportion of 1 gives this spacer the spare height, which keeps the buttons at the foot.
  column->Add(4, 4, 1);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

editing::NewProjectChoices NewProject::getChoices() const {
  editing::NewProjectChoices choices;
  choices.title = title_->GetValue().utf8_string();
  choices.description = description_->GetValue().utf8_string();
  // The calendar leaves the dialog as a name, not as a list position; with nothing selected the
  // name is empty.
  choices.calendarName = calendar_->GetStringSelection().utf8_string();
  choices.startDate = fromWxDateTime(start_->GetValue().GetDateOnly());
  return choices;
}

}  // namespace orvanto
