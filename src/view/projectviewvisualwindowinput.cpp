#include "view/projectviewvisualwindow.h"

#include <wx/event.h>

namespace orvanto {

void ProjectViewVisualWindow::onMouse(wxMouseEvent& event) { event.Skip(); }

void ProjectViewVisualWindow::onKeyDown(wxKeyEvent& event) { event.Skip(); }

void ProjectViewVisualWindow::onIdle(wxIdleEvent& event) { event.Skip(); }

void ProjectViewVisualWindow::onMouseLeave(wxMouseEvent& event) { event.Skip(); }

void ProjectViewVisualWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void ProjectViewVisualWindow::onNetworkCollapseSelected(wxCommandEvent&) {}

void ProjectViewVisualWindow::onNetworkGroupByActivityCodes(wxCommandEvent&) {}

void ProjectViewVisualWindow::onNetworkActivityMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onBarActivityMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onDataDateMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onCodeHeadingMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onEmptyMouse(wxMouseEvent&) {}

void ProjectViewVisualWindow::onDrawActivityMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onDrawTextMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onDrawImageMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::onMiddleMouse(wxMouseEvent&) {}

void ProjectViewVisualWindow::updateHoverCursor(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::updateBarchartSelection(wxMouseEvent&) {}

void ProjectViewVisualWindow::updateNetworkSelection(wxMouseEvent&) {}

void ProjectViewVisualWindow::onBalloonNoteMouse(wxMouseEvent&, visualization::MouseRegion*) {}

void ProjectViewVisualWindow::showBarchartContextMenu(wxMouseEvent&) {}

void ProjectViewVisualWindow::showNetworkContextMenu(wxMouseEvent&) {}

void ProjectViewVisualWindow::updatePointerDate(wxMouseEvent&) {}

wxDragResult ProjectViewVisualWindow::onDropTarget(wxCoord, wxCoord, wxDragResult) { return wxDragNone; }

wxDragResult ProjectViewVisualWindow::onDragOver(wxCoord, wxCoord, wxDragResult) { return wxDragNone; }

}  // namespace orvanto
