#pragma once
// Writes the active schedule of a project as a Primavera P6 XER file: a
// header line, the tables P6 reads in its order, and the end marker "%E".
//
//   std::ostringstream out;
//   XerExportOptions options;
//   options.projectName = "Demo";
//   options.shortName = "DEMO";
//   if (!writeXer(out, project, options)) ...   // the stream failed
//
// Lines end in "\n"; a caller that wants CR LF writes through a stream that
// makes them. Texts are converted to windows-1252, dropping what it lacks.

#include "projectmanager.h"
#include "resources.h"
#include "xer_export/xerexportoptions.h"

#include <iosfwd>
#include <memory>

namespace prj_convert {

// Whether the whole file reached the stream: false when the stream failed
// (a full disk). A project without an active storepoint is logged at ERROR
// and writes nothing. An exception thrown while a cell is computed leaves the
// file written up to that cell and passes to the caller.
bool writeXer(std::ostream& out, const schedule::ProjectManager& project, XerExportOptions options);

// The resource that carries the cost accounts' costs to P6: "Lump Sum", Labor,
// "Dollars" by the day, maximum 0, one unit per base, one currency unit a unit.
std::shared_ptr<schedule::Resource> makeLumpSumResource();

}  // namespace prj_convert
