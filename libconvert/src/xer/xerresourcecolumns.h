#pragma once
// The columns of the XER tables RSRC, RSRCRATE, ACTVCODE, TASKRSRC, TASKACTV
// and ACTVTYPE, in the order of their field lines.

#include "xer/xerprojectcolumns.h"

namespace prj_convert::xer {

const Columns& resourceColumns();
const Columns& resourceRateColumns();
const Columns& codeValueColumns();
const Columns& assignmentColumns();
const Columns& codeAssignmentColumns();
const Columns& codeColumns();

// The resource's uuid as P6 keeps a guid: Base64 of its 16 bytes without the padding.
std::string xerGuid(const schedule::Uuid& uuid);

}  // namespace prj_convert::xer
