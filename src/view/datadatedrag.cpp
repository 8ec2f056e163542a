#include "view/datadatedrag.h"

#include "activechain.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "view/panstretchsteps.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"

#include <wx/cursor.h>
#include <wx/event.h>

namespace orvanto {

namespace {

constexpr unsigned kChartFlags = 0x100;
constexpr unsigned kMovedFlags = 0x500;
// Reschedule, sync scroll bars, reorganize, side panes and all panes.
constexpr unsigned kReleasedFlags = 0x180D;

}  // namespace

MA_DataDateDrag::MA_DataDateDrag(ProjectView* view) : MouseAction(view, DataDateDrag) {
  if (ProjectViewVisualWindow* chart = view ? view->getChartWindow() : nullptr) chart->SetFocus();
  postHints(kChartFlags, "data date drag");
}

wxCursor MA_DataDateDrag::getCursor() const { return wxCursor(wxCURSOR_SIZEWE); }

bool MA_DataDateDrag::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  if (event.LeftUp()) {
    postHints(kReleasedFlags, "date date drag");
    return true;
  }
  ProjectView* view = getProjectView();
  ProjectViewVisualWindow* chart = view ? view->getChartWindow() : nullptr;
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  if (chart == nullptr || project == nullptr) return false;
  if (event.LeftIsDown()) {
    const double x = chart->windowToCanvas(event.GetX(), event.GetY()).x;
    const schedule::Instant date =
        proposedDataDateFor(view->getVisualizer().getDateForDevUnits(x), project->getBaseUnit());
    schedule::Storepoint* storepoint = editing::activeStorepointOrNull(*project);
    if (!date.is_special() && storepoint != nullptr) storepoint->setProposedDataDate(date);
  }
  unsigned flags = kMovedFlags;
  if (scrollDue()) flags |= autoScrollX(event);
  postHints(flags, "data date drag");
  return false;
}

}  // namespace orvanto
