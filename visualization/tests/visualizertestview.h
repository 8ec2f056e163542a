#pragma once
// A project with one storepoint and the default layout, seen through the
// visualizer's view interface, with its origin at the start of 2024 and a
// selection the test fills.

#include "organization/organization.h"
#include "projectmanager.h"
#include "visualizerview.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <unordered_set>

namespace visualization {

class VisualizerTestView : public VisualizerView {
 public:
  VisualizerTestView() {
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
    schedule()->setProjectStart(at(2024, 1, 1));
    layout()->setModified(false);
  }

  schedule::ProjectManager* getVisualizedProject() override { return &project; }
  const schedule::Organization* getActiveOrganization() const override { return organization; }
  bool isActivitySelected(const schedule::Activity* activity) const override {
    return selection.find(activity) != selection.end();
  }

  schedule::Layout* layout() { return project.getActiveLayout(); }
  schedule::ActivityManager* schedule() { return project.getActiveActivityManager(); }

  static schedule::Instant at(int year, int month, int day, int hour = 0) {
    return schedule::Instant(boost::gregorian::date(year, month, day), boost::posix_time::hours(hour));
  }

  schedule::ProjectManager project;
  const schedule::Organization* organization = nullptr;
  std::unordered_set<const schedule::Activity*> selection;
};

}  // namespace visualization
