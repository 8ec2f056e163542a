/*
 * Moves the active storepoint's proposed data date with the pointer. Starting the drag focuses the
 * chart and repaints it; each event with the left button held turns the pointer's x into a date
 * and stores it, and the chart and table are then refreshed. The release posts the Rescheduled
 * hint and leaves the date as the last drag event set it.
 */
#include "view/datadatedrag.h"

#include "activechain.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "view/panstretchsteps.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <wx/cursor.h>
#include <wx/event.h>

namespace orvanto {

MA_DataDateDrag::MA_DataDateDrag(ViewHost* view) : MouseAction(view, DataDateDrag) {
  if (ProjectViewVisualWindow* chart = view ? view->getChartWindow() : nullptr) chart->SetFocus();
  postHints(editing::ProjectViewUpdateHints::Chart, "data date drag");
}

wxCursor MA_DataDateDrag::getCursor() const { return wxCursor(wxCURSOR_SIZEWE); }

bool MA_DataDateDrag::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  // The release is tested before the view is looked up, so the gesture ends even when the chart or
  // project is gone.
  if (event.LeftUp()) {
    postHints(editing::ProjectViewUpdateHints::Rescheduled, "date date drag");
    return true;
  }
  ViewHost* view = getProjectView();
  ProjectViewVisualWindow* chart = view ? view->getChartWindow() : nullptr;
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  if (chart == nullptr || project == nullptr) return false;
  if (event.LeftIsDown()) {
    const double x = chart->windowToCanvas(event.GetX(), event.GetY()).x;
    const schedule::Instant date =
        proposedDataDateFor(view->getVisualizer().getDateForDevUnits(x), project->getBaseUnit());
    schedule::Storepoint* storepoint = editing::activeStorepointOrNull(*project);
    // A special date is not stored, so the last ordinary one stays in place.
    if (!date.is_special() && storepoint != nullptr) storepoint->setProposedDataDate(date);
  }
  unsigned flags = editing::ProjectViewUpdateHints::ChartAndTable;
  // The flags from scrolling join the same hint, so one update covers both the new date and the
  // scroll.
  if (scrollDue()) flags |= autoScrollX(event);
  postHints(flags, "data date drag");
  return false;
}

}  // namespace orvanto
