#pragma once
// The schedule as comma-separated text files: the activity table with every
// column the project offers, and the relationships.
//
//   std::ofstream file(path, std::ios::binary);
//   exportActivitiesCsv(project, file);      // "ID","Description",...\n"A10","Design",...\n
//   writeRelationshipsCsv(project, file);    // A10,A20,2,FS\n
//
// Both read the active schedule, list activities in activity-ID order (A9
// before A10) and end every line with "\n"; the caller's stream decides what
// reaches the file. Each answers whether the stream took every byte.

#include <ostream>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// The header of every available column's display name (neither the variance
// columns nor the topological index), then one line per activity of the
// active storepoint, its cells formatted with a new layout's defaults.
bool exportActivitiesCsv(schedule::ProjectManager& project, std::ostream& out);

// One line per relationship, no header: predecessor ID, successor ID, the
// lag's count without its unit, and the type code ("FS" for a type outside
// the four). Grouped by predecessor in ID order, each in its successor list's
// order. An ID holding a comma, a double quote or a line break is written as
// a quoted field with its quotes doubled.
bool writeRelationshipsCsv(schedule::ProjectManager& project, std::ostream& out);

}  // namespace prj_convert
