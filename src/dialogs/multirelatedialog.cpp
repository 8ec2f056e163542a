/*
 * Lets the planner check activities in a list and pick a relationship type, and gives both back as
 * an answer. The controls are made first, then collectCandidates fills candidates_ and the list in
 * the same order, so item n of the list stands for candidates_[n]. showMultiRelateDialog makes the
 * dialog, runs it through the given hold function and copies the choice out only after OK. Project
 * and activities are borrowed pointers, so they must outlive the dialog.
 */
#include "dialogs/multirelatedialog.h"

#include "document/projectdocument.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "multirelatecandidates.h"
#include "relationship.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace orvanto {

namespace {

constexpr wxWindowID kDialogId = 10000;
constexpr wxWindowID kTypeBoxId = 10002;

// The type of each item of the type box, in its order.
constexpr std::array<std::int32_t, 4> kItemTypes = {schedule::Relationship::FS, schedule::Relationship::FF,
                                                    schedule::Relationship::SS, schedule::Relationship::SF};

// An activity with ID "A100" and description "Pour slab" reads "A100 - Pour slab"; without a
// description it is just "A100".
wxString itemText(const schedule::Activity& activity) {
  std::string text = activity.getId();
  if (!activity.getDescription().empty()) text += " - " + activity.getDescription();
  return wxString::FromUTF8(text);
}

// Texts measured for the list's width; the rest are shorter.
constexpr std::size_t kMeasuredTexts = 200;

// The width of the widest of `texts` in `list`'s font. Only the longest
// texts are measured: among a schedule's IDs and descriptions the most
// letters make the widest text but for rare mixes of narrow and wide ones.
int widestTextWidth(const wxWindow& list, const wxArrayString& texts) {
  // Positions are reordered instead of the texts, which must keep the order of the candidates.
  std::vector<std::size_t> longest(texts.size());
  std::iota(longest.begin(), longest.end(), std::size_t{0});
  if (longest.size() > kMeasuredTexts) {
    // Moves the 200 longest to the front in no particular order, which costs less than sorting
    // them all. With 200 texts or fewer this is skipped and each one is measured.
    std::nth_element(longest.begin(), longest.begin() + kMeasuredTexts, longest.end(),
                     [&](std::size_t a, std::size_t b) { return texts[a].length() > texts[b].length(); });
    longest.resize(kMeasuredTexts);
  }
  // Starting at 0 gives an empty list no extra width.
  int widest = 0;
  for (std::size_t item : longest) widest = std::max(widest, list.GetTextExtent(texts[item]).GetWidth());
  return widest;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MultiRelateDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(MultiRelateDlg, wxDialog)
    EVT_BUTTON(wxID_OK, MultiRelateDlg::onOK)
wxEND_EVENT_TABLE();
// clang-format on

MultiRelateDlg::MultiRelateDlg(schedule::ProjectManager* project, const schedule::Activity* activity,
                               bool successorMode, std::int32_t initialType, wxWindow* parent, const wxSize& size)
    : project_(project), activity_(activity) {
  createDialog(*this,
               {parent, kDialogId, successorMode ? _("Add Successor") : _("Add Predecessor"), size,
                wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, wxDialogNameStr,
                DialogSizing::FitAndHoldAtLeastAsked},
               [&] {
                 // Has to come first: the type box selected below does not exist until then.
                 createControls();
                 // The box is selected by position, not by type number: FF is second in
                 // kItemTypes, so it selects item 1, "Finish to Finish". A type not found there
                 // selects item 0.
                 const auto item = std::find(kItemTypes.begin(), kItemTypes.end(), initialType);
                 typeBox_->SetSelection(item == kItemTypes.end() ? 0 : static_cast<int>(item - kItemTypes.begin()));
               });
}

void MultiRelateDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  top->Add(new wxStaticText(this, wxID_STATIC, _("Create relationships to the following checked activities")), 0, wxALL,
           border);
  auto* choices = new wxBoxSizer(wxVERTICAL);
  top->Add(choices, 0, wxEXPAND | wxALL, border);
  // Must stay in the order of kItemTypes, since getRelationshipType uses the selected position as
  // an index into that array.
  const wxString types[] = {_("Finish to Start"), _("Finish to Finish"), _("Start to Start"), _("Start to Finish")};
  typeBox_ =
      new wxRadioBox(this, kTypeBoxId, _("Relate"), wxDefaultPosition, wxDefaultSize, 4, types, 2, wxRA_SPECIFY_COLS);
  choices->Add(typeBox_, 0, wxEXPAND | wxALL, border);
  activityList_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition,
                                     wxSize(-1, ConvertDialogToPixels(wxSize(0, 108)).GetHeight()));
  choices->Add(activityList_, 0, wxEXPAND | wxALL, border);
  // Takes up the spare height when the dialog is enlarged, so the list keeps its height and the
  // buttons stay at the bottom.
  top->AddStretchSpacer();
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, _("&Relate")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  // Puts the buttons in the platform's usual order, so it has to follow the last AddButton.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);
  // Needs activityList_, so it runs after the list is made.
  collectCandidates();
}

void MultiRelateDlg::collectCandidates() {
  const schedule::ActivityManager* schedule = project_ ? editing::activeScheduleOrNull(*project_) : nullptr;
  // The list then stays empty, so OK can only bring up the message and the dialog is left by
  // cancelling.
  if (schedule == nullptr || activity_ == nullptr) return;
  candidates_ = editing::multiRelateCandidates(*schedule, *activity_);
  wxArrayString texts;
  texts.reserve(candidates_.size());
  for (const schedule::Activity* candidate : candidates_) texts.Add(itemText(*candidate));
  // Fitting the dialog would have the toolkit measure every item, seconds
  // for 100,000 activities. The list's width is given here instead: its empty
  // width, which holds the check box and the scroll bar, and its widest text.
  const int emptyWidth = activityList_->GetBestSize().GetWidth();
  activityList_->Set(texts);
  // Only the width is new; the minimum height is passed on as it was.
  activityList_->SetMinSize(
      wxSize(emptyWidth + widestTextWidth(*activityList_, texts), activityList_->GetMinSize().GetHeight()));
}

void MultiRelateDlg::onOK(wxCommandEvent& event) {
  wxArrayInt checked;
  if (activityList_ != nullptr && activityList_->GetCheckedItems(checked) > 0) {
    // Passing the event on lets wxDialog's own OK handling end the dialog. Without this call, as
    // in the branch below, it stays open.
    event.Skip();
    return;
  }
  // The same words in either mode.
  wxMessageBox(_("Please choose at least one successor"), _("No successor chosen"), wxOK, this);
}

std::int32_t MultiRelateDlg::getRelationshipType() const {
  // Without a window this is 0, and with no item selected the toolkit gives -1; both come out as
  // FS.
  const int selection = typeBox_ ? typeBox_->GetSelection() : 0;
  return selection >= 0 && selection < static_cast<int>(kItemTypes.size()) ? kItemTypes[selection]
                                                                           : schedule::Relationship::FS;
}

std::vector<const schedule::Activity*> MultiRelateDlg::getCheckedActivities() const {
  std::vector<const schedule::Activity*> checked;
  if (activityList_ == nullptr) return checked;
  // Bounded by both counts, so an item without a candidate is never looked up. With items 0 and 2
  // checked, the result is candidates_[0] followed by candidates_[2].
  for (unsigned item = 0; item < activityList_->GetCount() && item < candidates_.size(); ++item) {
    if (activityList_->IsChecked(item)) checked.push_back(candidates_[item]);
  }
  return checked;
}

int showMultiRelateDialog(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer,
                          const DialogHold<MultiRelateDlg>& hold) {
  // Null when the view's document is of another kind or missing; the dialog then opens with an
  // empty list.
  auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
  MultiRelateDlg dialog(document ? &document->getProjectManager() : nullptr, answer.activity, answer.successors,
                        answer.relationshipType, placement.parent, placement.size);
  // The hold function decides how the dialog is run and what it returns: the seam passes
  // showModally, and another one can set the controls through the getters instead.
  const int result = hold(dialog);
  // Any other result leaves the caller's answer as it was.
  if (result != wxID_OK) return result;
  answer.relationshipType = dialog.getRelationshipType();
  // The answer may come in with IDs already in it, and the new choice must replace them, not add
  // to them.
  answer.checkedIds.clear();
  // Reads the check marks while the dialog still exists, since they are lost with it when this
  // function returns.
  for (const schedule::Activity* checked : dialog.getCheckedActivities()) answer.checkedIds.push_back(checked->getId());
  return result;
}

int DialogSeam::showMultiRelate(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer) {
  return showMultiRelateDialog(placement, view, answer, showModally);
}

}  // namespace orvanto
