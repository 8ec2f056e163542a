/*
 * Edits the active layout's timescale tiers as a copy in tiers_: the constructor fills it, the
 * tier tabs change their parts of it and call tierEdited, and apply writes the whole set back.
 * Everything on screen is set from that copy by updateControls, so a change to tiers_ shows only
 * after that call.
 */
#include "dialogs/formattimescalesdlg.h"

#include "dialogs/formathost.h"
#include "dialogs/timescaletier.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "layout/layout.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

const char* const kDisplayUnits[] = {"Years", "Months", "Weeks", "Days"};

}  // namespace

FormatTimescalesDlg::FormatTimescalesDlg(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size) {
  // Without an active layout the page is still built, over default tiers; apply looks for the
  // layout again and answers false if there is still none.
  if (const schedule::Layout* layout = activeLayout()) tiers_ = layout->getTimescaleTiers();
  CreateControls();
  if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
}

FormatTimescalesDlg::~FormatTimescalesDlg() {
  // The preview reads the working tiers, which go before the toolkit would
  // destroy the children.
  DestroyChildren();
}

void FormatTimescalesDlg::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);

  top->Add(new wxStaticText(this, wxID_STATIC, _("Timescale preview")), 0, wxLEFT | wxRIGHT | wxTOP, border);
  preview_ = host().makeTimescalePreview(this, &tiers_);
  top->Add(preview_->window(), 0, wxEXPAND | wxALL, border);

  top->Add(new wxStaticText(this, wxID_STATIC, _("Timescale format")), 0, wxLEFT | wxRIGHT | wxTOP, border);
  notebook_ = new wxNotebook(this, kNotebookId);
  for (int index = 0; index < static_cast<int>(tierPages_.size()); ++index) {
    tierPages_[index] = new TimescaleTier(this, index, notebook_);
    notebook_->AddPage(tierPages_[index], wxString::Format(_("Tier %d"), index + 1), index == 0);
  }
  top->Add(notebook_, 1, wxEXPAND | wxALL, border);
  SetSizer(top);

  // The unit names go in before updateControls first calls showSpec, so that each choice has its
  // entries by then.
  for (TimescaleTier* tier : tierPages_) {
    for (const char* unit : kDisplayUnits) tier->getDisplay()->Append(unit);
  }
  updateControls();
}

void FormatTimescalesDlg::updateControls() {
  preview_->refreshTiers();
  for (std::size_t index = 0; index < tierPages_.size(); ++index) tierPages_[index]->showSpec(tiers_.tiers[index]);
  Layout();
  preview_->scrollToStart();
}

void FormatTimescalesDlg::tierEdited() {
  host().document().Modify(true);
  updateControls();
  preview_->window()->Refresh();
}

bool FormatTimescalesDlg::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // The layout is written first, so that the views told below find the new tiers in it. The null
  // sender means that no view is left out.
  layout->setTimescaleTiers(tiers_);
  ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView, "formatting timescale");
  host().document().UpdateAllViews(nullptr, &hints);
  host().timescaleTiersChanged();
  // Marks the document only when the layout counts as modified; a mark already set by tierEdited
  // stays either way.
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

}  // namespace orvanto
