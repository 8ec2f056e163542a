#pragma once
// The handlers that the Project XML task, resource and assignment tables
// (projectxmltaskhandlers.cpp) name. Most elements only store their parsed
// text into one field of the record being read, so one template serves them
// all and a table entry names the record, the field and the parser:
//
//   {"/project/tasks/task/name", &storeField<&ProjectXmlReader::currentTask, &MpxTask::name, asText>},
//
// The elements that convert or place what they read have handlers of their
// own below. Every handler of a record's children does nothing while the
// reader has no such record (its shared handle is empty); the scratch values
// (the link, attribute value, outline code value, availability period and
// rate entry being read) are always there and are copied into their owner
// when their element closes.
//
// Internal to the Project XML reader.

#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mpp::projectxml {

// The parsers a table entry names: the reader's value parsers (which throw
// format_error at the end tag being handled) and three readings built on them.
inline constexpr auto asInteger = &ProjectXmlReader::integer;
inline constexpr auto asBoolean = &ProjectXmlReader::boolean;
inline constexpr auto asNumber = &ProjectXmlReader::number;
inline constexpr auto asCurrency = &ProjectXmlReader::currency;
inline constexpr auto asDate = &ProjectXmlReader::dateTime;
inline constexpr auto asDuration = &ProjectXmlReader::duration;
inline constexpr auto asDurationFormat = &ProjectXmlReader::durationFormat;

// The element's text as written.
std::string asText(const ProjectXmlReader& reader, std::string_view text);
// The low 16 bits of an integer (priorities and WBS levels).
std::int16_t asLow16Bits(const ProjectXmlReader& reader, std::string_view text);
// A number of seconds kept as the document writes it, truncated toward zero;
// elapsed and negative false. A number beyond the 64-bit range saturates and
// one that is not a number gives 0, so no text makes the conversion undefined.
MpxDuration asTruncatedSeconds(const ProjectXmlReader& reader, std::string_view text);

// The record a member of the reader holds: a shared handle's record (null
// while empty) or a scratch value.
template <class Record>
Record* recordOf(std::shared_ptr<Record>& handle) {
  return handle.get();
}
template <class Record>
Record* recordOf(Record& scratch) {
  return &scratch;
}

// Stores the parsed text into `Field` of the record of the reader's member
// `Current`.
template <auto Current, auto Field, auto Parse>
void storeField(ProjectXmlReader& reader, std::string_view text) {
  auto* record = recordOf(reader.*Current);
  if (record == nullptr) return;
  using FieldType = std::remove_cvref_t<decltype(record->*Field)>;
  record->*Field = static_cast<FieldType>(std::invoke(Parse, reader, text));
}

// Stores a plain integer into the seconds of a duration, unconverted (delays,
// variances and slacks in the units the document uses); the flags stay.
template <auto Current, auto Field>
void storeSeconds(ProjectXmlReader& reader, std::string_view text) {
  auto* record = recordOf(reader.*Current);
  if (record == nullptr) return;
  (record->*Field).seconds = reader.integer(text);
}

// Stores a currency into the amount, or a rate format into the unit, of a
// rate. The amount is per hour until the reader's rate conversion runs.
template <auto Current, auto Field>
void storeRateAmount(ProjectXmlReader& reader, std::string_view text) {
  auto* record = recordOf(reader.*Current);
  if (record == nullptr) return;
  (record->*Field).amount = reader.currency(text);
}
template <auto Current, auto Field>
void storeRateUnit(ProjectXmlReader& reader, std::string_view text) {
  auto* record = recordOf(reader.*Current);
  if (record == nullptr) return;
  (record->*Field).unit = reader.rateFormat(text);
}

// Appends a copy of the scratch value `Scratch` to the list `List` of the
// record `Owner`: a link, attribute value, outline code value, availability
// period or rate entry whose element has closed.
template <auto Owner, auto List, auto Scratch>
void appendCopy(ProjectXmlReader& reader, std::string_view /*text*/) {
  if (auto& owner = reader.*Owner) (owner.get()->*List).push_back(reader.*Scratch);
}

// Files the baseline `Baseline` in the `baselines` of `Owner` under its
// number; a second baseline with a number already there is dropped.
template <auto Owner, auto Baseline>
void insertBaseline(ProjectXmlReader& reader, std::string_view /*text*/) {
  auto& owner = reader.*Owner;
  auto& baseline = reader.*Baseline;
  if (owner && baseline) insertUnique(owner->baselines, baseline->number, baseline);
}

// A new record of the handle's type, all its fields at their defaults,
// replaces the handle (baselines).
template <auto Handle>
void startShared(ProjectXmlReader& reader) {
  using Record = typename std::remove_cvref_t<decltype(reader.*Handle)>::element_type;
  reader.*Handle = std::make_shared<Record>();
}

// Puts a scratch value back to its defaults (links, availability periods).
template <auto Scratch>
void resetScratch(ProjectXmlReader& reader) {
  reader.*Scratch = {};
}

// Start handlers with defaults of their own.
void startTask(ProjectXmlReader& reader);
void startResource(ProjectXmlReader& reader);
// Takes the task read last as the assignment's task; before any task there is
// none and the task UID is -1, so the assignment is kept only when its
// TaskUID names a task already read.
void startAssignment(ProjectXmlReader& reader);
void startExtendedAttributeValue(ProjectXmlReader& reader);
void startOutlineCodeValue(ProjectXmlReader& reader);

// Task children that convert what they read.
void storeTaskDurationFormat(ProjectXmlReader& reader, std::string_view text);
void storeTaskConstraintType(ProjectXmlReader& reader, std::string_view text);
void storeTaskFixedCostAccrual(ProjectXmlReader& reader, std::string_view text);
void storeTaskExtraText(ProjectXmlReader& reader, std::string_view text);
void storeLinkLag(ProjectXmlReader& reader, std::string_view text);

// Resource children that convert or look up what they read.
void storeResourceAccrueAt(ProjectXmlReader& reader, std::string_view text);
void storeResourceCalendar(ProjectXmlReader& reader, std::string_view text);
void storeResourceExtraText(ProjectXmlReader& reader, std::string_view text);

// The ends of the records: number a task or resource that came without ID or
// UID and file it under its UID (the first record of a UID stays); file an
// assignment with its task, when that task has been read, under its resource.
void endTask(ProjectXmlReader& reader, std::string_view text);
void endResource(ProjectXmlReader& reader, std::string_view text);
void endAssignment(ProjectXmlReader& reader, std::string_view text);

// Stores `text` into `extraValues` at the index of `elementPath`'s last
// segment in `names`, found by binary search on lower-cased names (the list
// is sorted that way). A name the list lacks stores nothing.
void storeExtraText(std::vector<std::string>& extraValues, const std::vector<std::string>& names,
                    std::string_view elementPath, std::string_view text);

}  // namespace mpp::projectxml
