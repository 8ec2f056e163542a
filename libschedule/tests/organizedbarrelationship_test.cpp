/*
 * Checks how the line drawn for a relationship gets its ends from the relationship type. fromStart
 * holds for the two types that begin with a start, toStart for the two that end with one.
 */
#include "organization/organizedbarrelationship.h"

#include "activity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using schedule::Relationship;

TEST(OrganizedBarRelationship, TypeDecidesWhichEndsTheLineJoins) {
  struct Case {
    std::string name;
    std::int32_t type;
    bool fromStart;
    bool toStart;
  };
  const Case cases[] = {
      {"start to start", Relationship::SS, true, true},
      {"start to finish", Relationship::SF, true, false},
      {"finish to start", Relationship::FS, false, true},
      {"finish to finish", Relationship::FF, false, false},
  };
  schedule::Activity predecessor("A1000", schedule::BaseUnit::Days);
  schedule::Activity successor("A1010", schedule::BaseUnit::Days);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The type is set before the line is built, because the constructor takes both flags from it.
    Relationship r(&predecessor, &successor);
    r.setType(c.type);
    schedule::OrganizedBarRelationship line(r);
    EXPECT_EQ(line.kind(), schedule::OrganizedItem::BarRelationship);
    EXPECT_EQ(line.fromStart, c.fromStart);
    EXPECT_EQ(line.toStart, c.toStart);
    EXPECT_EQ(line.relationship.getSuccessor(), &successor);
    // The row positions begin at -1.0; building the line does not compute them.
    EXPECT_EQ(line.predecessorTop, -1.0);
    EXPECT_EQ(line.successorHeight, -1.0);
  }
}

}  // namespace
