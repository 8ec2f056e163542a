/*
 * Proposes new IDs for a list of activities and previews them beside the old ones, without
 * changing the schedule. The constructor resolves the UUIDs to activities, collects the taken IDs,
 * builds the controls and computes the first proposals. From then on an edit of the base ID or the
 * increment recomputes proposed_ and repaints the visible rows. Preview rows, uuids_, activities_
 * and the proposals share one index, which getNewIds relies on to pair them. The seam function
 * holds the dialog and takes the map after OK.
 */
#include "dialogs/renumberdialog.h"

#include "document/projectdocument.h"

#include "activity.h"
#include "activitymanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "projectmanager.h"
#include "renumbercommand.h"
#include "storepoint.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <type_traits>

namespace orvanto {

// getNewIds hands its map on without conversion, so a change to either map type must stop the
// build here.
static_assert(std::is_same_v<RenumberDialog::IdMap, editing::RenumberActivitiesCommand::IdMap>,
              "the dialog's result is submitted as it is");

namespace {

enum : wxWindowID {
  kBaseIdId = 10001,
  kIncrementId = 10002,
  kPreviewId = 10003,
};

// The values are the list's column positions and must match the order of the AppendColumn calls in
// createControls.
enum Column : long { OldId = 0, NewId = 1, Description = 2 };

constexpr int kSmallestIncrement = 1;
constexpr int kLargestIncrement = 100000;

// Descriptions measured for the column's width; the rest are shorter.
constexpr std::size_t kMeasuredTexts = 200;

}  // namespace

// The preview: one row per activity, whose texts are read as the rows paint.
class RenumberPreview : public wxListCtrl {
 public:
  // Holds references to the dialog's vectors instead of copies. computeNewIds assigns to proposed_
  // as a whole, but its ids member stays the same object, so the preview sees new proposals
  // without being told.
  RenumberPreview(wxWindow* parent, const wxSize& size, const std::vector<const schedule::Activity*>& activities,
                  const std::vector<std::string>& newIds)
      : wxListCtrl(parent, kPreviewId, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES),
        activities_(activities),
        newIds_(newIds) {}

 protected:
  wxString OnGetItemText(long item, long column) const override {
    // The list asks by row number; one outside the activities gets an empty text instead of an
    // access past the end.
    if (item < 0 || static_cast<std::size_t>(item) >= activities_.size()) return {};
    const auto row = static_cast<std::size_t>(item);
    switch (column) {
      case OldId:
        return wxString::FromUTF8(activities_[row]->getId());
      case NewId:
        // There are no proposals while the fields have a problem, so the column is blank then,
        // although the rows remain.
        return row < newIds_.size() ? wxString::FromUTF8(newIds_[row]) : wxString();
      case Description:
        return wxString::FromUTF8(activities_[row]->getDescription());
      default:
        return {};
    }
  }

 private:
  const std::vector<const schedule::Activity*>& activities_;
  const std::vector<std::string>& newIds_;
};

wxIMPLEMENT_DYNAMIC_CLASS(RenumberDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(RenumberDialog, wxDialog)
  EVT_TEXT(kBaseIdId, RenumberDialog::onBaseIdChanged)
  EVT_SPINCTRL(kIncrementId, RenumberDialog::onIncrementChanged)
  EVT_BUTTON(wxID_OK, RenumberDialog::onRenumber)
wxEND_EVENT_TABLE()
    // clang-format on

    RenumberDialog::RenumberDialog(wxWindow* parent, schedule::ProjectManager& project,
                                   std::vector<schedule::Uuid> activities, const std::string& baseId, wxWindowID id,
                                   const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : startingBaseId_(baseId) {
  // Without an active storepoint or its schedule the activity list stays empty and the dialog
  // still opens.
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::ActivityManager* schedule = storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
  if (schedule != nullptr) {
    uuids_.reserve(activities.size());
    activities_.reserve(activities.size());
    schedule->findEachActivityByUuid(
        activities.size(), [&](std::size_t i) -> const schedule::Uuid& { return activities[i]; },
        [&](std::size_t i, const schedule::Activity* activity) {
          // An activity that is not found is skipped in both vectors, which keeps their indexes
          // aligned. With three UUIDs of which the second is unknown, two rows remain, and row 1
          // belongs to the third UUID.
          if (activity == nullptr) return;
          uuids_.push_back(activities[i]);
          activities_.push_back(activity);
        });
    // Collected once, since each recomputation uses it again. It has to come before the controls
    // are built, because setting the base ID there already computes proposals.
    taken_ = editing::takenIds(*schedule, activities_);
  }
  // On failure the controls may not exist, so nothing below may run.
  if (!createDialog(*this, {parent, id, title, size, style, wxDialogNameStr, DialogSizing::FitAndHoldAtLeastAsked},
                    [this] { createControls(); })) {
    return;
  }
  // An explicit position overrides the placement the dialog got when it was created.
  if (position != wxDefaultPosition) Move(position);
  // Setting the base ID computed with the spin control's first value.
  increment_->SetValue(
      std::clamp(storepoint != nullptr ? storepoint->idIncrement : 10, kSmallestIncrement, kLargestIncrement));
  // SetValue on a spin control raises no event, so the proposals must be recomputed by hand for
  // the storepoint's increment. An increment of 0 is clamped to 1 and one of 250000 to 100000;
  // without a storepoint it is 10.
  computeNewIds();
  // The row count is set only now, so the list asks for no texts while the dialog is still being
  // put together.
  preview_->SetItemCount(static_cast<long>(activities_.size()));
  updatePreviewNewIds();
  baseId_->SetFocus();
  // With the whole base ID selected, the first key typed replaces it.
  baseId_->SelectAll();
}

RenumberDialog::~RenumberDialog() = default;

// Builds the window from activities_, which must be complete by now: the preview refers to it and
// the description column is measured from it. Setting the base ID comes last, when the message and
// the button that computeNewIds updates exist.
void RenumberDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* fields = new wxBoxSizer(wxHORIZONTAL);
  column->Add(fields, 0, wxEXPAND | wxALL, border);
  fields->Add(new wxStaticText(this, wxID_STATIC, _("Base ID")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  baseId_ = new wxTextCtrl(this, kBaseIdId);
  fields->Add(baseId_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  fields->Add(ConvertDialogToPixels(wxSize(7, 8)).GetWidth(), ConvertDialogToPixels(wxSize(7, 8)).GetHeight(), 0, wxALL,
              ConvertDialogToPixels(wxSize(5, 5)).GetWidth());
  fields->Add(new wxStaticText(this, wxID_STATIC, _("Increment")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  increment_ = new wxSpinCtrl(this, kIncrementId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                              kSmallestIncrement, kLargestIncrement, 10, "wxSpinCtrl");
  // 35 dialog units, unless the toolkit's arrows need more room.
  increment_->SetMinSize(
      wxSize(std::max(ConvertDialogToPixels(wxSize(35, -1)).GetWidth(), increment_->GetBestSize().GetWidth()), -1));
  fields->Add(increment_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  message_ = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  message_->SetForegroundColour(*wxRED);
  // Room for the message from the start, so that the fields do not move.
  message_->SetMinSize(wxSize(-1, message_->GetCharHeight()));
  column->Add(message_, 0, wxEXPAND | wxLEFT | wxRIGHT, border * 2);

  preview_ = new RenumberPreview(this, ConvertDialogToPixels(wxSize(300, 100)), activities_, proposed_.ids);
  preview_->AppendColumn(_("Old ID"));
  preview_->AppendColumn(_("New ID"));
  preview_->AppendColumn(_("Description"));
  column->Add(preview_, 1, wxEXPAND | wxALL, border);

  // The description column takes its widest text, measured among the longest.
  std::vector<std::size_t> longest(activities_.size());
  std::iota(longest.begin(), longest.end(), std::size_t{0});
  const auto longer = [this](std::size_t a, std::size_t b) {
    return activities_[a]->getDescription().size() > activities_[b]->getDescription().size();
  };
  // nth_element only moves the longest descriptions to the front, unsorted, which is cheaper than
  // a full sort. Of 5000 activities, 200 are measured in pixels; lists of up to 200 are measured
  // whole.
  if (longest.size() > kMeasuredTexts) {
    std::nth_element(longest.begin(), longest.begin() + kMeasuredTexts, longest.end(), longer);
    longest.resize(kMeasuredTexts);
  }
  // Starting from the heading's width keeps the heading readable when the descriptions are short
  // or there are none.
  int widest = preview_->GetTextExtent(_("Description")).GetWidth();
  for (const std::size_t row : longest) {
    widest =
        std::max(widest, preview_->GetTextExtent(wxString::FromUTF8(activities_[row]->getDescription())).GetWidth());
  }
  // Adds four dialog units on each side of the text.
  preview_->SetColumnWidth(Description, widest + 2 * ConvertDialogToPixels(wxSize(4, 4)).GetWidth());

  auto* buttons = new wxStdDialogButtonSizer();
  // Carries wxID_OK despite its own label, so the event table sends its click to onRenumber and
  // wxDialog treats it as OK.
  renumber_ = new wxButton(this, wxID_OK, _("&Renumber"));
  renumber_->SetDefault();
  buttons->AddButton(renumber_);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(column);

  // Raises the text event, which computes the proposals; the preview has no
  // rows yet.
  baseId_->SetValue(wxString::FromUTF8(startingBaseId_));
}

wxListCtrl* RenumberDialog::getPreview() const { return preview_; }

// Pairs UUID and proposal by index. With a problem in the fields the map is empty, and if a UUID
// was listed twice, emplace keeps its first proposal.
RenumberDialog::IdMap RenumberDialog::getNewIds() const {
  IdMap ids;
  if (proposed_.problem != editing::NewIdsProblem::None) return ids;
  ids.reserve(proposed_.ids.size());
  for (std::size_t i = 0; i < proposed_.ids.size() && i < uuids_.size(); ++i) ids.emplace(uuids_[i], proposed_.ids[i]);
  return ids;
}

void RenumberDialog::computeNewIds() {
  // The text box is made before the spin control, so a text event raised in between finds
  // increment_ still null.
  if (increment_ == nullptr || baseId_ == nullptr) return;
  const wxString text = baseId_->GetValue();
  // The view passed below points into this buffer, and the buffer may point into text, so both are
  // named variables that live until the call is done.
  const wxScopedCharBuffer base = text.ToUTF8();
  // The cast to unsigned relies on the spin control's lower bound of 1.
  proposed_ = editing::computeNewIds(std::string_view(base.data(), base.length()),
                                     static_cast<std::uint32_t>(increment_->GetValue()), activities_.size(), taken_);
  // Stays empty when there is no problem, which clears an earlier message.
  wxString problem;
  switch (proposed_.problem) {
    case editing::NewIdsProblem::None:
      break;
    case editing::NewIdsProblem::EmptyBase:
      problem = _("Enter a base ID");
      break;
    case editing::NewIdsProblem::PastLargestNumber:
      problem = _("The new IDs would exceed the largest ID number");
      break;
  }
  // Setting the label only when it differs spares a new layout at each keystroke.
  if (message_ != nullptr && message_->GetLabel() != problem) {
    message_->SetLabel(problem);
    Layout();
  }
  if (renumber_ != nullptr) renumber_->Enable(proposed_.problem == editing::NewIdsProblem::None);
}

void RenumberDialog::updatePreviewNewIds() {
  if (preview_ == nullptr || preview_->GetItemCount() == 0) return;
  // Only the rows in sight paint; the others read their texts when they come
  // into sight.
  const long first = preview_->GetTopItem();
  // The page count covers only fully visible rows, so one more is added for a row cut off at the
  // bottom. With row 40 on top, 20 per page and 100 rows, rows 40 to 61 are refreshed; with row 85
  // on top the end is capped at 99.
  const long last = std::min<long>(first + preview_->GetCountPerPage() + 1, preview_->GetItemCount() - 1);
  preview_->RefreshItems(std::max(first, 0L), std::max(last, 0L));
}

void RenumberDialog::onBaseIdChanged(wxCommandEvent&) {
  computeNewIds();
  updatePreviewNewIds();
}

void RenumberDialog::onIncrementChanged(wxSpinEvent&) {
  computeNewIds();
  updatePreviewNewIds();
}

void RenumberDialog::onRenumber(wxCommandEvent& event) {
  // Returning without Skip keeps wxDialog's OK handling from running, so the dialog stays open
  // even if the event arrives without a click on the button.
  if (proposed_.problem != editing::NewIdsProblem::None) return;
  event.Skip();
}

// hold decides how the dialog runs and supplies the result code, so the same path works without a
// modal loop. answer.newIds is written only after wxID_OK and otherwise keeps what the caller put
// there.
int showRenumberDialog(const DialogPlacement& placement, wxView& view, RenumberAnswer& answer,
                       const DialogHold<RenumberDialog>& hold) {
  auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
  if (document == nullptr) return wxID_CANCEL;
  RenumberDialog dialog(placement.parent, document->getProjectManager(), answer.activities, answer.baseId, 10000,
                        placement.caption, placement.position, placement.size);
  const int result = hold(dialog);
  // Taken before the return, which destroys the local dialog and its proposals.
  if (result == wxID_OK) answer.newIds = dialog.getNewIds();
  return result;
}

int DialogSeam::showRenumber(const DialogPlacement& placement, wxView& view, RenumberAnswer& answer) {
  return showRenumberDialog(placement, view, answer, showModally);
}

}  // namespace orvanto
