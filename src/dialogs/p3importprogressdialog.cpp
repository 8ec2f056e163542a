/*
 * Shows a table of import progress that a worker thread feeds and the GUI thread alone changes.
 * runP3ImportProgressWindow builds the window, wraps it in a report object and starts the work on
 * its own thread. Each report call packs its arguments into a closure, the closure travels in a
 * queued event, and the handler bound in the window's constructor runs it against the window. The
 * closures end in the row methods, which share the name-to-row map filled at construction. The
 * finished flag and the OK button change together with the last report, and the window must stay
 * alive until the worker has returned.
 */
#include "dialogs/p3importprogressdialog.h"

#include "dialogs/dialogseam.h"
#include "dialogs/p3importprogressrun.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

namespace orvanto {

wxDEFINE_EVENT(EVT_ASYNC_P3_PROGRESS, AsyncP3ProgressEvent);

AsyncP3ProgressEvent::AsyncP3ProgressEvent(Change change)
    : wxEvent(wxID_ANY, EVT_ASYNC_P3_PROGRESS), change_(std::move(change)) {}

// The queue holds a heap copy, and the copy takes the closure with everything it captured.
wxEvent* AsyncP3ProgressEvent::Clone() const { return new AsyncP3ProgressEvent(*this); }

// An empty std::function throws when called, so an event without a change does nothing.
void AsyncP3ProgressEvent::apply(P3ImportProgressDialog* dialog) const {
  if (change_) change_(dialog);
}

// The local event serves only as a pattern: wxQueueEvent takes ownership of the heap clone and the
// toolkit deletes it after handling, so the caller keeps nothing to free.
void sendP3Progress(P3ImportProgressDialog* dialog, AsyncP3ProgressEvent::Change change) {
  const AsyncP3ProgressEvent event(std::move(change));
  wxQueueEvent(dialog, event.Clone());
}

namespace {

// These numbers must follow the order in which the constructor appends the columns and fills each
// row, because updateRow addresses the cells by them.
enum Column { GaugeColumn = 0, ProjectColumn = 1, StateColumn = 2 };

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(P3ImportProgressDialog, wxDialog)
  EVT_CLOSE(P3ImportProgressDialog::onClose)
wxEND_EVENT_TABLE()
    // clang-format on

    P3ImportProgressDialog::P3ImportProgressDialog(wxWindow* parent, const std::vector<std::string>& names)
    : wxDialog(parent, wxID_ANY, "Primavera 3 Import", wxDefaultPosition, wxSize(720, 320),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  list_ = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxDV_SINGLE | wxDV_ROW_LINES | wxDV_VERT_RULES);
  list_->AppendProgressColumn(wxEmptyString, wxDATAVIEW_CELL_INERT, 100);
  list_->AppendTextColumn("Project", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
  list_->AppendTextColumn("Import Status", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
  for (const std::string& name : names) {
    wxVector<wxVariant> row;
    // The values go in column order, and the progress column works with long values, hence 0L.
    row.push_back(wxVariant(0L));
    row.push_back(wxVariant(wxString::FromUTF8(name)));
    row.push_back(wxVariant(wxString()));
    list_->AppendItem(row);
    // The row just appended is the last one. For the names A, B, A the map ends with A at 2 and B
    // at 1, so later reports for A reach row 2 and row 0 stays as it was built.
    rows_[name] = list_->GetItemCount() - 1;
  }

  okButton_ = new wxButton(this, wxID_OK, "OK");
  okButton_->Disable();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, wxSizerFlags(1).Expand().Border(wxALL, 8));
  sizer->Add(okButton_, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
  SetSizer(sizer);
  Layout();

  // Bound before the constructor returns, so the handler is in place before a worker can be given
  // the window.
  Bind(EVT_ASYNC_P3_PROGRESS, [this](AsyncP3ProgressEvent& event) { event.apply(this); });
}

int P3ImportProgressDialog::rowOf(const std::string& name) const {
  const auto found = rows_.find(name);
  return found == rows_.end() ? -1 : found->second;
}

int P3ImportProgressDialog::findRow(const std::string& name) const {
  const int row = rowOf(name);
  if (row < 0) LOG(ERROR) << "The P3 import window has no row for project " << name;
  return row;
}

// Refresh only marks the list for repainting; Update then paints it at once instead of leaving
// that to a later paint event.
void P3ImportProgressDialog::updateRow(int row, long percent, const wxString& state) {
  list_->EnsureVisible(list_->RowToItem(row));
  if (percent >= 0) list_->SetValue(wxVariant(percent), row, GaugeColumn);
  list_->SetValue(wxVariant(state), row, StateColumn);
  list_->Refresh();
  list_->Update();
}

void P3ImportProgressDialog::setProgress(const std::string& name, const std::string& step, double percent) {
  const int row = findRow(name);
  if (row < 0) return;
  // Clamping comes before rounding: 41.5 shows 42, 130 shows 100 and -5 shows 0, so a reported
  // value never reaches updateRow as the negative mark that leaves the gauge alone. NaN and
  // infinities show 0, as lround has no defined result for them.
  const long shown = std::isfinite(percent) ? std::lround(std::clamp(percent, 0.0, 100.0)) : 0L;
  updateRow(row, shown, wxString::FromUTF8(step));
}

void P3ImportProgressDialog::setSuccess(const std::string& name) {
  const int row = findRow(name);
  if (row >= 0) updateRow(row, 100, "Success");
}

// Passing -1 leaves the gauge alone, so a project that fails at 40 percent still shows 40 beside
// its message.
void P3ImportProgressDialog::setFailure(const std::string& name, const std::string& message) {
  const int row = findRow(name);
  if (row >= 0) updateRow(row, -1, "Failed: " + wxString::FromUTF8(message));
}

void P3ImportProgressDialog::setFinished() {
  finished_ = true;
  okButton_->Enable();
}

void P3ImportProgressDialog::onClose(wxCloseEvent& event) {
  // The worker still sends to this window: it must stay until the last row.
  if (event.CanVeto() && !finished_) {
    event.Veto();
    return;
  }
  // Skipping passes the event on to wxDialog's own close handling.
  event.Skip();
}

namespace {

// Every report becomes an AsyncP3ProgressEvent queued to the window.
class QueuedP3ProgressReport : public P3ProgressReport {
 public:
  // The window must outlive every call.
  explicit QueuedP3ProgressReport(P3ImportProgressDialog& dialog) : dialog_(&dialog) {}

  // The strings are captured by value because the closure runs later on the GUI thread, when the
  // worker's arguments may be gone.
  void setProgress(const std::string& name, const std::string& step, double percent) override {
    sendP3Progress(dialog_,
                   [name, step, percent](P3ImportProgressDialog* dialog) { dialog->setProgress(name, step, percent); });
  }
  void setSuccess(const std::string& name) override {
    sendP3Progress(dialog_, [name](P3ImportProgressDialog* dialog) { dialog->setSuccess(name); });
  }
  void setFailure(const std::string& name, const std::string& message) override {
    sendP3Progress(dialog_, [name, message](P3ImportProgressDialog* dialog) { dialog->setFailure(name, message); });
  }
  void setFinished() override {
    sendP3Progress(dialog_, [](P3ImportProgressDialog* dialog) { dialog->setFinished(); });
  }

 private:
  P3ImportProgressDialog* dialog_;
};

}  // namespace

int runP3ImportProgressWindow(const DialogPlacement& placement, P3ImportProgressRun& run,
                              const DialogHold<P3ImportProgressDialog>& hold) {
  // The order of these locals matters. They are destroyed in reverse, and the future from
  // std::async waits for its thread in its destructor, so even if hold throws, the report and the
  // window outlive the worker.
  P3ImportProgressDialog progress(placement.parent, run.names);
  QueuedP3ProgressReport report(progress);
  // The worker holds its own copy of the work; it shares only the window, to
  // queue reports to.
  std::future<void> worker = std::async(std::launch::async, [work = run.work, &report] { work(report); });
  progress.CentreOnParent(wxBOTH);
  // Reports sent before hold starts handling events wait in the queue and are applied, in order,
  // once it does.
  const int result = hold(progress);
  // OK comes alive only with the work's last report, so the work is done or
  // about to return.
  worker.get();
  // Reached only when the work returned normally, since get rethrows on this thread whatever the
  // work threw.
  return result;
}

int DialogSeam::runP3ImportProgress(const DialogPlacement& placement, P3ImportProgressRun& run) {
  return runP3ImportProgressWindow(placement, run, showModally);
}

}  // namespace orvanto
