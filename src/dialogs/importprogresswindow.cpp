/*
 * Shows an import's progress reports in a dialog and fits that dialog to the interface the imports
 * use. The adapter holds the dialog as a member, so destroying the interface object takes the
 * window with it.
 */
#include "dialogs/importprogresswindow.h"

#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

namespace orvanto {

namespace {

constexpr int kGaugeWidth = 300;
constexpr int kInitialRange = 100;

}  // namespace

ImportProgressWindow::ImportProgressWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  // Without automatic resizing a new step text leaves the label at the width the sizer gave it.
  text_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  gauge_ = new wxGauge(this, wxID_ANY, kInitialRange, wxDefaultPosition, wxSize(kGaugeWidth, -1));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(text_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(gauge_, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  CentreOnParent();
}

void ImportProgressWindow::show(const base::ProgressReport& report) {
  // The range is set before the value, which is clamped to it: 15 done of 12 shows as 12. A total
  // of 0 or less keeps the previous range, at first 100.
  if (report.total > 0 && gauge_->GetRange() != report.total) gauge_->SetRange(report.total);
  gauge_->SetValue(std::clamp(report.done, 0, gauge_->GetRange()));
  const wxString text = wxString::FromUTF8(report.text);
  if (text_->GetLabel() != text) text_->SetLabel(text);
  Update();
}

namespace {

class ImportProgressWindowInterface final : public ImportProgressUserInterface {
 public:
  explicit ImportProgressWindowInterface(wxWindow* parent) : window_(parent) {}

  wxWindow& window() override { return window_; }
  void show() override {
    window_.Show();
    window_.Update();
  }
  void showReport(const base::ProgressReport& report) override { window_.show(report); }

 private:
  ImportProgressWindow window_;
};

}  // namespace

// Only the parent is taken from the placement; the window sets its own caption and size.
std::unique_ptr<ImportProgressUserInterface> DialogSeam::createImportProgressWindow(const DialogPlacement& placement) {
  return std::make_unique<ImportProgressWindowInterface>(placement.parent);
}

}  // namespace orvanto
