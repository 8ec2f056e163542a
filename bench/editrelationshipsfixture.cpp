/*
 * Collects relationship specs from a schedule and builds the relationship editor over such a list,
 * so a caller can time the dialog with a chosen number of rows.
 */
#include "editrelationshipsfixture.h"

#include "activity.h"
#include "activitymanager.h"
#include "relationship.h"

#include <utility>

// Reads successor lists only, so a relationship is not taken again from its other end; returns
// fewer than count when the schedule runs out.
std::vector<editing::RelationshipSpec> firstRelationships(const schedule::ActivityManager& schedule,
                                                          std::size_t count) {
  std::vector<editing::RelationshipSpec> relationships;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd() && relationships.size() < count; ++it) {
    for (const schedule::Relationship& relationship : (*it)->getSuccessors()) {
      // The outer test runs only between activities: with 8 of 10 collected, an activity with four
      // successors gives just two.
      if (relationships.size() == count) break;
      relationships.emplace_back(relationship);
    }
  }
  return relationships;
}

// The caller owns the dialog and must release it before parent is destroyed, because a wxWidgets
// parent deletes its children.
std::unique_ptr<orvanto::EditRelationships> makeRelationshipEditor(orvanto::EditRelationshipsHost& host,
                                                                   std::vector<editing::RelationshipSpec> relationships,
                                                                   wxWindow* parent) {
  return std::make_unique<orvanto::EditRelationships>(&host, std::move(relationships), parent, "Edit Relationships",
                                                      wxDefaultPosition, wxSize(267, 185));
}
