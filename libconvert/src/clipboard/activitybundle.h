#pragma once
// A self-contained bundle of copied activities and of everything they refer
// to, as the clipboard carries it between projects and program instances: the
// text is built from the native file's own section writers, so every section
// looks exactly as it does in a project file.
//
//   ActivityBundle bundle;
//   if (readBundle(clipboardText, bundle)) paste(bundle);
//   std::string text = writeBundle(copied);   // "<?xml ...?><bundle>...</bundle>"
//
// <bundle> holds, in this order: user_defined, activities, activity_codes,
// relationships, resources, calendars, network_lines.

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "blockedvector.h"
#include "calendar.h"
#include "codeassignmentlist.h"
#include "native/formatversion.h"
#include "native/resourcesxml.h"
#include "relationship.h"
#include "resourcelibrary.h"
#include "userdefinedfield.h"
#include "uuid.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prj_convert {

struct ActivityBundle {
  ActivityBundle() = default;
  // Relationships and resource assignments point into `activities`: a copy
  // would point into the original, a move keeps every address.
  ActivityBundle(const ActivityBundle&) = delete;
  ActivityBundle& operator=(const ActivityBundle&) = delete;
  ActivityBundle(ActivityBundle&&) = default;
  ActivityBundle& operator=(ActivityBundle&&) = default;

  // Owned copies in bundle order; blocks whose elements never move, so that
  // adding one keeps the addresses the relationships and assignments hold.
  base::BlockedVector<schedule::Activity> activities;
  // Between activities of `activities` only.
  std::vector<schedule::Relationship> relationships;
  // The code values of `activities`, one activity's after another's, each
  // one's in code uuid order: written and read by position, where a table by
  // uuid would be one hashed node per activity.
  std::vector<schedule::CodeAssignment> codeValues;
  // Per position in `activities`, its [begin, end) in `codeValues`; a
  // position past the end holds none.
  std::vector<std::pair<std::size_t, std::size_t>> codeRanges;
  std::vector<schedule::ActivityCode> codes;
  schedule::UserDefinedFieldLibrary userDefinedFields;
  // The resources used and the assignments of `activities`; null when empty.
  std::shared_ptr<schedule::ResourceLibrary> resources;
  // Calendar name -> calendar.
  std::map<std::string, std::shared_ptr<schedule::Calendar>> calendars;
  std::shared_ptr<schedule::Calendar> defaultCalendar;
  // Activity ID text -> one of `calendars`, only for activities with a
  // calendar of their own; the others follow the default calendar.
  std::map<std::string, std::shared_ptr<schedule::Calendar>> activityCalendars;
  // Per position in `activities`, its network line; none where unset or past
  // the end. Of several copies of one uuid the first one's line counts.
  std::vector<std::optional<std::int32_t>> networkLines;

  // Makes `values` (in code uuid order) those of the activity at `position`,
  // in place of any it held. `values` must not lie in codeValues, which grows.
  void setCodeValues(std::size_t position, schedule::HeldCodes values);
  void setCodeValues(std::size_t position, const schedule::CodeAssignmentMap& values);
  // In code uuid order.
  schedule::HeldCodes codeValuesAt(std::size_t position) const;
  void setNetworkLine(std::size_t position, std::int32_t line);
  std::optional<std::int32_t> networkLineAt(std::size_t position) const;
};

// Clipboard data beyond this size is refused unread.
inline constexpr std::size_t kMaxBundleBytes = std::size_t{1} << 30;

// The printed bundle, compact (no indentation, no line breaks), without a
// terminating NUL. A relationship that cannot be written is left out with an
// ERROR line.
std::string writeBundle(const ActivityBundle& bundle);

// Fills an empty bundle from at most `text.size()` bytes, stopping at the first
// NUL among them. Every activity gets a new uuid, which its code values and
// network line follow. False, for a text over kMaxBundleBytes, one that is not
// XML or whose root is not "bundle", or a section that does not convert; the
// bundle is then left empty. "<bundle/>" is an empty bundle. Items that cannot
// be used (a relationship with a missing attribute, an unknown ID, type or lag
// text; a calendar name the bundle lacks; a line that is not an integer; an
// ID the bundle's activities do not have) are each left out with one WARNING
// line. Never throws.
bool readBundle(std::string_view text, ActivityBundle& bundle);

// One "relationship" element between activities found through `activities`;
// an empty ID is looked up as "ID_MISSING_01". Throws conversion_error for a
// missing attribute, an unknown ID, a type name other than the four (case
// matters) or a lag that does not read.
schedule::Relationship readBundleRelationship(const tinyxml2::XMLElement* element, const ActivityExtractor& activities,
                                              FormatVersion version);

}  // namespace prj_convert
