// The schedule update: a copy of the active storepoint (or a new storepoint)
// that is worked on, and what ending the update keeps or takes back.

#include "projectmanager.h"

#include <glog/logging.h>

#include <utility>

namespace schedule {

// ---- Schedule update ----

void ProjectManager::setUpdateStorepoint(std::unique_ptr<Storepoint> storepoint) {
  updateStorepoint = std::move(storepoint);
  updateUuid = updateStorepoint ? updateStorepoint->uuid : Uuid{};
  updateParentUuid = Uuid{};
}

bool ProjectManager::beginUpdate(const std::string& name, bool asNewStorepoint) {
  const Storepoint* active = getActiveStorepoint();
  if (active == nullptr) {
    LOG(ERROR) << "Cannot begin an update without an active storepoint";
    return false;
  }
  // A copy left from an earlier update would be restored by endUpdate in place
  // of this update's storepoint.
  forgetUpdate();
  if (asNewStorepoint) {
    const Storepoint* copy = copyActiveStorepoint(name);
    if (copy == nullptr) return false;
    updateUuid = copy->uuid;
    updateParentUuid = copy->parentUuid;
  } else {
    updateStorepoint = active->clone();
    updateUuid = active->uuid;
  }
  updateMode = true;
  return true;
}

void ProjectManager::cancelUpdate() {
  forgetUpdate();
  updateMode = false;
}

void ProjectManager::endUpdate() {
  if (!updateMode) return;

  if (updateStorepoint) {
    std::unique_ptr<Storepoint> kept = std::move(updateStorepoint);
    const Uuid uuid = kept->uuid;
    const std::string name = kept->name;
    const bool restored =
        hasStorepoint(uuid) ? replaceStorepoint(uuid, std::move(kept)) : addStorepoint(std::move(kept));
    if (Layout* active = currentLayout(); restored && active != nullptr) active->setActiveStorepoint(uuid, name);
  } else {
    Uuid target = updateUuid;
    Uuid parent = updateParentUuid;
    if (target.is_nil()) {
      // Reloaded from a file, which does not say which storepoint the update made.
      const Storepoint* shown = currentStorepoint();
      if (shown != nullptr && !shown->parentUuid.is_nil() && hasStorepoint(shown->parentUuid)) {
        target = shown->uuid;
        parent = shown->parentUuid;
      } else {
        LOG(ERROR) << "Cannot tell which storepoint the update created; no storepoint is removed";
      }
    }
    if (!target.is_nil()) {
      if (hasStorepoint(target)) removeStorepoint(target);
      Layout* active = currentLayout();
      const Storepoint* returnTo = getStorepoint(parent);
      if (returnTo == nullptr) returnTo = getNewestStorepoint();
      if (active != nullptr && returnTo != nullptr) active->setActiveStorepoint(returnTo->uuid, returnTo->name);
    }
  }
  forgetUpdate();
  updateMode = false;
}

ProjectManager::UpdateState ProjectManager::takeUpdateState() {
  UpdateState state{std::move(updateStorepoint), updateUuid, updateParentUuid};
  forgetUpdate();
  return state;
}

void ProjectManager::restoreUpdateState(UpdateState state) {
  updateStorepoint = std::move(state.kept);
  updateUuid = state.storepoint;
  updateParentUuid = state.parent;
  updateMode = true;
}

void ProjectManager::forgetUpdate() {
  updateStorepoint.reset();
  updateUuid = Uuid{};
  updateParentUuid = Uuid{};
}

}  // namespace schedule
