#pragma once
// The view of an open project: a child frame of the main frame, titled with
// the document's file name, holding the main splitter with the bar splitter
// (the chart side and the column side) and, hidden until asked for, the
// timescaled graphs window. Every change reaches it as one update hint,
// which it hands to its editing::UpdatePipeline; the pipeline calls back
// its ViewUpdateSink for the window work. Its windows and gestures see it as
// a ViewHost; it tells the main frame what it shows through ViewFacts, and
// the schedule visualizer what to draw through visualization::VisualizerView.
//
//   ProjectViewUpdateHints hints(ProjectViewUpdateHints::ChartAndTable, "a");
//   view->holdUpdates();
//   document->UpdateAllViews(nullptr, &hints);   // merged only
//   view->releaseUpdates();                      // one update
//
// The main frame is the application's top window: a view cannot be made while
// no MDI parent frame is on top. GUI thread only.

#include "editpanes.h"
#include "view/looseitemselection.h"
#include "view/projectmenus.h"
#include "view/viewcommandrow.h"
#include "view/viewhost.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
class wxAuiManagerEvent;
class wxKeyEvent;
class wxSizeEvent;
class wxStatusBar;

namespace schedule {
class Activity;
class Column;
class Layout;
}  // namespace schedule

namespace editing {
struct SelectionStep;
}

namespace orvanto {

class DockManager;
class MessageBoxes;
class ProjectDocument;
class PredSuccHost;
class MenuContext;
class ProjectViewMenuContext;
class ViewUpdateSink;
class ViewWindowLinks;
class SettingsStore;
class SpellCheckHandOver;

class ProjectView : public ViewHost, public editing::EditPanes {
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

  // What the update pipeline calls back for the window work; null until
  // OnCreate makes it.
  ViewUpdateSink* getUpdateSink() const { return sink_.get(); }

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
  void fitDockPanes() override;
  // After codes or activities changed beneath them: the activity editor is
  // enabled, the activity code pane rebuilds its rows (from scratch when
  // `rebuildCodes`) and the panes that follow the selection reload.
  void refreshEditPanes(bool rebuildCodes) override;
  // The "User Defined Fields" pane makes its rows anew from the library.
  void rebuildUserDefinedFieldRows() override;
  // What the view's menus and the dialogs they open reach of it.
  MenuContext& getMenuContext();
  DockManager* getDockManager() const { return dockManager_.get(); }
  bool isTimescaledGraphShown() const override;
  // The network's mouse mode, as the chart's commands (ChartCommands) keep it.
  bool isPlainEdit() const override;
  int getDrawingMode() const override;
  wxMenu* getViewMenu() const override { return menus_.view; }
  wxMenu* getDeveloperMenu() const override { return menus_.developer; }

  // Whether the graphs window is split off and holds a graph: what the
  // printout prints below the chart. The graphs window holds none yet.
  bool hasShownGraphs() const;
  void showFormatOptions(int page) override;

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

  void insertActivity() override;
  void selectPrevious(bool extend) override;
  void selectNext(bool extend, bool fromFocus, bool createAtEnd) override;

  // ---- The spell checker's walk ----

  // The activity whose notes the spell checker works on: brought into sight
  // and made the only selected one.
  void setSpellCheckActivity(const schedule::Activity* activity) { spellCheckActivity_ = activity; }
  void showMisspelledWord();
  // The width the bar splitter gives the table.
  int getTablePaneWidth() const;

  // ---- The activity editor's hooks and the commands' messages ----

  // The activity editor pane; null before the view made its windows.
  EditActivity* getActivityEditor() const { return windows_.editActivity; }
  // The task notes pane whose text the editor commits with the activity.
  TaskNotes* getTaskNotes() const { return windows_.taskNotes; }
  void enterActivityEdits() override;
  void cancelActivityEdits() override;
  void focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key) override;
  // The activity editor's description field takes the focus with the range
  // selected (characters from the start).
  virtual void selectDescriptionText(long start, long end);
  editing::CommandMessages* getCommandMessages() override;

  // The network's loose texts and images the view has in hand; lives as long
  // as the view.
  LooseItemSelection& getLooseItemSelection() override { return *looseItems_; }
  // The loose text the "Text Editor" pane edits; -1 for none.
  std::int32_t getEditedLooseTextId() const override { return looseItems_->getEditedLooseTextId(); }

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
  ViewMenuHandlers& getMenuHandlers() override { return *menuHandlers_; }
  const ViewMenuHandlers& getMenuHandlers() const { return *menuHandlers_; }
  ProjectMenus& getMenus() { return menus_; }
  // Sends one update hint to every view of the document.
  void postHint(unsigned flags, const std::string& reason);
  // The main frame's checks and tools follow this view.
  void syncMainFrame();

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
  std::int32_t getSelectedLooseImageId() const override { return looseItems_->getSelectedLooseImageId(); }
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity* activity) const override;
  // The picture at the image's scale, from the view's image cache.
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage& image) override;
  ImageCache& getImageCache() override { return *imageCache_; }

 protected:
  // The sink the update pipeline calls back; tests give one that records.
  virtual std::unique_ptr<ViewUpdateSink> makeUpdateSink();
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
  // The window of the dock pane of that name (dockpanes.h).
  wxWindow* createDockPane(wxWindow* frame, std::string_view name);
  bool createMiscItems();
  void enableLooseItemInsertion(bool enable);
  // Older files kept each view type's scale and zoom with the layout.
  void restoreStoredViewStates(schedule::Layout& layout);
  void arrangeNetwork();
  void arrangeBarChart(const schedule::Layout& layout);
  void clearCodeRows();
  void rebuildCodeRows();
  void onDockPaneClose(wxAuiManagerEvent& event);
  // The graphs the graphs window shows; it shows none yet.
  int shownGraphCount() const { return 0; }
  // The timescale shows the tiers of the layout now active, on its axis.
  void followActiveLayout();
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

  std::unique_ptr<ProjectViewMenuContext> menuContext_;
  std::unique_ptr<ViewMenuHandlers> menuHandlers_;
  // What the predecessor and successor panes reach of the view.
  std::unique_ptr<PredSuccHost> predSuccHost_;
  std::unique_ptr<ViewUpdateSink> sink_;
  std::unique_ptr<DockManager> dockManager_;
  ProjectMenus menus_;
  // The bar splitter's share of the main splitter's height while the graphs
  // are shown.
  double graphsShare_ = 0.75;
  bool firstLayout_ = true;
  // The table side's width the bar chart comes back to; 0 until known.
  int keptSash_ = 0;
  // The main frame's status bar when this view's frame was made.
  wxStatusBar* statusBarAtCreation_ = nullptr;
  std::unique_ptr<ImageCache> imageCache_;
  std::unique_ptr<MessageBoxes> messages_;
  std::unique_ptr<LooseItemSelection> looseItems_;
  std::unique_ptr<ViewWindowLinks> windowLinks_;
  const schedule::Activity* spellCheckActivity_ = nullptr;
  bool spellCheckCancelled_ = false;

  boost::signals2::scoped_connection activeLayoutConnection_;
  boost::signals2::scoped_connection activeStorepointConnection_;
  boost::signals2::scoped_connection activityRemovedConnection_;
  boost::signals2::scoped_connection activitiesRemovedConnection_;
  // The organize stamps of both organizations when an activity went; none
  // while the rows are current.
  mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> stampsAtRemoval_;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

// Presses the main toolbar's tool `toolId` (the pointer tool 1154, the text
// tool 1156). Nothing without a main frame or toolbar.
void toggleMainToolbarTool(int toolId);

}  // namespace orvanto
