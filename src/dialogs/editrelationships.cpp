/*
 * Shows relationships between activities as rows of controls and turns what the planner did to
 * them into one command. populate() fills the list from relationships_, giving each row its
 * RelationshipSpec as a key. Delete, Lag To and OK look that key up in the active schedule before
 * they act. Deletions gather in deletions_, while type and lag edits live in the row's controls
 * alone until OK reads them, compares them with the schedule and submits both kinds together. Lag
 * To instead goes to the host at once, after which the list is filled again.
 */
#include "dialogs/editrelationships.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/editrelationshipshost.h"
#include "dialogs/fieldlistctrl.h"
#include "projectmanager.h"
#include "relationship.h"
#include "relationshipcommands.h"
#include "relationshiplag.h"
#include "relationshiprules.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <any>
#include <array>
#include <exception>
#include <string>
#include <utility>

namespace orvanto {

namespace {

constexpr wxWindowID kDialogId = 10000;

// The row's columns, by id and title alike.
const std::string kPredecessorColumn = "Predecessor";
const std::string kSuccessorColumn = "Successor";
const std::string kTypeColumn = "Type";
const std::string kLagColumn = "Lag";
const std::string kDrivingColumn = "Driving";

// The display name of each relationship type, by its number.
constexpr std::array<const char*, 4> kTypeNames = {"Start to Start", "Start to Finish", "Finish to Start",
                                                   "Finish to Finish"};

// The type a Type choice's text names; none for another text.
std::optional<std::int32_t> typeNamed(const wxString& text) {
  // The position in kTypeNames is the type number: "Finish to Start" is met at index 2 and gives
  // 2. The names are compared untranslated, just as typeChoice lists them; translating one side
  // alone would make onOK miss every match and keep the old type.
  for (std::size_t type = 0; type < kTypeNames.size(); ++type) {
    if (text == kTypeNames[type]) return static_cast<std::int32_t>(type);
  }
  return std::nullopt;
}

FieldListCtrl::ColumnDefinition column(const std::string& title, bool growable) {
  FieldListCtrl::ColumnDefinition definition(title);
  definition.growable = growable;
  definition.horizontalAlignment = 1;
  definition.verticalAlignment = 1;
  // At least as wide as the title.
  definition.width = -2;
  return definition;
}

// Null when there is no host, no project or no active schedule, so callers need a single check.
// The schedule is asked for anew by each method that needs it, and no member keeps the pointer.
schedule::ActivityManager* activeSchedule(EditRelationshipsHost* host) {
  schedule::ProjectManager* project = host ? host->project() : nullptr;
  return project ? editing::activeScheduleOrNull(*project) : nullptr;
}

wxStaticText* endText(wxWindow* parent, const schedule::Activity& activity) {
  // Centred in its own width too: the column makes the label at least as wide as its title.
  // Its label never changes, so it need not be measured again after it is made.
  auto* text = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(activity.getId()), wxDefaultPosition,
                                wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  text->SetToolTip(wxString::FromUTF8(activity.getDescription()));
  return text;
}

// The types the two activities may be joined by that do not join them yet,
// and the relationship's own; in type order.
wxChoice* typeChoice(wxWindow* parent, const schedule::ActivityManager& schedule, const schedule::Activity& predecessor,
                     const schedule::Activity& successor, std::int32_t ownType,
                     const EditRelationships::CellSize& size) {
  // What is allowed depends on the activity types of both ends, and the two are passed in the
  // order predecessor, successor.
  const schedule::RelationshipTypeSet allowed =
      schedule::allowedRelationshipTypes(predecessor.getType(), successor.getType());
  wxArrayString names;
  // A position in the list, not a type number. With all four types allowed, a row of type 2 whose
  // activities are also joined by type 0 lists types 1, 2 and 3, and own becomes 1.
  int own = wxNOT_FOUND;
  for (std::int32_t type = 0; type < static_cast<std::int32_t>(kTypeNames.size()); ++type) {
    if (!allowed.test(static_cast<std::size_t>(type))) continue;
    // The row's own type is exempt: the schedule normally holds that very relationship, and
    // without the exemption the choice could not show the current type. Other types already in use
    // between the two activities are left out, so picking one cannot duplicate a relationship the
    // schedule holds.
    if (type != ownType && schedule.hasRelationship(&predecessor, &successor, type)) continue;
    // A type no longer allowed is not listed, and the choice shows none.
    if (type == ownType) own = static_cast<int>(names.size());
    names.Add(kTypeNames[static_cast<std::size_t>(type)]);
  }
  auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, size.least, names);
  // Given after the names are in, because changing the items of a choice makes wxWidgets forget
  // its cached best size.
  choice->CacheBestSize(size.best);
  if (own != wxNOT_FOUND) choice->SetSelection(own);
  return choice;
}

// The lag field as wide as the dialog wants it, as tall as the toolkit makes a text field.
wxTextCtrl* lagField(wxWindow* parent, const schedule::BaseSpan& lag, const EditRelationships::CellSize& size) {
  // Just the count is shown; the unit stays with the stored lag and is dealt with in onOK. The
  // numeric filter checks characters, not the whole text: signs, a decimal point and an exponent
  // letter pass it, so something like "1e" can be typed and onOK has to judge the result.
  auto* field = new wxTextCtrl(parent, wxID_ANY, std::to_string(lag.count), wxDefaultPosition, size.least, 0,
                               wxTextValidator(wxFILTER_NUMERIC));
  field->CacheBestSize(size.best);
  return field;
}

wxCheckBox* drivingBox(wxWindow* parent, bool driving, const EditRelationships::CellSize& size) {
  auto* box = new wxCheckBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, size.least);
  box->CacheBestSize(size.best);
  box->SetValue(driving);
  // Whether a relationship drives is worked out from the schedule, so the box is for display and
  // onOK does not read it.
  box->Enable(false);
  box->SetToolTip(driving ? _("Driving relationship") : _("Non-driving relationship"));
  return box;
}

// The spec is the one addRow stored, so it names the relationship as it was when the row was made,
// not the type or lag now standing in the row's controls.
const editing::RelationshipSpec& storedIn(FieldListCtrl::Row& row) {
  // A row without a relationship throws std::bad_any_cast, which the
  // handlers catch like the list's own refusals.
  return std::any_cast<const editing::RelationshipSpec&>(row.getData());
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditRelationships, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(EditRelationships, wxDialog)
  EVT_BUTTON(EditRelationships::kDeleteId, EditRelationships::onDelete)
  EVT_BUTTON(EditRelationships::kLagToId, EditRelationships::onLagTo)
  EVT_BUTTON(wxID_OK, EditRelationships::onOK)
wxEND_EVENT_TABLE()
    // clang-format on

    EditRelationships::EditRelationships(EditRelationshipsHost* host,
                                         std::vector<editing::RelationshipSpec> relationships, wxWindow* parent,
                                         const wxString& caption, const wxPoint& position, const wxSize& size)
    : host_(host), relationships_(std::move(relationships)) {
  // Creating the window runs CreateControls and through it populate(), which read host_ and
  // relationships_. Both must therefore be set in the initializer list, before this call.
  Create(parent, caption, position, size);
}

EditRelationships::~EditRelationships() = default;

bool EditRelationships::Create(wxWindow* parent, const wxString& caption, const wxPoint&, const wxSize& size) {
  return createDialog(*this,
                      {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX,
                       wxDialogNameStr, DialogSizing::FitAndHoldAtLeastAsked},
                      [this] { CreateControls(); });
}

void EditRelationships::CreateControls() {
  // Dialog units scale with the dialog's font, so the margins and the list height grow along with
  // the text.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  fieldList_ =
      new FieldListCtrl(this, kFieldListId, wxDefaultPosition,
                        wxSize(-1, ConvertDialogToPixels(wxSize(0, 92)).GetHeight()), wxTAB_TRAVERSAL | wxBORDER_THEME);
  top->Add(fieldList_, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxEXPAND, 0);
  buttons->Add(new wxButton(this, kDeleteId, _("Delete")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->Add(new wxButton(this, kLagToId, _("Lag to...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The spacer has proportion 1 and takes the spare width, which keeps Delete and Lag To at the
  // left and pushes OK and Cancel to the right.
  buttons->Add(10, 4, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  populate();
}

// Starts again from relationships_ each time. addRow skips a relationship whose activities are not
// found, so the list can have fewer rows than relationships_ has entries; a row's position must
// not be used as an index into the vector, and the handlers search by value instead.
void EditRelationships::populate() {
  // Hundreds of controls go in: the list redraws and lays out once, at the end.
  const wxWindowUpdateLocker frozen(fieldList_);
  fieldList_->clear();
  fieldList_->setColumnDefinitions({column(kPredecessorColumn, true), column(kSuccessorColumn, true),
                                    column(kTypeColumn, false), column(kLagColumn, false),
                                    column(kDrivingColumn, false)});
  const schedule::ActivityManager* schedule = activeSchedule(host_);
  if (schedule == nullptr) {
    LOG(ERROR) << "EditRelationships has no schedule to show the relationships of";
  } else {
    bool calendarMissing = false;
    // Must come before the loop, since addRow hands these sizes to the controls it makes.
    cellSizes_ = measureCells();
    for (const editing::RelationshipSpec& relationship : relationships_)
      addRow(*schedule, relationship, calendarMissing);
  }
  // Wide enough that no column is cut, Driving last of all.
  fieldList_->SetMinSize(wxSize(fieldList_->getWidthShowingEveryColumn(), fieldList_->GetMinSize().y));
  fieldList_->Layout();
}

// Makes one throwaway control of each kind, reads its sizes and destroys it. The probes get the
// same parent as the real cells, so they are measured under the same conditions.
EditRelationships::CellSizes EditRelationships::measureCells() const {
  wxWindow* cells = fieldList_->getCellParent();
  const auto measured = [](wxWindow* probe) {
    const CellSize size{probe->GetEffectiveMinSize(), probe->GetBestSize()};
    probe->Destroy();
    return size;
  };
  // Every Type choice lists some of the same four names, so the one listing
  // them all is as wide as any.
  wxArrayString names;
  for (const char* name : kTypeNames) names.Add(name);
  CellSizes sizes;
  sizes.type = measured(new wxChoice(cells, wxID_ANY, wxDefaultPosition, wxDefaultSize, names));
  // The probe asks for a width of 50 and leaves the height open with -1. Its least size is thus 50
  // wide at the toolkit's own height, while its best size is whatever the toolkit would choose
  // unasked.
  sizes.lag = measured(new wxTextCtrl(cells, wxID_ANY, "0", wxDefaultPosition, wxSize(50, -1)));
  sizes.driving = measured(new wxCheckBox(cells, wxID_ANY, wxEmptyString));
  return sizes;
}

void EditRelationships::addRow(const schedule::ActivityManager& schedule, const editing::RelationshipSpec& relationship,
                               bool& calendarMissing) {
  // Both ends are resolved before the list is touched, so an early return leaves no half-filled
  // row behind.
  const schedule::Activity* predecessor = schedule.findActivityById(relationship.predecessorId);
  const schedule::Activity* successor = schedule.findActivityById(relationship.successorId);
  if (predecessor == nullptr) {
    LOG(ERROR) << "null predecessor in EditRelationships";
    return;
  }
  if (successor == nullptr) {
    LOG(ERROR) << "null successor in EditRelationships";
    return;
  }
  const std::optional<schedule::Relationship> stored =
      schedule.findRelationship(predecessor, successor, relationship.type);
  // A relationship the schedule no longer holds still gets a row, with the lag from its spec and
  // the driving box clear. lookUp then finds nothing for it, so Delete, Lag To and OK pass over
  // that row.
  const schedule::BaseSpan lag = stored ? stored->getLag() : relationship.lag;

  bool driving = false;
  const std::shared_ptr<schedule::Calendar>& predecessorCalendar = schedule.getCalendar(predecessor);
  const std::shared_ptr<schedule::Calendar>& successorCalendar = schedule.getCalendar(successor);
  if (predecessorCalendar && successorCalendar) {
    driving = stored && stored->isDriving(predecessorCalendar, successorCalendar);
  } else if (!calendarMissing) {
    // Once per fill: without a calendar no row can tell whether it drives.
    LOG(ERROR) << "EditRelationships shows no driving relationship: the schedule has no calendar";
    calendarMissing = true;
  }

  FieldListCtrl::Row& row = fieldList_->addRow();
  // The list entry itself is stored, not the relationship just read from the schedule. The two may
  // differ in lag, and onDelete and onLagTo find the entry in relationships_ by comparing it with
  // this value.
  row.setData(relationship);
  wxWindow* cells = fieldList_->getCellParent();
  row.setControl(kPredecessorColumn, endText(cells, *predecessor));
  row.setControl(kSuccessorColumn, endText(cells, *successor));
  row.setControl(kTypeColumn,
                 typeChoice(cells, schedule, *predecessor, *successor, relationship.type, cellSizes_.type));
  row.setControl(kLagColumn, lagField(cells, lag, cellSizes_.lag));
  row.setControl(kDrivingColumn, drivingBox(cells, driving, cellSizes_.driving));
}

// Searches by both ids and the type; the lag takes no part, so the answer can carry a different
// lag from the argument. A missing schedule, end or relationship gives the same empty result,
// which callers take as nothing to do.
std::optional<editing::RelationshipSpec> EditRelationships::lookUp(
    const editing::RelationshipSpec& relationship) const {
  const schedule::ActivityManager* schedule = activeSchedule(host_);
  if (schedule == nullptr) return std::nullopt;
  const schedule::Activity* predecessor = schedule->findActivityById(relationship.predecessorId);
  const schedule::Activity* successor = schedule->findActivityById(relationship.successorId);
  if (predecessor == nullptr || successor == nullptr) return std::nullopt;
  const std::optional<schedule::Relationship> stored =
      schedule->findRelationship(predecessor, successor, relationship.type);
  if (!stored) return std::nullopt;
  return editing::RelationshipSpec(*stored);
}

// Returns a copy, which stays valid when onDelete removes the row or onLagTo rebuilds the list. It
// may throw through storedIn, so both callers keep it inside a try block.
std::optional<editing::RelationshipSpec> EditRelationships::selectedRelationship() {
  if (!fieldList_->hasSelection()) return std::nullopt;
  return storedIn(fieldList_->getSelectedRow());
}

void EditRelationships::onDelete(wxCommandEvent&) {
  try {
    const std::optional<editing::RelationshipSpec> selected = selectedRelationship();
    if (!selected) return;
    const std::optional<editing::RelationshipSpec> stored = lookUp(*selected);
    if (!stored) return;
    // The deletion records the relationship as the schedule holds it now, while the search below
    // needs the row's own spec, as the two can differ in lag. The schedule itself stays as it is
    // until OK.
    deletions_.push_back(*stored);
    const auto entry = std::find(relationships_.begin(), relationships_.end(), *selected);
    // An entry left behind would bring the row back at the next populate(), for example after a
    // Lag To. One entry is erased per removed row, so an equal duplicate keeps its own row.
    if (entry != relationships_.end()) relationships_.erase(entry);
    fieldList_->removeSelectedRow();
    fieldList_->Layout();
  } catch (const std::exception& error) {
    LOG(ERROR) << "EditRelationships could not delete the selected row: " << error.what();
  }
}

void EditRelationships::onLagTo(wxCommandEvent&) {
  std::optional<editing::RelationshipSpec> selected;
  try {
    selected = selectedRelationship();
  } catch (const std::exception& error) {
    LOG(ERROR) << "EditRelationships could not find the selected row for Lag To: " << error.what();
    return;
  }
  if (!selected || host_ == nullptr) return;
  const std::optional<editing::RelationshipSpec> stored = lookUp(*selected);
  if (!stored) return;
  // A confirmed date is already submitted when this returns, so the spec held here may be out of
  // date and the list must take the host's answer in its place.
  const std::optional<editing::RelationshipSpec> context = host_->lagTo(*stored);
  // The relationship goes to the bottom, changed or not: the list is the
  // dialog's, rebuilt, and edits not yet confirmed with OK are dropped.
  const auto entry = std::find(relationships_.begin(), relationships_.end(), *selected);
  // With entries A, B, C and B selected, the list becomes A, C and then the host's answer. If the
  // entry is not found or the host answers nothing, the entries stay as they are and the rows are
  // merely refilled.
  if (entry != relationships_.end() && context) {
    relationships_.erase(entry);
    relationships_.push_back(*context);
  }
  // Refilling leaves deletions_ alone: relationships deleted earlier have left relationships_, so
  // they stay out of the list and still wait for OK.
  populate();
}

void EditRelationships::onOK(wxCommandEvent& event) {
  std::vector<std::pair<editing::RelationshipSpec, editing::RelationshipSpec>> changes;
  try {
    schedule::ProjectManager* project = host_ ? host_->project() : nullptr;
    // Days merely fills the variable when there is no project. lookUp then finds nothing, and the
    // rows are skipped before the unit is used.
    const schedule::BaseUnit projectUnit = project ? project->getBaseUnit() : schedule::BaseUnit::Days;
    for (std::size_t index = 0; index < fieldList_->getRowCount(); ++index) {
      FieldListCtrl::Row& row = fieldList_->getRow(fieldList_->getRowIdAt(index));
      const std::optional<editing::RelationshipSpec> stored = lookUp(storedIn(row));
      if (!stored) continue;
      // Starts from the stored relationship, so whatever cannot be read from the row's controls
      // keeps its present value.
      editing::RelationshipSpec changed = *stored;
      if (const auto* choice = dynamic_cast<wxChoice*>(row.getControl(kTypeColumn))) {
        // Nothing is selected when the row's own type is no longer allowed and the planner picked
        // no other; the type then stays as stored.
        if (choice->GetSelection() != wxNOT_FOUND) {
          if (const std::optional<std::int32_t> type = typeNamed(choice->GetStringSelection())) changed.type = *type;
        }
      }
      if (const auto* field = dynamic_cast<wxTextCtrl*>(row.getControl(kLagColumn))) {
        const std::string text = field->GetValue().utf8_string();
        // A typing slip must not wipe a lag: only the empty text means 0.
        const std::optional<std::int32_t> count =
            text.empty() ? std::optional<std::int32_t>(0) : editing::readLagCount(text);
        if (count) {
          changed.lag = editing::lagWithCount(stored->lag, *count, projectUnit);
        } else {
          LOG(WARNING) << "EditRelationships keeps the lag of " << stored->predecessorId << " -> "
                       << stored->successorId << ": \"" << text << "\" is not a whole number";
        }
      }
      // Untouched rows are left out. Each pair holds the relationship as stored first and as
      // edited second.
      if (changed != *stored) changes.emplace_back(*stored, changed);
    }
  } catch (const std::exception& error) {
    LOG(ERROR) << "EditRelationships could not read its rows: " << error.what();
    // Leaving without event.Skip() keeps the dialog open, and since the command is built further
    // down, nothing has been submitted from a partly read list.
    return;
  }
  if (host_ != nullptr) {
    host_->submit(std::make_unique<editing::BulkRelationshipManipCommand>(host_->commandMessages(), std::move(changes),
                                                                          deletions_));
  }
  // Skipping passes the click on to wxDialog's own OK handling, which closes the dialog. It comes
  // last so that the command is submitted while the dialog is still up.
  event.Skip();
}

int showEditRelationshipsDialog(const DialogPlacement& placement, EditRelationshipsHost& host,
                                const std::vector<editing::RelationshipSpec>& relationships,
                                const DialogHold<EditRelationships>& hold) {
  // The dialog takes its own copy of the list, so deletions and reordering do not reach the
  // caller's vector. It lives on this stack frame, so `hold` has to finish with it before
  // returning; the seam passes showModally.
  EditRelationships dialog(&host, relationships, placement.parent, placement.caption, placement.position,
                           placement.size);
  return hold(dialog);
}

int DialogSeam::showEditRelationships(const DialogPlacement& placement, EditRelationshipsHost& host,
                                      const std::vector<editing::RelationshipSpec>& relationships) {
  return showEditRelationshipsDialog(placement, host, relationships, showModally);
}

}  // namespace orvanto
