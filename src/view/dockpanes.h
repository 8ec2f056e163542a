#pragma once
// The names by which a project view knows its dock panes; the main frame asks
// the view about them by these names to set its pane toggles.

namespace orvanto::dockpane {

inline constexpr const char* ActivityCodes = "acs";
inline constexpr const char* ActivityEditor = "ae";
inline constexpr const char* TaskNotes = "tasknotes";
inline constexpr const char* UserDefinedFields = "userdefined";
inline constexpr const char* LooseText = "loosetext";
inline constexpr const char* Predecessors = "pred";
inline constexpr const char* Successors = "succ";
inline constexpr const char* ResourceAssignments = "resources";

}  // namespace orvanto::dockpane
