/*
 * Opens a form over a project's general data and writes it back on OK. Create reads the project
 * into loaded_, builds the controls, then fills them, and loaded_ stays unchanged as the record of
 * what the planner was shown. On OK the controls are gathered into a second form, and both forms
 * go to applyProjectInfo, whose result is kept in change_. The seam function at the end picks up
 * that result while the dialog still exists.
 */
#include "dialogs/projectinfo.h"

#include "datadateupdate.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"
#include "dialogs/projectdialogshow.h"
#include "ground/wxconversions.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kTitleId = 10001,
  kStartId = 10002,
  kDescriptionId = 10003,
  kDataDateId = 10004,
  kIdIncrementId = 10005,
  kCompressId = 10006,
};

constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
constexpr int kSmallestIncrement = 1;
constexpr int kLargestIncrement = 100000;

// Drops the time of day, so a date compares and is stored as a whole day. A picker without a valid
// date gives a default-constructed Instant.
schedule::Instant pickedDay(const wxDatePickerCtrl& picker) {
  const wxDateTime picked = picker.GetValue();
  return picked.IsValid() ? fromWxDateTime(picked.GetDateOnly()) : schedule::Instant();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectInfo, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectInfo, wxDialog)
  EVT_BUTTON(wxID_OK, ProjectInfo::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    ProjectInfo::ProjectInfo(wxWindow* parent, schedule::ProjectManager& project, const wxString& title,
                             const wxSize& size) {
  Create(parent, project, title, size);
}

// project_ and loaded_ must be set before createDialog runs the callback: createControls takes the
// pickers' dates from loaded_, and load needs the project to format the finish.
bool ProjectInfo::Create(wxWindow* parent, schedule::ProjectManager& project, const wxString& title,
                         const wxSize& size) {
  project_ = &project;
  loaded_ = editing::loadProjectInfo(project, editing::startOfToday());
  return createDialog(*this, {parent, kDialogId, title, size, kStyle}, [this] {
    createControls();
    load();
  });
}

void ProjectInfo::createControls() {
  // Dialog units follow the dialog's font, so the spacing scales with it; three units become one
  // pixel width used for every border here.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* grid = new wxGridBagSizer(0, 0);
  grid->SetEmptyCellSize(ConvertDialogToPixels(wxSize(7, 4)));
  const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
  // Puts a caption in column 0. The flags are passed in because the description's caption sits at
  // the top of its tall box while the others are centred on their row.
  const auto label = [&](const wxString& text, int row, int flags) {
    grid->Add(new wxStaticText(this, wxID_STATIC, text), wxGBPosition(row, 0), wxDefaultSpan, flags, border);
  };
  const auto line = [&](int row) {
    grid->Add(new wxStaticLine(this, wxID_STATIC), wxGBPosition(row, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, border);
  };

  label(_("Project Name:"), 0, labelFlags);
  title_ = new wxTextCtrl(this, kTitleId, wxString(), wxDefaultPosition,
                          wxSize(ConvertDialogToPixels(wxSize(167, 0)).GetWidth(), -1));
  grid->Add(title_, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  label(_("Description:"), 1, wxALIGN_RIGHT | wxALIGN_TOP | wxALL);
  description_ = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(167, 49)), wxTE_MULTILINE);
  grid->Add(description_, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  line(2);
  label(_("Project Start:"), 3, labelFlags);
  // The pickers get their dates here, at construction, and load does not set them again.
  start_ = new wxDatePickerCtrl(this, kStartId, toWxDateTime(loaded_.projectStart), wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  grid->Add(start_, wxGBPosition(3, 1), wxDefaultSpan, wxALL, border);
  label(_("Project Finish:"), 4, labelFlags);
  // Plain text, because the finish is only shown: getForm does not read it.
  finish_ = new wxStaticText(this, wxID_STATIC, wxString());
  grid->Add(finish_, wxGBPosition(4, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, border);
  label(_("Data Date:"), 5, labelFlags);
  dataDate_ = new wxDatePickerCtrl(this, kDataDateId, toWxDateTime(loaded_.dataDate), wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  grid->Add(dataDate_, wxGBPosition(5, 1), wxDefaultSpan, wxALL, border);
  line(6);
  label(_("ID Increment:"), 7, labelFlags);
  // The 10 is only a starting value, which load replaces with the project's increment.
  idIncrement_ = new wxSpinCtrl(this, kIdIncrementId, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                kSmallestIncrement, kLargestIncrement, 10, "wxSpinCtrl");
  grid->Add(idIncrement_, wxGBPosition(7, 1), wxDefaultSpan, wxALL, border);
  line(8);
  compress_ = new wxCheckBox(this, kCompressId, _("Save as compressed file"));
  grid->Add(compress_, wxGBPosition(9, 0), wxGBSpan(1, 2), wxALL, border);
  // Extra room from resizing goes to column 1 and row 1, so the description box grows while the
  // other rows keep their height.
  grid->AddGrowableCol(1);
  grid->AddGrowableRow(1);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 1, wxEXPAND);
  addOkCancelRow(*this, *column, border);
  SetSizer(column);
}

// Fills the controls that createControls left blank. The finish comes from the project itself,
// since it is not an editable field.
void ProjectInfo::load() {
  // ChangeValue, unlike SetValue, raises no text event, so filling the form does not look like
  // typing.
  title_->ChangeValue(wxString::FromUTF8(loaded_.title));
  description_->ChangeValue(wxString::FromUTF8(loaded_.description));
  if (loaded_.projectStartUnset) LOG(WARNING) << "Project Info: the schedule has no project start; showing today";
  if (loaded_.dataDateUnset) LOG(WARNING) << "Project Info: the storepoint has no data date; showing today";
  finish_->SetLabel(wxString::FromUTF8(project_->formatDate(editing::projectFinishShown(*project_))));
  idIncrement_->SetValue(loaded_.idIncrement);
  compress_->SetValue(loaded_.compressFile);
}

// Starts from a copy of loaded_, so fields without a control, such as projectStartUnset and
// dataDateUnset, keep the values they were read with.
editing::ProjectInfoForm ProjectInfo::getForm() const {
  editing::ProjectInfoForm form = loaded_;
  form.title = title_->GetValue().utf8_string();
  form.description = description_->GetValue().utf8_string();
  form.projectStart = pickedDay(*start_);
  form.dataDate = pickedDay(*dataDate_);
  form.idIncrement = idIncrement_->GetValue();
  form.compressFile = compress_->GetValue();
  return form;
}

bool ProjectInfo::tryAccept() {
  // Passing both forms lets the edits be told apart from the values first shown. loaded_ is not
  // refreshed afterwards, so another call would still compare with the state read in Create.
  change_ = editing::applyProjectInfo(*project_, loaded_, getForm());
  return true;
}

void ProjectInfo::onOk(wxCommandEvent& event) {
  // Skip passes the click on to wxDialog's own OK handling, which closes the dialog. The project
  // is therefore already written when ShowModal returns wxID_OK.
  if (tryAccept()) event.Skip();
}

int DialogSeam::showProjectInfo(const DialogPlacement& placement, wxView& view, ProjectInfoAnswer& answer) {
  // The change is taken inside the callback because showOverProject keeps the dialog as a local,
  // which is gone once it returns.
  return showOverProject<ProjectInfo>(placement, view, [&answer](ProjectInfo& d) { answer.change = d.getChange(); });
}

}  // namespace orvanto
