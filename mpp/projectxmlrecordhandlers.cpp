#include "projectxmlrecordhandlers.h"

#include "asciicase.h"
#include "cscanning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace mpp::projectxml {

namespace {

// Hands out the next automatic ID to a record that came without one, and
// makes its ID its UID when it came without that too.
template <class Record>
void fillMissingIds(Record& record, std::int32_t& lastId) {
  if (record.id == -1) record.id = ++lastId;
  if (record.uid == -1) record.uid = record.id;
}

}  // namespace

std::string asText(const ProjectXmlReader& /*reader*/, std::string_view text) { return std::string(text); }

std::int16_t asLow16Bits(const ProjectXmlReader& reader, std::string_view text) {
  return static_cast<std::int16_t>(reader.integer(text));
}

MpxDuration asTruncatedSeconds(const ProjectXmlReader& reader, std::string_view text) {
  const double value = reader.number(text);
  // 2^63 is exactly representable; every double below it converts.
  constexpr double limit = 9223372036854775808.0;
  MpxDuration seconds;
  if (std::isnan(value)) {
    seconds.seconds = 0;
  } else if (value >= limit) {
    seconds.seconds = std::numeric_limits<std::int64_t>::max();
  } else if (value < -limit) {
    seconds.seconds = std::numeric_limits<std::int64_t>::min();
  } else {
    seconds.seconds = static_cast<std::int64_t>(value);
  }
  return seconds;
}

void startTask(ProjectXmlReader& reader) { reader.currentTask = reader.data.newTask(); }

void startResource(ProjectXmlReader& reader) { reader.currentResource = reader.data.newResource(); }

void startAssignment(ProjectXmlReader& reader) {
  auto assignment = std::make_shared<MpxAssignment>();
  assignment->uid = -1;
  assignment->taskUid = reader.currentTask ? reader.currentTask->uid : -1;
  reader.currentAssignment = std::move(assignment);
}

void startExtendedAttributeValue(ProjectXmlReader& reader) {
  reader.attributeValue = {};
  reader.attributeValue.durationFormat = 2;
}

void startOutlineCodeValue(ProjectXmlReader& reader) {
  reader.outlineCodeValue = {};
  reader.outlineCodeValue.uid = -1;
}

void storeTaskDurationFormat(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentTask) return;
  // The schema's elapsed formats have the even codes.
  reader.currentTask->duration.elapsed = reader.integer(text) % 2 == 0;
}

void storeTaskConstraintType(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentTask) return;
  // Project XML numbers the constraints in another order than the record.
  static constexpr std::array<std::int32_t, 8> recordType{
      kMpxAsSoonAsPossible,   kMpxAsLateAsPossible, kMpxMustStartOn,         kMpxMustFinishOn,
      kMpxStartNoEarlierThan, kMpxStartNoLaterThan, kMpxFinishNoEarlierThan, kMpxFinishNoLaterThan};
  const std::int32_t type = reader.integer(text);
  if (type >= 0 && type < static_cast<std::int32_t>(recordType.size())) {
    reader.currentTask->constraintType = recordType[static_cast<std::size_t>(type)];
  }
}

void storeTaskFixedCostAccrual(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentTask) return;
  // Start 1 and end 3 in Project XML; prorated, the rest, as the record's 2.
  const std::int32_t accrual = reader.integer(text);
  reader.currentTask->fixedCostAccrual = accrual == 1 ? 0 : accrual == 3 ? 1 : 2;
}

void storeTaskExtraText(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentTask) return;
  storeExtraText(reader.currentTask->extraValues, reader.data.taskExtraFieldNames, reader.path, text);
}

void storeLinkLag(ProjectXmlReader& reader, std::string_view text) {
  // Tenths of minutes: value / 10 × 60 seconds, an exact integer product.
  const std::int64_t seconds = std::int64_t{reader.integer(text)} * 6;
  reader.relation.lag.negative = seconds < 0;
  reader.relation.lag.seconds = seconds < 0 ? -seconds : seconds;
}

void storeResourceAccrueAt(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentResource) return;
  // Not the task's mapping: for a resource 2 is the end and the rest prorated.
  const std::int32_t accrual = reader.integer(text);
  reader.currentResource->accrueAt = accrual == 1 ? 0 : accrual == 2 ? 1 : 2;
}

void storeResourceCalendar(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentResource) return;
  const auto calendar = reader.findCalendarByUid(reader.integer(text));
  if (!calendar) return;
  reader.currentResource->calendar = calendar;
  // A resource calendar names the base calendar it derives from; 0 and the
  // record's -1 mean it derives from none.
  if (calendar->isBaseCalendar || calendar->baseCalendarUid == 0 || calendar->baseCalendarUid == -1) return;
  if (const auto base = reader.findCalendarByUid(calendar->baseCalendarUid)) {
    reader.currentResource->baseCalendar = base->name;
  }
}

void storeResourceExtraText(ProjectXmlReader& reader, std::string_view text) {
  if (!reader.currentResource) return;
  storeExtraText(reader.currentResource->extraValues, reader.data.resourceExtraFieldNames, reader.path, text);
}

void endTask(ProjectXmlReader& reader, std::string_view /*text*/) {
  if (!reader.currentTask) return;
  fillMissingIds(*reader.currentTask, reader.lastTaskId);
  reader.data.addTask(reader.currentTask);
}

void endResource(ProjectXmlReader& reader, std::string_view /*text*/) {
  if (!reader.currentResource) return;
  fillMissingIds(*reader.currentResource, reader.lastResourceId);
  reader.data.addResource(reader.currentResource);
}

void endAssignment(ProjectXmlReader& reader, std::string_view /*text*/) {
  const auto& assignment = reader.currentAssignment;
  if (!assignment) return;
  const auto task = reader.data.tasks.find(assignment->taskUid);
  if (task == reader.data.tasks.end()) return;
  insertUnique(task->second->assignments, assignment->resourceUid, assignment);
}

void storeExtraText(std::vector<std::string>& extraValues, const std::vector<std::string>& names,
                    std::string_view elementPath, std::string_view text) {
  const std::string_view name = elementPath.substr(elementPath.rfind('/') + 1);
  // The extra field lists are sorted by their names lower-cased in ASCII.
  const auto found = std::lower_bound(
      names.begin(), names.end(), name,
      [](const std::string& entry, std::string_view key) { return base::compareIgnoringAsciiCase(entry, key) < 0; });
  if (found == names.end() || base::compareIgnoringAsciiCase(*found, name) != 0) return;
  const auto index = static_cast<std::size_t>(found - names.begin());
  if (index < extraValues.size()) extraValues[index].assign(text);
}

}  // namespace mpp::projectxml
