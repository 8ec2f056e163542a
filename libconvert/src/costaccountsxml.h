#pragma once
// The cost account tree of a storepoint, in its nested form and the older
// flat form with parent ids.

#include "costaccount.h"
#include "loadtables.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <memory>

namespace prj_convert {

// The root every schedule starts with: "Total Project".
std::shared_ptr<schedule::CostAccount> makeTotalProjectCostAccount(schedule::ActivityManager* schedule);

void serializeCostAccounts(tinyxml2::XMLElement* storepointElement, const schedule::Storepoint& storepoint);
void serializeCostAccount(tinyxml2::XMLElement* parent, const std::shared_ptr<schedule::CostAccount>& account);
// Installs the tree read as the schedule's root; false when the section was not loaded.
bool deserializeCostAccounts(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                             LoadTables& tables);

}  // namespace prj_convert
