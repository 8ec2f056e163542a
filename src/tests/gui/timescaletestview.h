/*
 * Sets up an in-memory project and puts a timescale window for it on screen without the
 * application's own view. The visualizer asks TestView for the project and the view state, and
 * showTimescale hands the window pointers to that visualizer and to the layout's tiers. The view
 * must therefore stay alive for as long as the frame exists.
 */
#pragma once
// A project with one storepoint and the default layout (years, months and
// days shown), seen through the visualizer's view interface, with a frame
// whose sizer holds a timescale window over that layout's tiers.

#include "layout/layout.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "view/timescalewindow.h"
#include "visualizerview.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <vector>

namespace timescaletest {

class TestView : public visualization::VisualizerView {
 public:
  explicit TestView(const boost::gregorian::date& projectStart) {
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
    project.getActiveActivityManager()->setProjectStart(schedule::Instant(projectStart));
    // Attached last, so the visualizer meets a view whose project already has its layout and start
    // date.
    visualizer.attachView(this);
  }

  schedule::ProjectManager* getVisualizedProject() override { return &project; }
  // From here on the answers describe an idle view: nothing selected, focused, edited or being
  // updated.
  const schedule::Organization* getActiveOrganization() const override { return nullptr; }
  bool isActivitySelected(const schedule::Activity*) const override { return false; }
  bool isUpdateInProgress() const override { return false; }
  std::vector<visualization::BalloonNote*> getBalloonNotes() const override { return {}; }
  visualization::GestureRecord getGesture() const override { return {}; }
  schedule::rgb_t getHighlightColour() const override { return {0.2, 0.4, 0.8, 1.0}; }
  schedule::rgb_t getHighlightTextColour() const override { return schedule::rgb_t(1.0, 1.0, 1.0, 1.0); }
  const schedule::Activity* getFocusedActivity() const override { return nullptr; }
  const schedule::Column* getFocusedColumn() const override { return nullptr; }
  std::int32_t getEditedLooseTextId() const override { return -1; }
  std::int32_t getSelectedLooseImageId() const override { return -1; }
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity*) const override {
    return visualization::InPlaceTextField::None;
  }
  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage&) override { return nullptr; }

  schedule::Layout& layout() { return *project.getActiveLayout(); }

  // Declared before the visualizer, so it is destroyed after it.
  schedule::ProjectManager project;
  visualization::ScheduleVisualizer visualizer{nullptr};
};

// A shown frame whose panel stacks the timescale window over an empty panel.
struct TimescaleFrame {
  wxFrame* frame = nullptr;
  orvanto::TimescaleWindow* window = nullptr;
};

// The caller gets raw pointers and ends the frame with Destroy(), which takes the child windows
// with it.
inline TimescaleFrame showTimescale(TestView& view, const wxSize& size) {
  TimescaleFrame shown;
  shown.frame = new wxFrame(nullptr, wxID_ANY, "timescale", wxPoint(0, 0), size);
  auto* panel = new wxPanel(shown.frame);
  shown.window = new orvanto::TimescaleWindow(panel, &view.visualizer, &view.layout().getTimescaleTiers(), 0, "panel");
  auto* column = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 leaves the window at its own minimum height, while the empty panel below, with
  // proportion 1, takes the rest.
  column->Add(shown.window, 0, wxEXPAND);
  column->Add(new wxPanel(panel), 1, wxEXPAND);
  panel->SetSizer(column);
  shown.frame->Show();
  return shown;
}

}  // namespace timescaletest
