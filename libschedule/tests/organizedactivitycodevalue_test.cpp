/*
 * Exercises the tree of headings that groups activity rows by activity code values. A heading owns
 * its child headings, held by position, and its own activity rows; addItem sorts an item into one
 * of the two and returns a pointer to the one that stays in the tree. The counting and collecting
 * methods then walk that tree downwards, while collectGroups follows the parent pointers up. Most
 * later cases share the small two-level tree built in the middle.
 */
#include "organization/organizedactivitycodevalue.h"

#include "activity.h"
#include "activitycode.h"
#include "organization/organizedbarrelationship.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using schedule::Activity;
using schedule::ActivityCode;
using schedule::BaseUnit;
using schedule::OrganizedActivityCodeValue;
using schedule::OrganizedBarActivity;
using schedule::OrganizedItem;
using schedule::Uuid;

// The code Area with values A, B, C, and the code Phase below it.
struct Codes {
  ActivityCode area{"Area", schedule::newUuid()};
  ActivityCode phase{"Phase", schedule::newUuid()};
  // An empty code with the nil id, given to the deepest heading, which has no further level of
  // headings below it.
  ActivityCode placeholder{"", Uuid{}};
  Uuid a = schedule::newUuid();
  Uuid b = schedule::newUuid();
  Uuid c = schedule::newUuid();
  Uuid design = schedule::newUuid();
  Uuid storepoint = schedule::newUuid();

  Codes() {
    area.addValue({"A", a});
    area.addValue({"B", b});
    area.addValue({"C", c});
    phase.addValue({"Design", design});
  }

  // The fourth argument is the code that orders the heading's children, not the heading's own
  // code: a heading for an Area value therefore gets Phase, and the roots in the tests get Area.
  std::unique_ptr<OrganizedActivityCodeValue> heading(const Uuid& value, OrganizedActivityCodeValue* parent) const {
    return std::make_unique<OrganizedActivityCodeValue>(area.getUuid(), value, 10.0, &phase, parent);
  }
  std::unique_ptr<OrganizedBarActivity> bar(Activity& activity, bool hidden = false) const {
    auto row = std::make_unique<OrganizedBarActivity>();
    row->addStorepoint(&activity, true, storepoint);
    row->hidden = hidden;
    return row;
  }
};

// Reads the values in the order of the child map, which is the order in which headings appear.
std::vector<Uuid> childValues(const OrganizedActivityCodeValue& heading) {
  std::vector<Uuid> values;
  for (const auto& [position, child] : heading.getChildren()) values.push_back(child->value);
  return values;
}

TEST(OrganizedActivityCodeValue, HeadingHeightIsTextHeightPlusPadding) {
  Codes codes;
  auto heading = codes.heading(codes.a, nullptr);
  // A text height of 10.0 gives 10.0 + 8.0 = 18.0, so the padding is 8.0 in total.
  EXPECT_DOUBLE_EQ(heading->headingHeight, 18.0);
  EXPECT_EQ(heading->kind(), OrganizedItem::ActivityCodeValue);
}

TEST(OrganizedActivityCodeValue, ChildrenComeInTheCodesValueOrderThenNilThenNone) {
  Codes codes;
  OrganizedActivityCodeValue root({}, {}, 0.0, &codes.area, nullptr);
  // The headings go in as None, C, nil, A and come out as A, C, nil, None, so neither insertion
  // order nor UUID order can give the expected result by design. The nil value and the code's None
  // value are different ids with positions of their own.
  for (const Uuid& value : {codes.area.getNoneValue().uuid, codes.c, Uuid{}, codes.a})
    root.addItem(codes.heading(value, &root));
  EXPECT_EQ(childValues(root), (std::vector<Uuid>{codes.a, codes.c, Uuid{}, codes.area.getNoneValue().uuid}));
}

// A value the code does not list shares its position with the nil value, so whichever comes first
// keeps the place. The heading passed second is not kept, so callers must go on with the returned
// pointer and not with one taken before the call.
TEST(OrganizedActivityCodeValue, SecondHeadingForATakenPositionGivesBackTheOneThatStays) {
  struct Case {
    std::string name;
    Uuid first;
    Uuid second;
  };
  Codes codes;
  const Uuid unlisted = schedule::newUuid();
  const Case cases[] = {
      {"the same value twice", codes.b, codes.b},
      {"an unlisted value after the nil value", Uuid{}, unlisted},
      {"the nil value after an unlisted value", unlisted, Uuid{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrganizedActivityCodeValue root({}, {}, 0.0, &codes.area, nullptr);
    OrganizedItem* first = root.addItem(codes.heading(c.first, &root));
    OrganizedItem* second = root.addItem(codes.heading(c.second, &root));
    EXPECT_EQ(second, first);
    ASSERT_EQ(root.getChildren().size(), 1u);
    EXPECT_EQ(root.getChildren().begin()->second->value, c.first);
  }
}

TEST(OrganizedActivityCodeValue, ItemsOtherThanHeadingsAndActivityRowsAreDropped) {
  Codes codes;
  Activity predecessor("A1000", BaseUnit::Days);
  Activity successor("A1010", BaseUnit::Days);
  OrganizedActivityCodeValue root({}, {}, 0.0, &codes.area, nullptr);
  // The null result is how a caller learns that the item was not taken; the count below confirms
  // that nothing was stored.
  EXPECT_EQ(root.addItem(
                std::make_unique<schedule::OrganizedBarRelationship>(schedule::Relationship(&predecessor, &successor))),
            nullptr);
  EXPECT_EQ(root.countItems(), 0u);
  OrganizedItem* row = root.addItem(codes.bar(predecessor));
  ASSERT_EQ(root.getActivities().size(), 1u);
  EXPECT_EQ(row, root.getActivities().front().get());
}

// root ── A ── Design (x1, x2 hidden)
//      │    └─ own: a1
//      └─ own: r1
struct SmallTree {
  // Member order matters: root takes the address of codes.area and its rows point to the
  // activities, so these are declared before root and destroyed after it. area and design do not
  // own anything, they point into the tree.
  Codes codes;
  Activity r1{"R1", BaseUnit::Days};
  Activity a1{"A1", BaseUnit::Days};
  Activity x1{"X1", BaseUnit::Days};
  Activity x2{"X2", BaseUnit::Days};
  OrganizedActivityCodeValue root{{}, {}, 0.0, &codes.area, nullptr};
  OrganizedActivityCodeValue* area = nullptr;
  OrganizedActivityCodeValue* design = nullptr;

  SmallTree() {
    root.addItem(codes.bar(r1));
    area = static_cast<OrganizedActivityCodeValue*>(root.addItem(codes.heading(codes.a, &root)));
    area->addItem(codes.bar(a1));
    design = static_cast<OrganizedActivityCodeValue*>(area->addItem(std::make_unique<OrganizedActivityCodeValue>(
        codes.phase.getUuid(), codes.design, 10.0, &codes.placeholder, area)));
    design->addItem(codes.bar(x1, true));
    design->addItem(codes.bar(x2, true));
  }
};

TEST(OrganizedActivityCodeValue, RowCountLeavesOutHiddenRowsUnlessAsked) {
  SmallTree tree;
  // Only activity rows count here, not headings: r1, a1, x1 and x2 give 4, and without the two
  // hidden ones 2 remain.
  EXPECT_EQ(tree.root.countRows(true), 4u);
  EXPECT_EQ(tree.root.countRows(false), 2u);
  EXPECT_EQ(tree.design->countRows(false), 0u);
  EXPECT_EQ(tree.design->countRows(true), 2u);
}

TEST(OrganizedActivityCodeValue, ItemCountCoversHeadingsAndActivitiesAtEveryLevel) {
  SmallTree tree;
  // The root leaves itself out but includes hidden rows: 2 headings + 4 activities = 6. Seen from
  // A it is Design, a1, x1 and x2, which makes 4.
  EXPECT_EQ(tree.root.countItems(), 6u);
  EXPECT_EQ(tree.area->countItems(), 4u);
}

TEST(OrganizedActivityCodeValue, CollectedActivitiesListChildGroupsBeforeOwnRows) {
  SmallTree tree;
  // r1 was added to the root first and still comes last, since each heading answers for its
  // children before its own rows.
  EXPECT_EQ(tree.root.collectActivities(),
            (std::vector<Uuid>{tree.x1.getUuid(), tree.x2.getUuid(), tree.a1.getUuid(), tree.r1.getUuid()}));
}

TEST(OrganizedActivityCodeValue, GroupChainRunsFromTheFirstLevelDown) {
  SmallTree tree;
  using Chain = std::vector<std::pair<Uuid, Uuid>>;
  // Each pair is code id and value id. The root adds no pair, so its own chain is empty.
  EXPECT_EQ(tree.design->collectGroups(),
            (Chain{{tree.codes.area.getUuid(), tree.codes.a}, {tree.codes.phase.getUuid(), tree.codes.design}}));
  EXPECT_TRUE(tree.root.collectGroups().empty());
}

TEST(OrganizedActivityCodeValue, CloneCopiesTheSubtreeWithoutParents) {
  SmallTree tree;
  tree.area->rolledUp = true;
  tree.area->top = 40;
  std::unique_ptr<OrganizedItem> item = tree.area->clone();
  const auto& copy = static_cast<const OrganizedActivityCodeValue&>(*item);
  EXPECT_EQ(copy.parent, nullptr);
  EXPECT_TRUE(copy.rolledUp);
  EXPECT_EQ(copy.top, 40);
  EXPECT_EQ(copy.countItems(), 4u);
  const OrganizedActivityCodeValue& designCopy = *copy.getChildren().begin()->second;
  EXPECT_NE(&designCopy, tree.design);
  // Parents are null at every level of the copy, not just at its top, so collectGroups on a copied
  // heading cannot reach its former ancestors until the links are set again.
  EXPECT_EQ(designCopy.parent, nullptr);
  EXPECT_EQ(designCopy.value, tree.codes.design);
  EXPECT_EQ(designCopy.getActivities().at(1)->getActivity(), &tree.x2);
}

}  // namespace
