/*
 * Writes the tasks, resources and assignments of a project as nested XML elements, one child
 * element per field. writeTasks gets its order from predecessorsFirst, which puts predecessors
 * ahead of the tasks that depend on them, loops aside, and hands each task to writeTask. On the
 * way it notes in tasksWithAssignments_ which tasks carry assignments. writeAssignments walks only
 * that list, so writeTasks has to run before it. Codes that the record and the XML number
 * differently pass through the projectXml mapping functions on their way out.
 */
#include "projectxmlvaluetext.h"
#include "projectxmlwriter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mpp {

namespace {

// A task turns InProgress when it is pushed on the walk's stack and Written when it is popped into
// the order. Only Waiting tasks are pushed, so each task enters the stack once.
enum class Visit : unsigned char { Waiting, InProgress, Written };

// Duration-format codes of the record (the unit, plus 32 when elapsed).
constexpr std::int32_t kDaysFormat = 2;
// 34, which projectXmlDurationFormat turns into 8; plain days, 2, become 7.
constexpr std::int32_t kElapsedDaysFormat = 32 + kDaysFormat;

// The task indices after the predecessors the source names, otherwise by
// unique ID. The walk keeps its own stack, so a long chain cannot exhaust the
// call stack, and a task met again while its own predecessors are being
// written breaks the loop.
std::vector<std::size_t> predecessorsFirst(const MpxTaskSource& tasks) {
  const std::size_t count = tasks.size();
  // Every task's predecessor indices in one array: the walk reads them often,
  // and one list per task would cost an allocation each.
  std::vector<std::pair<std::int32_t, std::size_t>> byUid;
  byUid.reserve(count);
  for (std::size_t index = 0; index < count; ++index) byUid.emplace_back(tasks.uid(index), index);
  // Pairs sort by unique ID first and by index second. That allows the binary search below and
  // also sets the order in which the walk picks its roots.
  std::sort(byUid.begin(), byUid.end());
  // The links of task i lie in links from firstLink[i] up to, but not including, firstLink[i + 1].
  // Three tasks with 2, 0 and 1 predecessors give 0, 2, 2, 3; the extra entry gives the last task
  // an end too.
  std::vector<std::size_t> firstLink(count + 1, 0);
  std::vector<std::size_t> links;
  std::vector<std::int32_t> uids;
  for (std::size_t index = 0; index < count; ++index) {
    // The source appends to the list, so the IDs of the previous task have to go first.
    uids.clear();
    tasks.appendPredecessorUids(index, uids);
    for (const std::int32_t uid : uids) {
      // Index 0 is the smallest second member, so the search lands on the first pair with this
      // unique ID, if there is one.
      const auto at = std::lower_bound(byUid.begin(), byUid.end(), std::pair<std::int32_t, std::size_t>(uid, 0));
      // An ID that belongs to no task is left out of the links and has no effect on the order. The
      // end test has to come before the pair is read.
      if (at != byUid.end() && at->first == uid) links.push_back(at->second);
    }
    // Set even when the task added no links, so that its range is empty and the next one starts in
    // the right place.
    firstLink[index + 1] = links.size();
  }

  std::vector<Visit> states(count, Visit::Waiting);
  std::vector<std::size_t> order;
  order.reserve(count);
  std::vector<std::pair<std::size_t, std::size_t>> stack;
  // Roots are taken by ascending unique ID, which decides the order wherever the links leave it
  // open.
  for (const auto& [rootUid, root] : byUid) {
    // The stack is empty here, so a task that is not Waiting was already written as a predecessor
    // of an earlier root.
    if (states[root] != Visit::Waiting) continue;
    states[root] = Visit::InProgress;
    stack.emplace_back(root, firstLink[root]);
    while (!stack.empty()) {
      // Both names refer into the top stack entry. The emplace_back below may move the entries, so
      // neither name may be used after it in the same pass.
      auto& [visit, nextLink] = stack.back();
      if (nextLink < firstLink[visit + 1]) {
        // The position is advanced inside the stack entry itself, so when the predecessor has been
        // popped this task carries on with its next link.
        const std::size_t predecessor = links[nextLink++];
        // A Written predecessor is already in the order, and one InProgress closes a loop. With A
        // and B preceding each other and A as root, B is pushed, its link back to A is skipped,
        // and the order becomes B, A.
        if (states[predecessor] == Visit::Waiting) {
          states[predecessor] = Visit::InProgress;
          stack.emplace_back(predecessor, firstLink[predecessor]);
        }
        // Goes back to the top of the stack, which may now be the predecessor just pushed; this
        // task is not finished until its links run out.
        continue;
      }
      states[visit] = Visit::Written;
      order.push_back(visit);
      stack.pop_back();
    }
  }
  // Holds every index exactly once: each task is either a root or was reached from one, and loops
  // drop links, not tasks.
  return order;
}

}  // namespace

// Names and values are matched by position: values[i] belongs to names[i].
void ProjectXmlWriter::writeExtraValues(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  // Entries beyond the shorter list are not written; three names with two values give two
  // elements.
  const std::size_t count = std::min(names.size(), values.size());
  for (std::size_t i = 0; i < count; ++i) writeFieldElement(names[i], values[i]);
}

void ProjectXmlWriter::writeExtendedAttribute(const MpxExtendedAttributeValue& value) {
  ElementScope element(*this, "ExtendedAttribute");
  writeIntegerElement("UID", value.uid);
  writeIntegerElement("FieldID", value.fieldId);
  writeTextElement("Value", value.value);
  writeTextElement("ValueID", value.valueId);
  // A format code missing from the mapping table is written as 7, days.
  writeIntegerElement("DurationFormat", projectXmlDurationFormat(value.durationFormat));
}

// FieldID is held as text here, while an extended attribute holds it as an integer.
void ProjectXmlWriter::writeOutlineCode(const MpxOutlineCodeValue& value) {
  ElementScope element(*this, "OutlineCode");
  writeIntegerElement("UID", value.uid);
  writeTextElement("FieldID", value.fieldId);
  writeIntegerElement("ValueID", value.valueId);
}

void ProjectXmlWriter::writeTasks() {
  ElementScope tasks(*this, "Tasks");
  // Starts the list afresh, so that writing the tasks again does not list their assignments twice.
  tasksWithAssignments_.clear();
  for (const std::size_t index : predecessorsFirst(*tasks_)) {
    const MpxTask& task = tasks_->at(index);
    // Noted during this pass, so that writeAssignments need not fetch every task a second time to
    // find the few or many that matter.
    if (!task.assignments.empty()) tasksWithAssignments_.push_back(index);
    writeTask(task);
  }
  // The walk added the indices in predecessor order. Sorting brings back the order of the source:
  // 2, 0, 1 becomes 0, 1, 2, and the assignments follow that.
  std::sort(tasksWithAssignments_.begin(), tasksWithAssignments_.end());
}

// The child elements come out in the order of the calls, so moving a line moves the element in the
// document.
void ProjectXmlWriter::writeTask(const MpxTask& task) {
  ElementScope element(*this, "Task");
  writeIntegerElement("UID", task.uid);
  writeIntegerElement("ID", task.id);
  writeTextElement("Name", task.name);
  // Types 1 and 2 keep their number; any other is written as 0.
  writeIntegerElement("Type", projectXmlTaskType(task.type));
  writeIntegerElement("IsNull", 0);
  writeDateElement("CreateDate", task.createDate);
  writeTextElement("Contact", task.contact);
  writeTextElement("WBS", task.wbs);
  writeTextElement("OutlineNumber", task.outlineNumber);
  writeIntegerElement("OutlineLevel", task.outlineLevel);
  writeIntegerElement("Priority", task.priority);
  writeDateElement("Start", task.start);
  writeDateElement("Finish", task.finish);
  writeSpanElement("Duration", task.duration);
  // Days, or elapsed days for a duration of calendar time.
  writeIntegerElement("DurationFormat",
                      projectXmlDurationFormat(task.duration.elapsed ? kElapsedDaysFormat : kDaysFormat));
  writeSpanElement("Work", task.work);
  writeIntegerElement("EffortDriven", task.effortDriven);
  // Reduced to 0 or 1, whatever nonzero value the record holds; the neighbouring flags are passed
  // on as stored.
  writeIntegerElement("Recurring", task.recurring != 0);
  writeIntegerElement("OverAllocated", task.overallocated);
  writeIntegerElement("Estimated", task.estimated);
  writeIntegerElement("Milestone", task.milestone);
  writeIntegerElement("Summary", task.summary);
  writeIntegerElement("Critical", task.critical);
  writeDateElement("EarlyStart", task.earlyStart);
  writeDateElement("EarlyFinish", task.earlyFinish);
  writeDateElement("LateStart", task.lateStart);
  writeDateElement("LateFinish", task.lateFinish);
  writeSecondsElement("StartVariance", task.startVariance);
  writeSecondsElement("FinishVariance", task.finishVariance);
  writeSecondsElement("WorkVariance", task.workVariance);
  writeSecondsElement("FreeSlack", task.freeSlack);
  writeSecondsElement("TotalSlack", task.totalSlack);
  writeAmountElement("FixedCost", task.fixedCost);
  // Accrual 0 becomes 1, 1 becomes 3, and everything else 2.
  writeIntegerElement("FixedCostAccrual", projectXmlAccrual(task.fixedCostAccrual));
  writeRealElement("PercentComplete", task.percentComplete);
  writeRealElement("PercentWorkComplete", task.percentWorkComplete);
  writeAmountElement("Cost", task.cost);
  writeAmountElement("OvertimeCost", task.overtimeCost);
  writeSpanElement("OvertimeWork", task.overtimeWork);
  writeDateElement("ActualStart", task.actualStart);
  writeDateElement("ActualFinish", task.actualFinish);
  writeSpanElement("ActualDuration", task.actualDuration);
  writeAmountElement("ActualCost", task.actualCost);
  writeAmountElement("ActualOvertimeCost", task.actualOvertimeCost);
  writeSpanElement("ActualWork", task.actualWork);
  writeSpanElement("ActualOvertimeWork", task.actualOvertimeWork);
  writeSpanElement("RegularWork", task.regularWork);
  writeSpanElement("RemainingDuration", task.remainingDuration);
  writeAmountElement("RemainingCost", task.remainingCost);
  writeSpanElement("RemainingWork", task.remainingWork);
  writeAmountElement("RemainingOvertimeCost", task.remainingOvertimeCost);
  writeSpanElement("RemainingOvertimeWork", task.remainingOvertimeWork);
  // The two numberings differ: 2 becomes 6 and 4 becomes 2, for example, and an unlisted type
  // becomes 0.
  writeIntegerElement("ConstraintType", projectXmlConstraintType(task.constraintType));
  writeDateElement("ConstraintDate", task.constraintDate);
  writeDateElement("Deadline", task.deadline);
  writeIntegerElement("LevelAssignments", task.levelAssignments);
  writeIntegerElement("LevelingCanSplit", task.levelingCanSplit);
  writeSecondsElement("LevelingDelay", task.levelingDelay);
  writeTextElement("Notes", task.notes);
  writeIntegerElement("HideBar", task.hideBar);
  writeIntegerElement("Rollup", task.rollup);
  writeRealElement("PhysicalPercentComplete", task.physicalPercentComplete);
  writeIntegerElement("EarnedValueMethod", task.earnedValueMethod);
  // The names are shared by all tasks and kept in data_; the task supplies only the values, in the
  // same order.
  writeExtraValues(data_.taskExtraFieldNames, task.extraValues);
  // Links are written as the task holds them, without looking up the predecessor, so one whose
  // task was not found by predecessorsFirst still appears.
  for (const MpxRelation& link : task.predecessors) {
    // Declared inside the loop body, so the scope ends with each pass and the links become
    // siblings.
    ElementScope linkElement(*this, "PredecessorLink");
    writeIntegerElement("PredecessorUID", link.predecessorUid);
    // Types 0, 1 and 3 keep their number; any other is written as 2.
    writeIntegerElement("Type", projectXmlLinkType(link.type));
    writeIntegerElement("CrossProject", link.crossProject);
    writeTextElement("CrossProjectName", link.crossProjectName);
    writeSecondsElement("LinkLag", link.lag);
    writeIntegerElement("LagFormat", projectXmlDurationFormat(link.lagFormat));
  }
  for (const MpxExtendedAttributeValue& value : task.extendedAttributes) writeExtendedAttribute(value);
  // The map key is not used, since Number comes from the baseline itself. Each entry is
  // dereferenced, so it must hold a baseline.
  for (const auto& [number, baseline] : task.baselines) writeTaskBaseline(*baseline);
  for (const MpxOutlineCodeValue& value : task.outlineCodes) writeOutlineCode(value);
}

void ProjectXmlWriter::writeTaskBaseline(const MpxTaskBaseline& baseline) {
  ElementScope element(*this, "Baseline");
  writeIntegerElement("Number", baseline.number);
  writeIntegerElement("Interim", baseline.interim);
  writeDateElement("Start", baseline.start);
  writeDateElement("Finish", baseline.finish);
  writeSpanElement("Duration", baseline.duration);
  // The baseline carries its own format code, whereas writeTask derives the task's code from the
  // elapsed flag.
  writeIntegerElement("DurationFormat", projectXmlDurationFormat(baseline.durationFormat));
  writeIntegerElement("EstimatedDuration", baseline.estimatedDuration);
  writeSpanElement("Work", baseline.work);
  writeAmountElement("Cost", baseline.cost);
  writeAmountElement("BCWS", baseline.bcws);
  writeAmountElement("BCWP", baseline.bcwp);
}

void ProjectXmlWriter::writeResources() {
  ElementScope resources(*this, "Resources");
  // Resources follow the iteration order of the container; the UID element is taken from the
  // resource, not from the key.
  for (const auto& [uid, resource] : data_.resources) writeResource(*resource);
}

void ProjectXmlWriter::writeResource(const MpxResource& resource) {
  ElementScope element(*this, "Resource");
  writeIntegerElement("UID", resource.uid);
  writeIntegerElement("ID", resource.id);
  writeTextElement("Name", resource.name);
  // Written as stored, without a mapping such as the one the task type goes through.
  writeIntegerElement("Type", resource.type);
  writeTextElement("Initials", resource.initials);
  writeTextElement("Phonetics", resource.phonetics);
  writeTextElement("NTAccount", resource.ntAccount);
  writeTextElement("MaterialLabel", resource.materialLabel);
  writeTextElement("Code", resource.code);
  writeTextElement("Group", resource.group);
  writeTextElement("EmailAddress", resource.emailAddress);
  writeRealElement("MaxUnits", resource.maxUnits);
  writeRealElement("PeakUnits", resource.peakUnits);
  writeIntegerElement("OverAllocated", resource.overallocated);
  writeDateElement("AvailableFrom", resource.availableFrom);
  writeDateElement("AvailableTo", resource.availableTo);
  writeDateElement("Start", resource.start);
  writeDateElement("Finish", resource.finish);
  writeIntegerElement("CanLevel", resource.canLevel);
  writeIntegerElement("AccrueAt", projectXmlAccrual(resource.accrueAt));
  writeSpanElement("Work", resource.work);
  writeSpanElement("RegularWork", resource.regularWork);
  writeSpanElement("OvertimeWork", resource.overtimeWork);
  writeSpanElement("ActualWork", resource.actualWork);
  writeSpanElement("RemainingWork", resource.remainingWork);
  writeSpanElement("ActualOvertimeWork", resource.actualOvertimeWork);
  writeSpanElement("RemainingOvertimeWork", resource.remainingOvertimeWork);
  writeRealElement("PercentWorkComplete", resource.percentWorkComplete);
  writeRateElement("StandardRate", resource.standardRate);
  // The unit goes through a mapping as well: 6 becomes 8, and a unit not listed becomes 2, per
  // hour.
  writeIntegerElement("StandardRateFormat", projectXmlRateFormat(resource.standardRate.unit));
  writeAmountElement("Cost", resource.cost);
  writeRateElement("OvertimeRate", resource.overtimeRate);
  writeIntegerElement("OvertimeRateFormat", projectXmlRateFormat(resource.overtimeRate.unit));
  writeAmountElement("OvertimeCost", resource.overtimeCost);
  writeAmountElement("CostPerUse", resource.costPerUse);
  writeAmountElement("ActualCost", resource.actualCost);
  writeAmountElement("ActualOvertimeCost", resource.actualOvertimeCost);
  writeAmountElement("RemainingCost", resource.remainingCost);
  writeAmountElement("RemainingOvertimeCost", resource.remainingOvertimeCost);
  writeSecondsElement("WorkVariance", resource.workVariance);
  writeAmountElement("CostVariance", resource.costVariance);
  // The calendar is optional; without one the element is left out altogether.
  if (resource.calendar) writeIntegerElement("CalendarUID", resource.calendar->uid);
  writeTextElement("Notes", resource.notes);
  writeIntegerElement("IsGeneric", resource.isGeneric);
  writeIntegerElement("IsInactive", resource.isInactive);
  writeExtraValues(data_.resourceExtraFieldNames, resource.extraValues);
  for (const MpxExtendedAttributeValue& value : resource.extendedAttributes) writeExtendedAttribute(value);
  // These baselines hold work and cost figures but no dates or duration, so writeTaskBaseline does
  // not fit them.
  for (const auto& [number, baseline] : resource.baselines) {
    ElementScope baselineElement(*this, "Baseline");
    writeIntegerElement("Number", baseline->number);
    writeSpanElement("Work", baseline->work);
    writeAmountElement("Cost", baseline->cost);
    writeAmountElement("BCWS", baseline->bcws);
    writeAmountElement("BCWP", baseline->bcwp);
  }
  for (const MpxOutlineCodeValue& value : resource.outlineCodes) writeOutlineCode(value);
  {
    // The enclosing braces end this scope before Rates begins; without them Rates would be opened
    // inside AvailabilityPeriods.
    ElementScope periods(*this, "AvailabilityPeriods");
    for (const MpxAvailabilityPeriod& period : resource.availabilityPeriods) {
      ElementScope periodElement(*this, "AvailabilityPeriod");
      writeDateElement("AvailableFrom", period.availableFrom);
      writeDateElement("AvailableTo", period.availableTo);
      writeRealElement("AvailableUnits", period.availableUnits);
    }
  }
  // Needs no braces of its own because nothing follows it in the resource: it ends just before the
  // Resource scope, as locals are destroyed in reverse order.
  ElementScope rates(*this, "Rates");
  for (const MpxRateTableEntry& rate : resource.rates) {
    ElementScope rateElement(*this, "Rate");
    writeDateElement("RatesFrom", rate.ratesFrom);
    writeDateElement("RatesTo", rate.ratesTo);
    writeIntegerElement("RateTable", rate.rateTable);
    writeRateElement("StandardRate", rate.standardRate);
    // Each table entry has its own units, so the format is written per rate and not taken from the
    // resource.
    writeIntegerElement("StandardRateFormat", projectXmlRateFormat(rate.standardRate.unit));
    writeRateElement("OvertimeRate", rate.overtimeRate);
    writeIntegerElement("OvertimeRateFormat", projectXmlRateFormat(rate.overtimeRate.unit));
    writeAmountElement("CostPerUse", rate.costPerUse);
  }
}

void ProjectXmlWriter::writeAssignments() {
  ElementScope assignments(*this, "Assignments");
  // Reads the indices left by writeTasks; they refer to positions in tasks_, which must still be
  // the same source in the same order.
  for (const std::size_t index : tasksWithAssignments_)
    for (const auto& [resourceUid, assignment] : tasks_->at(index).assignments) writeAssignment(*assignment);
}

// The task and resource UIDs come from the assignment itself, not from the task or the map key
// that led to it.
void ProjectXmlWriter::writeAssignment(const MpxAssignment& assignment) {
  ElementScope element(*this, "Assignment");
  writeIntegerElement("UID", assignment.uid);
  writeIntegerElement("TaskUID", assignment.taskUid);
  writeIntegerElement("ResourceUID", assignment.resourceUid);
  writeRealElement("PercentWorkComplete", assignment.percentWorkComplete);
  writeAmountElement("ActualCost", assignment.actualCost);
  writeDateElement("ActualFinish", assignment.actualFinish);
  writeAmountElement("ActualOvertimeCost", assignment.actualOvertimeCost);
  writeSpanElement("ActualOvertimeWork", assignment.actualOvertimeWork);
  writeDateElement("ActualStart", assignment.actualStart);
  writeSpanElement("ActualWork", assignment.actualWork);
  writeAmountElement("ACWP", assignment.acwp);
  writeIntegerElement("Confirmed", assignment.confirmed);
  writeAmountElement("Cost", assignment.cost);
  writeIntegerElement("CostRateTable", assignment.costRateTable);
  writeAmountElement("CostVariance", assignment.costVariance);
  writeRealElement("CV", assignment.cv);
  writeSecondsElement("Delay", assignment.delay);
  writeDateElement("Finish", assignment.finish);
  writeSecondsElement("FinishVariance", assignment.finishVariance);
  writeTextElement("Hyperlink", assignment.hyperlink);
  writeTextElement("HyperlinkAddress", assignment.hyperlinkAddress);
  writeTextElement("HyperlinkSubAddress", assignment.hyperlinkSubAddress);
  writeSecondsElement("WorkVariance", assignment.workVariance);
  writeIntegerElement("HasFixedRateUnits", assignment.hasFixedRateUnits);
  writeIntegerElement("FixedMaterial", assignment.fixedMaterial);
  writeSecondsElement("LevelingDelay", assignment.levelingDelay);
  writeIntegerElement("LinkedFields", assignment.linkedFields);
  writeIntegerElement("Milestone", assignment.milestone);
  writeTextElement("Notes", assignment.notes);
  writeIntegerElement("Overallocated", assignment.overallocated);
  writeAmountElement("OvertimeCost", assignment.overtimeCost);
  writeSpanElement("OvertimeWork", assignment.overtimeWork);
  writeSpanElement("RegularWork", assignment.regularWork);
  writeAmountElement("RemainingCost", assignment.remainingCost);
  writeAmountElement("RemainingOvertimeCost", assignment.remainingOvertimeCost);
  writeSpanElement("RemainingOvertimeWork", assignment.remainingOvertimeWork);
  writeSpanElement("RemainingWork", assignment.remainingWork);
  writeIntegerElement("ResponsePending", assignment.responsePending);
  writeDateElement("Start", assignment.start);
  writeDateElement("Stop", assignment.stop);
  writeDateElement("Resume", assignment.resume);
  writeSecondsElement("StartVariance", assignment.startVariance);
  writeRealElement("Units", assignment.units);
  writeIntegerElement("UpdateNeeded", assignment.updateNeeded);
  writeRealElement("VAC", assignment.vac);
  writeSpanElement("Work", assignment.work);
  writeIntegerElement("WorkContour", assignment.workContour);
  writeAmountElement("BCWS", assignment.bcws);
  writeAmountElement("BCWP", assignment.bcwp);
  for (const MpxExtendedAttributeValue& value : assignment.extendedAttributes) writeExtendedAttribute(value);
  // Unlike a resource's baseline this one has dates, and unlike a task's it has no duration.
  for (const auto& [number, baseline] : assignment.baselines) {
    ElementScope baselineElement(*this, "Baseline");
    writeIntegerElement("Number", baseline->number);
    writeDateElement("Start", baseline->start);
    writeDateElement("Finish", baseline->finish);
    writeSpanElement("Work", baseline->work);
    writeAmountElement("Cost", baseline->cost);
    writeAmountElement("BCWS", baseline->bcws);
    writeAmountElement("BCWP", baseline->bcwp);
  }
}

}  // namespace mpp
