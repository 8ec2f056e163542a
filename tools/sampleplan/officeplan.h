#pragma once
// The sample plan the program ships: a two-storey office building from site
// set-up to practical completion, about sixty activities under a three-level
// WBS ("WBS Level 1" the stage, "WBS Level 2" the phase, "WBS Level 3" the work
// package), linked by all four relationship types, some with lags, on a
// "5 Day" calendar and a "6 Day Site" calendar for the ground and frame
// gangs. "Baseline" is the plan as agreed; "Current" is the same plan updated
// with progress at its data date and scheduled there. The active layout shows
// "Current" grouped by the three WBS levels and compares it with "Baseline".
//
//   auto project = makeOfficePlan();
//   prj_convert::printProjectFile(*project, false, {"Orvanto Project Manager", {}});
//
// Every uuid and creation time is fixed, so the same program always writes the
// same file.

#include "projectmanager.h"

#include <memory>

namespace sampleplan {

std::unique_ptr<schedule::ProjectManager> makeOfficePlan();

}  // namespace sampleplan
