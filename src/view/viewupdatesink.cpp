/*
 * Carries out update steps on one project view: it repaints and scrolls the windows, refreshes the
 * panes that follow the selection, and shows progress and status text in the status bar of the
 * application's top window. Windows and status bar are looked up on each call, and a step whose
 * target is absent does nothing. Menu states go through the view's menu handlers. The sink owns
 * only a small Cairo surface and its context, used to measure text.
 */
#include "view/viewupdatesink.h"

#include "dialogs/assignresources.h"
#include "dialogs/predsuccpanel.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "view/activitycodeselector.h"
#include "view/chartscrolling.h"
#include "view/editactivity.h"
#include "view/edituserdefinedfields.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"
#include "view/viewmenuhandlers.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>

namespace orvanto {

// One pixel is enough, as text is only measured on this surface and never shown. The context is
// created from the surface, so the surface member must be declared before it.
ViewUpdateSink::ViewUpdateSink(ProjectView& view)
    : view_(view),
      measuringSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      measuring_(cairo_create(measuringSurface_)) {}

ViewUpdateSink::~ViewUpdateSink() {
  cairo_destroy(measuring_);
  cairo_surface_destroy(measuringSurface_);
}

// Expects a single window bit, because the bits are compared for equality: Chart combined with
// Timescale would match neither and repaint nothing. ActivityTable stands for two windows, the
// header and the table.
void ViewUpdateSink::refreshWindow(unsigned windowBit) {
  using Hints = editing::ProjectViewUpdateHints;
  const ViewWindows& windows = view_.windows();
  for (wxWindow* window : {windowBit == Hints::NetworkLineGutter ? static_cast<wxWindow*>(windows.gutter) : nullptr,
                           windowBit == Hints::Chart ? static_cast<wxWindow*>(windows.chart) : nullptr,
                           windowBit == Hints::Timescale ? static_cast<wxWindow*>(windows.timescale) : nullptr,
                           windowBit == Hints::ActivityTable ? static_cast<wxWindow*>(windows.header) : nullptr,
                           windowBit == Hints::ActivityTable ? static_cast<wxWindow*>(windows.table) : nullptr}) {
    if (window == nullptr) continue;
    window->Refresh(true);
    // Refresh only marks the window as needing paint; Update paints it now, without waiting for
    // the event loop.
    window->Update();
  }
}

// Null while there is no application or top window, or when the top window is not a frame.
wxStatusBar* ViewUpdateSink::statusBar() const {
  auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
  return frame ? frame->GetStatusBar() : nullptr;
}

void ViewUpdateSink::showProgressPanel() {
  if (auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar())) bar->showProgress();
}

void ViewUpdateSink::hideProgressPanel() {
  if (auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar())) bar->hideProgress();
}

void ViewUpdateSink::setProgress(const std::string& step, std::int32_t range, std::int32_t value) {
  auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar());
  if (!bar) return;
  bar->setProgressText(wxString::FromUTF8(step));
  // The range goes before the value, so that the value is set against its own range: 150 of 200
  // would not fit a range of 100 left by the step before.
  bar->setProgressRange(range);
  bar->setProgressValue(value);
}

// Without this program's status bar there is nowhere to cancel from, so the answer is false.
bool ViewUpdateSink::isCancelRequested() {
  auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar());
  return bar && bar->isCancelRequested();
}

void ViewUpdateSink::updateCollapseMenu() { view_.getMenuHandlers().get<EditMenu>().updateCollapseMenu(); }

const schedule::Activity* ViewUpdateSink::getCheckerWalkActivity() {
  return view_.getMenuHandlers().get<CpmCheckerWalk>().getCheckerWalkActivity();
}

void ViewUpdateSink::scrollToActivity(const schedule::Activity& activity, bool centre) {
  ProjectViewVisualWindow* chart = view_.windows().chart;
  if (!chart) return;
  const visualization::ScrollPosition position = view_.getVisualizer().getActivityScrollPosition(activity);
  // A span is a first index and a count, while the chart gives a begin and an end one past the
  // last. Visible rows 20 up to 45 become 20 and 25.
  const ScrollSpan rows{static_cast<int>(chart->GetVisibleRowsBegin()),
                        static_cast<int>(chart->GetVisibleRowsEnd() - chart->GetVisibleRowsBegin())};
  const ScrollSpan columns{static_cast<int>(chart->GetVisibleColumnsBegin()),
                           static_cast<int>(chart->GetVisibleColumnsEnd() - chart->GetVisibleColumnsBegin())};
  const ChartScrollTarget target = scrollTargetFor({position.line, position.column}, rows, columns, centre);
  // When no move is needed the chart's position and scrollbars stay untouched.
  if (!target.moves) return;
  chart->ScrollToRowColumn(static_cast<size_t>(target.row), static_cast<size_t>(target.column));
  // The chart keeps its first column and row itself, so both are set to the target before the
  // scrollbars are synced.
  chart->setFirstColumn(static_cast<unsigned>(target.column));
  chart->setFirstRow(static_cast<unsigned>(target.row));
  chart->syncScrollbars(false);
}

void ViewUpdateSink::syncScrollBars() {
  // The frame is laid out first, so the scrollbars are worked out from the chart's final size.
  if (view_.GetFrame()) view_.GetFrame()->Layout();
  if (ProjectViewVisualWindow* chart = view_.windows().chart) chart->syncScrollbars(true);
}

void ViewUpdateSink::resetColumnScroll() {
  // One pixel per horizontal step; the zero turns off the panel's own vertical scrolling.
  if (wxScrolledWindow* columnSide = view_.windows().columnSide) columnSide->SetScrollRate(1, 0);
}

// Each pane is optional and reloads only if it exists.
void ViewUpdateSink::refreshSelectionPanes() {
  view_.getMenuHandlers().get<EditMenu>().refreshSelectionPanes();
  // Inside the editor's own commit the editor reloads itself afterwards.
  if (EditActivity* editor = view_.windows().editActivity) editor->loadFromSelection();
  if (PredSuccPanel* pane = view_.windows().predecessors) pane->refresh();
  if (PredSuccPanel* pane = view_.windows().successors) pane->refresh();
  if (ActivityCodeSelector* pane = view_.windows().codesPane) pane->refreshFromSelection();
  if (EditUserDefinedFieldsDialog* pane = view_.windows().fieldsPane) pane->updateFromSelection();
  if (AssignResources* pane = view_.windows().resourcesPane) pane->apply();
}

void ViewUpdateSink::showStatusText(editing::StatusField field, const std::string& text) {
  wxStatusBar* bar = statusBar();
  // Text for a field the bar does not have is dropped: with three fields, only 0 to 2 are written.
  if (bar && field < bar->GetFieldsCount()) bar->SetStatusText(wxString::FromUTF8(text), field);
}

void ViewUpdateSink::setAutoSchedulingCheck(bool checked) {
  view_.getMenuHandlers().get<ScheduleMenu>().setAutoSchedulingCheck(checked);
}

// Read from the settings on each call; missing settings or an unset value count as off.
bool ViewUpdateSink::isExperimentalSchedulerOn() {
  const SettingsStore* settings = view_.getSettings();
  return settings && settings->getBoolSetting("scheduler.experimental").value_or(false);
}

// Measures on the sink's own context, so no window has to exist or be painting.
schedule::size_g<double> ViewUpdateSink::measureText(const std::string& text, const schedule::font_t& font) {
  const visualization::TextSize size = visualization::measureTextSize(measuring_, font, text);
  return {size.width, size.height};
}

}  // namespace orvanto
