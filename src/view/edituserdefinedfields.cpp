/*
 * Shows one property grid row for each user defined field of the active schedule and writes an
 * edited row to all selected activities through document commands. Each row is named by its
 * field's uuid, which leads from field to row and back. rebuildProperties creates rows with
 * neutral values, so updateFromSelection has to follow it to fill them. An edit runs the other
 * way, from the grid's changing event through typedOf to a submitted command, and is vetoed if any
 * step refuses it. While that command runs, busy_ makes rebuilds and updates wait for
 * deferUntilIdle.
 */
#include "view/edituserdefinedfields.h"

#include "activechain.h"
#include "activityselection.h"
#include "dialogs/adduserdefinedfielddialog.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/wxconversions.h"
#include "projectmanager.h"
#include "udfcommands.h"
#include "udfpanestate.h"
#include "view/projectview.h"
#include "view/userdefinedfieldlibraryedit.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvanto {

using schedule::UserDefinedField;
using schedule::UserDefinedType;

namespace {

// Passing the size keeps text after an embedded null character. Bytes that are not valid UTF-8
// give an empty string.
wxString fromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// The uuid serves as the name because it can be parsed back in fieldOf, and because it stays the
// same when the label changes.
wxString rowName(const schedule::Uuid& field) { return fromUtf8(schedule::uuidToString(field)); }

// A number row whose editor the planner emptied hands over no value, which
// the pane takes as "clear"; the toolkit's own check would read it as a
// number.
template <class Row>
class EmptiableRow : public Row {
 public:
  using Row::Row;
  // The null test has to come first, so that an emptied editor is accepted before the base row
  // tries to read a number.
  bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override {
    return value.IsNull() || Row::ValidateValue(value, info);
  }

 protected:
  // The toolkit's number validator refuses an empty editor before the row
  // sees it; text the row cannot read is still refused when it is read.
  wxValidator* DoGetValidator() const override { return nullptr; }
};

// The neutral row of a field; updateFromSelection gives it its value.
wxPGProperty* makeRow(const UserDefinedField& field) {
  // The row class chosen here decides which kind of variant the editor later hands to typedOf. The
  // caller takes over the new row and has to give it to a grid.
  const wxString label = fromUtf8(field.name);
  const wxString name = rowName(field.uuid);
  switch (field.type) {
    case UserDefinedType::Date: {
      auto* row = new wxDateProperty(label, name, wxDateTime::Now());
      // Without "allow none" the generic picker asserts on a date that is
      // no date.
      row->SetAttribute(wxPG_DATE_PICKER_STYLE, static_cast<long>(wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE));
      return row;
    }
    // Durations are edited as whole numbers, while the three types below accept fractions.
    case UserDefinedType::Duration:
      return new EmptiableRow<wxIntProperty>(label, name, 0);
    case UserDefinedType::Percent:
    case UserDefinedType::Currency:
    case UserDefinedType::Number:
      return new EmptiableRow<wxFloatProperty>(label, name, 0.0);
    case UserDefinedType::Boolean:
      return new wxBoolProperty(label, name, false);
    case UserDefinedType::Text:
      break;
  }
  return new wxStringProperty(label, name, wxString());
}

// Converts an entry to the variant its row expects. Text and instants need their own conversion,
// and the 64-bit count is cast to the long that an integer row works with. The remaining kinds go
// straight into a wxVariant.
wxVariant variantOf(const editing::UdfEntry& entry) {
  return std::visit(
      [](const auto& held) -> wxVariant {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return wxVariant(fromUtf8(held));
        } else if constexpr (std::is_same_v<T, schedule::Instant>) {
          return wxVariant(toWxDateTime(held));
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return wxVariant(static_cast<long>(held));
        } else {
          return wxVariant(held);
        }
      },
      entry);
}

// What a row's editor handed over: nothing (the planner emptied it, or left
// a date row without a date), an entry, or something the pane cannot read.
struct Typed {
  // When clear is false and there is no entry, the value could not be read, and writeChange vetoes
  // the edit.
  bool clear = false;
  std::optional<editing::UdfEntry> entry;
};

// The variant's kind decides how it is read, and the field's type matters only for whole numbers.
// A 5 typed into a Duration row stays the integer 5, while a whole number for another type becomes
// 5.0. Empty text and a null value both mean clear.
Typed typedOf(const wxVariant& value, UserDefinedType type) {
  if (value.IsNull()) return {true, std::nullopt};
  const wxString kind = value.GetType();
  const bool count = type == UserDefinedType::Duration;
  if (kind == "string") {
    const wxString text = value.GetString();
    if (text.empty()) return {true, std::nullopt};
    return {false, editing::UdfEntry(text.utf8_string())};
  }
  if (kind == "datetime") {
    const wxDateTime date = value.GetDateTime();
    // The date picker allows "none", and that choice arrives as an invalid date, so it clears the
    // field and is not an error.
    if (!date.IsValid()) return {true, std::nullopt};
    return {false, editing::UdfEntry(fromWxDateTime(date))};
  }
  if (kind == "long") {
    const long number = value.GetLong();
    return {false, count ? editing::UdfEntry(std::int64_t{number}) : editing::UdfEntry(static_cast<double>(number))};
  }
  // The grid can hand over an integer as a long long, so both integer kinds are handled alike.
  if (kind == "longlong") {
    const wxLongLong_t number = value.GetLongLong().GetValue();
    return {false, count ? editing::UdfEntry(std::int64_t{number}) : editing::UdfEntry(static_cast<double>(number))};
  }
  if (kind == "double") return {false, editing::UdfEntry(value.GetDouble())};
  if (kind == "bool") return {false, editing::UdfEntry(value.GetBool())};
  // An unknown kind gives neither clear nor an entry, so it is refused and does not erase the
  // value.
  return {};
}

void veto(wxPropertyGridEvent& event) {
  // The grid's own failure message box would speak for the pane.
  event.SetValidationFailureBehavior(0);
  event.Veto();
}

// Sets a flag for as long as it lives, even when what runs meanwhile throws.
class BusyScope {
 public:
  // The destructor sets the flag to false and does not restore an earlier value, so two scopes on
  // one flag must not be nested: the inner one would end the busy state too soon.
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditUserDefinedFieldsDialog, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(EditUserDefinedFieldsDialog, wxPanel)
  EVT_PG_CHANGING(EditUserDefinedFieldsDialog::kGridId, EditUserDefinedFieldsDialog::onPropertyChanging)
  EVT_BUTTON(EditUserDefinedFieldsDialog::kClearId, EditUserDefinedFieldsDialog::onClearField)
  EVT_BUTTON(EditUserDefinedFieldsDialog::kAddId, EditUserDefinedFieldsDialog::onAddField)
  EVT_BUTTON(EditUserDefinedFieldsDialog::kLibraryId, EditUserDefinedFieldsDialog::onLibrary)
wxEND_EVENT_TABLE()
    // clang-format on

    EditUserDefinedFieldsDialog::EditUserDefinedFieldsDialog(ProjectView* view, wxWindow* parent, const wxSize& size)
    : view_(view) {
  // With this style, command events from the buttons and the grid stop at this panel and do not
  // travel on to the parent's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, kPanelId, wxDefaultPosition, size,
         wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "panel");
  // The controls come first because CreateControls sets the sizer that the next line uses.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

EditUserDefinedFieldsDialog::~EditUserDefinedFieldsDialog() = default;

void EditUserDefinedFieldsDialog::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  selectionLabel_ = new wxStaticText(this, wxID_STATIC, wxString());
  selectionLabel_->SetFont(selectionLabel_->GetFont().Bold());
  column->Add(selectionLabel_, 0, wxLEFT | wxRIGHT | wxTOP, border);

  grid_ =
      new wxPropertyGrid(this, kGridId, wxDefaultPosition, ConvertDialogToPixels(wxSize(133, 62)), wxPG_DEFAULT_STYLE);
  // An editor emptied by the planner gives no value rather than an error.
  grid_->SetExtraStyle(wxPG_EX_AUTO_UNSPECIFIED_VALUES);
  column->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT, border);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 0, wxEXPAND, 0);
  auto* clear = new wxButton(this, kClearId, _("Clear Field"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  clear->SetToolTip(_("Erase the value of the selected field leaving it unspecified"));
  buttons->Add(clear, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The only item in this row with a proportion, this spacer takes the spare width and pushes Add
  // and Library to the right edge.
  buttons->Add(4, 4, 1, 0, 0);
  auto* add = new wxButton(this, kAddId, _("Add"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  add->SetToolTip(_("Add a new field"));
  buttons->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  auto* library = new wxButton(this, kLibraryId, _("Library..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  library->SetToolTip(_("Access the User Defined Fields library"));
  buttons->Add(library, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);

  // Rows have to exist before the update can find them and fill in their values.
  rebuildProperties();
  updateFromSelection();
}

// Without a view there is no document, and the methods that use this treat null as nothing to show
// or change.
ProjectDocument* EditUserDefinedFieldsDialog::document() const { return view_ ? projectDocumentOf(view_) : nullptr; }

schedule::ActivityManager* EditUserDefinedFieldsDialog::schedule() const {
  ProjectDocument* project = document();
  return project ? editing::activeScheduleOrNull(project->getProjectManager()) : nullptr;
}

wxPGProperty* EditUserDefinedFieldsDialog::findRow(const schedule::Uuid& field) const {
  return grid_ ? grid_->GetPropertyByName(rowName(field)) : nullptr;
}

// The pointer leads into the schedule's own field library, so it must not be used after a command
// that may change that library. Null comes back for no property, no schedule, a name that is no
// uuid, or a field that is no longer there.
const UserDefinedField* EditUserDefinedFieldsDialog::fieldOf(const wxPGProperty* property) const {
  const schedule::ActivityManager* fields = schedule();
  if (property == nullptr || fields == nullptr) return nullptr;
  const std::optional<schedule::Uuid> uuid = schedule::uuidFromString(property->GetName().utf8_string());
  return uuid ? fields->getUserDefinedFields().find(*uuid) : nullptr;
}

void EditUserDefinedFieldsDialog::deferUntilIdle() {
  // One queued call is enough however many requests arrive, since it looks at both pending flags
  // when it runs.
  if (deferred_) return;
  deferred_ = true;
  CallAfter([this] {
    // Cleared before the busy test, because otherwise the renewed deferUntilIdle below would
    // return at once and the pending work would be lost.
    deferred_ = false;
    if (busy_) {
      deferUntilIdle();
      return;
    }
    // The rebuild goes first: it replaces the rows with neutral ones, so an update done before it
    // would be wiped out.
    if (rebuildPending_) rebuildProperties();
    if (updatePending_) updateFromSelection();
  });
}

void EditUserDefinedFieldsDialog::rebuildProperties() {
  if (busy_) {
    // The grid is inside its own event for one of the rows.
    rebuildPending_ = true;
    deferUntilIdle();
    return;
  }
  rebuildPending_ = false;
  const schedule::ActivityManager* fields = schedule();
  if (grid_ == nullptr) return;
  wxWindowUpdateLocker frozen(grid_);
  // Clear destroys the existing rows, which is why this method must not run while the grid is
  // still handling an event for one of them.
  grid_->Clear();
  // The grid has been emptied by now, so without an active schedule no rows of an earlier one
  // remain.
  if (fields == nullptr) return;
  for (const UserDefinedField& field : editing::sortedUserDefinedFields(fields->getUserDefinedFields())) {
    wxPGProperty* row = makeRow(field);
    // Together with the grid's extra style, this makes an emptied editor give a null value, which
    // typedOf reads as clear.
    row->SetAutoUnspecified(true);
    grid_->Append(row);
  }
}

void EditUserDefinedFieldsDialog::updateFromSelection() {
  if (busy_) {
    updatePending_ = true;
    deferUntilIdle();
    return;
  }
  updatePending_ = false;
  ProjectDocument* project = document();
  const schedule::ActivityManager* fields = schedule();
  if (grid_ == nullptr || project == nullptr) return;
  const editing::ActivitySelection& selection = project->getEditedProject().getSelection();
  const std::vector<const schedule::Activity*> selected = selection.getActivities();
  if (selected.size() == 1) {
    const schedule::Activity* focused = selection.getFocusedActivity();
    // One selected activity is shown by its ID. The focused one is preferred, and the first
    // selected one stands in when nothing has the focus.
    selectionLabel_->SetLabel(fromUtf8((focused ? focused : selected.front())->getId()));
  } else if (selected.size() > 1) {
    selectionLabel_->SetLabel(wxString::Format(_("%d activities"), static_cast<int>(selected.size())));
  } else {
    selectionLabel_->SetLabel(wxString());
  }
  // Without a selection there is nothing to write to, so the rows stay visible but cannot be
  // edited.
  grid_->Enable(!selected.empty());
  if (fields == nullptr) return;
  const std::vector<UserDefinedField> rows = editing::sortedUserDefinedFields(fields->getUserDefinedFields());
  // The states are in the same order as the rows, so one index serves both lists below.
  const std::vector<editing::UdfRowState> states = editing::udfRowStates(selected, rows);
  for (std::size_t at = 0; at < rows.size(); ++at) {
    wxPGProperty* row = findRow(rows[at].uuid);
    // A field can lack a row if the library has changed since the last rebuild. It is logged and
    // skipped, and the other rows are still filled.
    if (row == nullptr) {
      LOG(ERROR) << "Property for user defined field grid null for '" << rows[at].name << "'";
      continue;
    }
    const schedule::UserDefinedValue* shown = states[at].shown();
    // With no value to show, or one that cannot be turned into an entry, the row is left
    // unspecified and does not show a made-up zero. Setting values from code sends no changing
    // event, so filling the grid does not lead back to writeChange.
    const std::optional<editing::UdfEntry> entry = shown ? editing::udfEntryOf(rows[at].type, *shown) : std::nullopt;
    if (entry) {
      grid_->SetPropertyValue(row, variantOf(*entry));
    } else {
      grid_->SetPropertyValueUnspecified(row);
    }
    // Values filled in here are not the planner's edits, so the row must not be marked as
    // modified.
    row->SetModifiedStatus(false);
  }
}

void EditUserDefinedFieldsDialog::onPropertyChanging(wxPropertyGridEvent& event) {
  const UserDefinedField* field = fieldOf(event.GetProperty());
  // A row of no field: the grid keeps the edit and nothing is written.
  if (field == nullptr) return;
  // A copy: the command may change the library the field lives in.
  const UserDefinedField edited = *field;
  // An exception must not pass through the toolkit's event handling, so any failure becomes a
  // refused edit. BusyScope has already reset busy_ by the time the handler runs.
  try {
    writeChange(event, edited);
  } catch (...) {
    veto(event);
  }
}

void EditUserDefinedFieldsDialog::writeChange(wxPropertyGridEvent& event, const UserDefinedField& field) {
  ProjectDocument* project = document();
  if (project == nullptr) return;
  const std::vector<const schedule::Activity*> selected = project->getEditedProject().getSelection().getActivities();
  // With nothing selected the edit is refused, because the grid would otherwise show a value that
  // no activity holds.
  if (selected.empty()) {
    veto(event);
    return;
  }
  const Typed typed = typedOf(event.GetValue(), field.type);
  std::unique_ptr<editing::ActivityUDFManipCommand> command;
  if (typed.clear) {
    // Leaving out the value makes this the command that clears the field for the selected
    // activities.
    command = std::make_unique<editing::ActivityUDFManipCommand>(selected, field.uuid);
  } else {
    // The unit for a duration is worked out from the current state of this one field and the
    // project's base unit. The span holds a single field, so the front state is the one for it. No
    // readable entry or no fitting value leads to the veto below.
    const std::optional<schedule::UserDefinedValue> value =
        typed.entry ? editing::udfValueOf(
                          field.type, *typed.entry,
                          editing::udfDurationUnit(editing::udfRowStates(selected, std::span(&field, 1)).front(),
                                                   project->getProjectManager().getBaseUnit()))
                    : std::nullopt;
    if (!value) {
      veto(event);
      return;
    }
    command = std::make_unique<editing::ActivityUDFManipCommand>(selected, field.uuid, *value);
  }
  bool submitted = false;
  {
    // The flag covers just the submit. A rebuild or update requested while the command runs is put
    // off, because the grid is still inside the changing event for this row.
    const BusyScope busy(busy_);
    submitted = project->submit(std::move(command));
  }
  // A command the document did not accept has written nothing, so the grid must not keep the new
  // value either.
  if (!submitted) veto(event);
}

void EditUserDefinedFieldsDialog::onClearField(wxCommandEvent&) {
  if (grid_ == nullptr) return;
  // Without a selected row GetSelection gives null, which fieldOf passes on, and the button does
  // nothing.
  const UserDefinedField* field = fieldOf(grid_->GetSelection());
  ProjectDocument* project = document();
  if (field == nullptr || project == nullptr) return;
  const std::vector<const schedule::Activity*> selected = project->getEditedProject().getSelection().getActivities();
  // A button click is not a grid event, so busy_ is not needed here and the rows can be refreshed
  // at once.
  project->submit(std::make_unique<editing::ActivityUDFManipCommand>(selected, field->uuid));
}

void EditUserDefinedFieldsDialog::onAddField(wxCommandEvent&) {
  AddUserDefinedFieldDialog dialog(this, _("Add User Defined Field"), wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) return;
  // The new uuid is the field's identity. The name is only a label, so a clash of names has to be
  // checked separately below.
  const UserDefinedField field{schedule::newUuid(), dialog.getName(), dialog.getType()};
  // The schedule is fetched after the dialog has closed, so no pointer to it is held while the
  // dialog runs.
  const schedule::ActivityManager* fields = schedule();
  ProjectDocument* project = document();
  if (fields == nullptr || project == nullptr) return;
  if (fields->hasUserDefinedFieldNamed(field)) {
    wxMessageBox(_("A User Defined Field with that name already exists."), _("Message"), wxOK | wxCENTRE, this);
    return;
  }
  project->submit(std::make_unique<editing::UdfLibraryAddCommand>(field, view_));
}

void EditUserDefinedFieldsDialog::onLibrary(wxCommandEvent&) {
  if (view_ != nullptr) editUserDefinedFieldLibrary(this, *view_);
}

}  // namespace orvanto
