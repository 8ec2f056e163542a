#pragma once
// The project settings section ("settings") and the update mode (the root's
// "update_mode" and the "update_storepoint" element).

#include "formatversion.h"
#include "loadtables.h"
#include "projectmanager.h"

#include <tinyxml2.h>

namespace prj_convert {

void serializeProjectSettings(tinyxml2::XMLElement* parent, const schedule::ProjectManager& project);
// False when the section was not loaded.
bool deserializeProjectSettings(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                                FormatVersion version);
// Sets "update_mode" on the root and, in update mode, appends
// "update_storepoint" as its last child.
void serializeUpdateMode(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);
// Always true.
bool deserializeUpdateMode(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                           LoadTables& tables, FormatVersion version);

}  // namespace prj_convert
