#include "clipboard/activitybundle.h"

#include <type_traits>

namespace prj_convert {

std::string writeBundle(const ActivityBundle&) { return {}; }

bool readBundle(std::string_view, ActivityBundle&) { return false; }

schedule::Relationship readBundleRelationship(const tinyxml2::XMLElement*, const ActivityExtractor&, FormatVersion) {
  return {};
}

}  // namespace prj_convert
static_assert(std::is_nothrow_move_constructible_v<prj_convert::ActivityBundle> ||
              std::is_move_constructible_v<prj_convert::ActivityBundle>);
