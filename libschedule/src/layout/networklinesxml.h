#pragma once
// The network lines of a set of activities outside any layout, in the layout's
// own "network_lines" form, for data that names its activities by ID text
// while it is held by uuid (the clipboard's bundle of copied activities).
//
//   serializeNetworkLines(lines, bundleElement, [&](const Uuid& a) { return idOf(a); });
//   <network_lines><network_activity id="A1010" line="3"/></network_lines>

#include "uuid.h"

#include <tinyxml2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace schedule {

using NetworkLineMap = std::map<Uuid, std::int32_t>;

// The element names, for writers that stream the same elements without a tree.
inline constexpr const char* kNetworkLinesElement = "network_lines";
inline constexpr const char* kNetworkActivityElement = "network_activity";

// Appends "network_lines" with one "network_activity" ("id", "line") per entry
// whose line is greater than 0, in the map's order.
void serializeNetworkLines(const NetworkLineMap& lines, tinyxml2::XMLElement* parent,
                           const std::function<std::string(const Uuid&)>& idOf);
// Empties `lines`, then stores the line of each "network_activity" of parent's
// "network_lines" under the uuid of its "id". An entry without "id" or "line",
// whose line is not an integer, or whose ID translates to the nil uuid is left
// out with one WARNING line.
void deserializeNetworkLines(const std::function<Uuid(const std::string&)>& uuidOf, const tinyxml2::XMLElement* parent,
                             NetworkLineMap& lines);

}  // namespace schedule
