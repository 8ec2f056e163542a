#pragma once
// The main frame's status line: five fields and two panels that sit on the last
// two of them.
//
//   field 0 (weight 1)   the active layout's name, and the toolkit's menu help
//   field 1 (weight 1)   the active storepoint's name
//   field 2 (weight 3)   how many activities are visible
//   field 3 (weight 1)   the progress panel: caption, gauge and a Cancel button
//   field 4 (115 px)     the pointer-date panel: an icon and the date under the mouse
//
// Long operations on the GUI thread report through the progress protocol:
//
//   bar.setProgressText("Scheduling");
//   bar.showProgress();
//   bar.setProgressRange(steps);
//   bar.setProgressValue(0);
//   for (int step = 1; step <= steps; ++step) { ...; bar.setProgressValue(step); }
//   bar.hideProgress();
//
// Each value and caption is painted at once, so the panel moves while the event
// loop is blocked; callers throttle (the scheduler reports every 5 %). A call
// made while such a forced repaint is under way (from a paint handler, say)
// takes its value but starts no second repaint.
//
// The Cancel button is created hidden; work that can stop (an import) shows
// it with the panel and asks isCancelRequested between its steps, which
// answers true once for a click and forgets it:
//
//   bar.showCancel(true);
//   ... if (bar.isCancelRequested()) stop(); ...
//   bar.showCancel(false);
//
// The main frame creates the one status bar of the program and owns it; the
// child windows belong to the toolkit's window tree. GUI thread only.

#include "timebase.h"

#include <wx/statusbr.h>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxGauge;
class wxPanel;
class wxSizeEvent;
class wxStaticBitmap;
class wxStaticText;

namespace schedule {
class ProjectManager;
}

namespace visualization {
class VisualizerView;
}

namespace orvanto {

class OrvantoStatusBar : public wxStatusBar {
 public:
  // The status bar with its five fields and both panels hidden.
  explicit OrvantoStatusBar(wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxSTB_DEFAULT_STYLE,
                            const wxString& name = wxASCII_STR(wxStatusBarNameStr));
  ~OrvantoStatusBar() override;

  // ---- Progress ----

  void showProgress();
  void hideProgress();
  // The gauge runs from 0 to `range`; a value above it fails the toolkit's
  // check and changes nothing.
  void setProgressRange(int range);
  // Sets the gauge and paints it now, unless a forced repaint is already under way.
  void setProgressValue(int value);
  // Sets the caption, lays the panel out again and paints it now, unless a
  // forced repaint is already under way.
  void setProgressText(wxString text);
  // Shows or hides the Cancel button beside the gauge.
  void showCancel(bool show);
  bool isCancelShown() const;
  // Whether Cancel was clicked since the last question; the click is
  // forgotten with the answer.
  bool isCancelRequested();

  // ---- Date under the mouse pointer ----

  // Shows the instant in the active layout's date format of `project`
  // (ProjectManager::formatDate); not-a-date-time empties the text and hides
  // the panel.
  void showPointerDate(const schedule::ProjectManager& project, const schedule::Instant& instant);
  // The same in the date format of the project `view` shows; a view without
  // a project empties the date and hides the panel.
  void showPointerDate(visualization::VisualizerView& view, const schedule::Instant& instant);
  // Empties the date and hides the panel.
  void clearPointerDate();
  bool isPointerDateShown() const;

  // ---- The child windows, for the frame's layout checks and tests ----

  wxPanel* getProgressPanel() const { return progressPanel_; }
  wxStaticText* getProgressText() const { return progressText_; }
  wxGauge* getGauge() const { return gauge_; }
  wxButton* getCancelButton() const { return cancelButton_; }
  wxPanel* getPointerDatePanel() const { return pointerDatePanel_; }
  wxStaticBitmap* getPointerDateIcon() const { return pointerDateIcon_; }
  wxStaticText* getPointerDateText() const { return pointerDateText_; }

 protected:
  // Paints `window` before returning (the toolkit's Update; GTK's theme then
  // animates the gauge's fill towards the new value). Virtual so that a test
  // can see each forced repaint and call back in from inside it.
  virtual void repaintNow(wxWindow& window);
  // Whether a click on Cancel has been recorded since the last isCancelRequested.
  bool isCancelRecorded() const { return cancelRequested_; }

 private:
  void createProgressPanel();
  void createPointerDatePanel();
  // The panel's sizer, then the caption centred at its natural height.
  void layOutProgressPanel();
  // Repaints `window` now unless a forced repaint is already under way.
  void repaintOnce(wxWindow& window);
  void onSize(wxSizeEvent& event);
  void onCancel(wxCommandEvent& event);

  wxGauge* gauge_ = nullptr;
  wxButton* cancelButton_ = nullptr;
  bool cancelRequested_ = false;
  wxStaticText* progressText_ = nullptr;
  wxPanel* progressPanel_ = nullptr;
  wxBoxSizer* progressSizer_ = nullptr;
  wxPanel* pointerDatePanel_ = nullptr;
  wxStaticBitmap* pointerDateIcon_ = nullptr;
  wxStaticText* pointerDateText_ = nullptr;
  bool updating_ = false;
};

}  // namespace orvanto
