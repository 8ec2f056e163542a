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
#include "view/projectmenus.h"
#include "view/viewfacts.h"
#include "visualizerview.h"

#include <wx/docview.h>
#include <boost/signals2/connection.hpp>

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxAuiManagerEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxPanel;
class wxScrollWinEvent;
class wxScrolledWindow;
class wxSizeEvent;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStatusBar;

namespace schedule {
class Column;
}

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class BarSplitter;
class DockManager;
class ListControlView;
class ListHeaderWindow;
class MainOrvantoFrame;
class NetworkLineWindow;
class ProjectDocument;
class ProjectViewVisualWindow;
class TimescaleWindow;

class ProjectView : public wxView, public ViewFacts, public editing::UpdateSink, public visualization::VisualizerView {
 public:
  ProjectView();
  ~ProjectView() override;

  // Makes the view's child frame, its menus, windows and dock panes, lays the
  // project out, puts the Schedule menu in the state of an update in progress
  // and shows the frame, leaving the layout unmodified; logs
  // "Fatal Error: ..." and refuses when a step fails.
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
  // No printing yet.
  wxPrintout* OnCreatePrintout() override { return nullptr; }

  // Hints from now on only merge; the release runs them as one update.
  void holdUpdates();
  void releaseUpdates();
  editing::UpdatePipeline& getUpdatePipeline() { return *pipeline_; }
  // What the chart and the timescale draw with.
  visualization::ScheduleVisualizer& getVisualizer() { return *visualizer_; }

  const schedule::ProjectManager* getProjectManager() const override;
  // Whether the pane of that name (dockpanes.h) is not hidden; a name no pane
  // has raises the toolkit's assertion and answers false.
  bool isDockPaneShown(std::string_view pane) const override;
  // Shows a hidden pane and hides a shown one; a name no pane has does
  // nothing.
  void toggleDockPane(std::string_view pane);
  // Splits the graphs window off below the bar splitter, at the share of the
  // height it had when last hidden, or takes it away keeping that share; the
  // active layout keeps the choice (modified) and View > Timescaled Graphs
  // shows it.
  void setGraphsShown(bool on);
  // Brings the windows in line with the active layout: the network shows the
  // line gutter and no table, the bar chart the table beside the chart at its
  // width. The first time, each view type's stored scale and zoom come back
  // and the view's first update follows (0x180C "update layout"); later
  // calls send 0x1844 "update layout no creation".
  bool updateLayout();
  // The activity editor pane takes the size of its rows again, and the
  // activity code pane the height of its own; the event goes on.
  void fitDockPanes(wxSizeEvent& event);
  // After codes or activities changed beneath them: the activity editor is
  // enabled, the activity code pane rebuilds its rows (from scratch when
  // `rebuildCodes`) and the panes that follow the selection reload.
  void refreshEditPanes(bool rebuildCodes);
  DockManager* getDockManager() const { return dockManager_.get(); }
  bool isTimescaledGraphShown() const override;
  bool isPlainEdit() const override { return true; }
  int getDrawingMode() const override { return Edit; }
  wxMenu* getViewMenu() const override { return menus_.view; }
  wxMenu* getDeveloperMenu() const override { return menus_.developer; }
  // The header, the table, the timescale and the chart, in this order, let go
  // of the mouse when they hold it.
  void releaseMouseCaptures() override;

  // ---- The windows beside the chart ----

  ListHeaderWindow* getHeaderWindow() const { return header_; }
  NetworkLineWindow* getGutterWindow() const { return gutter_; }
  BarSplitter* getBarSplitter() const { return barSplitter_; }
  // The scrolled panel of the header and the table.
  wxScrolledWindow* getColumnPanel() const { return columnSide_; }
  TimescaleWindow* getTimescaleWindow() const { return timescale_; }
  // The pixels of the chart's rows above its first shown row, which the
  // gutter and the table start from.
  int getChartVerticalScrollOffset() const;
  // Whether the graphs window is split off and holds a graph: what the
  // printout prints below the chart. The graphs window holds none yet.
  bool hasShownGraphs() const;
  // The pages of the Format options window the view's windows open.
  enum FormatPage : int { TimescalePage = 0, ColumnsPage = 1 };
  // Opens the Format options window on `page`; logged, and nothing more,
  // until the format dialogs come.
  void showFormatOptions(int page);

  // ---- A schedule update in progress ----

  // Also what the visualizer asks.
  bool isUpdateInProgress() const override;
  // The Schedule menu during an update: End Update and Cancel Update only.
  void enableBeginUpdateMenus();
  // The Schedule menu outside an update: Begin Update and Update on Schedule.
  void enableEndUpdateMenus();
  // The active layout's data date line, written without marking the layout
  // modified.
  void setUpdateMode(bool shown);
  bool getUpdateMode() const;

  // ---- The activity table ----

  ListControlView* getListControlView() const { return table_; }
  // Inserts a new activity, as Insert > Insert Activity does; only logs until
  // the insert commands come with the clipboard.
  virtual void insertActivity();
  // Edit > Select Prev and Select Next: the selection moves a row up or down,
  // extended with `extend`; Select Next starts from the focused activity with
  // `fromFocus` and inserts an activity below the last row with
  // `createAtEnd`. Only their traces until the Edit menu's selection commands
  // come.
  virtual void onEditSelectPrevious(int key, bool extend);
  virtual void onEditSelectNext(int key, bool extend, bool fromFocus, bool createAtEnd);
  // The activity editor pane's pending edits go to its activity. The editor
  // keeps none until it comes.
  virtual void enterActivityEdits() {}
  // The activity editor's field of `column` takes the focus, and `key` (may be
  // null) as its first input; nothing until the editor comes.
  virtual void focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key);

  // ---- Zoom and scrolling ----

  // Zoom In, Zoom Actual and Zoom Out: the active layout's zoom steps by 0.1
  // so that a row (network line) stays whole in device units, or goes back
  // to 1.
  void onZoomIn(wxCommandEvent& event);
  void onZoomActual(wxCommandEvent& event);
  void onZoomOut(wxCommandEvent& event);
  // The height in device units one zoom step keeps whole: an activity row of
  // the bar chart, a network line.
  double getZoomUnit() const;
  // The activity whose notes the spell checker works on: brought into sight
  // and made the only selected one.
  void setSpellCheckActivity(const schedule::Activity* activity) { spellCheckActivity_ = activity; }
  void showMisspelledWord();
  // The width the bar splitter gives the table.
  int getTablePaneWidth() const;

  // ---- The chart window ----

  ProjectViewVisualWindow* getChartWindow() const { return chart_; }
  // The windows that scroll with the chart's rows repaint: the table and the
  // network's line gutter.
  void refreshRowWindows();
  // The chart draws its render statistics in its bottom-right corner.
  bool isFpsShown() const { return fpsShown_; }
  void setFpsShown(bool shown) { fpsShown_ = shown; }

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
  // Scrolls the chart so that the activity lies inside the middle 70 % of
  // the visible rows and columns, or in the middle when `centre`.
  void scrollToActivity(const schedule::Activity& activity, bool centre) override;
  void syncScrollBars() override;
  void resetColumnScroll() override;
  void refreshSelectionPanes() override {}
  void showStatusText(editing::StatusField field, const std::string& text) override;
  void setAutoSchedulingCheck(bool) override {}
  bool isExperimentalSchedulerOn() override;
  schedule::size_g<double> measureText(const std::string& text, const schedule::font_t& font) override;

  // ---- visualization::VisualizerView ----
  schedule::ProjectManager* getVisualizedProject() override;
  const schedule::Organization* getActiveOrganization() const override;
  bool isActivitySelected(const schedule::Activity* activity) const override;
  // The view owns no notes yet.
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return {}; }
  // The current mouse action as the overlays read it, when it works on this
  // view; NoGesture otherwise.
  visualization::GestureRecord getGesture() const override;
  // The system's selection highlight colour, asked on every call.
  schedule::rgb_t getHighlightColour() const override;
  // The system's colour of highlighted text, asked on every call.
  schedule::rgb_t getHighlightTextColour() const override;
  // The selection's focus: its activity and its table column.
  const schedule::Activity* getFocusedActivity() const override;
  const schedule::Column* getFocusedColumn() const override;

 private:
  ProjectDocument* projectDocument() const;
  bool createFrame(wxDocument* document);
  bool createMenus(wxDocument* document);
  bool createChildren(wxWindow* frame);
  bool setupDockManager(wxWindow* frame);
  // The activity editor's pane: the editor in a panel that scrolls sideways.
  wxWindow* createEditorPanel(wxWindow* frame);
  bool createMiscItems();
  // Older files kept each view type's scale and zoom with the layout.
  void restoreStoredViewStates(schedule::Layout& layout);
  void arrangeNetwork();
  void arrangeBarChart(const schedule::Layout& layout);
  void applyUpdateMenus(bool updateInProgress);
  // The pane's hooks, until the activity code pane comes.
  void clearCodeRows() {}
  void rebuildCodeRows() {}
  void onDockPaneClose(wxAuiManagerEvent& event);
  wxScrolledWindow* createColumnPanel();
  void bindTimescale();
  void bindSplitterSync();
  // The graphs the graphs window shows; it shows none yet.
  int shownGraphCount() const { return 0; }
  // The header and the table follow the column panel's scrolling together.
  void onColumnPanelScroll(wxScrollWinEvent& event);
  // The header is as tall as the timescale, so the rows meet the chart's.
  void onTimescaleSize(wxSizeEvent& event);
  void onTimescaleDoubleClick(wxMouseEvent& event);
  void onTimescaleRightUp(wxMouseEvent& event);
  void onFormatTimescale(wxCommandEvent& event);
  // The graphs under the chart start where the chart starts: the bar
  // splitter's sash and the graphs window's stay equal.
  void onSashPositionChanged(wxSplitterEvent& event);
  void syncMainFrame();
  wxStatusBar* statusBar() const;
  // The timescale shows the tiers of the layout now active, on its axis.
  void followActiveLayout();
  // Zoom steps: the new zoom, then the windows that follow it.
  void applyZoom(double zoom, const std::string& reason, bool resizeTimescale);
  // The chart's regions point into the schedule: they go at once when an
  // activity is removed or another storepoint or layout becomes active, and
  // so does a gesture of this view.
  void forgetChartRegions();
  void watchActiveSchedule();

  std::unique_ptr<editing::UpdatePipeline> pipeline_;
  std::unique_ptr<DockManager> dockManager_;
  ProjectMenus menus_;
  // The bar splitter's share of the main splitter's height while the graphs
  // are shown.
  double graphsShare_ = 0.75;
  bool firstLayout_ = true;
  wxSplitterWindow* splitter_ = nullptr;
  BarSplitter* barSplitter_ = nullptr;
  wxWindow* graphs_ = nullptr;
  NetworkLineWindow* gutter_ = nullptr;
  ProjectViewVisualWindow* chart_ = nullptr;
  TimescaleWindow* timescale_ = nullptr;
  ListHeaderWindow* header_ = nullptr;
  ListControlView* table_ = nullptr;
  wxScrolledWindow* columnSide_ = nullptr;
  wxWindow* chartSide_ = nullptr;
  // The table side's width the bar chart comes back to; 0 until known.
  int keptSash_ = 0;
  // The main frame's status bar when this view's frame was made.
  wxStatusBar* statusBarAtCreation_ = nullptr;
  // The activity editor pane and the editor in it; the activity code pane.
  wxScrolledWindow* editorPanel_ = nullptr;
  wxWindow* editActivity_ = nullptr;
  wxWindow* codesPane_ = nullptr;
  // Organizing measures text here: GTK3 gives no client DC outside a paint.
  cairo_surface_t* measuringSurface_ = nullptr;
  cairo_t* measuring_ = nullptr;
  bool cpmCheckingMode_ = false;
  bool fpsShown_ = false;
  const schedule::Activity* spellCheckActivity_ = nullptr;
  std::unique_ptr<visualization::ScheduleVisualizer> visualizer_;
  boost::signals2::scoped_connection activeLayoutConnection_;
  boost::signals2::scoped_connection activeStorepointConnection_;
  boost::signals2::scoped_connection activityRemovedConnection_;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

// The main frame when it is the application's top window; null otherwise.
MainOrvantoFrame* topMainFrame();

// Presses the main toolbar's tool `toolId` (the pointer tool 1154, the text
// tool 1156). Nothing without a main frame or toolbar.
void toggleMainToolbarTool(int toolId);

}  // namespace orvanto
