/*
 * Exercises the table that a bar row keeps from storepoint id to activity and drawing info,
 * together with the one storepoint that is active. Calls without an id work on the active
 * storepoint, so most cases first add storepoints and then compare both forms of call. Refusals
 * are checked through the return value and through the text in the error log. The last case checks
 * what a clone copies and what it shares.
 */
#include "organization/organizedactivity.h"

#include "activity.h"
#include "layout/bardrawinginfo.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using schedule::Activity;
using schedule::BarDrawingInfo;
using schedule::BaseUnit;
using schedule::OrganizedBarActivity;
using schedule::Uuid;

// Two separate Activity objects with the same id "A1000", so the tests compare addresses: equal
// ids alone would not show which storepoint an answer came from. The rows hold raw pointers to
// these members, so the struct is declared before the row and outlives it.
struct TwoStorepoints {
  Activity current{"A1000", BaseUnit::Days};
  Activity baseline{"A1000", BaseUnit::Days};
  Uuid currentStorepoint = schedule::newUuid();
  Uuid baselineStorepoint = schedule::newUuid();
};

TEST(OrganizedActivity, SecondAddOfOneStorepointIsRefusedAndKeepsTheFirstActivity) {
  TwoStorepoints s;
  OrganizedBarActivity bar;
  EXPECT_TRUE(bar.addStorepoint(&s.current, true, s.currentStorepoint));
  LogCapture log;
  EXPECT_FALSE(bar.addStorepoint(&s.baseline, true, s.currentStorepoint));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add storepoint to organized activity that already exists"));
  EXPECT_EQ(bar.getActivity(s.currentStorepoint), &s.current);
  EXPECT_EQ(bar.getStorepoints().size(), 1u);
}

// Adding the baseline with false leaves the current storepoint active; setActiveStorepoint then
// switches what getActivity() without an argument answers.
TEST(OrganizedActivity, OnlyTheStorepointAddedAsActiveBecomesActive) {
  TwoStorepoints s;
  OrganizedBarActivity bar;
  bar.addStorepoint(&s.current, true, s.currentStorepoint);
  bar.addStorepoint(&s.baseline, false, s.baselineStorepoint);
  EXPECT_EQ(bar.getActivity(), &s.current);
  EXPECT_TRUE(bar.setActiveStorepoint(s.baselineStorepoint));
  EXPECT_EQ(bar.getActivity(), &s.baseline);
}

TEST(OrganizedActivity, UncomparedStorepointsAreRefusedWithTheirSentence) {
  TwoStorepoints s;
  OrganizedBarActivity bar;
  bar.addStorepoint(&s.current, true, s.currentStorepoint);
  LogCapture log;
  EXPECT_FALSE(bar.setActiveStorepoint(s.baselineStorepoint));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to set active storepoint to storepoint '" +
                                                   schedule::uuidToString(s.baselineStorepoint) +
                                                   "' that isn't being compared"));
  // A refused switch leaves the earlier active storepoint in place, so the row keeps answering for
  // an activity it really holds.
  EXPECT_EQ(bar.getActiveStorepoint(), s.currentStorepoint);
  EXPECT_FALSE(bar.addDrawingInfo(std::make_shared<BarDrawingInfo>(), s.baselineStorepoint));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Attempt to add drawing info to organized activity for storepoint that "
                           "isn't being compared"));
  EXPECT_EQ(bar.getActivity(s.baselineStorepoint), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not find activity for compared storepoint " +
                                                   schedule::uuidToString(s.baselineStorepoint)));
}

// Without any added storepoint the active id is still the nil UUID, which is looked up like any
// other id and so appears in the message.
TEST(OrganizedActivity, ActivityOfANeverSetActiveStorepointIsNullAndLogsTheNilUuid) {
  OrganizedBarActivity bar;
  LogCapture log;
  EXPECT_EQ(bar.getActivity(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not find activity for compared storepoint "
                           "00000000-0000-0000-0000-000000000000"));
}

TEST(OrganizedActivity, DrawingInfoThrowsOnlyForAnUncomparedStorepoint) {
  TwoStorepoints s;
  OrganizedBarActivity bar;
  bar.addStorepoint(&s.current, true, s.currentStorepoint);
  EXPECT_THROW(bar.getDrawingInfo(s.baselineStorepoint), std::runtime_error);
  // A compared storepoint without drawing info gives null, not an exception. Callers therefore
  // have to tell two cases apart: null for nothing added yet, a throw for an id the row does not
  // know.
  EXPECT_EQ(bar.getDrawingInfo(), nullptr);
  auto style = std::make_shared<BarDrawingInfo>();
  EXPECT_TRUE(bar.addDrawingInfo(style, s.currentStorepoint));
  EXPECT_EQ(bar.getDrawingInfo(s.currentStorepoint), style);
}

TEST(OrganizedBarActivity, CloneCopiesRowFieldsAndSharesTheDrawingInfos) {
  TwoStorepoints s;
  OrganizedBarActivity bar;
  // The active storepoint is the one added second, so a clone that simply activated the first
  // entry would fail the check below.
  bar.addStorepoint(&s.current, false, s.currentStorepoint);
  bar.addStorepoint(&s.baseline, true, s.baselineStorepoint);
  auto style = std::make_shared<BarDrawingInfo>();
  bar.addDrawingInfo(style, s.baselineStorepoint);
  bar.sortIndex = 7;
  bar.top = 36.0;
  bar.height = 18.0;
  bar.hidden = true;

  std::unique_ptr<schedule::OrganizedItem> item = bar.clone();
  // The kind check must be fatal, because the static_cast after it is only valid for a bar row.
  ASSERT_EQ(item->kind(), schedule::OrganizedItem::BarActivity);
  const auto& copy = static_cast<const OrganizedBarActivity&>(*item);
  EXPECT_EQ(copy.sortIndex, 7);
  EXPECT_EQ(copy.top, 36.0);
  EXPECT_EQ(copy.height, 18.0);
  EXPECT_TRUE(copy.hidden);
  EXPECT_EQ(copy.getActiveStorepoint(), s.baselineStorepoint);
  EXPECT_EQ(copy.getActivity(s.currentStorepoint), &s.current);
  // Both rows point to the same drawing info object, so a change made through one is seen through
  // the other.
  EXPECT_EQ(copy.getDrawingInfo().get(), style.get());
}

}  // namespace
