#pragma once
// The note the CPM checker walk shows on the activity of the current finding:
// what the finding means, with the buttons Recheck, Skip and Stop, and
// Explain for the findings a planner may explain.
//
//   auto note = std::make_unique<BN_CPM>(activity.getUuid(), CpmFinding::UnexplainedConstraint,
//                                        cpmFindingText(CpmFinding::UnexplainedConstraint)->extraStyle);
//   note->getTitle();   // "CPM Checker: Unexplained Constraint"
//
// The note keeps its activity by uuid: the activity may be deleted while the
// walk is under way, and the note then points at nothing rather than at freed
// memory. It finds the activity again, in the shown project's active schedule,
// whenever it anchors.

#include "balloonnote.h"
#include "timebase.h"
#include "uuid.h"

#include <cstdint>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace visualization {

// The findings as the notes number them.
enum CpmFinding : std::int32_t {
  OpenStart = 0,
  OpenFinish = 1,
  ExcessiveFreeFloat = 2,
  ExcessiveTotalFloat = 3,
  ExcessiveDuration = 4,
  ExcessiveLag = 5,
  UnexplainedConstraint = 6,
};

// What a note of one finding says, and the buttons the walk adds to Recheck,
// Skip and Stop.
struct CpmFindingText {
  const char* title;
  const char* text;
  std::uint32_t extraStyle;
};

// Null for a finding outside 0 to 6.
const CpmFindingText* cpmFindingText(std::int32_t finding);

// The date a note of `finding` points at: the current start for open starts
// and for constraints of the types Must start on, Start no earlier and Start
// no later; the current finish otherwise.
schedule::Instant cpmAnchorDate(const schedule::Activity& activity, std::int32_t finding);

class BN_CPM final : public BalloonNote {
 public:
  // The style is `extraStyle` with Recheck, Skip and Stop; title and text are
  // the finding's, empty for a finding outside 0 to 6.
  BN_CPM(const schedule::Uuid& activity, std::int32_t finding, std::uint32_t extraStyle);

  std::int32_t getType() const override { return kCpmNoteType; }
  std::int32_t getFinding() const { return finding_; }
  const schedule::Uuid& getActivity() const { return activity_; }
  // The note's activity in `schedule`; null when it is no longer there.
  const schedule::Activity* findActivity(const schedule::ActivityManager& schedule) const;

  // Another CPM note of the same finding on the same activity, whatever its
  // title, text or style.
  bool equals(const BalloonNote& other) const override;
  // x at the anchor date; y 0, the top of the bar chart or, in the network,
  // the line the drawing puts below the last. An activity no longer in the
  // schedule logs "Invalid activity in BalloonNote" at ERROR and answers
  // (-1, -1); the view removes such notes as their activity goes.
  NotePoint getOrigin(const ScheduleVisualizer& visualizer, std::int32_t viewType) const override;
  // The view answers a CPM note's buttons.
  bool processButton(std::uint32_t /*button*/) override { return false; }

 private:
  std::int32_t finding_;
  schedule::Uuid activity_;
};

}  // namespace visualization
