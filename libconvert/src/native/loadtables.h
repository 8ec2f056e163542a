#pragma once
// Look-ups that one file load shares across all of its storepoints, so that
// the same name or number means the same object in each of them.

#include "uuid.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace prj_convert {

class CarvedSections;

struct LoadTables {
  // Resource name -> uuid: resources the file stores without a uuid get the
  // same one in every storepoint.
  std::unordered_map<std::string, schedule::Uuid> resourceUuids;
  // Legacy cost-account id -> uuid of the account made for it; emptied at
  // the start of each legacy "allcostaccounts" section.
  std::unordered_map<std::int32_t, schedule::Uuid> legacyCostAccounts;
  // Activity ID -> uuid, for files whose activities carry no uuid: the same
  // ID gets the same uuid in every storepoint. Seeded by the caller.
  std::map<std::string, schedule::Uuid> activityUuidsById;
  // The names of the storepoints this load could not read (the update
  // storepoint's included), in file order: each was logged at ERROR and left
  // out of the project. The project load reports them to the user.
  std::vector<std::string> droppedStorepoints;
  // The big sections carved out of the document and streamed from the
  // file's text, when they were; null: every section's own children.
  const CarvedSections* carvedSections = nullptr;
};

}  // namespace prj_convert
