#pragma once
// The project's saved activity filters and its timescaled graph definitions.
// Each filter and each graph element writes and reads its own element; the
// file adds the section elements and a graph's own attributes:
//
//   <filters><filter name="Critical" matches_all="true">...</filter></filters>
//   <graphs>
//     <graph name="Labor" uuid="..." curves_shown="combined" combined_curve_color="rgb(0, 128, 255)"
//            histograms_style="stacked" curves_base_unit="Weeks">
//       <histogram_element .../><line_element .../>
//     </graph>
//   </graphs>

#include "projectmanager.h"

#include <tinyxml2.h>

namespace prj_convert {

// Appends "filters" with one "filter" per saved filter, in order.
void serializeFilters(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);
// Replaces the saved filters with those of the root's "filters" ("filter" or
// older "activityfilter" children), also with none; without the element the
// filters stay. Always true; a bad criterion value throws conversion_error
// naming the attribute, its element and line.
bool deserializeFilters(const tinyxml2::XMLElement* root, schedule::ProjectManager& project);

// Appends "graphs" with one "graph" per definition, in order.
void serializeGraphs(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);
// Appends the definitions of the root's "graphs" to the project's. A graph
// whose attributes are missing or unreadable is left out (logged at ERROR); a
// graph element that cannot be read (another element name, an unknown column)
// is skipped. Columns are resolved against the active storepoint. Always true.
bool deserializeGraphs(const tinyxml2::XMLElement* root, schedule::ProjectManager& project);

}  // namespace prj_convert
