#pragma once
// What the visualizer reads of the view it draws for: the project, the
// active organization and the selection. The project view implements it; tests implement it with
// a small fixture.
//
//   class ChartView : public VisualizerView { ... };
//   ScheduleVisualizer visualizer(&view);
//
// Everything is asked on every call, never cached: the active layout, the base
// unit and the organization change under the visualizer's feet.

namespace schedule {
class Activity;
class ProjectManager;
class Organization;
}  // namespace schedule

namespace visualization {

class VisualizerView {
 public:
  virtual ~VisualizerView() = default;

  // The project shown; null only while the view has none.
  virtual schedule::ProjectManager* getVisualizedProject() = 0;
  // The network organization in the network view, the bar chart organization
  // otherwise; null when the view has not organized yet.
  virtual const schedule::Organization* getActiveOrganization() const = 0;
  // Whether the activity is in the view's selection: the chart shows selected
  // bars lighter and bold. Membership is by identity, not by equal content.
  virtual bool isActivitySelected(const schedule::Activity* activity) const = 0;

 protected:
  VisualizerView() = default;
  VisualizerView(const VisualizerView&) = default;
  VisualizerView& operator=(const VisualizerView&) = default;
};

}  // namespace visualization
