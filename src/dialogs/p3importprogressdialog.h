#pragma once
// The window a P3 or SureTrak import shows while its worker converts the
// chosen projects: one row per project with a gauge, the name and the state,
// and an OK button that comes alive once every project is settled. The worker
// never touches it: it queues AsyncP3ProgressEvents, each carrying one change,
// and the GUI thread applies them in the order sent:
//
//   P3ImportProgressDialog progress(frame, {"ABCD", "EFGH"});
//   sendP3Progress(&progress, [](P3ImportProgressDialog* d) { d->setSuccess("ABCD"); });   // any thread
//   progress.ShowModal();   // ends once setFinished has come and the user pressed OK
//
// The import reaches it through the seam (dialogseam.h), which runs the work
// behind it (runP3ImportProgressWindow below).
//
// It cannot be closed before setFinished.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>
#include <wx/event.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class wxButton;
class wxDataViewListCtrl;

namespace orvanto {

class P3ImportProgressDialog;
struct DialogPlacement;
struct P3ImportProgressRun;

// One change of the progress window, carried through the toolkit's event queue.
class AsyncP3ProgressEvent : public wxEvent {
 public:
  using Change = std::function<void(P3ImportProgressDialog* dialog)>;

  explicit AsyncP3ProgressEvent(Change change);

  wxEvent* Clone() const override;
  void apply(P3ImportProgressDialog* dialog) const;

 private:
  Change change_;
};

// The program's own event type for these events, allocated at start-up.
wxDECLARE_EVENT(EVT_ASYNC_P3_PROGRESS, AsyncP3ProgressEvent);

// Queues the change to the dialog; safe from any thread.
void sendP3Progress(P3ImportProgressDialog* dialog, AsyncP3ProgressEvent::Change change);

class P3ImportProgressDialog : public wxDialog {
 public:
  P3ImportProgressDialog(wxWindow* parent, const std::vector<std::string>& names);

  // Each of the row operations finds the row by name; a name without a row is
  // the caller's error, logged and otherwise ignored.

  // Shows the percentage, rounded, in the gauge and the step in the state.
  void setProgress(const std::string& name, const std::string& step, double percent);
  // A full gauge and "Success".
  void setSuccess(const std::string& name);
  // "Failed: " and the message; the gauge stays where it was.
  void setFailure(const std::string& name, const std::string& message);
  // Every project is settled: OK can end the window.
  void setFinished();

  bool isFinished() const { return finished_; }

  // ---- What the dialog holds, for the checks ----

  wxDataViewListCtrl& getList() const { return *list_; }
  wxButton& getOkButton() const { return *okButton_; }
  // The row of the name; -1 when it has none.
  int rowOf(const std::string& name) const;

 private:
  // The row of the name, logged at ERROR when there is none.
  int findRow(const std::string& name) const;
  // Stores the values and shows the row at once; a negative percentage keeps
  // the gauge as it is.
  void updateRow(int row, long percent, const wxString& state);
  void onClose(wxCloseEvent& event);

  bool finished_ = false;
  wxDataViewListCtrl* list_ = nullptr;
  wxButton* okButton_ = nullptr;
  // A name given twice has its last row.
  std::unordered_map<std::string, int> rows_;

  wxDECLARE_EVENT_TABLE();
};

// The seam's P3 import progress: the window for run.names over
// placement.parent, centred on it, with run.work on a worker thread whose
// reports are queued to the window; `hold` holds the window, and its answer
// comes back once the work has returned.
int runP3ImportProgressWindow(const DialogPlacement& placement, P3ImportProgressRun& run,
                              const DialogHold<P3ImportProgressDialog>& hold);

}  // namespace orvanto
