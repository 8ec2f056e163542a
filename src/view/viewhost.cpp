/*
 * Makes and frees the in-place text box, and answers null-tolerant questions about the chart's
 * scroll offset and a view's project document.
 */
#include "view/viewhost.h"

#include "document/projectdocument.h"
#include "schedulevisualizer.h"
#include "view/directvisualtextbox.h"
#include "view/projectviewvisualwindow.h"

namespace orvanto {

ViewHost::ViewHost() : textBox_(std::make_unique<DirectVisualTextBox>(*this)) {}

// Defaulted here, where the visualizer and text box types are complete enough to delete.
ViewHost::~ViewHost() = default;

int ViewHost::getChartVerticalScrollOffset() const {
  return windows_.chart ? windows_.chart->getVerticalScrollOffset() : 0;
}

ProjectDocument* projectDocumentOf(const wxView* view) {
  return view ? dynamic_cast<ProjectDocument*>(view->GetDocument()) : nullptr;
}

void ViewHost::focusActivityEditorField(const std::shared_ptr<schedule::Column>&, wxKeyEvent*) {}

}  // namespace orvanto
