/*
 * Supplies the texts of the CPM checker's findings and the balloon notes that point at the
 * activity concerned. The finding's number ties the parts together: it picks title and message
 * from a fixed table and decides whether the note points at the activity's start or its finish. A
 * note keeps the activity's UUID rather than a pointer, and getOrigin looks the activity up afresh
 * in the active schedule on each call. An activity that has since been removed is therefore
 * noticed instead of leaving a dangling pointer.
 */
#include "cpmnote.h"

#include "activity.h"
#include "activitymanager.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <array>

namespace visualization {

namespace {

// An entry's position is its finding number, so entries must not be reordered on their own. The
// constructor of BN_CPM reads only title and text; an Explain bit reaches the note through
// `extraStyle`.
constexpr std::array<CpmFindingText, 7> kFindings = {{
    {"CPM Checker: Open Start",
     "Numerous Start Points can result in an improper calculation of float "
     "and negatively skew the Critical Path, review the logic and see if "
     "these can be tied in better.",
     0},
    {"CPM Checker: Open Finish",
     "Numerous Finish Points can result in an improper calculation of float "
     "and negatively skew the Critical Path, review the logic and see if "
     "these can be tied in better.",
     0},
    {"CPM Checker: Excessive Free Float",
     "This can indicate that more detail needs to be added to the schedule "
     "or that relationships need to be reviewed for accuracy.",
     BalloonNote::Explain},
    {"CPM Checker: Excessive Total Float",
     "This can indicate that more detail needs to be added to the schedule "
     "or that relationships need to be reviewed for accuracy.",
     BalloonNote::Explain},
    {"CPM Checker: Excessive Duration", "This can typically be solved by breaking the activity into more detail.",
     BalloonNote::Explain},
    {"CPM Checker: Excessive Lag",
     "Lag should be used sparingly and in most cases could be replaced by "
     "an activity such as curing concrete or letting paint dry.",
     BalloonNote::Explain},
    {"CPM Checker: Unexplained Constraint",
     "Constraints can make it difficult to follow the logic of a schedule "
     "leading to ineffective schedules. While constraints are useful in some "
     "places, they should be kept at a minimum.",
     BalloonNote::Explain},
}};

// Only an unexplained constraint depends on the activity: one with StartNoLater is marked at its
// start, and one with a constraint not listed here at its finish.
bool pointsAtStart(const schedule::Activity& activity, std::int32_t finding) {
  if (finding == OpenStart) return true;
  if (finding != UnexplainedConstraint) return false;
  const schedule::ConstraintType type = activity.getConstraintType();
  return type == schedule::ConstraintType::MustStartOn || type == schedule::ConstraintType::StartNoEarlier ||
         type == schedule::ConstraintType::StartNoLater;
}

}  // namespace

const CpmFindingText* cpmFindingText(std::int32_t finding) {
  // The sign is tested before the cast, which would turn -1 into a huge index. Both -1 and 7 give
  // null.
  if (finding < 0 || finding >= static_cast<std::int32_t>(kFindings.size())) return nullptr;
  return &kFindings[static_cast<std::size_t>(finding)];
}

schedule::Instant cpmAnchorDate(const schedule::Activity& activity, std::int32_t finding) {
  return pointsAtStart(activity, finding) ? activity.getCurrentStart() : activity.getCurrentFinish();
}

BN_CPM::BN_CPM(const schedule::Uuid& activity, std::int32_t finding, std::uint32_t extraStyle)
    : BalloonNote({}, {}, extraStyle | Recheck | Skip | Stop), finding_(finding), activity_(activity) {
  // An unknown finding still makes a note, with an empty title and message.
  if (const CpmFindingText* text = cpmFindingText(finding)) {
    setTitle(text->title);
    setMessage(text->text);
  }
}

const schedule::Activity* BN_CPM::findActivity(const schedule::ActivityManager& schedule) const {
  return schedule.findActivityByUuid(activity_);
}

bool BN_CPM::equals(const BalloonNote& other) const {
  if (other.getType() != kCpmNoteType) return false;
  const auto* note = dynamic_cast<const BN_CPM*>(&other);
  // Two notes are equal when finding and activity match; style and texts do not count.
  return note != nullptr && note->finding_ == finding_ && note->activity_ == activity_;
}

NotePoint BN_CPM::getOrigin(const ScheduleVisualizer& visualizer, std::int32_t viewType) const {
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view != nullptr ? view->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* schedule = project != nullptr ? project->getActiveActivityManager() : nullptr;
  const schedule::Activity* activity = schedule != nullptr ? findActivity(*schedule) : nullptr;
  // A missing view, project, schedule or activity all end here, and {-1, -1} stands for no
  // position.
  if (activity == nullptr) {
    LOG(ERROR) << "Invalid activity in BalloonNote";
    return {-1, -1};
  }
  // Adding 0.5 before the cast rounds positions right of zero to the nearest unit: 10.6 becomes 11
  // and 10.4 becomes 10.
  const int x = static_cast<int>(visualizer.getDevUnitsForDate(cpmAnchorDate(*activity, finding_)) + 0.5);
  // Neither anchor height is ever moved from 0.
  (void)viewType;
  return {x, 0};
}

}  // namespace visualization
