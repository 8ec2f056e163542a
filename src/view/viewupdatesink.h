#pragma once
// The window work of a project view's updates: the update pipeline decides
// what an update does and calls back here to repaint the view's windows,
// scroll the chart, show progress and status on the main frame's status bar
// and keep the menus that follow the selection in step. Apart from the view
// so that the view stays its frame, its windows and its duties to the
// toolkit; tests give the view a sink that records what reaches it.
//
//   pipeline_ = std::make_unique<editing::UpdatePipeline>(project, *sink_);

#include "updatesink.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxStatusBar;

namespace orvanto {

class ProjectView;

class ViewUpdateSink : public editing::UpdateSink {
 public:
  explicit ViewUpdateSink(ProjectView& view);
  ~ViewUpdateSink() override;
  ViewUpdateSink(const ViewUpdateSink&) = delete;
  ViewUpdateSink& operator=(const ViewUpdateSink&) = delete;

  void refreshWindow(unsigned windowBit) override;
  void showProgressPanel() override;
  void hideProgressPanel() override;
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override;
  bool isCancelRequested() override;
  void rebuildGraph() override {}
  // Edit > Collapse Network Lines serves the network only.
  void updateCollapseMenu() override;
  // While CPM checking mode is on, the activity of the finding shown.
  const schedule::Activity* getCheckerWalkActivity() override;
  // Scrolls the chart so that the activity lies inside the middle 70 % of
  // the visible rows and columns, or in the middle when `centre`.
  void scrollToActivity(const schedule::Activity& activity, bool centre) override;
  void syncScrollBars() override;
  void resetColumnScroll() override;
  // Delete, Fill Cell, Copy Cells To (with its columns), Link Selection and
  // Unlink Selection follow the selection's size.
  void refreshSelectionPanes() override;
  void showStatusText(editing::StatusField field, const std::string& text) override;
  void setAutoSchedulingCheck(bool checked) override;
  bool isExperimentalSchedulerOn() override;
  schedule::size_g<double> measureText(const std::string& text, const schedule::font_t& font) override;

 protected:
  ProjectView& view() const { return view_; }

 private:
  wxStatusBar* statusBar() const;

  ProjectView& view_;
  // Organizing measures text here: GTK3 gives no client DC outside a paint.
  cairo_surface_t* measuringSurface_ = nullptr;
  cairo_t* measuring_ = nullptr;
};

}  // namespace orvanto
