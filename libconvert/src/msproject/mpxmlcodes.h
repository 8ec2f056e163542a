#pragma once
// The activity codes the Microsoft Project import makes.
//
// Project XML: summary tasks become no activities. Sorted by outline number,
// each summary task at outline level L adds a value named after it to the code
// at position L (codes "1", "2", ... made as needed), and every activity is
// given, per code, the value of the deepest summary task above it at that
// level, or "<none>":
//
//   OutlineCodes outline = makeOutlineCodes(data, source);   // "1": Phase A; "2": Design
//   outline.valuesAbove("1.1.1");                             // {"1": Phase A, "2": Design}
//
// MPX: the texts of the extra fields become codes named after their fields,
// and the "Text1" and "Text2" texts are assigned and shown.

#include "msproject/mpxmltasks.h"

#include "activitycode.h"
#include "activitymanager.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace prj_convert {

struct OutlineCodes {
  // Position 1, 2, ... at index 0, 1, ...
  std::vector<schedule::ActivityCode> codes;
  // Outline number of a summary task -> (code uuid, value uuid).
  std::unordered_map<std::string, std::pair<schedule::Uuid, schedule::Uuid>> values;

  // For every "." in `outlineNumber`, the value remembered for the text before
  // it; a deeper hit for the same code replaces a shallower one.
  schedule::CodeAssignmentMap valuesAbove(std::string_view outlineNumber) const;
};

// The codes and values of the record's summary tasks. A summary task whose
// name a code refuses (empty, "<none>", "<unassigned>" or already a value of
// that level) stands for the value of that name when there is one. A level
// deeper than the file has tasks cannot be nested in it and is skipped.
OutlineCodes makeOutlineCodes(const mpp::MpxProjectData& data, MsProjectSource source);

// Makes the outline codes the schedule's code library, gives every activity of
// `kept` each code's kept value or "<none>", and shows every code option of
// the active layout.
void assignOutlineCodes(
    schedule::ProjectManager& project, const OutlineCodes& outline,
    const std::unordered_map<schedule::Uuid, schedule::CodeAssignmentMap, schedule::UuidHash>& kept);

// MPX: one code per entry of `extraTexts` with a value per text; then, per
// task in unique-ID order, the non-empty "Text1" and "Text2" values among its
// first six extra fields are assigned to its activity. The network lines move
// down by the number of codes so used, and exactly those codes are shown.
void importMpxTextCodes(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                        const TaskActivityIds& activityIds, const ExtraTextValues& extraTexts);

// The extra fields whose texts the import reads: the first six.
inline constexpr std::size_t kReadExtraFieldCount = 6;

}  // namespace prj_convert
