/*
 * Turns each row of a picture's link table into a relationship with its type and its lag in days,
 * and adds it to the plan.
 */
#include "picturerelationships.h"

#include "activitymanager.h"

namespace picturetest {

void addRelationships(schedule::ActivityManager& plan, std::initializer_list<Link> links) {
  for (const Link& link : links) {
    schedule::Relationship relationship(plan.findActivityById(link.from), plan.findActivityById(link.to));
    relationship.setType(link.type);
    relationship.setLag(schedule::BaseSpan(link.lagDays, schedule::BaseUnit::Days));
    plan.addRelationship(relationship, true);
  }
}

}  // namespace picturetest
