/*
 * Collects the choices for an XER export and returns them as one options record. Create has
 * createDialog build the controls through createControls, then fills in the project's title and
 * proposes a short name from it. After that, events keep the controls in step: each change of the
 * project name brings a new proposal until the short name is edited, and a clicked radio button is
 * selected within its own set. OK passes only when both names are filled. getOptions reads the
 * controls directly, so it needs a dialog whose controls have been created.
 */
#include "dialogs/exportxer.h"

#include "activitymanager.h"
#include "dialogs/dialogcreation.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <regex>

namespace orvanto {

namespace {

// The event table and selectOnly tell controls apart by these numbers, so each control they handle
// needs its own. The plain texts can share kLabelId because no handler looks for them.
enum : wxWindowID {
  kDialogId = 10000,
  kProjectNameId = 10001,
  kShortNameId = 10002,
  kWbsFromLevelCodesId = 10003,
  kWbsFromShownCodesId = 10004,
  kNoWbsId = 10005,
  kLumpSumId = 10006,
  kDurationTypeId = 10007,
  kPhysicalTypeId = 10008,
  kDurationLinkId = 10009,
  kLabelId = 5105,
};

// Used twice: SetMaxLength holds back typing, and xerShortNameFor cuts the proposal, which is set
// by the program and not typed.
constexpr std::size_t kShortNameLimit = 20;

// Returns the first capture group of each match, from left to right, so a pattern passed here
// needs a group: without one the results would be empty strings.
std::vector<std::string> allMatches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += part;
  return text;
}

// Tries four rules from the most to the least specific. "Plant 2024 Upgrade" gives "2024", "North
// Bridge Repair" gives "NBR", "north bridge repair" gives "nbr", and "New bridge", with only two
// initials, gives "New". A name without any word gives an empty string. The patterns are static
// because this runs at each change of the project name and compiling a regex is slow.
std::string proposedShortName(const std::string& name) {
  static const std::regex kCapitalRun("([A-Z0-9]{3,})");
  static const std::regex kCapitalInitial("\\b([A-Z])");
  static const std::regex kInitial("\\b([a-zA-Z])");
  static const std::regex kWord("\\b(\\w+)\\b");
  std::smatch match;
  // The run may sit inside a word, and the first one wins even if a later one is longer.
  if (std::regex_search(name, match, kCapitalRun)) return match[1].str();
  // Lower-case words drop out here: "North Bridge of Kent" gives "NBK", where the next rule would
  // give "NBoK".
  if (const auto capitals = allMatches(name, kCapitalInitial); capitals.size() >= 3) return joined(capitals);
  if (const auto initials = allMatches(name, kInitial); initials.size() >= 3) return joined(initials);
  // Digits count as word characters, so "12 b" ends here with "12".
  if (std::regex_search(name, match, kWord)) return match[1].str();
  return {};
}

// Whether the planner left remaining and original durations of unstarted work as one.
bool durationsLinked(const schedule::ProjectManager& project) {
  // Without an active schedule there is no activity to contradict the link, so the answer is the
  // same as for an empty one.
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  if (schedule == nullptr) return true;
  for (auto it = schedule->activitiesBegin(); it != schedule->activitiesEnd(); ++it) {
    const schedule::Activity& activity = **it;
    // Work under way or finished is passed over, since progress alone makes its two durations
    // differ. One unstarted activity with, say, 10 days original and 8 remaining is enough to
    // answer false.
    if (!activity.isStarted() && !activity.isFinished() &&
        !(activity.getRemainingDuration() == activity.getOriginalDuration()))
      return false;
  }
  return true;
}

}  // namespace

std::string xerShortNameFor(std::string_view projectName) {
  std::string name = proposedShortName(std::string(projectName));
  if (name.size() > kShortNameLimit) name.resize(kShortNameLimit);
  return name;
}

// Creation by class name goes through the default constructor, which leaves project_ null; this is
// why Create and createControls test it.
wxIMPLEMENT_DYNAMIC_CLASS(ExportXerDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ExportXerDialog, wxDialog) EVT_TEXT(kProjectNameId, ExportXerDialog::onProjectName)
    EVT_RADIOBUTTON(kWbsFromLevelCodesId, ExportXerDialog::onWbsChoice)
        EVT_RADIOBUTTON(kWbsFromShownCodesId, ExportXerDialog::onWbsChoice)
            EVT_RADIOBUTTON(kNoWbsId, ExportXerDialog::onWbsChoice)
                EVT_RADIOBUTTON(kDurationTypeId, ExportXerDialog::onPercentCompleteType)
                    EVT_RADIOBUTTON(kPhysicalTypeId, ExportXerDialog::onPercentCompleteType)
                        EVT_BUTTON(wxID_OK, ExportXerDialog::onOk) wxEND_EVENT_TABLE()

                            ExportXerDialog::ExportXerDialog(const schedule::ProjectManager& project, wxWindow* parent,
                                                             wxWindowID id, const wxString& caption,
                                                             const wxPoint& position, const wxSize& size, long style)
    : project_(&project) {
  // project_ is already set here, and has to be: Create reads the title from it and createControls
  // the state of the duration link.
  Create(parent, id, caption, position, size, style);
}

bool ExportXerDialog::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                             long) {
  // The code below uses projectName_ at once, so it relies on createControls having run when this
  // succeeds.
  if (!createDialog(*this,
                    {parent, kDialogId, caption, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
                    [this] { createControls(); })) {
    return false;
  }
  // ChangeValue sends no text event, so the proposal is asked for explicitly afterwards.
  if (project_ != nullptr) projectName_->ChangeValue(wxString::FromUTF8(project_->title));
  updateShortName();
  return true;
}

void ExportXerDialog::createControls() {
  // Dialog units follow the font, so the spacing grows with the text.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* names = new wxFlexGridSizer(2, 0, 0);
  names->AddGrowableCol(1);
  names->Add(new wxStaticText(this, kLabelId, _("Project name"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
             wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  projectName_ = new wxTextCtrl(this, kProjectNameId, wxString(), wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(167, -1)).GetWidth(), -1));
  names->Add(projectName_, 1, wxEXPAND | wxALL, border);
  names->Add(new wxStaticText(this, kLabelId, _("Short name"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
             wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  shortName_ = new wxTextCtrl(this, kShortNameId);
  shortName_->SetMaxLength(kShortNameLimit);
  names->Add(shortName_, 1, wxEXPAND | wxALL, border);
  column->Add(names, 0, wxEXPAND);

  // Each set is a group of its own: GTK cannot clear a single radio button,
  // so a group keeps the set exclusive, and the handlers select the clicked one.
  auto* wbs = new wxStaticBoxSizer(wxVERTICAL, this, _("WBS generation"));
  auto* note =
      new wxStaticText(wbs->GetStaticBox(), kLabelId,
                       _("A work breakdown structure can be created from the Activity Codes already in this project."));
  // Unwrapped, the note would make the dialog as wide as the whole sentence.
  note->Wrap(ConvertDialogToPixels(wxSize(250, -1)).GetWidth());
  wbs->Add(note, 0, wxALL, border);
  // wxRB_GROUP starts the set and the next two buttons join it. The positions matter: getOptions
  // reads index 1 as the displayed codes and index 2 as no WBS.
  wbs_[0] = new wxRadioButton(wbs->GetStaticBox(), kWbsFromLevelCodesId,
                              _("Create WBS by converting Activity Codes with \"WBS Level\" names"), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
  wbs_[0]->SetToolTip(
      _("Use any activity codes with the name \"WBS Level #\" to create the Work Breakdown "
        "Structure.  Unused code values are not included."));
  wbs_[1] = new wxRadioButton(wbs->GetStaticBox(), kWbsFromShownCodesId,
                              _("Create WBS by converting displayed Activity Codes"));
  wbs_[1]->SetToolTip(
      _("Use the current activity code assignments and ordering to generate a Work Breakdown "
        "Structure.  Unused code values are not included."));
  wbs_[2] = new wxRadioButton(wbs->GetStaticBox(), kNoWbsId, _("Export no WBS"));
  for (wxRadioButton* button : wbs_) wbs->Add(button, 0, wxALL, border);
  wbs_[0]->SetValue(true);
  column->Add(wbs, 0, wxEXPAND | wxALL, border);

  durationLink_ =
      new wxCheckBox(this, kDurationLinkId, _("Link Remaining and Original durations for unstarted activities"));
  durationLink_->SetValue(project_ == nullptr || durationsLinked(*project_));
  column->Add(durationLink_, 0, wxALL, border);

  column->Add(new wxStaticText(this, kLabelId, _("Percent complete type:")), 0, wxALL, border);
  // A second wxRB_GROUP keeps this choice independent of the WBS one.
  percent_[0] = new wxRadioButton(this, kDurationTypeId, _("Duration"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  percent_[1] = new wxRadioButton(this, kPhysicalTypeId, _("Physical"));
  for (wxRadioButton* button : percent_) column->Add(button, 0, wxLEFT, 4 * border);
  percent_[0]->SetValue(true);

  lumpSum_ = new wxCheckBox(this, kLumpSumId, _("Export Cost Accounts as Lump Sum Resource"));
  column->Add(lumpSum_, 0, wxALL, border);

  // The only item of the column with a stretch factor: it takes up extra height when the dialog is
  // enlarged, which keeps the buttons at the bottom.
  column->Add(4, 4, 1);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

// The first button of each set is not read; it is what remains when the others are off. The lump
// sum and duration link boxes are phrased the opposite way to their options, hence the negations.
prj_convert::XerExportOptions ExportXerDialog::getOptions() const {
  prj_convert::XerExportOptions options;
  options.projectName = projectName_->GetValue().utf8_string();
  options.shortName = shortName_->GetValue().utf8_string();
  options.wbsSource = wbs_[1]->GetValue()   ? prj_convert::XerExportOptions::kWbsFromShownCodes
                      : wbs_[2]->GetValue() ? prj_convert::XerExportOptions::kNoWbs
                                            : prj_convert::XerExportOptions::kWbsFromLevelCodes;
  options.skipLumpSum = !lumpSum_->GetValue();
  options.percentCompleteType = percent_[1]->GetValue() ? 1 : 0;
  options.unlinkDurations = !durationLink_->GetValue();
  return options;
}

// Typing in the short name marks it modified, and from then on the project name no longer affects
// it. The null test covers a text event that arrives while createControls has made the project
// name but not yet the short name.
void ExportXerDialog::updateShortName() {
  if (shortName_ == nullptr || shortName_->IsModified()) return;
  // ChangeValue: the proposal is no edit of the planner's.
  shortName_->ChangeValue(wxString::FromUTF8(xerShortNameFor(projectName_->GetValue().utf8_string())));
}

void ExportXerDialog::onProjectName(wxCommandEvent&) { updateShortName(); }

namespace {

// The size is deduced from the array, so one function serves the set of three and the set of two.
// Only the clicked button is set; the radio group clears the others.
template <std::size_t N>
void selectOnly(wxRadioButton* const (&buttons)[N], wxWindowID clicked) {
  for (wxRadioButton* button : buttons)
    if (button->GetId() == clicked) button->SetValue(true);
}

}  // namespace

void ExportXerDialog::onWbsChoice(wxCommandEvent& event) { selectOnly(wbs_, event.GetId()); }

void ExportXerDialog::onPercentCompleteType(wxCommandEvent& event) { selectOnly(percent_, event.GetId()); }

// Returning without Skip keeps the event from wxDialog's own OK handling, so the dialog stays
// open. With both names filled, Skip lets that handling close it with wxID_OK.
void ExportXerDialog::onOk(wxCommandEvent& event) {
  if (projectName_->GetValue().empty()) {
    wxMessageBox(_("Project Name is required."), _("Missing field"), wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  if (shortName_->GetValue().empty()) {
    wxMessageBox(_("Short Name is required."), _("Missing field"), wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  event.Skip();
}

}  // namespace orvanto
