#include "view/zoomcommands.h"

#include "activechain.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "networklineheight.h"
#include "projectviewupdatehints.h"
#include "updatepipeline.h"
#include "view/chartscrolling.h"
#include "view/menucontext.h"

#include <wx/event.h>
#include <wx/window.h>

namespace orvanto {

double ZoomCommands::getZoomUnit() const {
  const schedule::Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return 0.0;
  if (layout->getViewKind() == schedule::Layout::BarChart) {
    editing::UpdatePipeline* pipeline = context_.updatePipeline();
    return pipeline ? pipeline->getBarOrganization().activityRowHeight() : 0.0;
  }
  return visualization::networkLineHeight(*layout);
}

void ZoomCommands::onZoomIn(wxCommandEvent&) {
  const schedule::Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout) applyZoom(zoomStepped(layout->getZoom(), getZoomUnit(), +1), "zoom in");
}

void ZoomCommands::onZoomOut(wxCommandEvent&) {
  const schedule::Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout) applyZoom(zoomStepped(layout->getZoom(), getZoomUnit(), -1), "zoom out");
}

void ZoomCommands::onZoomActual(wxCommandEvent&) { applyZoom(1.0, "zoom actual"); }

void ZoomCommands::applyZoom(double zoom, const std::string& reason) {
  schedule::Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  // The box lies over the box's old place: the typing goes with it.
  context_.closeDirectVisualTextBox();
  layout->setZoom(zoom);
  if (wxWindow* timescale = context_.timescaleWindow()) {
    // The timescale takes its scale from the zoom only when it measures, so
    // every zoom step measures it (else its dates would drift from the bars
    // below), and the header takes the timescale's height again.
    wxSizeEvent size(timescale->GetSize(), timescale->GetId());
    size.SetEventObject(timescale);
    timescale->ProcessWindowEvent(size);
  }
  if (editing::UpdatePipeline* pipeline = context_.updatePipeline())
    pipeline->update(editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::DefaultFlags, reason));
  layout->setModified(true);
  if (wxWindow* gutter = context_.lineGutter()) {
    gutter->Refresh();
    gutter->Update();
  }
}

}  // namespace orvanto
