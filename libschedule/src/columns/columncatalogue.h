#pragma once
// Making columns by name. A column has three kinds of name:
// - its display name (Column::name), its identity in layout XML ("data");
// - a type id, a short lower-case key by which HTML report templates ask for
//   one of 48 columns ("early-start", "total-float", "blank");
// - a legacy name, under which older layout files recorded a table column
//   ("Constraint", "Percent Complete", "Resource Crane Total Allocation").
//
//   auto start = schedule::makeColumn(&project, "early-start");        // Early Start
//   auto old = schedule::makeLegacyColumn("Constraint", &project, nullptr, resources);
//   old->name();                                                        // "Constraint Type"
//   auto read = schedule::readColumn(element, available);               // a clone of the match
//
// Columns that stand for one thing among many (an activity code, a resource, a
// user-defined field, a variance) have no type id: the layout's list of
// available columns makes them, and XML is read back by matching the display
// name against that list.

#include "columns/column.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

class ActivityCode;
class ProjectManager;
class ResourceLibrary;

// A new column of the class with type id `typeId` (exact, case-sensitive), or
// null for any other text, "" included; nothing is logged for those. `project`
// is handed to the columns that read project settings (Cost To Date, Critical
// Path) and must outlive them.
std::shared_ptr<Column> makeColumn(ProjectManager* project, const std::string& typeId);

// The column an older layout file recorded as `name`: one of the fixed legacy
// names ("Constraint" gives a Constraint Type column), "Activity Code" (a
// column of `code`), "Resource <name> Total Allocation" (the At Completion
// Units column of that resource) or "Resource <name> Daily Allocation" (its
// Daily Units column). Anything else, a missing code or a resource
// `resources` does not know is logged at ERROR as
//   Column '<name>' is not a valid legacy column type.
// and answers null. `project` must outlive the column.
std::shared_ptr<Column> makeLegacyColumn(const std::string& name, ProjectManager* project,
                                         std::shared_ptr<ActivityCode> code, const ResourceLibrary& resources);

// The column recorded by a "column" or sort element: findColumnByName of its
// "data" attribute. An element without one, or a null element, is logged and
// answers null.
std::shared_ptr<Column> readColumn(const tinyxml2::XMLElement* element,
                                   const std::vector<std::shared_ptr<Column>>& available);

// A clone of the first column of `available` whose name equals `name` byte for
// byte (case-sensitive). None is logged at ERROR as
//   Column '<name>' is not a valid column type.
// and answers null, as does a null name.
std::shared_ptr<Column> findColumnByName(const char* name, const std::vector<std::shared_ptr<Column>>& available);

// The first column of `available` whose name equals `name` byte for byte: the
// list's own object, not a clone. Null, with nothing logged, when none does.
std::shared_ptr<Column> findAvailableColumn(std::string_view name,
                                            const std::vector<std::shared_ptr<Column>>& available);

}  // namespace schedule
