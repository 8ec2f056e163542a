#pragma once
// The CPM checker section of the project file: the checker's own element
// ("cpm_checker" with its "parameters" and "results"), with the run date in
// the file's date-time form ("2024-05-06T07:08:09", a fraction only when
// there is one) like every other date of the file.

#include "native/formatversion.h"
#include "projectmanager.h"

#include <tinyxml2.h>

namespace prj_convert {

// Appends "cpm_checker" to the root: the limits, and the last run when the
// project holds one.
void serializeCpmChecker(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);

// Reads the limits and the last run (also the older element and attribute
// names). From 0.53 on the run date is read in the file's date-time form
// with its fraction; a date in no form the checker knows becomes today at
// midnight. A limit that does not convert throws conversion_error naming it,
// ending the load.
bool deserializeCpmChecker(const tinyxml2::XMLElement* root, schedule::ProjectManager& project, FormatVersion version);

}  // namespace prj_convert
