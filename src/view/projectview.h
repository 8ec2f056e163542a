#pragma once
// The view of an open project: a child frame of the main frame, titled with
// the document's file name, holding the main splitter with the bar splitter
// (the chart side and the column side) and, hidden until asked for, the
// timescaled graphs window. Every change reaches it as one update hint,
// which it hands to its editing::UpdatePipeline; the pipeline calls back
// through editing::UpdateSink for the window work. The windows inside the
// splitters are placeholders with their names until their own code comes.
// It tells the main frame what it shows through ViewFacts, and the schedule
// visualizer what to draw through visualization::VisualizerView.
//
//   ProjectViewUpdateHints hints(0x500, "a");
//   view->holdUpdates();
//   document->UpdateAllViews(nullptr, &hints);   // merged only
//   view->releaseUpdates();                      // one update
//
// The main frame is the application's top window: a view cannot be made while
// no MDI parent frame is on top. GUI thread only.

#include "updatepipeline.h"
#include "updatesink.h"
#include "view/viewfacts.h"
#include "visualizerview.h"

#include <wx/docview.h>
#include <boost/signals2/connection.hpp>

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxAuiManagerEvent;
class wxPanel;
class wxSplitterWindow;
class wxStatusBar;

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class DockManager;
class MainOrvantoFrame;
class ProjectDocument;
class TimescaleWindow;

class ProjectView : public wxView, public ViewFacts, public editing::UpdateSink, public visualization::VisualizerView {
 public:
  ProjectView();
  ~ProjectView() override;

  // Makes the view's child frame and its windows, lays the project out and
  // shows the frame; logs "Fatal Error: ..." and refuses when a step fails.
  bool OnCreate(wxDocument* document, long flags) override;
  // Nothing to draw: the frame's windows paint themselves.
  void OnDraw(wxDC* dc) override;
  // Runs the hint through the update pipeline; null or a hint of another class
  // acts as the default hint.
  void OnUpdate(wxView* sender, wxObject* hint) override;
  // Closes the document and, when asked, destroys the frame.
  bool OnClose(bool deleteWindow) override;
  // The frame title follows the document's file name, with " Read-Only"
  // after it when the document was opened read-only.
  void OnChangeFilename() override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  // Hints from now on only merge; the release runs them as one update.
  void holdUpdates();
  void releaseUpdates();
  editing::UpdatePipeline& getUpdatePipeline() { return *pipeline_; }

  const schedule::ProjectManager* getProjectManager() const override;
  // Whether the pane of that name (dockpanes.h) is not hidden; a name no pane
  // has raises the toolkit's assertion and answers false.
  bool isDockPaneShown(std::string_view pane) const override;
  // Shows a hidden pane and hides a shown one; a name no pane has does
  // nothing.
  void toggleDockPane(std::string_view pane);
  // Splits the graphs window off below the bar splitter, at the share of the
  // height it had when last hidden, or takes it away keeping that share.
  void setGraphsShown(bool on);
  DockManager* getDockManager() const { return dockManager_.get(); }
  bool isTimescaledGraphShown() const override { return false; }
  bool isPlainEdit() const override { return true; }
  int getDrawingMode() const override { return Edit; }
  wxMenu* getViewMenu() const override { return nullptr; }
  wxMenu* getDeveloperMenu() const override { return nullptr; }
  void releaseMouseCaptures() override {}

  // While the CPM checker walks the schedule in this view, closing asks first.
  bool isCpmCheckingMode() const { return cpmCheckingMode_; }
  void setCpmCheckingMode(bool checking) { cpmCheckingMode_ = checking; }

  // ---- editing::UpdateSink ----
  void refreshWindow(unsigned windowBit) override;
  void showProgressPanel() override;
  void hideProgressPanel() override;
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override;
  bool isCancelRequested() override;
  void rebuildGraph() override {}
  void updateCollapseMenu() override {}
  const schedule::Activity* getCheckerWalkActivity() override { return nullptr; }
  void scrollToActivity(const schedule::Activity&, bool) override {}
  void syncScrollBars() override;
  void resetColumnScroll() override {}
  void refreshSelectionPanes() override {}
  void showStatusText(editing::StatusField field, const std::string& text) override;
  void setAutoSchedulingCheck(bool) override {}
  bool isExperimentalSchedulerOn() override;
  schedule::size_g<double> measureText(const std::string& text, const schedule::font_t& font) override;

  // ---- visualization::VisualizerView ----
  schedule::ProjectManager* getVisualizedProject() override;
  const schedule::Organization* getActiveOrganization() const override;
  bool isActivitySelected(const schedule::Activity* activity) const override;
  // The project's update mode.
  bool isUpdateInProgress() const override;
  // The view owns no notes yet.
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return {}; }
  // No gesture runs in the view's windows yet.
  visualization::GestureRecord getGesture() const override { return {}; }
  // The system's selection highlight colour, asked on every call.
  schedule::rgb_t getHighlightColour() const override;

 private:
  ProjectDocument* projectDocument() const;
  bool createChildren(wxWindow* frame);
  bool setupDockManager(wxWindow* frame);
  void onDockPaneClose(wxAuiManagerEvent& event);
  void syncMainFrame();
  wxStatusBar* statusBar() const;
  // The timescale shows the tiers of the layout now active, on its axis.
  void followActiveLayout();

  std::unique_ptr<editing::UpdatePipeline> pipeline_;
  std::unique_ptr<DockManager> dockManager_;
  // The graphs window's share of the main splitter's height.
  double graphsShare_ = 0.5;
  wxSplitterWindow* splitter_ = nullptr;
  wxSplitterWindow* barSplitter_ = nullptr;
  wxWindow* graphs_ = nullptr;
  wxWindow* gutter_ = nullptr;
  wxWindow* chart_ = nullptr;
  TimescaleWindow* timescale_ = nullptr;
  wxWindow* header_ = nullptr;
  wxWindow* table_ = nullptr;
  // Organizing measures text here: GTK3 gives no client DC outside a paint.
  cairo_surface_t* measuringSurface_ = nullptr;
  cairo_t* measuring_ = nullptr;
  bool cpmCheckingMode_ = false;
  std::unique_ptr<visualization::ScheduleVisualizer> visualizer_;
  boost::signals2::scoped_connection activeLayoutConnection_;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

// The main frame when it is the application's top window; null otherwise.
MainOrvantoFrame* topMainFrame();

}  // namespace orvanto
