/*
 * Stretches the timescale as the mouse moves. The constructor notes the press position and scale,
 * captures the mouse and connects to the stage's moves; stretchTo sets the scale at each move, and
 * the destructor undoes connection and capture.
 */
#include "view/timescalemousestretch.h"

#include "schedulevisualizer.h"
#include "stage.h"
#include "view/panstretchsteps.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"
#include "view/viewhost.h"

namespace orvanto {

TimescaleMouseStretch::TimescaleMouseStretch(ViewHost* view, TimescaleWindow* timescale, double pressX)
    : MouseAction(view, TimescaleStretch),
      timescale_(timescale),
      pressX_(pressX),
      scaleAtPress_(view ? view->getVisualizer().getDevUnitsPerBaseUnit() : 0.0) {
  if (timescale_ == nullptr) return;
  if (!timescale_->HasCapture()) timescale_->CaptureMouse();
  moved_ =
      timescale_->getStage()->connectMoved([this](const zorbel::Stage::StagePtr&, double x, double) { stretchTo(x); });
}

TimescaleMouseStretch::~TimescaleMouseStretch() {
  // The connected lambda holds this, so it must be cut off before the object goes.
  moved_.disconnect();
  if (timescale_ && timescale_->HasCapture()) timescale_->ReleaseMouse();
}

// Works from the scale at the press, not the last one, so rounding does not build up.
void TimescaleMouseStretch::stretchTo(double x) {
  ViewHost* view = getProjectView();
  if (view == nullptr) return;
  // The visualizer refuses scales too small to draw and keeps the last one.
  view->getVisualizer().setDevUnitsPerBaseUnit(stretchedScale(scaleAtPress_, pressX_, x));
  if (ProjectViewVisualWindow* chart = view->getChartWindow()) {
    chart->syncScrollbars(false);
    chart->Refresh();
  }
  timescale_->Refresh();
  // Update paints now instead of waiting for the event loop.
  timescale_->Update();
}

}  // namespace orvanto
