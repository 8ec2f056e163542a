/*
 * Passes what the menu handlers ask of their context on to one ProjectView. Many calls go straight
 * to the view, while others reach through it to a part it holds, such as the bar splitter, the
 * update sink, the text box or the loose item selection. Two of them lead back into the menu
 * handlers, to ChartCommands, so that a handler can use the chart's drawing commands without
 * knowing who carries them out. The context keeps no state of its own: whatever is set through it
 * is held by the view or its parts, and the next call reads it from there.
 */
#include "view/projectviewmenucontext.h"

#include "document/projectdocument.h"
#include "view/barsplitter.h"
#include "view/chartcommands.h"
#include "view/directvisualtextbox.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewmenuhandlers.h"
#include "view/viewupdatesink.h"

namespace orvanto {

wxView& ProjectViewMenuContext::view() { return view_; }

wxWindow* ProjectViewMenuContext::frame() const { return view_.GetFrame(); }

ProjectDocument* ProjectViewMenuContext::document() const { return projectDocumentOf(&view_); }

void ProjectViewMenuContext::postHint(unsigned flags, const std::string& reason) { view_.postHint(flags, reason); }

visualization::ScheduleVisualizer& ProjectViewMenuContext::visualizer() { return view_.getVisualizer(); }

ProjectMenus& ProjectViewMenuContext::menus() { return view_.getMenus(); }

SettingsStore* ProjectViewMenuContext::settings() const { return view_.getSettings(); }

// The view serves as its own ViewFacts, so the reference is good for as long as the view lives.
ViewFacts& ProjectViewMenuContext::facts() { return view_; }

bool ProjectViewMenuContext::isFpsShown() const { return view_.isFpsShown(); }

void ProjectViewMenuContext::setFpsShown(bool shown) { view_.setFpsShown(shown); }

// Moves the sash to the width the table asks for. Without a splitter, or while only one pane is
// shown, nothing happens, since a sash position means something only between two panes.
void ProjectViewMenuContext::fitTableToColumns() {
  BarSplitter* splitter = view_.getBarSplitter();
  if (splitter != nullptr && splitter->IsSplit()) splitter->SetSashPosition(splitter->getTableWidth());
}

editing::CommandMessages* ProjectViewMenuContext::commandMessages() { return view_.getCommandMessages(); }

editing::UpdatePipeline* ProjectViewMenuContext::updatePipeline() { return view_.getUpdatePipelineIfMade(); }

void ProjectViewMenuContext::toggleDockPane(std::string_view pane) { view_.toggleDockPane(pane); }

void ProjectViewMenuContext::setGraphsShown(bool on) { view_.setGraphsShown(on); }

bool ProjectViewMenuContext::updateLayout() { return view_.updateLayout(); }

void ProjectViewMenuContext::enterActivityEdits() { view_.enterActivityEdits(); }

// Goes to ChartCommands with the arguments in the order they came. Several neighbours are plain
// bools or ints, which convert into each other silently, so a changed order would still compile
// and draw the wrong relation.
void ProjectViewMenuContext::createDrawnNetworkActivity(int relate, bool insertLine, int line,
                                                        const schedule::Activity* related, bool asSuccessor,
                                                        bool secondRelation, bool secondAsPredecessor,
                                                        const schedule::Activity* second,
                                                        std::optional<schedule::Instant> start,
                                                        schedule::BaseSpan duration) {
  view_.getMenuHandlers().get<ChartCommands>().createDrawnNetworkActivity(
      relate, insertLine, line, related, asSuccessor, secondRelation, secondAsPredecessor, second, start, duration);
}

void ProjectViewMenuContext::syncMainFrame() { view_.syncMainFrame(); }

const schedule::Organization* ProjectViewMenuContext::activeOrganization() const {
  return view_.getActiveOrganization();
}

void ProjectViewMenuContext::holdUpdates() { view_.holdUpdates(); }

void ProjectViewMenuContext::releaseUpdates() { view_.releaseUpdates(); }

// The view may answer a step by running the Insert Activity handler. A handler that calls this
// must expect another handler to have run before the call returns.
void ProjectViewMenuContext::selectNext(bool extend, bool fromFocus, bool createAtEnd) {
  view_.selectNext(extend, fromFocus, createAtEnd);
}

// The two numbers are separate: tool is what ChartCommands is to draw with, toolbarTool is the
// button on the main toolbar. The tool is chosen first and the button toggled after it.
void ProjectViewMenuContext::chooseDrawingTool(int tool, int toolbarTool) {
  view_.getMenuHandlers().get<ChartCommands>().chooseDrawingTool(tool);
  toggleMainToolbarTool(toolbarTool);
}

const SpellCheckHandOver* ProjectViewMenuContext::spellCheck() const { return view_.getSpellCheck(); }

void ProjectViewMenuContext::setSpellCheckActivity(const schedule::Activity* activity) {
  view_.setSpellCheckActivity(activity);
}

bool ProjectViewMenuContext::isSpellCheckCancelled() const { return view_.isSpellCheckCancelled(); }

void ProjectViewMenuContext::setSpellCheckCancelled(bool cancelled) { view_.setSpellCheckCancelled(cancelled); }

// Needs the view to have its update sink already, as the sink is used without asking whether there
// is one. The same holds for refreshSelectionPanes().
void ProjectViewMenuContext::scrollToActivity(const schedule::Activity& activity, bool centre) {
  view_.getUpdateSink()->scrollToActivity(activity, centre);
}

DockManager* ProjectViewMenuContext::dockManager() const { return view_.getDockManager(); }

void ProjectViewMenuContext::refreshSelectionPanes() { view_.getUpdateSink()->refreshSelectionPanes(); }

void ProjectViewMenuContext::selectDescriptionText(long start, long end) { view_.selectDescriptionText(start, end); }

void ProjectViewMenuContext::clearSelectedObjects() { view_.getLooseItemSelection().clearSelectedObjects(); }

void ProjectViewMenuContext::closeDirectVisualTextBox() { view_.getTextBox().closeDirectVisualTextBox(); }

void ProjectViewMenuContext::refreshEditPanes(bool rebuildCodes) { view_.refreshEditPanes(rebuildCodes); }

wxWindow* ProjectViewMenuContext::timescaleWindow() const { return view_.getTimescaleWindow(); }

wxWindow* ProjectViewMenuContext::lineGutter() const { return view_.getGutterWindow(); }

}  // namespace orvanto
