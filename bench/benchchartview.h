#pragma once
// The visualizer's view of a generated project with nothing focused, for the
// chart benchmarks and the tests that paint what they paint.
//
//   BenchChartView view(generateComparedProject(10'000));
//   ScheduleVisualizer visualizer(&view);

#include "projectmanager.h"
#include "visualizerview.h"

#include <memory>
#include <utility>
#include <vector>

// Shows `project` organized by `shownOrganization` (none: the visualizer's
// default); the selected activity, the notes and the gesture are the
// benchmark's to set.
class BenchChartView : public visualization::VisualizerView {
 public:
  explicit BenchChartView(std::unique_ptr<schedule::ProjectManager> shown) : project(std::move(shown)) {}

  schedule::ProjectManager* getVisualizedProject() override { return project.get(); }
  const schedule::Organization* getActiveOrganization() const override { return shownOrganization; }
  bool isActivitySelected(const schedule::Activity* activity) const override {
    return activity != nullptr && activity == selected;
  }
  bool isUpdateInProgress() const override { return false; }
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return notes; }
  visualization::GestureRecord getGesture() const override { return gesture; }
  schedule::rgb_t getHighlightColour() const override { return schedule::rgb_t(0.2, 0.4, 0.8, 1.0); }
  schedule::rgb_t getHighlightTextColour() const override { return schedule::rgb_t(1.0, 1.0, 1.0, 1.0); }
  const schedule::Activity* getFocusedActivity() const override { return nullptr; }
  const schedule::Column* getFocusedColumn() const override { return nullptr; }
  std::int32_t getEditedLooseTextId() const override { return -1; }
  std::int32_t getSelectedLooseImageId() const override { return -1; }
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity*) const override {
    return visualization::InPlaceTextField::None;
  }
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage&) override { return nullptr; }

  std::unique_ptr<schedule::ProjectManager> project;
  const schedule::Organization* shownOrganization = nullptr;
  const schedule::Activity* selected = nullptr;
  std::vector<visualization::BalloonNote*> notes;
  visualization::GestureRecord gesture;
};
