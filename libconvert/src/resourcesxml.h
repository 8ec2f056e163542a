#pragma once
// The resources section of a storepoint: each resource with its assignments.

#include "activity.h"
#include "formatversion.h"
#include "loadtables.h"
#include "resourcelibrary.h"

#include <tinyxml2.h>

#include <string>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

// Finds the activity an assignment names by its ID text; null when none.
class ActivityExtractor {
 public:
  virtual ~ActivityExtractor() = default;
  virtual schedule::Activity* findActivity(const std::string& id) const = 0;
};

// Answers from one schedule's activities.
class ActivityManagerExtractor : public ActivityExtractor {
 public:
  explicit ActivityManagerExtractor(const schedule::ActivityManager* schedule) : schedule_(schedule) {}
  schedule::Activity* findActivity(const std::string& id) const override;

 private:
  const schedule::ActivityManager* schedule_;
};

void serializeResources(tinyxml2::XMLElement* parent, const schedule::ResourceLibrary& library);
// Always true.
bool deserializeResources(const tinyxml2::XMLElement* storepointElement, schedule::ResourceLibrary& library,
                          const ActivityExtractor& activities, LoadTables& tables, FormatVersion version);

}  // namespace prj_convert
