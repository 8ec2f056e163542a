#pragma once
// What the visualizer reads of the view it draws for: the project, the
// active organization, the selection with its focused activity and table
// column, the balloon notes, the running mouse gesture and the system's
// highlight colours. The project view implements it;
// tests implement it with a small fixture.
//
//   class ChartView : public VisualizerView { ... };
//   ScheduleVisualizer visualizer(&view);
//
// Everything is asked on every call, never cached: the active layout, the base
// unit, the organization, the notes and the gesture change under the
// visualizer's feet.

#include "layout/colour.h"
#include "timebase.h"

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace schedule {
class Activity;
class Column;
class ProjectManager;
class Organization;
struct LooseImage;
}  // namespace schedule

namespace visualization {

class BalloonNote;

// The mouse gesture running in a view, as the chart's overlays see it: a
// plain copy made for one paint, never a handle on the gesture itself.
struct GestureRecord {
  // The gesture's kind, in the numbering of the mouse actions.
  enum Type : std::int32_t {
    NoGesture = 0,
    BoxSelection = 5,
    ActivityDragRight = 7,
    ActivityDragLeft = 8,
    DrawNetworkActivity = 12,
    DrawNetworkImage = 15,
  };
  // The kind of window the gesture started in.
  enum Source : std::int32_t {
    ColumnHeader = 0,
    ActivityTable = 1,
    Timescale = 2,
    BarChart = 3,
    NetworkChart = 4,
    NoSource = 5,
  };

  std::int32_t type = NoGesture;
  std::int32_t source = NoSource;
  bool finished = false;

  // A box selection: the rubber band, in chart units.
  double boxX = -1.0;
  double boxY = -1.0;
  double boxWidth = 0.0;
  double boxHeight = 0.0;

  // An end drag of a bar: whether it draws a relationship rather than moving
  // a date, whether the button went up, and whether the pointer is over an
  // activity that can take the relationship.
  bool relationshipMode = false;
  bool dropped = false;
  bool overTarget = false;
  // Where the drag started and where the pointer is, in chart units.
  double anchorX = 0.0;
  double anchorY = 0.0;
  double endX = 0.0;
  double endY = 0.0;
  // The dragged row's band: its top and bottom edges.
  double bandTop = 0.0;
  double bandBottom = 0.0;

  // A loose image moved or resized in the network: its id and where its box
  // stands now, in chart units. The picture itself stays put until the
  // release; only its frame follows.
  std::int32_t imageId = -1;
  double imageX = 0.0;
  double imageY = 0.0;
  double imageWidth = 0.0;
  double imageHeight = 0.0;
  // The network drawing gesture: whether a stroke is being drawn, and the
  // activity it would create (its dates and its line).
  bool drawingStroke = false;
  schedule::Instant strokeStart;
  schedule::Instant strokeFinish;
  std::int32_t strokeLine = 1;

  bool isBoxSelection() const { return type == BoxSelection; }
  bool isEndDrag() const { return type == ActivityDragRight || type == ActivityDragLeft; }
};

// Which field of a network box the in-place text box covers; the drawing
// leaves that one field out so the typing shows alone.
enum class InPlaceTextField : std::int32_t { None = 0, Description = 1, Duration = 2 };

class VisualizerView {
 public:
  virtual ~VisualizerView() = default;

  // The project shown; null only while the view has none.
  virtual schedule::ProjectManager* getVisualizedProject() = 0;
  // The network organization in the network view, the bar chart organization
  // otherwise; null when the view has not organized yet.
  virtual const schedule::Organization* getActiveOrganization() const = 0;
  // Whether the activity is in the view's selection: the chart shows selected
  // bars lighter and bold. Membership is by identity, not by equal content.
  virtual bool isActivitySelected(const schedule::Activity* activity) const = 0;
  // Whether a schedule update is proposing a new data date: the data-date line
  // is then draggable and unlabelled.
  virtual bool isUpdateInProgress() const = 0;
  // The notes the view owns, in its order; the drawing may write the
  // placement it chose into a note's style word.
  virtual std::vector<BalloonNote*> getBalloonNotes() const = 0;
  // The gesture running in this view; type NoGesture when there is none or it
  // belongs to another view.
  virtual GestureRecord getGesture() const = 0;
  // The system's selection highlight colour, opaque.
  virtual schedule::rgb_t getHighlightColour() const = 0;
  // The system's colour for text on the highlight colour, opaque.
  virtual schedule::rgb_t getHighlightTextColour() const = 0;
  // The selection's focused activity; null when nothing is selected.
  virtual const schedule::Activity* getFocusedActivity() const = 0;
  // The table column of the focused cell, compared by identity with the
  // layout's table columns; null until the table chooses one.
  virtual const schedule::Column* getFocusedColumn() const = 0;
  // The network loose text open in the text editor pane, by its id in the
  // active layout; -1 when none.
  virtual std::int32_t getEditedLooseTextId() const = 0;
  // The selected network loose image, by id; -1 when none.
  virtual std::int32_t getSelectedLooseImageId() const = 0;
  // The field of `activity` the in-place text box is open on; None when the
  // box is closed or open on another activity.
  virtual InPlaceTextField getInPlaceTextField(const schedule::Activity* activity) const = 0;
  // The picture of a loose image at its stored size and scale. The view owns
  // the surface and keeps it at least until the paint's flush; null when it
  // has no picture to give.
  virtual cairo_surface_t* getLooseImageSurface(const schedule::LooseImage& image) = 0;

 protected:
  VisualizerView() = default;
  VisualizerView(const VisualizerView&) = default;
  VisualizerView& operator=(const VisualizerView&) = default;
};

}  // namespace visualization
