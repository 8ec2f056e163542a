/*
 * Checks the boxes of a network view: one case turns a box into a loose box, the other clones a
 * box. Both results must carry over the storepoint data or the links by value while still pointing
 * to the same activities.
 */
#include "organization/organizednetworkactivity.h"

#include "activity.h"
#include "layout/bardrawinginfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using schedule::Activity;
using schedule::BaseUnit;
using schedule::OrganizedItem;
using schedule::OrganizedLooseNetworkActivity;
using schedule::OrganizedNetworkActivity;

TEST(OrganizedNetworkActivity, LooseBoxTakesTheBoxsStorepointsAndActiveStorepoint) {
  Activity current("A1000", BaseUnit::Days);
  Activity baseline("A1000", BaseUnit::Days);
  const auto currentStorepoint = schedule::newUuid();
  const auto baselineStorepoint = schedule::newUuid();
  OrganizedNetworkActivity box;
  // The two storepoints differ in role: the first holds the drawing info, the second is active. A
  // loose box that lost the active id or mixed up the entries would therefore give a wrong
  // activity or style.
  box.addStorepoint(&current, false, currentStorepoint);
  box.addStorepoint(&baseline, true, baselineStorepoint);
  auto style = std::make_shared<schedule::BarDrawingInfo>();
  box.addDrawingInfo(style, currentStorepoint);

  OrganizedLooseNetworkActivity loose(box);
  EXPECT_EQ(loose.kind(), OrganizedItem::LooseNetworkActivity);
  EXPECT_EQ(loose.getActiveStorepoint(), baselineStorepoint);
  EXPECT_EQ(loose.getActivity(currentStorepoint), &current);
  EXPECT_EQ(loose.getDrawingInfo(currentStorepoint), style);
  EXPECT_EQ(loose.getActivity(), &baseline);
}

TEST(OrganizedNetworkActivity, CloneCopiesLineAndLinks) {
  Activity successor("A1010", BaseUnit::Days);
  OrganizedNetworkActivity box;
  box.line = 4;
  box.shown = true;
  // The link holds distinct numbers, 5 for the successor's line and 3 for the type, so swapped
  // fields would show in the copy.
  box.links.push_back({&successor, schedule::BaseSpan(2, BaseUnit::Days), 5, true, false, true, 3});
  std::unique_ptr<OrganizedItem> item = box.clone();
  ASSERT_EQ(item->kind(), OrganizedItem::NetworkActivity);
  const auto& copy = static_cast<const OrganizedNetworkActivity&>(*item);
  EXPECT_EQ(copy.line, 4);
  EXPECT_TRUE(copy.shown);
  ASSERT_EQ(copy.links.size(), 1u);
  // The link in the copy points to the same Activity, which neither box owns, so it must outlive
  // both.
  EXPECT_EQ(copy.links[0].successor, &successor);
  EXPECT_EQ(copy.links[0].successorLine, 5);
  EXPECT_TRUE(copy.links[0].ignoredByRetainedLogic);
  EXPECT_EQ(copy.links[0].type, 3);
}

}  // namespace
