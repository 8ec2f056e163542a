/*
 * Drives the two selection gestures from mouse events and registers the factories of four
 * gestures. On an event a gesture fetches the document's selection, applies the selection rules to
 * it, scrolls if that is due and posts one update hint to the document's views. Its return value
 * turns true at a button release. What must be remembered from the press is stored by the
 * constructors, so an event has to supply little more than the pointer.
 */
#include "view/selectiongestures.h"

#include "activityselection.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "mouseregionlist.h"
#include "mouseregionstable.h"
#include "view/chartgestures.h"
#include "view/columnheadergestures.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"
#include "visualizerview.h"

namespace orvanto {

namespace {

// Null when the view's document is not a ProjectDocument. The pointer leads into the edited
// project, so the gestures ask for it again at each event and do not keep it.
editing::ActivitySelection* selectionOf(ViewHost& view) {
  auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
  return document ? &document->getEditedProject().getSelection() : nullptr;
}

// The null sender means that no view is left out of the update. The hints object can live on the
// stack because UpdateAllViews has called the views by the time it returns.
void postHint(ViewHost& view, unsigned flags, const char* reason) {
  ProjectViewUpdateHints hints(flags, reason);
  view.GetDocument()->UpdateAllViews(nullptr, &hints);
}

// A missing region and one of another type both give null, so the factories have a single pointer
// to test before they dereference it.
const visualization::MR_ColumnHeader* headerIn(const GestureRequest& request) {
  if (request.region == nullptr || request.region->getType() != visualization::MR_COLUMNHEADER) return nullptr;
  return static_cast<const visualization::MR_ColumnHeader*>(request.region);
}

}  // namespace

MA_ColumnDragSelect::MA_ColumnDragSelect(ViewHost* view, const schedule::Activity* anchor)
    : MouseAction(view, ColumnDragSelect), view_(view), anchor_(anchor) {}

bool MA_ColumnDragSelect::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) {
  editing::ActivitySelection* selection = selectionOf(*view_);
  // Away from a cell the selection stays as the last event left it, while scrolling and the hint
  // below still go on.
  if (selection && region && region->getType() == visualization::MR_COLUMNCELL) {
    const auto& cell = static_cast<const visualization::MR_ColumnCell&>(*region);
    selectRowRun(*selection, view_->getUpdatePipeline().getBarOrganization(), anchor_, cell.getActivity());
    // The focused column follows the pointer, whereas the focused activity stays the anchor.
    selection->setFocusedColumn(cell.getColumn());
  }
  // The scroll's flags join the selection's in one hint, so the views are updated once for both.
  const unsigned scrolled = scrollDue() ? autoScrollY(event, editing::ProjectViewUpdateHints::SyncScrollBars) : 0;
  postHint(*view_, editing::ProjectViewUpdateHints::ChartTableAndSidePanes | scrolled, "column drag select");
  return event.LeftUp() || event.RightUp();
}

MA_BoxSelect::MA_BoxSelect(ViewHost* view, wxPoint windowPoint, bool controlDown, bool shiftDown)
    : MouseAction(view, BoxSelect), view_(view) {
  if (const ProjectViewVisualWindow* chart = view_->getChartWindow()) {
    press_ = chart->windowToCanvas(windowPoint.x, windowPoint.y);
  }
  // Until the first mouse event describe() reports an empty band at the press point.
  band_ = {press_.x, press_.y, 0.0, 0.0};
  // Without a selection start_ stays empty, and onMouseEvent then leaves the selection alone.
  if (const editing::ActivitySelection* selection = selectionOf(*view_)) {
    start_.emplace(*selection, controlDown, shiftDown);
  }
}

bool MA_BoxSelect::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  ProjectViewVisualWindow* chart = view_->getChartWindow();
  editing::ActivitySelection* selection = selectionOf(*view_);
  if (chart && selection && start_) {
    // The pointer is converted anew at each event, since scrolling changes which canvas point lies
    // under the same window pixel.
    const wxRealPoint at = chart->windowToCanvas(event.GetX(), event.GetY());
    band_ = bandBetween(press_.x, press_.y, at.x, at.y);
    const std::vector<visualization::MouseRegion*> inside =
        chart->getMouseRegions().findAllInside(band_.x, band_.y, band_.width, band_.height);
    // The exact comparison of doubles holds because bandBetween returns press_.y itself unless the
    // pointer is above it. A level drag therefore counts as dragged down.
    start_->apply(*selection, boxedActivities(inside), band_.y == press_.y);
  }
  // The single | evaluates both calls, so a pointer past a corner can scroll both ways in one
  // event. Scrolling comes after the selection, so bars it brings under the pointer are taken in
  // by the next event.
  const unsigned scrolled =
      scrollDue() ? autoScrollX(event) | autoScrollY(event, editing::ProjectViewUpdateHints::LineGutterScrolled) : 0;
  // The repaint the hint asks for must no longer draw the band.
  finished_ = event.LeftUp() || event.RightUp();
  postHint(*view_, editing::ProjectViewUpdateHints::ChartTableAndSidePanes | scrolled, "box select");
  return finished_;
}

void MA_BoxSelect::describe(visualization::GestureRecord& record) const {
  record.boxX = band_.x;
  record.boxY = band_.y;
  record.boxWidth = band_.width;
  record.boxHeight = band_.height;
  record.finished = finished_;
}

// A factory returns null when the request lacks something its gesture needs, so callers must
// expect an empty pointer.
void registerSelectionGestures() {
  setGestureFactory(MouseAction::ColumnHeaderStretch, [](const GestureRequest& request) {
    const visualization::MR_ColumnHeader* header = headerIn(request);
    return header && request.view && request.event
               ? std::make_shared<MA_ColumnHeaderStretch>(request.view, *header, *request.event)
               : nullptr;
  });
  setGestureFactory(MouseAction::ColumnHeaderMove, [](const GestureRequest& request) {
    const visualization::MR_ColumnHeader* header = headerIn(request);
    return header && request.view ? std::make_shared<MA_ColumnHeaderMove>(request.view, *header) : nullptr;
  });
  setGestureFactory(MouseAction::ColumnDragSelect, [](const GestureRequest& request) {
    return request.view && request.activity ? std::make_shared<MA_ColumnDragSelect>(request.view, request.activity)
                                            : nullptr;
  });
  setGestureFactory(MouseAction::BoxSelect, [](const GestureRequest& request) {
    return request.view ? std::make_shared<MA_BoxSelect>(request.view, request.windowPoint, request.controlDown,
                                                         request.shiftDown)
                        : nullptr;
  });
}

}  // namespace orvanto
