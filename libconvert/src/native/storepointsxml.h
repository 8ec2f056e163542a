#pragma once
// The storepoints section: each storepoint's identity, dates, default calendar
// and ID increment, with its schedule's sections as children.

#include "native/formatversion.h"
#include "native/loadtables.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <memory>

namespace prj_convert {

void serializeStorepoints(tinyxml2::XMLElement* parent, const schedule::ProjectManager& project);
// Fills an already created "storepoint" or "update_storepoint" element: the
// identity, the dates, the default calendar's name and the signed ID increment,
// then the schedule's sections in file order.
void serializeStorepoint(tinyxml2::XMLElement* element, const schedule::Storepoint& storepoint);
// Adds every storepoint read to the project, each moved a microsecond at a
// time off the creation times already taken (from 0.52). A storepoint that is
// dropped, or refused because its uuid is taken, is logged at ERROR with its
// name and its name appended to tables.droppedStorepoints. False only for a
// file older than 0.25.
bool deserializeStorepoints(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                            LoadTables& tables, FormatVersion version);
// The storepoint of a "storepoint", "dataset" or update element, with a new
// schedule in the project's base unit. Null when it is dropped: a section was
// not loaded, or (before 0.53) a date does not convert; the name is logged at
// ERROR and appended to tables.droppedStorepoints. Values that do not convert
// otherwise throw conversion_error. An "id_increment" that older writers
// printed unsigned ("4294967295") reads as the 32-bit value it was (-1).
std::unique_ptr<schedule::Storepoint> deserializeStorepoint(const tinyxml2::XMLElement* element,
                                                            schedule::ProjectManager& project, LoadTables& tables,
                                                            FormatVersion version);

}  // namespace prj_convert
