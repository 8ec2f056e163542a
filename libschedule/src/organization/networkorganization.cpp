/*
 * Builds the boxes of the network diagram and answers questions about their lines, rows and drags.
 * organize makes one box per shown activity, sorts out which have a line, and only then links
 * them, because a link needs its successor's finished box. Row counts and heights follow from two
 * totals kept on the way: the highest line and the space for boxes without one. A drag adds loose
 * copies behind the boxes in the same item list, so code that walks the items checks each one's
 * kind before casting.
 */
#include "organization/networkorganization.h"

#include "activity.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "organization/shownactivities.h"
#include "projectmanager.h"
#include "relationship.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace schedule {

namespace {

// The storepoints every box lists. Every comparison stands for the active
// storepoint's activity. A layout that does not compare its own storepoint
// would leave no box with an active entry and the network silently blank, so
// its boxes list the active storepoint alone.
std::vector<Uuid> boxStorepoints(const Layout& layout, const Uuid& active) {
  if (layout.getKeyComparisonNumber() == 0) {
    LOG(ERROR) << "Layout '" << layout.getName() << "' has no comparison for its storepoint " << uuidToString(active)
               << "; the network shows that storepoint alone";
    return {active};
  }
  std::vector<Uuid> storepoints;
  storepoints.reserve(layout.getComparisonCount());
  for (const StorepointComparison& comparison : layout.getComparisons()) storepoints.push_back(comparison.uuid);
  return storepoints;
}

// The cast is unchecked: callers must already know that the item is one that holds an activity.
Activity* activityOf(const OrganizedItem& item) { return static_cast<const OrganizedActivity&>(item).getActivity(); }

bool isItemOf(const OrganizedItem& item, OrganizedItem::Kind kind,
              const std::unordered_set<const Activity*>& activities) {
  // The kind is tested first, so activityOf's cast is reached only for items of the wanted kind.
  return item.kind() == kind && activities.contains(activityOf(item));
}

}  // namespace

void NetworkOrganization::organize(ProjectManager& project, const MeasureText& /*measureText*/) {
  clearItems();
  // Reset ahead of the early returns, so that an organize that stops there leaves no totals from
  // the previous run: getRowCount then gives 1.
  maxLine_ = 1.0;
  unassignedLineCount_ = 0.0;
  visibleActivityCount = 0;

  // The project logs a missing layout itself.
  Layout* layout = project.getActiveLayout();
  if (layout == nullptr) return;
  Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr || !storepoint->activityManager) {
    LOG(ERROR) << "Layout '" << layout->getName() << "' shows no schedule; the network is empty";
    return;
  }
  const ActivityManager& schedule = *storepoint->activityManager;

  std::vector<Activity*> all;
  schedule.getActivities(all);
  const std::vector<Activity*> shown = shownActivities(all, *storepoint, *layout);
  const std::vector<Uuid> storepoints = boxStorepoints(*layout, storepoint->uuid);
  items.reserve(shown.size());
  itemIndex.reserve(shown.size());

  int unassigned = 0;
  for (Activity* activity : shown) {
    auto box = std::make_unique<OrganizedNetworkActivity>();
    // Every entry points at the same activity; only the storepoint and the active flag differ.
    // Comparing A (active) and B gives the box an active entry for A and an inactive one for B.
    for (const Uuid& compared : storepoints) box->addStorepoint(activity, compared == storepoint->uuid, compared);
    // In sorted order, so that activities new to the layout are placed in the
    // order the view lists them.
    const std::int32_t line = layout->getNetworkLine(activity->getUuid());
    if (line < 0) {
      // Any negative stored line becomes exactly -1, the value that getRowOfActivity and
      // collectUnassigned test for.
      box->line = -1;
      box->unassignedIndex = unassigned++;
    } else {
      box->line = line;
      maxLine_ = std::max(maxLine_, static_cast<double>(line));
    }
    box->shown = true;
    // The raw pointer has to be taken before the move below, which leaves box null.
    itemIndex.set(activity, box.get());
    items.push_back(std::move(box));
  }
  unassignedLineCount_ = unassigned > 0 ? unassigned + 1.0 : 0.0;

  // A second pass, because makeLink looks up the successor's box and copies its line: a successor
  // sorted after its predecessor would not be found while the boxes are still being made.
  linkBoxes(shown, schedule);
  // Every box was made from an activity of the schedule: none is null.
  visibleActivityCount = static_cast<std::uint32_t>(items.size());
}

void NetworkOrganization::linkBoxes(const std::vector<Activity*>& activities, const ActivityManager& schedule) {
  for (std::size_t n = 0; n < activities.size(); ++n) {
    Activity* activity = activities[n];
    // Relies on items[n] being the box of activities[n]. That holds because organize adds one box
    // per shown activity in the same order, and no loose copies exist yet.
    auto& box = static_cast<OrganizedNetworkActivity&>(*items[n]);
    box.links.reserve(activity->getSuccessors().size());
    for (const Relationship& relationship : activity->getSuccessors()) {
      // An ignored relationship still gets its link; the flag only travels with it.
      const bool ignored = schedule.isIgnoredByRetainedLogic(relationship);
      if (auto link = makeLink(relationship, schedule.isDrivingRelationship(relationship), false, ignored))
        box.links.push_back(*link);
    }
    if (!schedule.hasRetainedLogicRelationships(activity)) continue;
    // Kept by successor: each is drawn from its predecessor's box.
    for (const Relationship& retained : schedule.getRetainedLogicRelationships(activity)) {
      OrganizedItem* from = findItem(retained.getPredecessor());
      // The predecessor may be hidden by the filters, and then there is no box to hang the link
      // on.
      if (from == nullptr || from->kind() != OrganizedItem::NetworkActivity) continue;
      // The predecessor's box may come later in the items, so its retained-logic links can stand
      // before its ordinary ones.
      if (auto link = makeLink(retained, schedule.isDrivingRelationship(retained), true, false))
        static_cast<OrganizedNetworkActivity&>(*from).links.push_back(*link);
    }
  }
}

std::optional<NetworkLink> NetworkOrganization::makeLink(const Relationship& relationship, bool driving,
                                                         bool retainedLogic, bool ignoredByRetainedLogic) const {
  // A successor the filters hid has no item ("can't find organized
  // successor"), one of another kind is no box ("can't find organized network
  // successor"), and a box not shown draws nothing to link to ("can't find
  // shown organized network successor"). All three are expected: the link is
  // left out without a word.
  const OrganizedItem* item = findItem(relationship.getSuccessor());
  if (item == nullptr || item->kind() != OrganizedItem::NetworkActivity) return std::nullopt;
  const auto& successor = static_cast<const OrganizedNetworkActivity&>(*item);
  if (!successor.shown) return std::nullopt;

  NetworkLink link;
  link.successor = relationship.getSuccessor();
  link.lag = relationship.getLag();
  link.successorLine = successor.line >= 1 ? successor.line : -successor.unassignedIndex;
  link.driving = driving;
  link.retainedLogic = retainedLogic;
  link.ignoredByRetainedLogic = ignoredByRetainedLogic;
  link.type = relationship.getType();
  return link;
}

std::vector<Activity*> NetworkOrganization::getActivities() const {
  std::vector<Activity*> activities;
  activities.reserve(items.size());
  for (const auto& item : items) {
    if (item->kind() != OrganizedItem::NetworkActivity) continue;
    if (Activity* activity = activityOf(*item)) activities.push_back(activity);
  }
  return activities;
}

double NetworkOrganization::findPageBreak(double top, double height, ProjectManager& /*project*/) const {
  return top + height;
}

double NetworkOrganization::getTotalHeight(ProjectManager& project) const {
  // With a highest line of 5, two boxes without a line and a line height of 20, this is (5 + 3) *
  // 20 = 160.
  return (maxLine_ + unassignedLineCount_) * getRowHeight(0, project);
}

std::uint32_t NetworkOrganization::getRowCount() const {
  return static_cast<std::uint32_t>(maxLine_ + unassignedLineCount_);
}

int NetworkOrganization::getRowOfActivity(const Activity* activity) const {
  const OrganizedItem* item = findItem(activity);
  if (item == nullptr || item->kind() != OrganizedItem::NetworkActivity) return -1;
  const auto& box = static_cast<const OrganizedNetworkActivity&>(*item);
  if (box.line != -1) return box.line;
  // The first box without a line sits directly below the highest line: with a highest line of 5,
  // place 0 is row 6 and place 1 is row 7.
  return box.unassignedIndex + static_cast<int>(maxLine_) + 1;
}

double NetworkOrganization::getRowHeight(int /*row*/, ProjectManager& project) const {
  const Layout* layout = project.getActiveLayout();
  return layout ? static_cast<double>(layout->getNetworkLineHeight()) : 0.0;
}

bool NetworkOrganization::collectUnassigned(std::vector<OrganizedNetworkActivity*>& out) const {
  for (const auto& item : items) {
    if (item->kind() != OrganizedItem::NetworkActivity) continue;
    auto& box = static_cast<OrganizedNetworkActivity&>(*item);
    if (box.line == -1) out.push_back(&box);
  }
  return true;
}

void NetworkOrganization::floatActivities(const std::vector<Activity*>& activities, double lineHeight) {
  // As a set, a repeated activity counts once, so it cannot produce two loose copies.
  const ActivityPointers dragged(activities.begin(), activities.end());
  dropLooseBoxesOf(dragged);
  // Collected before any loose copy is appended: appending reallocates items.
  std::vector<OrganizedNetworkActivity*> boxes;
  for (const auto& item : items) {
    if (isItemOf(*item, OrganizedItem::NetworkActivity, dragged))
      boxes.push_back(static_cast<OrganizedNetworkActivity*>(item.get()));
  }
  // The box pointers survive the growth of items, since only the owning pointers move and not the
  // boxes themselves. The copies are not entered in itemIndex.
  for (OrganizedNetworkActivity* box : boxes) {
    box->floating = true;
    auto loose = std::make_unique<OrganizedLooseNetworkActivity>(*box);
    loose->y = box->line >= 0 ? box->line * lineHeight - lineHeight / 2
                              : box->unassignedIndex * lineHeight + (maxLine_ + 2) * lineHeight;
    // Keeps the starting position while the caller changes y during the drag.
    loose->originY = loose->y;
    loose->anchorDate = box->getActivity()->getCurrentStart();
    items.push_back(std::move(loose));
  }
}

void NetworkOrganization::unfloatActivities(const std::vector<Activity*>& activities) {
  const ActivityPointers dropped(activities.begin(), activities.end());
  // Only the copies and the floating flags change here; each box keeps its line, and organize is
  // what reads lines from the layout.
  dropLooseBoxesOf(dropped);
  for (const auto& item : items) {
    if (isItemOf(*item, OrganizedItem::NetworkActivity, dropped))
      static_cast<OrganizedNetworkActivity&>(*item).floating = false;
  }
}

std::vector<OrganizedLooseNetworkActivity*> NetworkOrganization::getLooseActivities(
    const std::vector<Activity*>& activities) const {
  const ActivityPointers wanted(activities.begin(), activities.end());
  std::vector<OrganizedLooseNetworkActivity*> loose;
  for (const auto& item : items) {
    // The pointers handed out are not owned by the caller, and they end when the copies are
    // dropped by the next float or unfloat of these activities.
    if (isItemOf(*item, OrganizedItem::LooseNetworkActivity, wanted))
      loose.push_back(static_cast<OrganizedLooseNetworkActivity*>(item.get()));
  }
  return loose;
}

void NetworkOrganization::dropLooseBoxesOf(const ActivityPointers& activities) {
  // Erasing destroys the copies at once. The boxes stay where they are in memory, so the pointers
  // in itemIndex remain good.
  std::erase_if(items, [&](const std::unique_ptr<OrganizedItem>& item) {
    return isItemOf(*item, OrganizedItem::LooseNetworkActivity, activities);
  });
}

}  // namespace schedule
