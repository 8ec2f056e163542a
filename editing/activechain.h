#pragma once
// The active layout, its storepoint and that storepoint's schedule, asked
// quietly: null where the chain breaks, without the model's ERROR line. For
// the view's passes and texts, which run on a project that may have no
// layout yet (a document before its project is read) and must not log for it.
//
//   if (schedule::ActivityManager* schedule = activeScheduleOrNull(project)) ...

#include "projectmanager.h"

namespace editing {

schedule::Layout* activeLayoutOrNull(schedule::ProjectManager& project);
const schedule::Layout* activeLayoutOrNull(const schedule::ProjectManager& project);
schedule::Storepoint* activeStorepointOrNull(schedule::ProjectManager& project);
const schedule::Storepoint* activeStorepointOrNull(const schedule::ProjectManager& project);
schedule::ActivityManager* activeScheduleOrNull(schedule::ProjectManager& project);
const schedule::ActivityManager* activeScheduleOrNull(const schedule::ProjectManager& project);

}  // namespace editing
