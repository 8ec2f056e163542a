// The project's layouts and the active chain: which layout is active, the
// storepoint it shows and the schedule the project follows for its signals.

#include "projectmanager.h"

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace schedule {

// ---- The active chain ----

Layout* ProjectManager::getActiveLayout() {
  // A nil uuid is logged here, and the lookup below then logs its own error when it finds nothing.
  // Internal code that may run without a layout uses the silent currentLayout instead.
  if (activeLayoutUuid.is_nil()) LOG(ERROR) << "no active layout";
  return getLayout(activeLayoutUuid);
}

const Layout* ProjectManager::getActiveLayout() const {
  if (activeLayoutUuid.is_nil()) LOG(ERROR) << "no active layout";
  const Layout* layout = getLayout(activeLayoutUuid);
  if (layout == nullptr) LOG(ERROR) << "active layout is missing";
  return layout;
}

Storepoint* ProjectManager::getActiveStorepoint() {
  // The layout holds only the uuid of its storepoint, so the chain is looked up afresh on each
  // call and no pointer is cached that a removal could leave dangling.
  const Layout* layout = getActiveLayout();
  return layout ? getStorepoint(layout->getStorepointUuid()) : nullptr;
}

const Storepoint* ProjectManager::getActiveStorepoint() const {
  const Layout* layout = getActiveLayout();
  return layout ? getStorepoint(layout->getStorepointUuid()) : nullptr;
}

ActivityManager* ProjectManager::getActiveActivityManager() {
  Storepoint* storepoint = getActiveStorepoint();
  // Null can also mean that the storepoint exists but has no schedule.
  return storepoint ? storepoint->activityManager.get() : nullptr;
}

const ActivityManager* ProjectManager::getActiveActivityManager() const {
  const Storepoint* storepoint = getActiveStorepoint();
  return storepoint ? storepoint->activityManager.get() : nullptr;
}

// ---- Layouts ----

bool ProjectManager::addLayout(std::unique_ptr<Layout> layout) {
  if (!layout) {
    LOG(ERROR) << "Attempting to add null layout";
    return false;
  }
  // Only names are compared, not uuids. The new layout is not made active; that takes a separate
  // setActiveLayout call.
  const bool nameTaken = std::any_of(layouts.begin(), layouts.end(), [&layout](const auto& present) {
    return present->getName() == layout->getName();
  });
  if (nameTaken) {
    LOG(WARNING) << "Layout with name '" << layout->getName() << "' is already added";
    return false;
  }
  layouts.push_back(std::move(layout));
  return true;
}

bool ProjectManager::deleteLayout(const Uuid& uuid) {
  // An empty list passes this test and ends in the lookup error below. Past both tests there were
  // at least two layouts, so front() still exists after the erase.
  if (layouts.size() == 1) {
    LOG(WARNING) << "Attempting to delete the only layout";
    return false;
  }
  const auto found = findLayout(uuid);
  if (found == layouts.end()) {
    LOG(ERROR) << "Cannot find layout '" << uuidToString(uuid) << "' to remove";
    return false;
  }
  // The connection is cut while the layout still exists, so nothing it does on its way out can
  // reach onActiveStorepointChanged.
  if (uuid == activeLayoutUuid) layoutStorepointConnection.disconnect();
  layouts.erase(found);
  // Until this call activeLayoutUuid may still name the deleted layout. It runs even when another
  // layout was deleted, so the first in the list becomes active in that case too.
  setActiveLayout(layouts.front()->getUuid());
  return true;
}

Layout* ProjectManager::getLayout(const Uuid& uuid) {
  // The const overload does the search and the logging. Casting const away is valid because the
  // list owns non-const layouts and this object is not const here.
  return const_cast<Layout*>(std::as_const(*this).getLayout(uuid));
}

const Layout* ProjectManager::getLayout(const Uuid& uuid) const {
  const auto found = findLayout(uuid);
  if (found == layouts.end()) {
    LOG(ERROR) << "layout \"" << uuidToString(uuid) << "\" is missing";
    return nullptr;
  }
  return found->get();
}

bool ProjectManager::hasLayout(const Uuid& uuid) const { return findLayout(uuid) != layouts.end(); }

bool ProjectManager::setActiveLayout(const Uuid& uuid) {
  const auto found = findLayout(uuid);
  // The lookup comes before any change, so an unknown uuid leaves the previous layout active and
  // connected.
  if (found == layouts.end()) {
    LOG(ERROR) << "Cannot find layout '" << uuidToString(uuid) << "' to make active";
    return false;
  }
  Layout& layout = **found;
  // Cut before the repair below and connected again after it, so that pointing the layout at
  // another storepoint does not run onActiveStorepointChanged, even when the layout was already
  // the active one.
  layoutStorepointConnection.disconnect();
  // Has to be set before syncActiveCodeOptions and currentStorepoint, which both find the layout
  // through this member.
  activeLayoutUuid = uuid;

  if (layout.getStorepointUuid().is_nil() || !hasStorepoint(layout.getStorepointUuid())) {
    // Without storepoints the layout is left as it is; shown is then null below and the project
    // follows no schedule.
    if (const Storepoint* newest = getNewestStorepoint()) {
      layout.setActiveStorepoint(newest->uuid, newest->name);
      layout.clearComparisons();
    }
  }
  syncActiveCodeOptions();
  layoutStorepointConnection =
      layout.connectStorepointChanged([this](const Uuid& storepoint) { onActiveStorepointChanged(storepoint); });
  const Storepoint* shown = currentStorepoint();
  followActivityManager(shown ? shown->activityManager.get() : nullptr);

  // Emitted last, so that slots asking for the active layout or schedule find the new chain
  // complete.
  activeLayoutChanged(uuid);
  return true;
}

bool ProjectManager::addDefaultLayout() {
  if (!layouts.empty()) {
    LOG(WARNING) << "Attempt to add default layout when not needed";
    return false;
  }
  // Checked before the layout is built, so a refusal leaves the layout list empty.
  const Storepoint* newest = getNewestStorepoint();
  if (newest == nullptr) {
    LOG(ERROR) << "Cannot add a default layout to a project without storepoints";
    return false;
  }
  auto layout = std::make_unique<Layout>("Default Layout", newUuid());
  layout->addComparison(newest->name, newest->uuid);
  layout->trackNewestStorepoint(newest->uuid);
  // Copied before the move below, after which the local pointer is null.
  const Uuid uuid = layout->getUuid();
  if (!addLayout(std::move(layout))) {
    LOG(ERROR) << "Could not add default layout";
    return false;
  }
  if (!setActiveLayout(uuid)) return false;
  syncActiveCodeOptions();
  return true;
}

// ---- Signals ----

void ProjectManager::onActiveStorepointChanged(const Uuid& uuid) {
  // An unknown uuid leaves the schedule null: the old schedule is no longer followed, but both
  // signals still go out.
  Storepoint* storepoint = getStorepoint(uuid);
  ActivityManager* schedule = storepoint ? storepoint->activityManager.get() : nullptr;
  Layout* layout = currentLayout();
  // Fitted before the signals, so that listeners already see code options matching the new
  // storepoint's codes.
  if (layout != nullptr && schedule != nullptr) layout->syncCodeOptions(schedule->getActivityCodes());
  followActivityManager(schedule);
  // The relay made in the constructor emits changed during this call; the line below emits it once
  // more, after all slots of this signal have run.
  activeStorepointChanged(uuid);
  changed();
}

// Runs as the slot that followActivityManager connects to the active schedule. The options are
// fitted first, so listeners of changed read the updated ones.
void ProjectManager::onActivityManagerChanged() {
  syncActiveCodeOptions();
  changed();
}

// ---- Helpers ----

ProjectManager::Layouts::iterator ProjectManager::findLayout(const Uuid& uuid) {
  // Gives end() when nothing matches, so callers must test for it before dereferencing.
  return std::find_if(layouts.begin(), layouts.end(),
                      [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
}

ProjectManager::Layouts::const_iterator ProjectManager::findLayout(const Uuid& uuid) const {
  return std::find_if(layouts.begin(), layouts.end(),
                      [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
}

// A const method can hand out a mutable layout because the constness of the list does not extend
// to what its unique_ptrs own.
Layout* ProjectManager::currentLayout() const {
  if (activeLayoutUuid.is_nil()) return nullptr;
  const auto found = findLayout(activeLayoutUuid);
  return found == layouts.end() ? nullptr : found->get();
}

Storepoint* ProjectManager::currentStorepoint() const {
  const Layout* layout = currentLayout();
  if (layout == nullptr) return nullptr;
  const auto found = findStorepoint(layout->getStorepointUuid());
  return found == storepoints.end() ? nullptr : found->get();
}

// Does nothing when any link of the chain is missing, so it can be called while a project is still
// being filled.
void ProjectManager::syncActiveCodeOptions() {
  Layout* layout = currentLayout();
  const Storepoint* storepoint = currentStorepoint();
  if (layout != nullptr && storepoint != nullptr && storepoint->activityManager) {
    layout->syncCodeOptions(storepoint->activityManager->getActivityCodes());
  }
}

void ProjectManager::followActivityManager(ActivityManager* schedule) {
  // Cutting the connection here keeps edits of the former schedule from being reported as changes
  // of the active one.
  if (schedule == nullptr) {
    activityManagerConnection.disconnect();
    return;
  }
  // Assigning cuts the previous connection.
  activityManagerConnection = schedule->connectChanged([this] { onActivityManagerChanged(); });
}

}  // namespace schedule
