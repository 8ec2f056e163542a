#pragma once
// A task of the exchange record with its links and resource assignments.
//
//   mpp::MpxTask task;             // id and uid -1, priority 500
//   task.predecessors.push_back({.predecessorUid = 3});   // finish-to-start, no lag
//
// After a complete read every link appears twice: in the later task's
// predecessors and in the earlier task's successors, both by unique ID.

#include "mpxcustomfields.h"
#include "mpxvaluetypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mpp {

inline constexpr std::int32_t kMpxFinishToFinish = 0;
inline constexpr std::int32_t kMpxFinishToStart = 1;
inline constexpr std::int32_t kMpxStartToFinish = 2;
inline constexpr std::int32_t kMpxStartToStart = 3;

// One link. In a successors list predecessorUid names the successor.
struct MpxRelation {
  std::int32_t predecessorUid = 0;
  std::int32_t type = kMpxFinishToStart;
  MpxDuration lag;  // negative for a lead
  // Project XML lag format. An MPX link starts at 2; a mirror entry a reader
  // adds for the other list sets 0.
  std::int32_t lagFormat = 2;
  bool crossProject = false;
  std::string crossProjectName;
};

struct MpxAssignmentBaseline {
  std::int32_t number = 0;
  std::int64_t start = 0;  // dates
  std::int64_t finish = 0;
  std::int64_t cost = 0;  // currencies
  std::int64_t bcwp = 0;
  std::int64_t bcws = 0;
  MpxDuration work;
};

struct MpxAssignment {
  std::int32_t uid = 0;  // MPX: 1, 2, 3 ... in file order
  std::int32_t taskUid = -1;
  std::int32_t resourceUid = -1;
  std::string hyperlink;
  std::string hyperlinkAddress;
  std::string hyperlinkSubAddress;
  std::string notes;
  double units = 1.0;  // percentage
  double percentWorkComplete = 0.0;
  MpxDuration delay;
  MpxDuration levelingDelay;
  MpxDuration work;
  MpxDuration plannedWork;  // MPX only: the baseline work
  MpxDuration actualWork;
  MpxDuration regularWork;
  MpxDuration overtimeWork;
  MpxDuration actualOvertimeWork;
  MpxDuration remainingWork;
  MpxDuration remainingOvertimeWork;
  std::int32_t workContour = 0;
  MpxDuration workVariance;
  std::int64_t cost = 0;         // currencies
  std::int64_t plannedCost = 0;  // MPX only: the baseline cost
  std::int64_t actualCost = 0;
  std::int64_t overtimeCost = 0;
  std::int64_t actualOvertimeCost = 0;
  std::int64_t remainingCost = 0;
  std::int64_t remainingOvertimeCost = 0;
  std::int64_t costVariance = 0;
  std::int64_t acwp = 0;
  std::int64_t bcwp = 0;
  std::int64_t bcws = 0;
  double cv = 0.0;
  double vac = 0.0;
  std::int64_t start = 0;  // dates
  std::int64_t actualStart = 0;
  MpxDuration startVariance;
  std::int64_t finish = 0;
  std::int64_t actualFinish = 0;
  MpxDuration finishVariance;
  std::int64_t stop = 0;
  std::int64_t resume = 0;
  std::int32_t costRateTable = 0;
  std::int32_t messageUid = 0;  // MPX workgroup record
  bool confirmed = false;
  bool responsePending = false;
  bool updateNeeded = false;
  bool fixedMaterial = false;
  bool hasFixedRateUnits = false;
  bool linkedFields = false;
  bool milestone = false;
  bool overallocated = false;
  std::int64_t updateStart = 0;                                              // date, MPX workgroup record
  std::int64_t updateFinish = 0;                                             // date, MPX workgroup record
  std::int32_t scheduleId = 0;                                               // MPX workgroup record
  std::map<std::int32_t, std::shared_ptr<MpxAssignmentBaseline>> baselines;  // by baseline number
  std::vector<MpxExtendedAttributeValue> extendedAttributes;
};

struct MpxTaskBaseline {
  std::int32_t number = 0;
  std::int64_t start = 0;  // dates
  std::int64_t finish = 0;
  std::int64_t cost = 0;  // currencies
  std::int64_t bcwp = 0;
  std::int64_t bcws = 0;
  MpxDuration duration;
  std::int32_t durationFormat = 2;  // duration-format code: days
  bool estimatedDuration = false;
  MpxDuration work;
  bool interim = false;
};

inline constexpr std::int32_t kMpxAsSoonAsPossible = 0;
inline constexpr std::int32_t kMpxAsLateAsPossible = 1;
inline constexpr std::int32_t kMpxFinishNoEarlierThan = 2;
inline constexpr std::int32_t kMpxFinishNoLaterThan = 3;
inline constexpr std::int32_t kMpxMustStartOn = 4;
inline constexpr std::int32_t kMpxMustFinishOn = 5;
inline constexpr std::int32_t kMpxStartNoEarlierThan = 6;
inline constexpr std::int32_t kMpxStartNoLaterThan = 7;

struct MpxTask {
  std::int32_t id = -1;  // the row number in the file
  std::int32_t uid = -1;
  std::string name;
  std::string wbs;
  std::string outlineNumber;
  std::int32_t outlineLevel = 0;
  std::string notes;  // line breaks as line feeds
  std::string contact;
  std::int16_t priority = 500;  // 0 to 1000
  std::int16_t wbsLevel = 0;
  std::int64_t createDate = 0;  // date
  std::int32_t type = 0;        // the MPX reader sets 1 for a "Fixed" task
  std::int32_t fixedCostAccrual = 2;
  bool milestone = false;
  bool confirmed = false;
  bool marked = false;
  bool rollup = false;
  bool summary = false;
  bool updateNeeded = false;
  bool hideBar = false;
  bool critical = false;
  bool earnedValueMethod = false;
  bool effortDriven = false;
  bool estimated = false;
  bool levelAssignments = false;
  bool levelingCanSplit = false;
  bool overallocated = false;
  std::int32_t constraintType = kMpxAsSoonAsPossible;
  std::int64_t constraintDate = 0;  // date
  MpxDuration levelingDelay;        // MPX "Delay"
  std::int64_t deadline = 0;        // dates
  std::int64_t start = 0;
  std::int64_t baselineStart = 0;
  std::int64_t actualStart = 0;
  std::int64_t earlyStart = 0;
  std::int64_t lateStart = 0;
  std::int64_t preleveledStart = 0;
  MpxDuration startVariance;
  std::int64_t finish = 0;
  std::int64_t baselineFinish = 0;
  std::int64_t actualFinish = 0;
  std::int64_t earlyFinish = 0;
  std::int64_t lateFinish = 0;
  std::int64_t preleveledFinish = 0;
  MpxDuration finishVariance;
  MpxDuration duration;
  MpxDuration baselineDuration;
  MpxDuration actualDuration;
  MpxDuration remainingDuration;
  MpxDuration durationVariance;
  double percentComplete = 0.0;  // percentages
  double physicalPercentComplete = 0.0;
  MpxDuration work;
  MpxDuration baselineWork;
  MpxDuration actualWork;
  MpxDuration remainingWork;
  MpxDuration regularWork;
  MpxDuration overtimeWork;
  MpxDuration actualOvertimeWork;
  MpxDuration remainingOvertimeWork;
  MpxDuration workVariance;
  double percentWorkComplete = 0.0;
  std::int64_t cost = 0;  // currencies
  std::int64_t baselineCost = 0;
  std::int64_t actualCost = 0;
  std::int64_t remainingCost = 0;
  std::int64_t overtimeCost = 0;
  std::int64_t actualOvertimeCost = 0;
  std::int64_t remainingOvertimeCost = 0;
  std::int64_t fixedCost = 0;
  std::int64_t costVariance = 0;
  std::int64_t stop = 0;  // dates
  std::int64_t resume = 0;
  MpxDuration freeSlack;
  MpxDuration totalSlack;
  std::vector<MpxRelation> predecessors;
  std::vector<MpxRelation> successors;  // as the file lists them, then the mirrored links
  std::int32_t recurring = 0;           // no reader sets it
  std::int32_t recurrenceId = 0;        // no reader sets it
  // One value per name of MpxProjectData::taskExtraFieldNames, same index.
  std::vector<std::string> extraValues;
  std::map<std::int32_t, std::shared_ptr<MpxAssignment>> assignments;  // by resource unique ID
  std::map<std::int32_t, std::shared_ptr<MpxTaskBaseline>> baselines;  // by baseline number
  std::vector<MpxExtendedAttributeValue> extendedAttributes;
  std::vector<MpxOutlineCodeValue> outlineCodes;
};

}  // namespace mpp
