/*
 * Implements the program's own dialog seam and the switch that lets another seam stand in for it.
 * Handlers get the current seam from dialogSeam(), ask isAvailable whether a kind can be shown,
 * then call that kind's method. The methods here either run a dialog on the stack and copy its
 * values out, or go through unavailable(), which logs the call and answers as if the user had
 * cancelled. The file-level pointer `installed` decides which seam is current, and
 * ScopedDialogSeam sets and restores it.
 */
#include "dialogs/dialogseam.h"

#include "dialogs/dialoghold.h"
#include "dialogs/nodedateoptionsdialog.h"
#include "dialogs/sendfeedbackdlg.h"
#include "ground/feedbackreport.h"

#include <glog/logging.h>
#include <wx/defs.h>
#include <wx/dialog.h>

namespace orvanto {

namespace {

// Not owned; the ScopedDialogSeam that set it owns the seam. Null means the program's own seam is
// used.
DialogSeam* installed = nullptr;

}  // namespace

DialogSeam::~DialogSeam() = default;

// This list must agree with the show methods: a kind whose method calls unavailable() has to fall
// to the default. A newly added kind also answers false until it is listed here.
bool DialogSeam::isAvailable(DialogKind kind) const {
  switch (kind) {
    case DialogKind::ProjectInfo:
    case DialogKind::BeginUpdate:
    case DialogKind::UpdateOnSchedule:
    case DialogKind::P3Import:
    case DialogKind::NodeDateOptions:
    case DialogKind::OptionsWindow:
    case DialogKind::CodeLibrary:
    case DialogKind::CalendarCreator:
    case DialogKind::CostAccountDialog:
    case DialogKind::CostAccountAssign:
    case DialogKind::ResourceLibraryDialog:
    case DialogKind::UserDefinedFieldsDialog:
    case DialogKind::About:
    case DialogKind::SendFeedback:
    case DialogKind::CreateExplanation:
    case DialogKind::CpmCheckerSettings:
    case DialogKind::ReviewExplanations:
    case DialogKind::Paste:
    case DialogKind::MultiRelate:
    case DialogKind::EditRelationships:
    case DialogKind::Renumber:
    case DialogKind::FindCalendar:
    case DialogKind::CsvImport:
    case DialogKind::P3ImportProgress:
    case DialogKind::ImportProgress:
    case DialogKind::XerImport:
    case DialogKind::CrashReport:
    case DialogKind::UpdateNotice:
    case DialogKind::NewProject:
    case DialogKind::FileLocked:
    case DialogKind::ExportXer:
    case DialogKind::ExportSdef:
    case DialogKind::Calculations:
    case DialogKind::SchedulingOptions:
      return true;
    default:
      return false;
  }
}

// Taking the base class lets this one function serve as the DialogHold of any dialog type, since a
// reference to the derived dialog converts to wxDialog&.
int showModally(wxDialog& dialog) { return dialog.ShowModal(); }

// showProjectInfo is with its dialog (projectinfo.cpp).
int DialogSeam::showPageLayout(const DialogPlacement&, wxView&) { return unavailable(DialogKind::PageLayout); }
// ---- The View menu's dialogs ----

int DialogSeam::showLayoutManager(const DialogPlacement&, wxView&) { return unavailable(DialogKind::LayoutManager); }

int DialogSeam::showNodeDateOptions(const DialogPlacement& placement, NodeDateOptionsAnswer& answer) {
  NodeDateOptionsDialog dialog(placement.parent, placement.caption);
  const int result = dialog.ShowModal();
  // Copied whatever the result, so the caller must check for wxID_OK before using the options.
  answer.options = dialog.getOptions();
  return result;
}

// The log shows the kind as its position in DialogKind, counted from 0: Sort is logged as 7.
// Inserting a kind earlier in the enum shifts the numbers after it.
int DialogSeam::unavailable(DialogKind kind) {
  LOG(ERROR) << "Dialog " << static_cast<int>(kind) << " is not available in this program";
  return wxID_CANCEL;
}

// The answer is left untouched, so the caller still has the keys it passed in.
int DialogSeam::showSort(const DialogPlacement&, wxView&, SortAnswer&) { return unavailable(DialogKind::Sort); }

// showCalculations and showSchedulingOptions are with their dialogs
// (calculationsdialog.cpp, schedulingoptionsdialog.cpp).

// showBeginUpdate and showUpdateOnSchedule are with their dialogs
// (beginupdatedlg.cpp, updateonscheddlg.cpp).

int DialogSeam::showCreateStorepoint(const DialogPlacement&, wxView&, const schedule::Uuid&) {
  return unavailable(DialogKind::CreateStorepoint);
}

int DialogSeam::showManageStorepoints(const DialogPlacement&, wxView&) {
  return unavailable(DialogKind::ManageStorepoints);
}

int DialogSeam::showComparison(const DialogPlacement&, wxView&) { return unavailable(DialogKind::Comparison); }

// ---- The Format and Info menus' dialogs ----

// showOptionsWindow and isFormatPageAvailable are with the window
// (optionswindow.cpp), showCodeLibrary with its dialog (codelibrary.cpp),
// showResourceLibrary with its dialog (resourcelibrarydialog.cpp).

// showUserDefinedFields is with its dialog (userdefinedfieldsdialog.cpp).
// ---- The Tools menu's dialogs ----

std::unique_ptr<SpellCheckUserInterface> DialogSeam::createSpellCheckDialog(const DialogPlacement&, SpellCheckEngine&,
                                                                            wxView&) {
  // The returned id has no use here; the call is made for its log entry, and the null pointer
  // tells the caller there is no dialog.
  unavailable(DialogKind::SpellCheck);
  return nullptr;
}

int DialogSeam::showFilters(const DialogPlacement&, wxView&) { return unavailable(DialogKind::Filters); }
int DialogSeam::showFiltersDev(const DialogPlacement&, wxView&) { return unavailable(DialogKind::FiltersDev); }
int DialogSeam::showReports(const DialogPlacement&, wxView&) { return unavailable(DialogKind::Reports); }

// ---- The Help menu's dialogs ----

// showAbout is with its dialog (aboutorvanto.cpp).

int DialogSeam::showSendFeedback(const DialogPlacement& placement, FeedbackAnswer& answer) {
  SendFeedbackDlg dialog(placement.parent, wxID_ANY, placement.caption, wxDefaultPosition, placement.size);
  const int result = dialog.ShowModal();
  // Read while the dialog still exists, and replaced as a whole even after Cancel.
  answer = dialog.answer();
  return result;
}

// ---- The CPM checker walk's dialog ----

// showCreateExplanation, showCpmCheckerSettings and showReviewExplanations
// are with their dialogs (createexplanation.cpp, cpmcheckersettings.cpp,
// reviewexplanations.cpp).

DialogSeam& dialogSeam() {
  // Built on the first call and kept until the program ends, so references to it stay valid
  // between scopes.
  static DialogSeam own;
  return installed ? *installed : own;
}

// The previous seam is saved before the body replaces it, so scopes can nest: with B opened inside
// A, B's end puts A back. A null seam makes dialogSeam() fall back to the program's own.
ScopedDialogSeam::ScopedDialogSeam(std::unique_ptr<DialogSeam> seam) : seam_(std::move(seam)), previous_(installed) {
  installed = seam_.get();
}

// Runs before seam_ is destroyed, so `installed` stops pointing at the seam first. Scopes must end
// in reverse order of their creation, or an outer seam already destroyed would be put back.
ScopedDialogSeam::~ScopedDialogSeam() { installed = previous_; }

}  // namespace orvanto
