#pragma once
// What the visualizer reads of the view it draws for: the project and the
// active organization. The project view implements it; tests implement it with
// a small fixture.
//
//   class ChartView : public VisualizerView { ... };
//   ScheduleVisualizer visualizer(&view);
//
// Everything is asked on every call, never cached: the active layout, the base
// unit and the organization change under the visualizer's feet.

namespace schedule {
class ProjectManager;
class Organization;
}  // namespace schedule

namespace orvanto {

class VisualizerView {
 public:
  virtual ~VisualizerView() = default;

  // The project shown; null only while the view has none.
  virtual schedule::ProjectManager* getVisualizedProject() = 0;
  // The network organization in the network view, the bar chart organization
  // otherwise; null when the view has not organized yet.
  virtual const schedule::Organization* getActiveOrganization() const = 0;

 protected:
  VisualizerView() = default;
  VisualizerView(const VisualizerView&) = default;
  VisualizerView& operator=(const VisualizerView&) = default;
};

}  // namespace orvanto
