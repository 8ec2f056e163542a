/*
 * Answers the visualizer's view queries from a real ProjectManager and from plain public fields. A
 * test writes a field and the next query returns its new value, since the getters hold no state of
 * their own. The constructor prepares the project first, so a test starts from an active schedule
 * and layout and then moves the project start or fills in what it needs.
 */
#pragma once
// A project with one storepoint and the default layout, seen through the
// visualizer's view interface, with its origin at the start of 2024; the
// selection with its focus, the notes, the gesture, the update flag and the
// highlight colours are the test's to fill.

#include "organization/organization.h"
#include "projectmanager.h"
#include "visualizerview.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <unordered_set>
#include <vector>

namespace visualization {

class VisualizerTestView : public VisualizerView {
 public:
  // The storepoint and the layout come first, because schedule() and layout() ask the project for
  // its active ones. The modified flag is cleared last, so that a test sees only changes made
  // after construction.
  VisualizerTestView() {
    project.createStorepoint("Current", true);
    project.addDefaultLayout();
    schedule()->setProjectStart(at(2024, 1, 1));
    layout()->setModified(false);
  }

  // The pointer leads into this object, so whatever holds it must not outlive the view.
  schedule::ProjectManager* getVisualizedProject() override { return &project; }
  const schedule::Organization* getActiveOrganization() const override { return organization; }
  bool isActivitySelected(const schedule::Activity* activity) const override {
    return selection.find(activity) != selection.end();
  }
  bool isUpdateInProgress() const override { return updateInProgress; }
  std::vector<BalloonNote*> getBalloonNotes() const override { return notes; }
  GestureRecord getGesture() const override { return gesture; }
  schedule::rgb_t getHighlightColour() const override { return highlight; }
  schedule::rgb_t getHighlightTextColour() const override { return highlightText; }
  const schedule::Activity* getFocusedActivity() const override { return focusedActivity; }
  const schedule::Column* getFocusedColumn() const override { return focusedColumn; }
  // Only the activity in inPlaceActivity gets inPlaceField; a different one gets None.
  InPlaceTextField getInPlaceTextField(const schedule::Activity* activity) const override {
    return activity == inPlaceActivity ? inPlaceField : InPlaceTextField::None;
  }

  schedule::Layout* layout() { return project.getActiveLayout(); }
  schedule::ActivityManager* schedule() { return project.getActiveActivityManager(); }

  // The hour is added as a duration, so 24 gives midnight of the next day.
  static schedule::Instant at(int year, int month, int day, int hour = 0) {
    return schedule::Instant(boost::gregorian::date(year, month, day), boost::posix_time::hours(hour));
  }

  schedule::ProjectManager project;
  const schedule::Organization* organization = nullptr;
  std::unordered_set<const schedule::Activity*> selection;
  bool updateInProgress = false;
  std::vector<BalloonNote*> notes;
  GestureRecord gesture;
  schedule::rgb_t highlight{0.2, 0.4, 0.8, 1.0};
  schedule::rgb_t highlightText{1.0, 1.0, 1.0, 1.0};
  const schedule::Activity* focusedActivity = nullptr;
  const schedule::Column* focusedColumn = nullptr;
  const schedule::Activity* inPlaceActivity = nullptr;
  InPlaceTextField inPlaceField = InPlaceTextField::None;
};

}  // namespace visualization
