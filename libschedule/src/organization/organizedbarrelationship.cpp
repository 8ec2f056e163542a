/*
 * Derives the two ends of a line from the relationship's type: SF, for example, sets fromStart and
 * leaves toStart false, so the line runs from start to finish.
 */
#include "organization/organizedbarrelationship.h"

namespace schedule {

OrganizedBarRelationship::OrganizedBarRelationship(const Relationship& r)
    : OrganizedItem(BarRelationship),
      fromStart(r.getType() == Relationship::SS || r.getType() == Relationship::SF),
      toStart(r.getType() == Relationship::SS || r.getType() == Relationship::FS),
      relationship(r) {}

std::unique_ptr<OrganizedItem> OrganizedBarRelationship::clone() const {
  return std::make_unique<OrganizedBarRelationship>(*this);
}

}  // namespace schedule
