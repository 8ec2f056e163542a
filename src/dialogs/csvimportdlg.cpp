/*
 * Turns the settings for importing a CSV file into a dialog and reads them back as import options.
 * Construction builds the controls, then the row tables, then fills the mapping list, whose rows
 * are rebuilt by fillFieldMapping after a header or delimiter change. The planner's assignments
 * live in fieldColumns_ rather than in the choice controls, so they outlast a rebuild. The other
 * settings stay in their controls until getOptions collects them, which showCsvImportDialog does
 * after OK and before the dialog is destroyed.
 */
#include "dialogs/csvimportdlg.h"

#include "csv_import/csvlinereader.h"
#include "csv_import/csvvalues.h"
#include "dialogs/csvimportanswer.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/fieldlistctrl.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/help.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <exception>
#include <filesystem>
#include <fstream>

namespace orvanto {

using prj_convert::CsvImportField;

namespace {

// Both columns share the spare width and keep their controls at the left, as the mapping always has.
FieldListCtrl::ColumnDefinition mappingColumn(const char* id, const wxString& title) {
  // The id is the untranslated key that fillFieldMapping passes to setControl; only the title
  // follows the user's language.
  FieldListCtrl::ColumnDefinition column(id);
  column.title = title.utf8_string();
  column.growable = true;
  column.horizontalAlignment = 0;
  return column;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CsvImportDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CsvImportDlg, wxDialog)
  EVT_CHECKBOX(CsvImportDlg::kHeaderId, CsvImportDlg::onHeaderToggled)
  EVT_SPINCTRL(CsvImportDlg::kStartLineId, CsvImportDlg::onStartLineChanged)
  EVT_SPINCTRL(CsvImportDlg::kDaysPerWeekId, CsvImportDlg::onDaysPerWeekChanged)
  EVT_SPINCTRL(CsvImportDlg::kDaysPerYearId, CsvImportDlg::onDaysPerYearChanged)
  EVT_BUTTON(wxID_OK, CsvImportDlg::onImport)
  EVT_BUTTON(wxID_HELP, CsvImportDlg::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    CsvImportDlg::CsvImportDlg(const wxString& path, wxWindow* parent, const wxString& caption, const wxSize& size)
    : path_(path) {
  // path_ has to be set before this call, because building the controls already opens the file to
  // fill the mapping.
  Create(parent, caption, size);
}

bool CsvImportDlg::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  return createDialog(*this,
                      {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER},
                      [this] { CreateControls(); });
}

// The order matters: fillFieldMapping at the end reads the header box, the radio buttons and the
// field list, so these must exist by then.
void CsvImportDlg::CreateControls() {
  // Dialog units scale with the dialog's font, so the spacing grows along with the text.
  const int margin = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 1, wxEXPAND | wxALL, margin);

  fieldList_ = new FieldListCtrl(this, kFieldListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 185)));
  row->Add(fieldList_, 1, wxEXPAND | wxALL, margin);

  auto* options = new wxBoxSizer(wxVERTICAL);
  row->Add(options, 0, wxEXPAND | wxALL, margin);

  auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Options"));
  options->Add(optionsBox, 0, wxEXPAND | wxALL, margin);
  // The option controls are children of the static box rather than of the dialog, the parentage
  // wxWidgets recommends for a wxStaticBoxSizer.
  wxStaticBox* optionsParent = optionsBox->GetStaticBox();
  header_ = new wxCheckBox(optionsParent, kHeaderId, _("File includes column headers"));
  header_->SetValue(true);
  optionsBox->Add(header_, 0, wxALL, margin);
  auto* grid = new wxFlexGridSizer(2, margin, margin);
  optionsBox->Add(grid, 0, wxEXPAND | wxALL, margin);
  grid->Add(new wxStaticText(optionsParent, wxID_ANY, _("Begin at line")), 0, wxALIGN_CENTER_VERTICAL);
  startLine_ = new wxSpinCtrl(optionsParent, kStartLineId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1, 100, 1);
  grid->Add(startLine_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(optionsParent, wxID_ANY, _("Text delimiter")), 0, wxALIGN_CENTER_VERTICAL);
  auto* delimiters = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(delimiters, 0, wxALIGN_CENTER_VERTICAL);
  // wxRB_GROUP opens the group and the next two buttons join it, so selecting one clears the
  // others. A button created in between with the same flag would split the group.
  comma_ = new wxRadioButton(optionsParent, kCommaId, _("Comma (,)"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  tab_ = new wxRadioButton(optionsParent, kTabId, _("Tab"));
  space_ = new wxRadioButton(optionsParent, kSpaceId, _("Space"));
  comma_->SetValue(true);
  for (wxRadioButton* button : {comma_, tab_, space_}) delimiters->Add(button, 0, wxRIGHT, margin);
  schedule_ = new wxCheckBox(optionsParent, kScheduleId, _("Schedule immediately after importing"));
  optionsBox->Add(schedule_, 0, wxALL, margin);

  auto* unitsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Unit Conversion"));
  options->Add(unitsBox, 0, wxEXPAND | wxALL, margin);
  wxStaticBox* unitsParent = unitsBox->GetStaticBox();
  auto* units = new wxFlexGridSizer(2, margin, margin);
  unitsBox->Add(units, 0, wxEXPAND | wxALL, margin);
  // Each call adds a label and a spin control, which fill one row of the two-column grid.
  const auto addSpin = [&](const wxString& label, wxWindowID id, int low, int high, int value) {
    units->Add(new wxStaticText(unitsParent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* spin = new wxSpinCtrl(unitsParent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, low,
                                high, value);
    units->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    return spin;
  };
  // No day of 0 hours: the hour, minute and second conversions divide by it.
  hoursPerDay_ = addSpin(_("Workday hours"), kHoursPerDayId, 1, 24, 8);
  daysPerWeek_ = addSpin(_("Workdays per week"), kDaysPerWeekId, 0, 7, 5);
  // The starting 260 is 5 * 52, the product onDaysPerWeekChanged keeps up; the largest one, 7 * 52
  // = 364, still fits the range.
  daysPerYear_ = addSpin(_("Workdays per year"), kDaysPerYearId, 0, 365, 260);

  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, _("&Import")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
  // Realize arranges the buttons in the platform's order, so it must follow the last AddButton.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, margin);
  SetSizer(top);

  // The names and row table must be ready before fillFieldMapping loops over them, and the columns
  // must be defined before rows put controls in them.
  initFieldNames();
  fieldList_->setColumnDefinitions(
      {mappingColumn(kAssignedTypeColumn, _("Assigned Type")), mappingColumn(kCsvFieldColumn, _("CSV Field"))});
  if (header_->GetValue()) startLine_->SetValue(2);
  for (wxRadioButton* button : {comma_, tab_, space_})
    button->Bind(wxEVT_RADIOBUTTON, &CsvImportDlg::onDelimiterChanged, this);
  fillFieldMapping();
}

// Pairs kNames with kOfferedFields by position, so both lists must keep the same order and length;
// a shorter kNames would be read past its end. The names are left untranslated because they are
// also compared with the file's header texts.
void CsvImportDlg::initFieldNames() {
  static constexpr const char* kNames[] = {
      "Activity ID", "Description",   "Original Duration", "Remaining Duration", "Start Type",
      "Start Date",  "Finish Type",   "Finish Date",       "Constraint Type",    "Constraint Date",
      "Milestone",   "Budgeted Cost", "Predecessors",      "Successors",
  };
  for (std::size_t row = 0; row < kOfferedFields.size(); ++row) {
    fieldNames_[kOfferedFields[row]] = wxString::FromUTF8(kNames[row]);
    rowFields_[static_cast<int>(row)] = kOfferedFields[row];
  }
}

// Works in two ways. With csvFieldCount_ at 0 it reads and splits the file's first line, then
// matches headers to fields; otherwise it rebuilds the rows from the cached headerFields_ and
// leaves the assignments alone.
void CsvImportDlg::fillFieldMapping() {
  bool justRead = false;
  // A count of 0 stands for "not read yet", so a line that gave no fields is read again on the
  // next call.
  if (csvFieldCount_ == 0) {
    std::ifstream file(std::filesystem::path(path_.utf8_string()), std::ios::binary);
    if (!file.is_open()) return;
    prj_convert::CsvLineReader reader(file);
    std::string line;
    const prj_convert::CsvLineReader::Result read = reader.next(line);
    // Any result other than Line gives no fields, and the choices then offer just "< Not Assigned
    // >".
    headerFields_ = read == prj_convert::CsvLineReader::Line ? prj_convert::splitCsvLine(line, getDelimiter())
                                                             : prj_convert::CsvFields();
    csvFieldCount_ = static_cast<std::int32_t>(headerFields_.size());
    justRead = true;
  }

  // Freezing holds back repainting while the rows are replaced; each Freeze needs its Thaw, so no
  // return may come between them.
  fieldList_->Freeze();
  fieldList_->clear();
  const bool withHeaders = header_->GetValue();
  // "< Not Assigned >" takes index 0, so a choice's selection index equals the 1-based CSV column:
  // index 3 is column 3. onFieldChoice and the SetSelection call below both rely on this.
  wxArrayString items;
  items.Add(_("< Not Assigned >"));
  for (std::int32_t column = 1; column <= csvFieldCount_; ++column) {
    const auto found = headerFields_.find(column);
    items.Add(withHeaders && found != headerFields_.end() ? wxString::FromUTF8(found->second)
                                                          : wxString::Format("Field %d", column));
  }
  for (const auto& [row, field] : rowFields_) {
    FieldListCtrl::Row& listRow = fieldList_->addRow();
    listRow.setControl(kAssignedTypeColumn, new wxStaticText(fieldList_, wxID_ANY, fieldNames_[field]));
    auto* choice = new wxChoice(fieldList_, kFirstChoiceId + row, wxDefaultPosition, wxDefaultSize, items);
    // Matching runs just after a read, so toggling the header box doesn't overwrite the planner's
    // choices. The comparison is exact, including case, and the last match wins: "Activity
    // ID,Start Date,Start Date" assigns column 3 to Start Date. A field without a match keeps its
    // earlier assignment.
    if (justRead && withHeaders) {
      const std::string name = fieldNames_[field].utf8_string();
      for (std::int32_t column = 1; column <= csvFieldCount_; ++column) {
        const auto found = headerFields_.find(column);
        if (found != headerFields_.end() && found->second == name) fieldColumns_[field] = column;
      }
    }
    // For a field not yet in the map, operator[] inserts 0, which selects "< Not Assigned >".
    const std::int32_t assigned = fieldColumns_[field];
    choice->SetSelection(assigned >= 0 && assigned <= csvFieldCount_ ? assigned : wxNOT_FOUND);
    listRow.setControl(kCsvFieldColumn, choice);
    choice->Bind(wxEVT_CHOICE, &CsvImportDlg::onFieldChoice, this);
  }
  fieldList_->Layout();
  fieldList_->Thaw();
  fieldList_->Refresh();
}

// Finds the field from the control that sent the event: control to row id, row id to current row
// index, index to field through rowFields_. If a lookup throws, the error is logged and the
// mapping stays as it was.
void CsvImportDlg::onFieldChoice(wxCommandEvent& event) {
  int row = 0;
  try {
    const FieldListCtrl::ControlLocation location =
        fieldList_->locateControl(dynamic_cast<wxControl*>(event.GetEventObject()));
    row = static_cast<int>(fieldList_->getRowIndex(location.rowId));
  } catch (const std::exception& error) {
    LOG(ERROR) << "A field choice outside the CSV field list was changed: " << error.what();
    return;
  }
  const auto found = rowFields_.find(row);
  if (found == rowFields_.end()) return;
  const int selection = event.GetSelection();
  // Index 0 and wxNOT_FOUND (-1) are both stored as 0, meaning no column.
  fieldColumns_[found->second] = selection > 0 ? selection : 0;
}

// Another delimiter splits the first line differently, so the count is zeroed to force a fresh
// read and a new round of header matching.
void CsvImportDlg::onDelimiterChanged(wxCommandEvent& /*event*/) {
  csvFieldCount_ = 0;
  fillFieldMapping();
}

// Keeps the planner's own entry, since values set by the program send no event; onHeaderToggled
// brings it back.
void CsvImportDlg::onStartLineChanged(wxSpinEvent& event) { rememberedFirstLine_ = event.GetPosition(); }

void CsvImportDlg::onHeaderToggled(wxCommandEvent& /*event*/) {
  if (!header_->GetValue()) {
    startLine_->SetValue(rememberedFirstLine_);
  } else if (startLine_->GetValue() < 2) {
    startLine_->SetValue(2);
  }
  fillFieldMapping();
}

// Six days a week gives 6 * 52 = 312 days a year. SetValue sends no event, so this doesn't count
// as an edit of the year.
void CsvImportDlg::onDaysPerWeekChanged(wxSpinEvent& /*event*/) {
  if (!yearEdited_) daysPerYear_->SetValue(daysPerWeek_->GetValue() * 52);
}

// Nothing clears this flag, so after one edit the year no longer follows the week for this dialog.
void CsvImportDlg::onDaysPerYearChanged(wxSpinEvent& /*event*/) { yearEdited_ = true; }

// Skip passes the click on to wxDialog's own OK handling, which closes the dialog with wxID_OK;
// without it the button would do nothing.
void CsvImportDlg::onImport(wxCommandEvent& event) { event.Skip(); }

void CsvImportDlg::onHelp(wxCommandEvent& /*event*/) {
  if (help_ != nullptr) help_->DisplaySection(kHelpSection);
}

std::array<std::int32_t, prj_convert::kCsvImportFieldCount> CsvImportDlg::getFieldColumnMap() const {
  // The braces zero the array, so a field with no entry in the map reports 0, no column.
  std::array<std::int32_t, prj_convert::kCsvImportFieldCount> columns{};
  for (const auto& [field, column] : fieldColumns_) columns[prj_convert::csvFieldIndex(field)] = column;
  return columns;
}

std::int32_t CsvImportDlg::getStartLine() const {
  const int line = startLine_->GetValue();
  // Turns the 1-based line on screen into a 0-based one: 2 becomes 1, and 1 becomes 0.
  return line > 0 ? line - 1 : 0;
}

char CsvImportDlg::getDelimiter() const {
  if (comma_->GetValue()) return ',';
  if (tab_->GetValue()) return '\t';
  if (space_->GetValue()) return ' ';
  return ',';
}

// These getters read the live controls, so they need a dialog whose controls were built; after the
// default constructor the pointers are null until Create.
bool CsvImportDlg::hasHeaderRow() const { return header_->GetValue(); }
bool CsvImportDlg::isScheduleAfterImport() const { return schedule_->GetValue(); }
std::int32_t CsvImportDlg::getHoursPerDay() const { return hoursPerDay_->GetValue(); }
std::int32_t CsvImportDlg::getDaysPerWeek() const { return daysPerWeek_->GetValue(); }
std::int32_t CsvImportDlg::getDaysPerYear() const { return daysPerYear_->GetValue(); }

prj_convert::CsvImportOptions CsvImportDlg::getOptions() const {
  prj_convert::CsvImportOptions options;
  options.fieldColumns = getFieldColumnMap();
  options.hasHeaderRow = hasHeaderRow();
  options.delimiter = getDelimiter();
  options.firstLine = getStartLine();
  options.hoursPerDay = getHoursPerDay();
  options.daysPerWeek = getDaysPerWeek();
  options.daysPerYear = getDaysPerYear();
  return options;
}

// The dialog lives on this stack frame, so its settings are copied into the answer before
// returning. Any result but wxID_OK leaves the answer untouched.
int showCsvImportDialog(const DialogPlacement& placement, CsvImportAnswer& answer,
                        const DialogHold<CsvImportDlg>& hold) {
  CsvImportDlg dialog(wxString::FromUTF8(answer.file.string()), placement.parent, placement.caption, placement.size);
  dialog.setHelpController(answer.help);
  const int result = hold(dialog);
  if (result != wxID_OK) return result;
  answer.options = dialog.getOptions();
  answer.scheduleAfterImport = dialog.isScheduleAfterImport();
  return result;
}

// Passes showModally as the hold; another DialogHold can take its place when showCsvImportDialog
// is called directly.
int DialogSeam::showCsvImport(const DialogPlacement& placement, CsvImportAnswer& answer) {
  return showCsvImportDialog(placement, answer, showModally);
}

}  // namespace orvanto
