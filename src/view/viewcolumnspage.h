#pragma once
// The project view as the Columns page sees it (dialogs/columnspageview.h):
// its visualizer, its timescale's height, the program's developer setting and
// its bar splitter, reached through the view's menu context.
//
//   ViewColumnsPage columns(context);
//   columns.fitTableToColumns();
//
// Lives no longer than the context. GUI thread only.

#include "dialogs/columnspageview.h"

namespace orvanto {

class MenuContext;

class ViewColumnsPage : public ColumnsPageView {
 public:
  explicit ViewColumnsPage(MenuContext& context) : context_(context) {}

  visualization::ScheduleVisualizer& visualizer() override;
  int headerHeight() const override;
  bool developerToolsEnabled() const override;
  void fitTableToColumns() override;

 private:
  MenuContext& context_;
};

}  // namespace orvanto
