/*
 * Collects the settings of an SDEF export and stores them in the project. Create builds the
 * controls, then loadSettings fills them and takes the project's code mapping into mapping_. While
 * the dialog is open, typing refreshes the marker beside a field, and Add and Remove change
 * mapping_ and have refreshMappingList rebuild the list and both choices from it. The project is
 * written in onOk alone, once the four texts are filled in, so Cancel leaves it as it was. Texts,
 * markers and limits share one index, and so do the switches and their labels.
 */
#include "dialogs/exportsdefdlg.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "dialogs/dialogcreation.h"
#include "projectmanager.h"
#include "sdef_export/sdefexport.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <array>
#include <utility>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kProjectNameId = 10002,
  kProjectIdentifierId = 10003,
  kContractNumberId = 10004,
  kContractorNameId = 10005,
  kMappingListId = 10006,
  kFieldChoiceId = 10007,
  kCodeChoiceId = 10008,
  kAddId = 10009,
  kRemoveId = 10010,
  // The first of a run: createControls gives switch number n this id plus n, so the five switches
  // take 10011 to 10015. Another id must stay clear of that range.
  kYearlessHolidaysId = 10011,
};

constexpr std::array<std::size_t, ExportSdefDialog::TextCount> kMaximum = {48, 4, 6, 36};

// Fields count from 1 to this number; 0 is what the name lookup gives for no field, as
// onAddMapping tests.
constexpr std::int32_t kFieldCount = 8;

// The planner's name for a mapping whose activity code has since gone.
constexpr const char* kMissingCode = "(deleted code)";

const char* const kSwitchLabels[ExportSdefDialog::SwitchCount] = {
    "Allow holiday dates without year", "Allow alphanumeric calendar codes", "Allow alphanumeric activity ids",
    "Allow negative relationship lag", "Allow extended constraint types"};

wxString fromUtf8(const std::string& text) { return wxString::FromUTF8(text); }

// The switches in the dialog's order.
std::array<bool*, ExportSdefDialog::SwitchCount> switchesOf(prj_convert::SdefExportOptions& options) {
  // The order must match kSwitchLabels, since both are indexed by switch number. Pointers let one
  // list serve for reading in loadSettings and for writing in onOk; they are valid as long as
  // `options` lives.
  return {&options.yearlessHolidays, &options.alphanumericCalendarCodes, &options.alphanumericActivityIds,
          &options.negativeLag, &options.extendedConstraintTypes};
}

}  // namespace

std::optional<wxString> sdefMarkerText(std::size_t length, std::size_t maximum) {
  if (length == 0) return wxString(_("required"));
  // Quiet until more than half the room is used. With a maximum of 48, a length of 24 shows
  // nothing and 25 shows "23 left"; with a maximum of 4, the count starts at length 3 with "1
  // left".
  if (length <= maximum / 2) return std::nullopt;
  // A text loaded from the project can be longer than the maximum, as the field's limit applies to
  // typing. The unsigned subtraction would then wrap round to a huge number, so the count stops at
  // 0.
  const std::size_t left = length < maximum ? maximum - length : 0;
  return wxString::Format(_("%d left"), static_cast<int>(left));
}

// Looks through the code's values for two problems: a name longer than the field's width and, for
// field 1, a name that sdefWorkersPerDay cannot read as a number. The answer is empty when neither
// occurs, and the two texts are joined by a comma when both do.
std::string sdefMappingWarnings(std::int32_t field, const schedule::ActivityCode& code) {
  const auto width = static_cast<std::size_t>(schedule::ProjectManager::sdefCodeFieldLength(field));
  bool truncated = false;
  bool nonNumeric = false;
  for (const schedule::ActivityCode::Value& value : code.getValues()) {
    truncated = truncated || value.name.size() > width;
    if (field == 1) {
      nonNumeric = nonNumeric || !prj_convert::sdefWorkersPerDay(value.name).has_value();
      // Field 1 has two findings to make, so the loop may stop only when both are made; for the
      // other fields the first value that is too long settles the answer.
      if (truncated && nonNumeric) break;
    } else if (truncated) {
      break;
    }
  }
  std::string warnings = truncated ? "Some values with be truncated" : "";
  if (nonNumeric) warnings += std::string(warnings.empty() ? "" : ", ") + "Non-numeric values will use 0";
  return warnings;
}

wxIMPLEMENT_DYNAMIC_CLASS(ExportSdefDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ExportSdefDialog, wxDialog)
  EVT_TEXT(kProjectNameId, ExportSdefDialog::onTextChanged)
  EVT_TEXT(kProjectIdentifierId, ExportSdefDialog::onTextChanged)
  EVT_TEXT(kContractNumberId, ExportSdefDialog::onTextChanged)
  EVT_TEXT(kContractorNameId, ExportSdefDialog::onTextChanged)
  EVT_LIST_ITEM_SELECTED(kMappingListId, ExportSdefDialog::onMappingSelected)
  EVT_LIST_ITEM_DESELECTED(kMappingListId, ExportSdefDialog::onMappingDeselected)
  EVT_CHOICE(kFieldChoiceId, ExportSdefDialog::onFieldChoice)
  EVT_CHOICE(kCodeChoiceId, ExportSdefDialog::onCodeChoice)
  EVT_BUTTON(kAddId, ExportSdefDialog::onAddMapping)
  EVT_BUTTON(kRemoveId, ExportSdefDialog::onRemoveMapping)
  EVT_BUTTON(wxID_OK, ExportSdefDialog::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    ExportSdefDialog::ExportSdefDialog(schedule::ProjectManager& project, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& position, const wxSize& size, long style)
    : project_(&project) {
  Create(parent, id, caption, position, size, style);
}

bool ExportSdefDialog::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                              long) {
  // On failure this returns before the code below, which uses markers_ and mappingList_ and needs
  // createControls to have run.
  if (!createDialog(*this,
                    {parent, kDialogId, caption, size,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
                    [this] { createControls(); })) {
    return false;
  }
  // Halfway between the text and its background: present, but quieter than the labels.
  const wxColour text = markers_[0]->GetForegroundColour();
  const wxColour back = markers_[0]->GetBackgroundColour();
  // Each channel is the mean of the two colours: a text value of 0 on a background of 240 gives
  // 120. Taking both from the control itself makes this work for light and dark themes alike.
  const wxColour marker((text.Red() + back.Red()) / 2, (text.Green() + back.Green()) / 2,
                        (text.Blue() + back.Blue()) / 2);
  for (wxStaticText* each : markers_) each->SetForegroundColour(marker);
  // The column numbers are relied on elsewhere: refreshMappingList fills cells by them, and
  // onRemoveMapping reads the field's name back from column 0.
  mappingList_->InsertColumn(0, _("SDEF Code Field"));
  mappingList_->InsertColumn(1, _("Activity Code"));
  mappingList_->InsertColumn(2, _("Max Length"));
  mappingList_->InsertColumn(3, _("Warnings"));
  if (project_ != nullptr) loadSettings();
  return true;
}

void ExportSdefDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  const wxWindowID ids[TextCount] = {kProjectNameId, kProjectIdentifierId, kContractNumberId, kContractorNameId};
  // A width of -1 leaves the size to the toolkit. Those two fields, project name and contractor
  // name, also get proportion 1 in their holders and stretch, while the two short ones keep their
  // fixed width.
  const int widths[TextCount] = {-1, ConvertDialogToPixels(wxSize(30, -1)).GetWidth(),
                                 ConvertDialogToPixels(wxSize(33, -1)).GetWidth(), -1};
  wxBoxSizer* holders[TextCount] = {};
  for (int text = 0; text < TextCount; ++text) {
    texts_[text] = new wxTextCtrl(this, ids[text], wxString(), wxDefaultPosition, wxSize(widths[text], -1));
    texts_[text]->SetMaxLength(static_cast<unsigned long>(kMaximum[static_cast<std::size_t>(text)]));
    markers_[text] = new wxStaticText(this, wxID_STATIC, _("required"));
    holders[text] = new wxBoxSizer(wxHORIZONTAL);
    holders[text]->Add(texts_[text], text == ProjectName || text == ContractorName ? 1 : 0, wxALIGN_CENTER_VERTICAL);
    holders[text]->Add(markers_[text], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
  }
  const auto label = [&](const wxString& text) {
    return new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  };
  const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
  auto* grid = new wxGridBagSizer(0, 0);
  grid->Add(label(_("Project name")), wxGBPosition(0, 0), wxDefaultSpan, labelFlags, border);
  grid->Add(holders[ProjectName], wxGBPosition(0, 1), wxGBSpan(1, 3), wxEXPAND | wxALL, border);
  grid->Add(label(_("Project identifier")), wxGBPosition(1, 0), wxDefaultSpan, labelFlags, border);
  grid->Add(holders[ProjectIdentifier], wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  grid->Add(label(_("Contract number")), wxGBPosition(1, 2), wxDefaultSpan, labelFlags, border);
  grid->Add(holders[ContractNumber], wxGBPosition(1, 3), wxDefaultSpan, wxEXPAND | wxALL, border);
  grid->Add(label(_("Contractor name")), wxGBPosition(2, 0), wxDefaultSpan, labelFlags, border);
  grid->Add(holders[ContractorName], wxGBPosition(2, 1), wxGBSpan(1, 3), wxEXPAND | wxALL, border);
  // Columns 1 and 3 hold the fields, so they share the extra width and the label columns stay as
  // narrow as their texts.
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(3);
  column->Add(grid, 0, wxEXPAND);

  auto* mapping = new wxStaticBoxSizer(wxVERTICAL, this, _("Activity code mapping"));
  // The controls of the group are made children of the static box, as wxWidgets wants for a
  // wxStaticBoxSizer, and not of the dialog.
  wxWindow* box = mapping->GetStaticBox();
  // Single selection matters: updateRemoveButton and onRemoveMapping look for the first selected
  // row and treat it as the one meant.
  mappingList_ = new wxListCtrl(box, kMappingListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 62)),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
  mapping->Add(mappingList_, 1, wxEXPAND | wxALL, border);
  auto* adding = new wxBoxSizer(wxHORIZONTAL);
  fieldChoice_ = new wxChoice(box, kFieldChoiceId);
  codeChoice_ = new wxChoice(box, kCodeChoiceId);
  add_ = new wxButton(box, kAddId, _("Add"));
  remove_ = new wxButton(box, kRemoveId, _("Remove"));
  adding->Add(fieldChoice_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  adding->Add(codeChoice_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  adding->Add(add_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  adding->AddStretchSpacer(1);
  adding->Add(remove_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  mapping->Add(adding, 0, wxEXPAND);
  column->Add(mapping, 1, wxEXPAND | wxALL, border);

  auto* compatibility = new wxStaticBoxSizer(wxVERTICAL, this, _("Compatibility"));
  auto* boxes = new wxFlexGridSizer(2, 0, 0);
  for (int which = 0; which < SwitchCount; ++which) {
    switches_[which] = new wxCheckBox(compatibility->GetStaticBox(), kYearlessHolidaysId + which,
                                      wxGetTranslation(kSwitchLabels[which]));
    boxes->Add(switches_[which], 0, wxALL, border);
  }
  compatibility->Add(boxes, 0, wxEXPAND);
  column->Add(compatibility, 0, wxEXPAND | wxALL, border);

  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

void ExportSdefDialog::loadSettings() {
  const schedule::ProjectManager& project = *project_;
  // A stored SDEF name is shown in full, even if too long; the project's title stands in when
  // there is none, cut to the field's limit. The contractor name falls back on the author in the
  // same way.
  const wxString name =
      project.sdefProjectName.empty() ? fromUtf8(project.title).Left(48) : fromUtf8(project.sdefProjectName);
  const wxString contractor =
      project.sdefContractorName.empty() ? fromUtf8(project.author).Left(36) : fromUtf8(project.sdefContractorName);
  // ChangeValue: no edit of the planner's; the markers follow at once.
  texts_[ProjectName]->ChangeValue(name);
  texts_[ContractorName]->ChangeValue(contractor);
  texts_[ProjectIdentifier]->ChangeValue(fromUtf8(project.sdefProjectIdentifier));
  texts_[ContractNumber]->ChangeValue(fromUtf8(project.sdefContractNumber));
  for (int text = 0; text < TextCount; ++text) updateMarker(static_cast<Text>(text));
  prj_convert::SdefExportOptions stored = prj_convert::sdefOptionsOf(project);
  const auto switches = switchesOf(stored);
  for (int which = 0; which < SwitchCount; ++which)
    switches_[which]->SetValue(*switches[static_cast<std::size_t>(which)]);
  // From here on mapping_ is the dialog's working copy, edited by Add and Remove and written back
  // in onOk. It is moved out after the switches have been read from `stored`.
  mapping_ = std::move(stored.codeMapping);
  refreshMappingList();
}

void ExportSdefDialog::updateMarker(Text text) {
  const std::optional<wxString> shown =
      sdefMarkerText(texts_[text]->GetValue().length(), kMaximum[static_cast<std::size_t>(text)]);
  if (shown) markers_[text]->SetLabel(*shown);
  // With nothing to say the marker is hidden and keeps its old label. The layout that follows lets
  // a stretching field take over the room, or give it back when the marker returns.
  markers_[text]->Show(shown.has_value());
  markers_[text]->GetContainingSizer()->Layout();
}

void ExportSdefDialog::onTextChanged(wxCommandEvent& event) {
  for (int text = 0; text < TextCount; ++text) {
    // One handler serves all four fields and finds the right one by its id. The null test covers
    // an event that comes before createControls has filled the slot.
    if (texts_[text] != nullptr && texts_[text]->GetId() == event.GetId()) updateMarker(static_cast<Text>(text));
  }
}

// Rebuilds everything that depends on mapping_, so each change to the map has to be followed by
// this call. Without an active schedule the mappings are still listed, but no activity codes are
// offered.
void ExportSdefDialog::refreshMappingList() {
  const schedule::ActivityManager* schedule = project_ ? project_->getActiveActivityManager() : nullptr;
  mappingList_->Freeze();
  mappingList_->DeleteAllItems();
  long row = 0;
  for (const auto& [field, codeUuid] : mapping_) {
    const schedule::ActivityCode* code =
        schedule != nullptr && schedule->hasActivityCode(codeUuid) ? schedule->getActivityCode(codeUuid) : nullptr;
    mappingList_->InsertItem(row, fromUtf8(schedule::ProjectManager::sdefCodeFieldName(field)));
    // A mapping to a code that is gone keeps its row under a placeholder name, with no warnings
    // because there are no values to check. The planner can see it and remove it.
    mappingList_->SetItem(row, 1, code ? fromUtf8(code->getName()) : wxString(_(kMissingCode)));
    mappingList_->SetItem(row, 2, wxString::Format("%d", schedule::ProjectManager::sdefCodeFieldLength(field)));
    mappingList_->SetItem(row, 3, code ? fromUtf8(sdefMappingWarnings(field, *code)) : wxString());
    ++row;
  }
  for (int at = 0; at < 3; ++at) mappingList_->SetColumnWidth(at, wxLIST_AUTOSIZE_USEHEADER);
  mappingList_->SetColumnWidth(3, wxLIST_AUTOSIZE);
  mappingList_->Thaw();

  fieldChoice_->Clear();
  for (std::int32_t field = 1; field <= kFieldCount; ++field) {
    // A field holds one code at most, so mapped fields are not offered again: with 1 and 3 mapped,
    // the choice lists 2, 4, 5, 6, 7 and 8.
    if (!mapping_.contains(field)) fieldChoice_->Append(fromUtf8(schedule::ProjectManager::sdefCodeFieldName(field)));
  }
  codeChoice_->Clear();
  if (schedule != nullptr) {
    for (const schedule::ActivityCode& code : schedule->getActivityCodes())
      codeChoice_->Append(fromUtf8(code.getName()));
  }
  fieldChoice_->SetSelection(wxNOT_FOUND);
  codeChoice_->SetSelection(wxNOT_FOUND);
  // Setting a selection from code sends no choice event, so the handlers do not run and both
  // buttons have to be brought up to date here. Add ends up disabled until a field and a code are
  // picked again.
  updateAddButton();
  updateRemoveButton();
}

void ExportSdefDialog::updateAddButton() {
  add_->Enable(fieldChoice_->GetSelection() != wxNOT_FOUND && codeChoice_->GetSelection() != wxNOT_FOUND);
}

void ExportSdefDialog::updateRemoveButton() {
  // The two -1 differ in meaning: as an argument it starts the search before the first row, as a
  // result it says that no row is selected.
  remove_->Enable(mappingList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != -1);
}

void ExportSdefDialog::onMappingSelected(wxListEvent&) { updateRemoveButton(); }

void ExportSdefDialog::onMappingDeselected(wxListEvent&) { updateRemoveButton(); }

void ExportSdefDialog::onFieldChoice(wxCommandEvent&) { updateAddButton(); }

void ExportSdefDialog::onCodeChoice(wxCommandEvent&) { updateAddButton(); }

void ExportSdefDialog::onAddMapping(wxCommandEvent&) {
  if (project_ == nullptr || fieldChoice_->GetSelection() == wxNOT_FOUND ||
      codeChoice_->GetSelection() == wxNOT_FOUND) {
    return;
  }
  schedule::ActivityManager* schedule = project_->getActiveActivityManager();
  // The position in the choice is not the field number, because mapped fields are missing from it:
  // with field 1 mapped, position 0 is field 2. The number is therefore found from the name.
  const std::int32_t field =
      schedule::ProjectManager::sdefCodeFieldFromName(fieldChoice_->GetStringSelection().utf8_string());
  const schedule::ActivityCode* code =
      schedule ? schedule->findActivityCodeByName(codeChoice_->GetStringSelection().utf8_string()) : nullptr;
  if (field == 0 || code == nullptr) return;
  // The code is kept by its UUID, so the mapping does not depend on its name. emplace would leave
  // an existing entry alone, but the choice offers unmapped fields only.
  mapping_.emplace(field, code->getUuid());
  refreshMappingList();
}

void ExportSdefDialog::onRemoveMapping(wxCommandEvent&) {
  const long row = mappingList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row == -1) return;
  // The row is traced back to its field through the name in column 0; a name that matches no
  // mapped field erases nothing.
  mapping_.erase(schedule::ProjectManager::sdefCodeFieldFromName(mappingList_->GetItemText(row, 0).utf8_string()));
  refreshMappingList();
}

void ExportSdefDialog::onOk(wxCommandEvent& event) {
  struct Required {
    Text text;
    const char* message;
  };
  // The order decides which message comes first, and it is not the order on screen: with all four
  // texts empty, the planner is told about the project identifier.
  static constexpr Required kRequired[] = {
      {ProjectIdentifier, "SDEF export requires that a Project Identifier is specified"},
      {ProjectName, "SDEF export requires that a Project Name is specified"},
      {ContractorName, "SDEF export requires that a Contractor Name is specified"},
      {ContractNumber, "SDEF export requires that a Contract Number is specified"},
  };
  for (const Required& required : kRequired) {
    if (texts_[required.text]->GetValue().empty()) {
      wxMessageBox(wxGetTranslation(required.message), _("Message"), wxOK | wxCENTRE, this);
      // Without event.Skip() the dialog stays open with the entries as they are, and the project
      // has not been touched.
      return;
    }
  }
  if (project_ != nullptr) {
    prj_convert::SdefExportOptions options;
    options.projectName = texts_[ProjectName]->GetValue().utf8_string();
    options.contractorName = texts_[ContractorName]->GetValue().utf8_string();
    options.projectIdentifier = texts_[ProjectIdentifier]->GetValue().utf8_string();
    options.contractNumber = texts_[ContractNumber]->GetValue().utf8_string();
    // These pointers lead into `options`, so the loop below sets the switches of the very object
    // that is stored.
    const auto chosen = switchesOf(options);
    for (int which = 0; which < SwitchCount; ++which) {
      *chosen[static_cast<std::size_t>(which)] = switches_[which]->GetValue();
    }
    options.codeMapping = mapping_;
    // The result tells whether the project changed; the seam reads it through changedProject() and
    // hands it to the caller.
    changedProject_ = prj_convert::storeSdefOptions(*project_, options);
  }
  // Lets wxDialog's own OK handling run and close the dialog, now that the settings are stored.
  event.Skip();
}

}  // namespace orvanto
