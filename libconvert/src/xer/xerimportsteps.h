#pragma once
// The import steps the XER driver calls for each project, held as values so
// that a caller (a test) can put a step of its own in place of one of them,
// for example one that meets a database failure.
//
//   XerImportSteps steps;   // the real steps
//   steps.resources = [](auto&&...) { return false; };

#include "xer/xeractivities.h"
#include "xer/xercalendars.h"
#include "xer/xercodes.h"
#include "xer/xerproject.h"
#include "xer/xerrelationships.h"
#include "xer/xerresources.h"
#include "xer/xerscheduleoptions.h"
#include "xer/xerwbs.h"

#include <functional>
#include <type_traits>

namespace prj_convert {

template <auto* step>
using XerStep = std::function<std::remove_pointer_t<decltype(step)>>;

struct XerImportSteps {
  XerStep<& importXerProjectInfo> projectInfo = importXerProjectInfo;
  XerStep<& importXerScheduleOptions> scheduleOptions = importXerScheduleOptions;
  XerStep<& importXerWbsCodes> wbsCodes = importXerWbsCodes;
  XerStep<& importXerCalendars> calendars = importXerCalendars;
  XerStep<& importXerActivities> activities = importXerActivities;
  XerStep<& importXerActivityCodes> activityCodes = importXerActivityCodes;
  XerStep<& importXerResources> resources = importXerResources;
  XerStep<& importXerRelationships> relationships = importXerRelationships;
};

}  // namespace prj_convert
