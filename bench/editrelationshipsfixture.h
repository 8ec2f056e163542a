#pragma once
// What the relationship editor's benchmark and its picture program share: a
// host that gives the editor a project and nothing more (its OK and Lag To
// change nothing), the relationships it is opened over, and the editor made
// as the chart's "Edit Relationships..." makes it.
//
//   ProjectOnlyHost host(project);
//   auto editor = makeRelationshipEditor(host, firstRelationships(*project.getActiveActivityManager(), 100), frame);

#include "command.h"
#include "dialogs/editrelationships.h"
#include "dialogs/editrelationshipshost.h"
#include "relationshipspec.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class wxWindow;

namespace schedule {
class ActivityManager;
class ProjectManager;
}  // namespace schedule

class ProjectOnlyHost final : public orvanto::EditRelationshipsHost {
 public:
  explicit ProjectOnlyHost(schedule::ProjectManager& project) : project_(project) {}
  schedule::ProjectManager* project() override { return &project_; }
  bool submit(std::unique_ptr<editing::Command>) override { return false; }
  editing::CommandMessages* commandMessages() override { return nullptr; }
  std::optional<editing::RelationshipSpec> lagTo(const editing::RelationshipSpec& relationship) override {
    return relationship;
  }

 private:
  schedule::ProjectManager& project_;
};

// The first `count` relationships met walking the activities in the
// schedule's order and each one's successors; fewer when the schedule holds
// fewer.
std::vector<editing::RelationshipSpec> firstRelationships(const schedule::ActivityManager& schedule, std::size_t count);

// The editor over `relationships`, with the chart's title and size.
std::unique_ptr<orvanto::EditRelationships> makeRelationshipEditor(orvanto::EditRelationshipsHost& host,
                                                                   std::vector<editing::RelationshipSpec> relationships,
                                                                   wxWindow* parent);
