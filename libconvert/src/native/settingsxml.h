#pragma once
// The project settings section ("settings") and the update mode (the root's
// "update_mode" and the "update_storepoint" element).

#include "native/formatversion.h"
#include "native/loadtables.h"
#include "projectmanager.h"

#include <tinyxml2.h>

namespace prj_convert {

void serializeProjectSettings(tinyxml2::XMLElement* parent, const schedule::ProjectManager& project);
// False when the section was not loaded (logged). Read after the storepoints
// and layouts: without "remaining_duration_link", and for mappings that name
// their code, it looks at the active layout's schedule; a project without one
// reads the link as linked and drops those mappings (logged).
bool deserializeProjectSettings(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                                FormatVersion version);
// Sets "update_mode" on the root and, in update mode, appends
// "update_storepoint" as its last child.
void serializeUpdateMode(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);
// Always true. An update storepoint that is dropped is reported as the
// storepoints section reports its own (tables.droppedStorepoints).
bool deserializeUpdateMode(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                           LoadTables& tables, FormatVersion version);

}  // namespace prj_convert
