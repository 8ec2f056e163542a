#pragma once
// What the menu handlers of a project window reach of their view: its frame,
// its document, the update pipeline's hints, the visualizer, the menus and the
// program's settings. The view gives each handler this and nothing more, so
// a handler does not depend on the view's windows or its other commands.
//
//   void InfoMenu::onInfoCalendars(wxCommandEvent&) {
//     ...
//     context_.postHint(editing::ProjectViewUpdateHints::ForceRescheduledOnly, "info > calendars");
//   }

#include "timebase.h"

#include <optional>
#include <string>
#include <string_view>

class wxView;
class wxWindow;

namespace schedule {
class Activity;
class Organization;
}  // namespace schedule

namespace editing {
class CommandMessages;
class UpdatePipeline;
}  // namespace editing

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class DockManager;
class ProjectDocument;
class SettingsStore;
class SpellCheckHandOver;
class ViewFacts;
struct ProjectMenus;

class MenuContext {
 public:
  virtual ~MenuContext() = default;

  // The view the dialog seam shows its dialogs for.
  virtual wxView& view() = 0;
  // The view's child frame; null before it is made and after it is gone.
  virtual wxWindow* frame() const = 0;
  // The project document the view shows; null while it shows none.
  virtual ProjectDocument* document() const = 0;
  // Sends one update hint to every view of the document.
  virtual void postHint(unsigned flags, const std::string& reason) = 0;
  virtual visualization::ScheduleVisualizer& visualizer() = 0;
  // The project window's menus, which the handlers build and keep in step.
  virtual ProjectMenus& menus() = 0;
  // The program's settings; none outside the program.
  virtual SettingsStore* settings() const = 0;
  // What the view tells the main frame it shows.
  virtual ViewFacts& facts() = 0;
  // The chart draws its render statistics in its bottom-right corner.
  virtual bool isFpsShown() const = 0;
  virtual void setFpsShown(bool shown) = 0;
  // While the table shows beside the chart, it gets the width of its columns.
  virtual void fitTableToColumns() = 0;
  // Where the editing commands the handlers submit tell the planner things.
  virtual editing::CommandMessages* commandMessages() = 0;
  // The view's update pipeline; null until the view is made.
  virtual editing::UpdatePipeline* updatePipeline() = 0;
  // The rows the view shows, in row order; null before they are organized.
  virtual const schedule::Organization* activeOrganization() const = 0;
  // Hints from holding on only merge; the release runs them as one update.
  virtual void holdUpdates() = 0;
  virtual void releaseUpdates() = 0;
  // Moves the selection a row on, as the table's Down key does.
  virtual void selectNext(bool extend, bool fromFocus, bool createAtEnd) = 0;
  // The pointer tool goes off: the network's next click places what `tool`
  // draws, and the main toolbar shows `toolbarTool` pressed.
  virtual void chooseDrawingTool(int tool, int toolbarTool) = 0;
  // The main frame's spell checker; none outside the program.
  virtual const SpellCheckHandOver* spellCheck() const = 0;
  // The activity the spell checker works on, which the view brings into sight; null for none.
  virtual void setSpellCheckActivity(const schedule::Activity* activity) = 0;
  // Whether the planner closed the spell-check dialog.
  virtual bool isSpellCheckCancelled() const = 0;
  virtual void setSpellCheckCancelled(bool cancelled) = 0;
  // Shows the hidden dock pane of that name (dockpanes.h), hides a shown one.
  virtual void toggleDockPane(std::string_view pane) = 0;
  // Shows or hides the timescaled graphs below the chart, as the active layout keeps it.
  virtual void setGraphsShown(bool on) = 0;
  // Brings the windows in line with the active layout's view type.
  virtual bool updateLayout() = 0;
  // The activity editor's pending edits go to its activity.
  virtual void enterActivityEdits() = 0;
  // A new activity with its relationships and network line, as the network's
  // drawing makes one; it becomes the only selected one. `related` null takes
  // the focused activity; `start` none takes the date the relationship or the
  // data date gives.
  virtual void createDrawnNetworkActivity(int relate, bool insertLine, int line, const schedule::Activity* related,
                                          bool asSuccessor, bool secondRelation, bool secondAsPredecessor,
                                          const schedule::Activity* second, std::optional<schedule::Instant> start,
                                          schedule::BaseSpan duration) = 0;
  // The main frame's checks and tools follow the view.
  virtual void syncMainFrame() = 0;
  // The chart scrolls the activity into its middle 70 %, or its very middle with `centre`.
  virtual void scrollToActivity(const schedule::Activity& activity, bool centre) = 0;
  // The manager of the view's dock panes; null before the frame is made.
  virtual DockManager* dockManager() const = 0;
  // The menu items that follow the selection's size catch up with it.
  virtual void refreshSelectionPanes() = 0;
  // The activity editor's description field takes the focus with the range (characters) selected.
  virtual void selectDescriptionText(long start, long end) = 0;
  // Nothing selected at all: no activity, no loose text, no loose image.
  virtual void clearSelectedObjects() = 0;
  // The box typed into over the chart closes, its typing thrown away; nothing without one.
  virtual void closeDirectVisualTextBox() = 0;
  // The editing panes read the activity codes again (`rebuildCodes`: their code lists too).
  virtual void refreshEditPanes(bool rebuildCodes) = 0;
  // The timescale above the chart and the network's line gutter; null before they are made.
  virtual wxWindow* timescaleWindow() const = 0;
  virtual wxWindow* lineGutter() const = 0;
};

}  // namespace orvanto
