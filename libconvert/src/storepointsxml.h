#pragma once
// The storepoints section: each storepoint's identity, dates, default calendar
// and ID increment, with its schedule's sections as children.

#include "formatversion.h"
#include "loadtables.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <memory>

namespace prj_convert {

void serializeStorepoints(tinyxml2::XMLElement* parent, const schedule::ProjectManager& project);
// Fills an already created "storepoint" or "update_storepoint" element.
void serializeStorepoint(tinyxml2::XMLElement* element, const schedule::Storepoint& storepoint);
// False only for a file older than 0.25.
bool deserializeStorepoints(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                            LoadTables& tables, FormatVersion version);
// Null when the storepoint is dropped (logged with its name).
std::unique_ptr<schedule::Storepoint> deserializeStorepoint(const tinyxml2::XMLElement* element,
                                                            schedule::ProjectManager& project, LoadTables& tables,
                                                            FormatVersion version);

}  // namespace prj_convert
