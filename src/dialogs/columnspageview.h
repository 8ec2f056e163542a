#pragma once
// The project view as the Columns page of the Format window sees it: the
// chart's drawer, whose header pass draws the page's preview exactly as the
// table's header is drawn, the height of that header, whether developer
// columns are offered, and the splitter that gives the table its room. The
// view implements it; a dialog cannot depend on the view.
//
//   if (ColumnsPageView* view = host.columnsPageView()) {
//     drawColumnHeaders(view->visualizer(), context, regions, workingTable);
//     ...
//     view->fitTableToColumns();   // after the layout took the edited table
//   }
//
// GUI thread only; lives as long as the host that hands it out.

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class ColumnsPageView {
 public:
  virtual ~ColumnsPageView() = default;

  virtual visualization::ScheduleVisualizer& visualizer() = 0;
  // The least height of the view's timescale, which the column header beside
  // it shares; 0 before the view has one.
  virtual int headerHeight() const = 0;
  // Whether the program's setting "developer.tools.enable" is on; off
  // without settings.
  virtual bool developerToolsEnabled() const = 0;
  // The sash between table and chart goes to the active layout's table
  // width, the panes are laid out again and the view keeps that position as
  // if the planner had dragged it there.
  virtual void fitTableToColumns() = 0;
};

}  // namespace orvanto
