#pragma once
// The bar chart of a generated schedule compared with a baseline, grouped by
// two codes (the first of 3 values, so that each of its headings holds about a
// third of the activities) with a tenth of the headings rolled up, the first
// of those third among them (organizeWithTenthRolledUp); relationships of
// every kind shown. Seen through the visualizer's view interface: what the
// chart passes' benchmark paints and their tests compare on.
//
//   GroupedChartView view(10'000);
//   ScheduleVisualizer visualizer(&view);
//   visualizer.attachView(&view);

#include "generatedschedule.h"
#include "organization/activitycodebarorganization.h"
#include "visualizerview.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GroupedChartView : public visualization::VisualizerView {
 public:
  explicit GroupedChartView(std::int32_t activities) : project(generateComparedProject(activities, 50, 3)) {
    schedule::Layout& layout = *project->getActiveLayout();
    layout.setShowRelationships(true);
    layout.setShowNonDrivingRelationships(true);
    layout.setShowRetainedLogicRelationships(true);
    rolledUp = organizeWithTenthRolledUp(*project, organization, measure);
  }

  schedule::ProjectManager* getVisualizedProject() override { return project.get(); }
  const schedule::Organization* getActiveOrganization() const override { return &organization; }
  bool isActivitySelected(const schedule::Activity*) const override { return false; }
  bool isUpdateInProgress() const override { return false; }
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return {}; }
  visualization::GestureRecord getGesture() const override { return {}; }
  schedule::rgb_t getHighlightColour() const override { return {0.2, 0.4, 0.8, 1.0}; }

  std::unique_ptr<schedule::ProjectManager> project;
  schedule::ActivityCodeBarOrganization organization;
  std::size_t rolledUp = 0;

 private:
  // Heading texts of a fixed size: the organization only needs their height.
  static schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }
};
