#pragma once
// The "Import" window of the Microsoft Project imports: the step text over a
// gauge that counts the import's steps. It is shown modeless; the command's
// ImportGuard keeps input away from every other window while it shows, so
// that the status bar's Cancel stays reachable, which the toolkit's progress
// dialog would disable with the main frame. It has no close box: it goes when
// the import ends.
//
//   ImportProgressWindow window(frame);
//   window.Show();
//   window.show(report);   // range = the report's total, value = its done, text = its text
//
// The imports reach it through the seam (dialogseam.h), as an
// ImportProgressUserInterface (importwindows.h).
//
// GUI thread only.

#include "progress.h"

#include <wx/dialog.h>

class wxGauge;
class wxStaticText;

namespace orvanto {

class ImportProgressWindow : public wxDialog {
 public:
  explicit ImportProgressWindow(wxWindow* parent);

  // Shows the report's step of its steps and its text, and repaints now.
  void show(const base::ProgressReport& report);

  wxGauge* getGauge() const { return gauge_; }
  wxStaticText* getStepText() const { return text_; }

 private:
  wxStaticText* text_ = nullptr;
  wxGauge* gauge_ = nullptr;
};

}  // namespace orvanto
