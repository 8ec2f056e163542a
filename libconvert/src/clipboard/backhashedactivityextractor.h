#pragma once
// Finds activities of a list by ID text, for readers that resolve the
// activities that copied data names. Keeps pointers into the list, which must
// outlive it; when two activities share an ID text the first one is found.

#include "activity.h"
#include "blockedvector.h"
#include "native/resourcesxml.h"

#include <string>
#include <unordered_map>

namespace prj_convert {

class BackHashedActivityExtractor : public ActivityExtractor {
 public:
  explicit BackHashedActivityExtractor(base::BlockedVector<schedule::Activity>& activities);
  schedule::Activity* findActivity(const std::string& id) const override;

 private:
  std::unordered_map<std::string, schedule::Activity*> byId_;
};

}  // namespace prj_convert
