#pragma once
// The windows of a project view that do nothing: what the benchmarks give the
// update pipeline, so that only its own work and the passes it runs are timed.

#include "updatesink.h"

#include <string>

class NoWindows : public editing::UpdateSink {
 public:
  void refreshWindow(unsigned) override {}
  void showProgressPanel() override {}
  void hideProgressPanel() override {}
  void setProgress(const std::string&, std::int32_t, std::int32_t) override {}
  bool isCancelRequested() override { return false; }
  void rebuildGraph() override {}
  void updateCollapseMenu() override {}
  const schedule::Activity* getCheckerWalkActivity() override { return nullptr; }
  void scrollToActivity(const schedule::Activity&, bool) override {}
  void syncScrollBars() override {}
  void resetColumnScroll() override {}
  void refreshSelectionPanes() override {}
  void showStatusText(editing::StatusField, const std::string&) override {}
  void setAutoSchedulingCheck(bool) override {}
  bool isExperimentalSchedulerOn() override { return false; }
  schedule::size_g<double> measureText(const std::string&, const schedule::font_t&) override { return {20.0, 12.6}; }
};
