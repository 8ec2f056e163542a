/*
 * Holds the two field tables as compile-time arrays and looks up entries in them by name or by
 * number. The accessors hand out views of the arrays, and a caller passes one of these views to
 * either lookup, so the choice of table stays with the caller. Rows are sorted by number, which
 * the binary search by number relies on and the build checks; the search by name scans from the
 * front. A lookup returns a pointer into the table itself, or null, and nothing here changes after
 * compilation.
 */
#include "mpxfieldtables.h"

#include <algorithm>
#include <array>

namespace mpp {

namespace {

constexpr bool supported = true;
// An entry marked this way is still found by both lookups, so a non-null result alone doesn't say
// the field has a typed member; the flag has to be read too.
constexpr bool asText = false;

// The row count is part of the type: one row too many doesn't compile, and one too few leaves a
// last entry with number 0, which the check below refuses. Numbers may have gaps, such as 16 to
// 20, but must keep rising.
constexpr std::array<MpxFieldTableEntry, 113> taskFields{{
    {"Name", 1, supported},
    {"WBS", 2, supported},
    {"Outline Level", 3, supported},
    {"Text1", 4, asText},
    {"Text2", 5, asText},
    {"Text3", 6, asText},
    {"Text4", 7, asText},
    {"Text5", 8, asText},
    {"Text6", 9, asText},
    {"Text7", 10, asText},
    {"Text8", 11, asText},
    {"Text9", 12, asText},
    {"Text10", 13, asText},
    {"Notes", 14, supported},
    {"Contact", 15, supported},
    {"Resource Group", 16, asText},
    {"Work", 20, supported},
    {"Baseline Work", 21, supported},
    {"Actual Work", 22, supported},
    {"Remaining Work", 23, supported},
    {"Work Variance", 24, supported},
    {"% Work Complete", 26, supported},
    {"Cost", 30, supported},
    {"Baseline Cost", 31, supported},
    {"Actual Cost", 32, supported},
    {"Remaining Cost", 33, supported},
    {"Cost Variance", 34, supported},
    {"Fixed Cost", 35, supported},
    {"Cost1", 36, asText},
    {"Cost2", 37, asText},
    {"Cost3", 38, asText},
    {"Duration", 40, supported},
    {"Baseline Duration", 41, supported},
    {"Actual Duration", 42, supported},
    {"Remaining Duration", 43, supported},
    {"% Complete", 44, supported},
    {"Duration Variance", 45, supported},
    {"Duration1", 46, asText},
    {"Duration2", 47, asText},
    {"Duration3", 48, asText},
    {"Start", 50, supported},
    {"Finish", 51, supported},
    {"Early Start", 52, supported},
    {"Early Finish", 53, supported},
    {"Late Start", 54, supported},
    {"Late Finish", 55, supported},
    {"Baseline Start", 56, supported},
    {"Baseline Finish", 57, supported},
    {"Actual Start", 58, supported},
    {"Actual Finish", 59, supported},
    {"Start1", 60, asText},
    {"Finish1", 61, asText},
    {"Start2", 62, asText},
    {"Finish2", 63, asText},
    {"Start3", 64, asText},
    {"Finish3", 65, asText},
    {"Start Variance", 66, supported},
    {"Finish Variance", 67, supported},
    {"Constraint Date", 68, supported},
    {"Predecessors", 70, supported},
    {"Successors", 71, supported},
    {"Resource Names", 72, asText},
    {"Resource Initials", 73, asText},
    {"Unique ID Predecessors", 74, supported},
    {"Unique ID Successors", 75, supported},
    {"Fixed", 80, supported},
    {"Milestone", 81, supported},
    {"Critical", 82, supported},
    {"Marked", 83, supported},
    {"Rollup", 84, supported},
    {"BCWS", 85, asText},
    {"BCWP", 86, asText},
    {"SV", 87, asText},
    {"CV", 88, asText},
    {"ID", 90, supported},
    {"Constraint Type", 91, supported},
    {"Delay", 92, supported},
    {"Free Slack", 93, supported},
    {"Total Slack", 94, supported},
    {"Priority", 95, supported},
    {"Subproject File", 96, asText},
    {"Project", 97, asText},
    {"Unique ID", 98, supported},
    {"Outline Number", 99, supported},
    {"Flag1", 110, asText},
    {"Flag2", 111, asText},
    {"Flag3", 112, asText},
    {"Flag4", 113, asText},
    {"Flag5", 114, asText},
    {"Flag6", 115, asText},
    {"Flag7", 116, asText},
    {"Flag8", 117, asText},
    {"Flag9", 118, asText},
    {"Flag10", 119, asText},
    {"Summary", 120, asText},
    {"Objects", 121, asText},
    {"Linked Fields", 122, asText},
    {"Hide Bar", 123, supported},
    {"Created", 125, asText},
    {"Start4", 126, asText},
    {"Finish4", 127, asText},
    {"Start5", 128, asText},
    {"Finish5", 129, asText},
    {"Confirmed", 135, supported},
    {"Update Needed", 136, supported},
    {"Number1", 140, asText},
    {"Number2", 141, asText},
    {"Number3", 142, asText},
    {"Number4", 143, asText},
    {"Number5", 144, asText},
    {"Stop", 150, supported},
    {"Resume", 151, supported},
    {"Resume No Earlier Than", 152, asText},
}};

// Numbers have meaning only within their own table: 40 is "ID" here but "Duration" among the task
// fields.
constexpr std::array<MpxFieldTableEntry, 35> resourceFields{{
    {"Name", 1, supported},
    {"Initials", 2, supported},
    {"Group", 3, supported},
    {"Code", 4, supported},
    {"Text1", 5, asText},
    {"Text2", 6, asText},
    {"Text3", 7, asText},
    {"Text4", 8, asText},
    {"Text5", 9, asText},
    {"Notes", 10, supported},
    {"Email Address", 11, supported},
    {"Work", 20, supported},
    {"Baseline Work", 21, supported},
    {"Actual Work", 22, supported},
    {"Remaining Work", 23, supported},
    {"Overtime Work", 24, supported},
    {"Work Variance", 25, supported},
    {"% Work Complete", 26, supported},
    {"Cost", 30, supported},
    {"Baseline Cost", 31, supported},
    {"Actual Cost", 32, supported},
    {"Remaining Cost", 33, supported},
    {"Cost Variance", 34, supported},
    {"ID", 40, supported},
    {"Max Units", 41, supported},
    {"Standard Rate", 42, supported},
    {"Overtime Rate", 43, supported},
    {"Cost Per Use", 44, supported},
    {"Accrue At", 45, supported},
    {"Overallocated", 46, supported},
    {"Peak", 47, supported},
    {"Base Calendar", 48, supported},
    {"Unique ID", 49, supported},
    {"Objects", 50, asText},
    {"Linked Fields", 51, asText},
}};

// Taking the size as a template parameter lets one check serve both arrays, and constexpr lets it
// run during the build.
template <std::size_t N>
constexpr bool numbersAscendBelow256(const std::array<MpxFieldTableEntry, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    // 255 is the last index of a 256-bit set, so 256 is already refused.
    if (table[i].number <= 0 || table[i].number >= 256) return false;
    // Equal neighbours fail as well, so no number occurs twice: 16 then 20 passes, 20 then 20
    // doesn't. The first row has no neighbour before it to compare with.
    if (i > 0 && table[i - 1].number >= table[i].number) return false;
  }
  return true;
}
// The lookup by number is a binary search, and the presence sets hold 256 bits.
static_assert(numbersAscendBelow256(taskFields));
static_assert(numbersAscendBelow256(resourceFields));

}  // namespace

// The array has static storage, so the view and pointers into it stay valid for the whole run.
std::span<const MpxFieldTableEntry> mpxTaskFields() { return taskFields; }
std::span<const MpxFieldTableEntry> mpxResourceFields() { return resourceFields; }

// The rows aren't in name order, so this compares whole names one by one; if a name occurred
// twice, the lower-placed row would win.
const MpxFieldTableEntry* findMpxField(std::span<const MpxFieldTableEntry> table, std::string_view name) {
  const auto found = std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.name == name; });
  return found == table.end() ? nullptr : &*found;
}

// The table passed in must ascend by number, or the binary search may miss an entry that is there.
const MpxFieldTableEntry* findMpxField(std::span<const MpxFieldTableEntry> table, int number) {
  // Stops at the first number not below the wanted one: 17 among the task fields lands on 20,
  // "Work".
  const auto found = std::lower_bound(table.begin(), table.end(), number,
                                      [](const auto& entry, int wanted) { return entry.number < wanted; });
  // A number past the last row, such as 200, gives the end, which must be ruled out before it is
  // dereferenced. The second test turns a gap into null, as with 17 landing on 20.
  return found == table.end() || found->number != number ? nullptr : &*found;
}

}  // namespace mpp
