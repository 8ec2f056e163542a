/*
 * Follows the chain from the project to its active layout, that layout's storepoint and the
 * storepoint's schedule. Each step starts from the one before, so a null early on comes out as
 * null at the end. The const overloads do the work, and the others only cast their result back.
 */
#include "activechain.h"

#include <utility>

namespace editing {

const schedule::Layout* activeLayoutOrNull(const schedule::ProjectManager& project) {
  const schedule::Uuid& uuid = project.getActiveLayoutUuid();
  if (uuid.is_nil() || !project.hasLayout(uuid)) return nullptr;
  return project.getLayout(uuid);
}

schedule::Layout* activeLayoutOrNull(schedule::ProjectManager& project) {
  // Without as_const this overload would pick itself and recurse forever; the cast only gives back
  // the access the caller already had to the project.
  return const_cast<schedule::Layout*>(activeLayoutOrNull(std::as_const(project)));
}

const schedule::Storepoint* activeStorepointOrNull(const schedule::ProjectManager& project) {
  const schedule::Layout* layout = activeLayoutOrNull(project);
  return layout != nullptr ? project.getStorepoint(layout->getStorepointUuid()) : nullptr;
}

schedule::Storepoint* activeStorepointOrNull(schedule::ProjectManager& project) {
  return const_cast<schedule::Storepoint*>(activeStorepointOrNull(std::as_const(project)));
}

const schedule::ActivityManager* activeScheduleOrNull(const schedule::ProjectManager& project) {
  const schedule::Storepoint* storepoint = activeStorepointOrNull(project);
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

schedule::ActivityManager* activeScheduleOrNull(schedule::ProjectManager& project) {
  return const_cast<schedule::ActivityManager*>(activeScheduleOrNull(std::as_const(project)));
}

}  // namespace editing
