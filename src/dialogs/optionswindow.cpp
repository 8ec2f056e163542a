/*
 * Runs a tabbed window whose pages come from a table of makers, and turns its buttons into calls
 * on those pages. The constructor sorts the table, and CreateControls adds one notebook tab and
 * one tabs_ entry per row, in step, so a position in one is a position in the other. The lookups
 * go from a page index through tabs_ to the page. OK applies the built pages between the host's
 * holdUpdates and releaseUpdates, then marks the document and updates its views; Cancel deals with
 * the Bars page alone. At the end, DialogSeam wraps the window for its callers.
 */
#include "dialogs/optionswindow.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialoghold.h"
#include "dialogs/dialogseam.h"
#include "dialogs/formathost.h"
#include "dialogs/formatoptionspage.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include <algorithm>
#include <array>

namespace orvanto {

namespace {

constexpr wxWindowID kNotebookId = 10000;

// Not the tab order. The Bars page is missing on purpose: it writes as the
// planner works, not on OK.
constexpr std::array kApplyOrder = {formatpage::Columns, formatpage::Timescale,    formatpage::Network,
                                    formatpage::Dates,   formatpage::Organization, formatpage::Sightlines,
                                    formatpage::Critical};

}  // namespace

wxIMPLEMENT_CLASS(OptionsWindow, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(OptionsWindow, wxDialog)
  EVT_NOTEBOOK_PAGE_CHANGED(kNotebookId, OptionsWindow::onPageChanged)
  EVT_BUTTON(wxID_OK, OptionsWindow::onOk)
  EVT_BUTTON(wxID_CANCEL, OptionsWindow::onCancel)
  EVT_BUTTON(wxID_HELP, OptionsWindow::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    OptionsWindow::OptionsWindow(FormatHost& host, wxWindow* parent, int page, const std::vector<FormatPageRow>& table,
                                 const wxString& caption)
    : host_(host), table_(table) {
  // Sorted before the controls are made, because the tabs are added in this order. Rows with equal
  // indexes keep their table order, and the lookups find the first of them.
  std::stable_sort(table_.begin(), table_.end(),
                   [](const FormatPageRow& a, const FormatPageRow& b) { return a.index < b.index; });
  // If creation fails, notebook_ may still be null, so nothing below may run.
  if (!createDialog(
          *this, {parent, wxID_ANY, caption, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER},
          [this] { CreateControls(); })) {
    return;
  }
  notebook_->Layout();
  // CreateControls has already ended on Timescale, so a page that is not found leaves that one
  // showing.
  if (!selectPage(page)) LOG(ERROR) << "The Format window has no page " << page;
}

void OptionsWindow::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  notebook_ = new wxNotebook(this, kNotebookId);
  column->Add(notebook_, 1, wxEXPAND | wxALL, border);

  for (const FormatPageRow& row : table_) {
    // The page is made as a child of the notebook, which AddPage requires of its pages.
    FormatOptionsPage* page = row.maker ? row.maker(host_, notebook_) : nullptr;
    const bool built = page != nullptr;
    if (row.maker && !built) LOG(ERROR) << "The Format window's page " << row.index << " could not be made";
    // An empty page takes the place of a missing one, so tabs_ and the notebook still have one
    // entry for each row.
    if (!built) page = new FormatOptionsPage(host_, notebook_, wxSize(267, 185));
    // Bars and Network are added selected; the selections below still end
    // on "Timescale".
    const bool select = row.index == formatpage::Bars || row.index == formatpage::Network;
    // Adding a page as selected may raise a page change before the entry below is in tabs_; the
    // range check in onPageChanged ignores such an event.
    notebook_->AddPage(page, wxGetTranslation(row.label), select);
    tabs_.push_back({row.index, page, built});
  }
  notebook_->Fit();

  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK, _("&OK"));
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(column);

  // selectPage also calls pageShown, so both pages are told they were shown. The order matters:
  // the last call decides which tab is left open.
  selectPage(formatpage::Critical);
  selectPage(formatpage::Timescale);
}

int OptionsWindow::currentPage() const {
  // The notebook may not exist yet, or may have a tab that tabs_ does not hold yet; both cases
  // give -1.
  const int selection = notebook_ ? notebook_->GetSelection() : wxNOT_FOUND;
  if (selection == wxNOT_FOUND || selection >= static_cast<int>(tabs_.size())) return -1;
  return tabs_[static_cast<std::size_t>(selection)].index;
}

FormatOptionsPage* OptionsWindow::getPage(int index) const {
  const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [index](const Tab& each) { return each.index == index; });
  return tab == tabs_.end() ? nullptr : tab->page;
}

FormatOptionsPage* OptionsWindow::builtPage(int index) const {
  const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [index](const Tab& each) { return each.index == index; });
  return tab == tabs_.end() || !tab->built ? nullptr : tab->page;
}

bool OptionsWindow::selectPage(int index) {
  const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [index](const Tab& each) { return each.index == index; });
  if (tab == tabs_.end()) return false;
  // The notebook wants a position, not a page index. With rows 0, 2 and 3, index 2 is the second
  // entry, so position 1 is selected.
  notebook_->SetSelection(static_cast<std::size_t>(tab - tabs_.begin()));
  // Not every toolkit reports a selection made from code.
  tab->page->pageShown();
  return true;
}

// Where the toolkit does report a selection made by selectPage, pageShown runs twice for it, so a
// page must bear repeated calls.
void OptionsWindow::onPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  const int selection = event.GetSelection();
  if (selection >= 0 && selection < static_cast<int>(tabs_.size())) {
    tabs_[static_cast<std::size_t>(selection)].page->pageShown();
  }
}

void OptionsWindow::onOk(wxCommandEvent& event) {
  // Stays in force until releaseUpdates below, so that the writes of several pages and the hint
  // fall within one hold.
  host_.holdUpdates();
  for (const int index : kApplyOrder) {
    // A page that could not write says so itself; the others still apply.
    if (FormatOptionsPage* page = builtPage(index)) page->apply();
  }
  ProjectDocument& document = host_.document();
  schedule::Layout* layout = document.getProjectManager().getActiveLayout();
  const FormatOptionsPage* bars = builtPage(formatpage::Bars);
  // The Bars page is not in kApplyOrder: its edits are already in the layout, and what is left to
  // do is to mark the layout as modified.
  if (layout != nullptr && bars != nullptr && bars->hasChanged()) layout->setModified(true);
  // The layout's changes are no commands: the document learns of them here,
  // not only when it is closed.
  if (layout != nullptr && layout->isModified()) document.Modify(true);
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Reorganized, "all formats window update");
  // No sender is named, so no view is left out. The hint lives on the stack and lasts just for
  // this call.
  document.UpdateAllViews(nullptr, &hints);
  host_.releaseUpdates();
  event.Skip();
}

void OptionsWindow::onCancel(wxCommandEvent& event) {
  // The Bars page writes as the planner works; Cancel must take that back
  // and show the chart as it was.
  if (FormatOptionsPage* bars = builtPage(formatpage::Bars); bars != nullptr && bars->hasChanged()) {
    // The revert must come before the hint, or the views would redraw the edits that are being
    // taken back.
    bars->revert();
    ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Chart, "all formats window cancel");
    host_.document().UpdateAllViews(nullptr, &hints);
  }
  // Skipped with or without a revert, so that the dialog's default handling closes the window.
  event.Skip();
}

void OptionsWindow::onHelp(wxCommandEvent& event) {
  // Chosen by the tab showing now; with none showing, the section is looked up for -1.
  host_.showHelp(formatHelpSection(table_, currentPage()));
  event.Skip();
}

// ---- The seam ----

int DialogSeam::showOptionsWindow(const DialogPlacement& placement, FormatHost& host, int page) {
  OptionsWindow window(host, placement.parent, page, formatPageTable(), placement.caption);
  return showModally(window);
}

// A row without a maker still gets an empty tab in the window, but here it counts as not
// available, just like an index with no row.
bool DialogSeam::isFormatPageAvailable(int page) const {
  const FormatPageRow* row = findFormatPage(formatPageTable(), page);
  return row != nullptr && static_cast<bool>(row->maker);
}

}  // namespace orvanto
