#pragma once
// One relationship line of the bar chart, between two visible activity rows.

#include "organization/organizeditem.h"
#include "relationship.h"

#include <memory>

namespace schedule {

class BarDrawingInfo;

class OrganizedBarRelationship : public OrganizedItem {
 public:
  // The line's ends follow the relationship's type; positions stay unknown (-1).
  explicit OrganizedBarRelationship(const Relationship& relationship);
  std::unique_ptr<OrganizedItem> clone() const override;

  // Leaves the predecessor at its start, else at its finish.
  bool fromStart = false;
  // Enters the successor at its start, else at its finish.
  bool toStart = false;
  bool driving = false;
  bool retainedLogic = false;
  bool ignoredByRetainedLogic = false;
  Relationship relationship;
  double predecessorTop = -1.0;
  double successorTop = -1.0;
  double predecessorHeight = -1.0;
  double successorHeight = -1.0;
  // The successor row's style for its active storepoint.
  std::shared_ptr<BarDrawingInfo> successorDrawingInfo;
};

}  // namespace schedule
