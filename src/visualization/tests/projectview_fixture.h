#pragma once
// A view that shows one project with its current storepoint and default
// layout, and has no organization: what mouse-region tooltips read.

#include "projectmanager.h"
#include "visualizerview.h"

namespace orvanto {

class ProjectOnlyView : public VisualizerView {
 public:
  ProjectOnlyView() {
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
  }

  schedule::ProjectManager* getVisualizedProject() override { return &project; }
  const schedule::Organization* getActiveOrganization() const override { return nullptr; }
  bool isActivitySelected(const schedule::Activity*) const override { return false; }

  schedule::ProjectManager project;
};

}  // namespace orvanto
