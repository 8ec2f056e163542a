#pragma once
// The chart's own commands, which no menu of the menu bar holds: the network's
// mouse modes, the toolbar's pane tools, the relationship commands of the
// chart's context menu, network lines by activity codes and activities drawn
// in the network. They keep the mouse mode and the context relationships the
// chart's input reads, apart from the view's windows.
//
//   handlers.get<ChartCommands>().setContextRelationship(relationship);
//   // ... Lag To and Delete Relationship work on it.

#include "relationshipspec.h"
#include "timebase.h"
#include "view/viewfacts.h"

#include <optional>
#include <vector>

class wxCommandEvent;

namespace schedule {
class Activity;
class Relationship;
}  // namespace schedule

namespace orvanto {

class MenuContext;

class ChartCommands {
 public:
  explicit ChartCommands(MenuContext& context) : context_(context) {}
  ChartCommands(const ChartCommands&) = delete;
  ChartCommands& operator=(const ChartCommands&) = delete;

  // The network's pointer mode, and the drawing tools that turn it off; each
  // clears the selected objects.
  void onPointerMode(wxCommandEvent& event);
  void onDrawActivityMode(wxCommandEvent& event);
  void onDrawTextMode(wxCommandEvent& event);
  void onDrawImageMode(wxCommandEvent& event);
  // Whether the network's pointer tool is on; otherwise a click in the
  // network places what the drawing tool draws.
  bool isPlainEdit() const { return pointerMode_; }
  int getDrawingMode() const { return drawingTool_; }
  // The pointer tool goes off and the network's next click places what
  // `tool` draws.
  void chooseDrawingTool(int tool) {
    pointerMode_ = false;
    drawingTool_ = tool;
  }
  // The network is shown and a drawing tool is chosen.
  bool isNetworkDrawing() const;
  // The toolbar's pane tools: a dock pane, or the timescaled graphs.
  void onTogglePaneTool(wxCommandEvent& event);
  // The relationship the chart's context menu was opened on, and the
  // relationships under the mouse there. Kept by the IDs of their ends, so
  // that an activity deleted meanwhile leaves nothing dangling.
  void setContextRelationship(const schedule::Relationship& relationship);
  void setContextRelationship(const editing::RelationshipSpec& relationship) { contextRelationship_ = relationship; }
  const std::optional<editing::RelationshipSpec>& getContextRelationship() const { return contextRelationship_; }
  void clearContextRelationships() { contextRelationships_.clear(); }
  void addContextRelationship(const schedule::Relationship& relationship);
  const std::vector<editing::RelationshipSpec>& getContextRelationships() const { return contextRelationships_; }
  // The relationship under the mouse alone, or none, and the list of all
  // there: what the chart's context menu was opened on.
  void setRelationshipsUnderPointer(const std::vector<schedule::Relationship>& relationships);
  // Opens the relationship editor on the context relationships the active
  // schedule still holds; nothing when it holds none of them.
  void onEditRelationships(wxCommandEvent& event);
  // Deletes the context relationship alone, as one step.
  void onDeleteRelationship(wxCommandEvent& event);
  // Asks for the date the successor's side of the context relationship should
  // come to, and gives the relationship the lag that puts it there.
  void onLagTo(wxCommandEvent& event);
  // Lag To on `relationship`, which becomes the context relationship, as the
  // panes and the relationship editor ask for it. Answers the context
  // relationship afterwards: the changed relationship, or the one given when
  // nothing changed.
  std::optional<editing::RelationshipSpec> lagTo(const editing::RelationshipSpec& relationship);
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

 private:
  void setMouseMode(bool pointer, int tool);
  void lagToContextRelationship();

  MenuContext& context_;
  bool pointerMode_ = true;
  int drawingTool_ = ViewFacts::Edit;
  std::optional<editing::RelationshipSpec> contextRelationship_;
  std::vector<editing::RelationshipSpec> contextRelationships_;
};

}  // namespace orvanto
