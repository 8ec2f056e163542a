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
//   ProjectViewUpdateHints hints(ProjectViewUpdateHints::ChartAndTable, "a");
//   view->holdUpdates();
//   document->UpdateAllViews(nullptr, &hints);   // merged only
//   view->releaseUpdates();                      // one update
//
// The main frame is the application's top window: a view cannot be made while
// no MDI parent frame is on top. GUI thread only.

#include "balloonnotelist.h"
#include "columns/column.h"
#include "cpmfindinglists.h"
#include "looseitemview.h"
#include "relationshipspec.h"
#include "timebase.h"
#include "updatepipeline.h"
#include "updatesink.h"
#include "view/projectmenus.h"
#include "view/viewcommandrow.h"
#include "view/viewfacts.h"
#include "visualizerview.h"

#include <wx/docview.h>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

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
class Activity;
class Column;
struct LooseText;
}  // namespace schedule

namespace editing {
class CommandMessages;
struct SelectionStep;
class ProgressGauge;
}  // namespace editing

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class BalloonNoteEvent;
class BarSplitter;
class DockManager;
class ListControlView;
class ListHeaderWindow;
class MessageBoxes;
class DirectVisualTextCtrl;
class NetworkLineWindow;
class ProjectDocument;
class ProjectViewMenuContext;
class ProjectViewVisualWindow;
class SettingsStore;
class SpellCheckHandOver;
class TimescaleWindow;
class ViewMenuHandlers;
class ImageCache;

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
  // Null until OnCreate makes it.
  editing::UpdatePipeline* getUpdatePipelineIfMade() { return pipeline_.get(); }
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
  // and the view's first update follows (Reorganized, "update layout"); later
  // calls send LayoutSwitched, "update layout no creation".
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
  // Whether the network's pointer tool is on; otherwise a click in the
  // network places what the drawing tool draws.
  bool isPlainEdit() const override { return pointerMode_; }
  int getDrawingMode() const override { return drawingTool_; }
  // The pointer tool goes off and the network's next click places what
  // `tool` draws.
  void chooseDrawingTool(int tool) {
    pointerMode_ = false;
    drawingTool_ = tool;
  }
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
  // Opens the Format options window on `page` over no window, through the
  // dialog seam.
  void showFormatOptions(int page);

  // ---- A schedule update in progress ----

  // Also what the visualizer asks.
  bool isUpdateInProgress() const override;
  // The active layout's data date line, written without marking the layout
  // modified.
  void setUpdateMode(bool shown);
  bool getUpdateMode() const;

  // The program's settings; none outside the program (tests give their own).
  virtual SettingsStore* getSettings() const;

  // ---- The activity table ----

  ListControlView* getListControlView() const { return table_; }
  // The Insert key's quick insertion (InsertMenu::insertActivity).
  virtual void insertActivity();
  // A row up or down from the focused activity (or, without `fromFocus`, the
  // first selected row); with `extend` the row is toggled instead of becoming
  // the only one selected. With nothing to start from, the last or first row
  // is selected. Down from the last row inserts an activity with
  // `createAtEnd`. During an update only rows in its window count.
  virtual void selectPrevious(bool extend);
  virtual void selectNext(bool extend, bool fromFocus, bool createAtEnd);
  // The activity editor pane's pending edits go to its activity. The editor
  // keeps none until it comes.
  virtual void enterActivityEdits() {}
  // The activity editor's field of `column` takes the focus, and `key` (may be
  // null) as its first input; nothing until the editor comes.
  virtual void focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key);

  // ---- The clipboard ----

  // Edit > Paste: the activities of the clipboard go into the schedule
  // through the Paste dialog and one undoable command.
  void onEditPaste(wxCommandEvent& event);

  // ---- Zoom and scrolling ----

  // Edit > Cut and Edit > Copy: the selected activities in row order, with
  // everything needed to recreate them elsewhere, go on the clipboard; Cut
  // then deletes them, in one undoable step, but only when the clipboard took them.
  void onEditCut(wxCommandEvent& event);
  void onEditCopy(wxCommandEvent& event);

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

  // ---- The view's own commands: modes, pane tools, relationships, lines ----

  // The network's pointer mode, and the drawing tools that turn it off; each
  // clears the selected objects.
  void onPointerMode(wxCommandEvent& event);
  void onDrawActivityMode(wxCommandEvent& event);
  void onDrawTextMode(wxCommandEvent& event);
  void onDrawImageMode(wxCommandEvent& event);
  // The network is shown and a drawing tool is chosen.
  bool isNetworkDrawing() const;
  // The toolbar's pane tools: a dock pane, or the timescaled graphs.
  void onTogglePaneTool(wxCommandEvent& event);
  // The relationship the chart's context menu was opened on, and the
  // relationships under the mouse there. Kept by the IDs of their ends, so
  // that an activity deleted meanwhile leaves nothing dangling.
  void setContextRelationship(const schedule::Relationship& relationship);
  void clearContextRelationships() { contextRelationships_.clear(); }
  void addContextRelationship(const schedule::Relationship& relationship);
  // Deletes the context relationship alone, as one step.
  void onDeleteRelationship(wxCommandEvent& event);
  // Asks for the date the successor's side of the context relationship should
  // come to, and gives the relationship the lag that puts it there.
  void onLagTo(wxCommandEvent& event);
  // New network lines by the layout's shown activity codes: for every
  // activity of the schedule when fewer than two are selected, else for the
  // selected ones from the line under `contextY` (canvas pixels).
  void groupNetworkLinesByActivityCodes(int contextY);
  // A new activity drawn in the network or inserted from the activity editor,
  // with its relationships and line; it becomes the only selected one.
  // `related` null takes the focused activity; `start` none takes the date
  // the relationship or the data date gives.
  void createDrawnNetworkActivity(int relate, bool insertLine, int line, const schedule::Activity* related,
                                  bool asSuccessor, bool secondRelation, bool secondAsPredecessor,
                                  const schedule::Activity* second, std::optional<schedule::Instant> start,
                                  schedule::BaseSpan duration);
  // The activity editor's description field takes the focus with the range
  // selected (characters from the start); a key typed in the table goes to
  // the editor's field of that column. Nothing until the activity editor
  // comes.
  virtual void selectDescriptionText(long /*start*/, long /*end*/) {}
  void forwardKeyToEditor(const std::shared_ptr<schedule::Column>& /*column*/, wxKeyEvent& /*key*/) {}
  // The message boxes of the commands this view submits; they live as long
  // as the view.
  editing::CommandMessages* getCommandMessages();

  // ---- Loose texts and images in the network ----

  // The loose text the "Text Editor" pane edits, by its id in the active
  // layout; -1 for none. The id may outlive its text: ask hasEditedLooseText.
  void setEditedLooseText(std::int32_t id) { editedLooseText_ = id; }
  std::int32_t getEditedLooseTextId() const override { return editedLooseText_; }
  bool hasEditedLooseText() const;
  // The edited text; throws when the layout holds none of that id.
  schedule::LooseText getEditedLooseText() const;
  // The selected loose image's id (-1 for none). Reading or setting a
  // selected one enables Edit > Delete; setting -1 leaves the item as it is.
  std::int32_t getSelectedLooseImage();
  std::int32_t setSelectedLooseImage(std::int32_t id);
  // No image selected, Edit > Delete disabled; answers the previous id.
  std::int32_t clearSelectedLooseImage();
  // Nothing selected at all: no activity, no loose text, no loose image.
  void clearSelectedObjects();
  // Shows or hides the "Text Editor" pane; nothing when the view has none.
  void showLooseTextEditor(bool show);
  bool isLooseTextEditorShown() const;
  // What the loose item commands keep in step with their items: the calls
  // above, under the command layer's names. Lives as long as the view.
  editing::LooseItemView* getLooseItemView();

  // ---- Typing into a network box ----

  // Opens a box over the chart window at `position` (window pixels) for the
  // description, or the original duration, of `activity`; an open box closes
  // first. Without `keepText` it starts empty.
  void createDirectVisualTextBox(const wxPoint& position, const wxSize& size, const schedule::Activity& activity,
                                 bool editDescription, bool keepText);
  // The typed text goes to the activity as one step, and the box closes;
  // nothing without a box.
  void commitDirectVisualText();
  // Closes the box and throws the typing away; nothing without a box.
  void closeDirectVisualTextBox();
  void onDirectVisualTextEnter(wxCommandEvent& event);
  DirectVisualTextCtrl* getDirectVisualTextBox() const { return textBox_; }
  // The activity editor pane drops its pending edits and shows the selection
  // again; nothing until the editor comes.
  virtual void cancelActivityEdits() {}

  // While the CPM checker walks the schedule in this view, closing asks first.
  bool isCpmCheckingMode() const { return cpmCheckingMode_; }
  void setCpmCheckingMode(bool checking) { cpmCheckingMode_ = checking; }

  // ---- The Edit menu's commands that stay with the view ----

  // Opens the child frame's find-and-replace dialog (childframefindreplace.cpp).
  void onEditFindReplace(wxCommandEvent& event);

  // ---- The CPM checker walk (projectviewcpmwalk.cpp) ----
  // The CPM checker's walk ends: its notes go and every view repaints.
  void stopCpmChecker();
  // Tools > CPM Checker: CPM checking mode on, then a recheck, which shows
  // the first finding.
  void onToolsCpmChecker(wxCommandEvent& event);
  // Checks the active schedule with the project's settings, criticality
  // taken from a copy of the active layout, stores the results on the
  // project and refills the finding lists; true.
  bool runCpmChecker();
  // The CPM notes go; the first remaining finding is shown as the one note,
  // with the chart centred on it and hint ReorganizedChart with its list's
  // reason. With `advance`, the finding shown until now is dropped first. At
  // the end of the lists the check runs once more, "Finished checking CPM."
  // is told and the walk stops.
  void showNextCpmFinding(bool advance);
  // Reschedules (hint ForceRescheduled, "cpm checker recheck"), runs the
  // check and shows the first finding.
  void recheckCpm();
  // Asks, through the dialog seam, for an explanation of the finding of
  // `kind` on `activity` and stores it with the active schedule's checker,
  // the document modified; true when one was stored. Open starts and finishes
  // (kinds 0 and 1), unknown kinds and an activity gone answer false at once.
  bool explainCpmFinding(std::int32_t kind, const schedule::Uuid& activity);
  // The activity of the finding shown; nil before the first.
  const schedule::Uuid& getCpmFindingActivity() const { return cpmFindingActivity_; }
  const editing::CpmFindingLists& getCpmFindings() const { return cpmFindings_; }
  // A click on a note's button: the event goes to handleBalloonNoteEvent.
  void onBalloonNoteEvent(BalloonNoteEvent& event);
  // The chart's click on `button` of `note`, answered after the mouse event;
  // a note the view no longer lists by then is ignored.
  void clickBalloonNote(const visualization::BalloonNote* note, std::int32_t button);
  // The main frame's spell checker; none outside the program (tests give
  // their own).
  virtual const SpellCheckHandOver* getSpellCheck() const;
  // Set by the spell-check dialog when the user closes it.
  void setSpellCheckCancelled(bool cancelled) { spellCheckCancelled_ = cancelled; }
  bool isSpellCheckCancelled() const { return spellCheckCancelled_; }

  // ---- The command table (projectviewcommandtable.cpp) ----

  using CommandRow = ViewCommandRow;
  // Every menu, toolbar, accelerator and context command the view serves;
  // no two rows share an id. The view binds them all when it is made.
  static std::span<const CommandRow> commandTable();
  // Whether a row of the table serves `id`.
  static bool servesCommand(wxWindowID id);
  // The handlers of the menus that are not the view's own members.
  ViewMenuHandlers& getMenuHandlers() { return *menuHandlers_; }
  ProjectMenus& getMenus() { return menus_; }
  // Sends one update hint to every view of the document.
  void postHint(unsigned flags, const std::string& reason);
  // The main frame's checks and tools follow this view.
  void syncMainFrame();

  // ---- editing::UpdateSink ----
  void refreshWindow(unsigned windowBit) override;
  void showProgressPanel() override;
  void hideProgressPanel() override;
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override;
  bool isCancelRequested() override;
  void rebuildGraph() override {}
  // Edit > Collapse Network Lines serves the network only.
  void updateCollapseMenu() override;
  // While CPM checking mode is on, the activity of the finding shown.
  const schedule::Activity* getCheckerWalkActivity() override;
  // Scrolls the chart so that the activity lies inside the middle 70 % of
  // the visible rows and columns, or in the middle when `centre`.
  void scrollToActivity(const schedule::Activity& activity, bool centre) override;
  void syncScrollBars() override;
  void resetColumnScroll() override;
  // Delete, Fill Cell, Copy Cells To (with its columns), Link Selection and
  // Unlink Selection follow the selection's size.
  void refreshSelectionPanes() override;
  void showStatusText(editing::StatusField field, const std::string& text) override;
  void setAutoSchedulingCheck(bool checked) override;
  bool isExperimentalSchedulerOn() override;
  schedule::size_g<double> measureText(const std::string& text, const schedule::font_t& font) override;

  // ---- visualization::VisualizerView ----
  schedule::ProjectManager* getVisualizedProject() override;
  const schedule::Organization* getActiveOrganization() const override;
  bool isActivitySelected(const schedule::Activity* activity) const override;
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override;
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
  // The selected loose image's id, without touching the menus.
  std::int32_t getSelectedLooseImageId() const override { return selectedLooseImage_; }
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity* activity) const override;
  // The picture at the image's scale, from the view's image cache.
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage& image) override;
  // The pictures of this view's loose images and printouts, kept while it lives.
  ImageCache& getImageCache() { return *imageCache_; }

 protected:
  // Cut, Copy, Paste and Select All reach the text box that has the keyboard
  // focus, not the activities, when the menu's keys come here instead.
  bool TryBefore(wxEvent& event) override;

 private:
  ProjectDocument* projectDocument() const;
  // The selection moves onto the step's row, as Select Previous and Select
  // Next do.
  void applySelectionStep(const editing::SelectionStep& step, const std::vector<schedule::Activity*>& rows, bool extend,
                          const std::string& reason);
  bool createFrame(wxDocument* document);
  bool createMenus(wxDocument* document);
  bool createChildren(wxWindow* frame);
  bool setupDockManager(wxWindow* frame);
  // The activity editor's pane: the editor in a panel that scrolls sideways.
  wxWindow* createEditorPanel(wxWindow* frame);
  bool createMiscItems();
  void enableLooseItemInsertion(bool enable);
  // Older files kept each view type's scale and zoom with the layout.
  void restoreStoredViewStates(schedule::Layout& layout);
  void arrangeNetwork();
  void arrangeBarChart(const schedule::Layout& layout);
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
  // The graphs under the chart start where the chart starts: the bar
  // splitter's sash and the graphs window's stay equal.
  void onSashPositionChanged(wxSplitterEvent& event);
  wxStatusBar* statusBar() const;
  // The timescale shows the tiers of the layout now active, on its axis.
  void followActiveLayout();
  // Zoom steps: the new zoom, then the windows that follow it.
  void applyZoom(double zoom, const std::string& reason);
  // The chart's regions point into the schedule: they go at once when an
  // activity is removed or another storepoint or layout becomes active, and
  // so does a gesture of this view.
  void forgetChartRegions();
  void watchActiveSchedule();
  // The rows still point at an activity removed without an update (a paint
  // can come first): the view shows no rows until they are organized again,
  // which it asks for at idle time unless an update did so meanwhile.
  void organizeAfterRemoval();
  // What the view lets go of when the schedule deletes activities, which
  // still exist.
  void followRemovals(const std::vector<const schedule::Activity*>& removed);
  bool rowsPointAtRemovedActivity() const;
  void bindCommandTable();
  void setMouseMode(bool pointer, int tool);

  // Cut and Copy: the selected activities of the rows, in row order into
  // `sources`, onto the clipboard, with `gauge` following; true when the
  // clipboard took them.
  bool putSelectionOnClipboard(bool cut, editing::ProgressGauge& gauge,
                               std::vector<const schedule::Activity*>& sources);

  std::unique_ptr<ProjectViewMenuContext> menuContext_;
  std::unique_ptr<ViewMenuHandlers> menuHandlers_;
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
  std::unique_ptr<ImageCache> imageCache_;
  cairo_t* measuring_ = nullptr;
  bool cpmCheckingMode_ = false;
  visualization::BalloonNoteList balloonNotes_;
  editing::CpmFindingLists cpmFindings_;
  schedule::Uuid cpmFindingActivity_{};
  bool fpsShown_ = false;
  bool pointerMode_ = true;
  int drawingTool_ = Edit;
  std::optional<editing::RelationshipSpec> contextRelationship_;
  std::vector<editing::RelationshipSpec> contextRelationships_;
  std::unique_ptr<MessageBoxes> messages_;
  std::int32_t editedLooseText_ = -1;
  std::int32_t selectedLooseImage_ = -1;
  std::unique_ptr<editing::LooseItemView> looseItemView_;
  // The in-place box, while one is open, and what it edits.
  DirectVisualTextCtrl* textBox_ = nullptr;
  bool textBoxForDescription_ = true;
  schedule::Uuid textBoxActivity_{};
  // The duration box's numeric validator writes here; nothing reads it.
  wxString textBoxBuffer_;
  const schedule::Activity* spellCheckActivity_ = nullptr;
  bool spellCheckCancelled_ = false;

  std::unique_ptr<visualization::ScheduleVisualizer> visualizer_;
  boost::signals2::scoped_connection activeLayoutConnection_;
  boost::signals2::scoped_connection activeStorepointConnection_;
  boost::signals2::scoped_connection activityRemovedConnection_;
  boost::signals2::scoped_connection activitiesRemovedConnection_;
  // The organize stamps of both organizations when an activity went; none
  // while the rows are current.
  mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> stampsAtRemoval_;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

// The project document `view` shows; null without a view or a project document.
ProjectDocument* projectDocumentOf(const wxView* view);

// Presses the main toolbar's tool `toolId` (the pointer tool 1154, the text
// tool 1156). Nothing without a main frame or toolbar.
void toggleMainToolbarTool(int toolId);

}  // namespace orvanto
