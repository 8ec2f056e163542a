#pragma once
// The MPX task and resource field tables: every field name Microsoft Project
// writes in a field names record (40, 60) with the number it writes in a field
// numbers record (41, 61), and whether the reader keeps it in a typed member
// of the exchange record ("supported") or as text among the extra values.
//
//   const MpxFieldTableEntry* start = findMpxField(mpxTaskFields(), "Start");      // number 50, supported
//   const MpxFieldTableEntry* text1 = findMpxField(mpxTaskFields(), 4);            // "Text1", held as text
//
// Field numbers are below 256: they index the presence sets taskFields and
// resourceFields of MpxProjectData.

#include <cstdint>
#include <span>
#include <string_view>

namespace mpp {

struct MpxFieldTableEntry {
  std::string_view name;
  std::int16_t number;
  bool supported;
};

// The 113 task fields, in field number order.
std::span<const MpxFieldTableEntry> mpxTaskFields();
// The 35 resource fields, in field number order.
std::span<const MpxFieldTableEntry> mpxResourceFields();

// The entry of that exact name (case and blanks count), or null.
const MpxFieldTableEntry* findMpxField(std::span<const MpxFieldTableEntry> table, std::string_view name);
// The entry of that number, or null.
const MpxFieldTableEntry* findMpxField(std::span<const MpxFieldTableEntry> table, int number);

// Task field numbers the reader and the import name.
namespace mpx_task_field {
inline constexpr int predecessors = 70;
inline constexpr int successors = 71;
inline constexpr int uniqueIdPredecessors = 74;
inline constexpr int uniqueIdSuccessors = 75;
inline constexpr int id = 90;
inline constexpr int uniqueId = 98;
}  // namespace mpx_task_field

// Resource field numbers the reader names.
namespace mpx_resource_field {
inline constexpr int id = 40;
inline constexpr int uniqueId = 49;
}  // namespace mpx_resource_field

}  // namespace mpp
