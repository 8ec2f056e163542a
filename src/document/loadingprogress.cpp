#include "document/loadingprogress.h"

#include <wx/progdlg.h>

#include <algorithm>

namespace orvanto {

LoadingProgress::LoadingProgress(wxWindow* parent)
    : dialog_(std::make_unique<wxProgressDialog>("Loading Project", "Loading ...", kSteps, parent,
                                                 wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME)) {
  dialog_->Centre();
  step(std::string());
}

LoadingProgress::~LoadingProgress() { close(); }

void LoadingProgress::step(const std::string& text) const {
  counter_ = std::min(counter_ + 1, kSteps);
  if (dialog_) dialog_->Update(counter_, wxString::FromUTF8(text));
}

void LoadingProgress::close() {
  // At once, not at the next idle time: the windows it disabled must take
  // input again before the next message box.
  dialog_.reset();
}

void LoadingProgress::lower() const {
  if (dialog_) dialog_->Lower();
}

void LoadingProgress::raise() const {
  if (dialog_) dialog_->Raise();
}

void LoadingProgress::receive(const base::ProgressReport& report) const { step(report.text); }

}  // namespace orvanto
