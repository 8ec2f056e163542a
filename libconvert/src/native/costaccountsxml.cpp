#include "native/costaccountsxml.h"

#include "activitymanager.h"
#include "native/elementlocation.h"
#include "native/filevalues.h"

#include <glog/logging.h>
#include <boost/uuid/name_generator_sha1.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace prj_convert {

using schedule::CostAccount;

namespace {

constexpr const char* kTotalProjectName = "Total Project";

tinyxml2::XMLElement* writeAccountElement(tinyxml2::XMLElement* parent, const schedule::Uuid& uuid,
                                          const std::string& name) {
  tinyxml2::XMLElement* element = parent->InsertNewChildElement("cost_account");
  element->SetAttribute("uuid", schedule::uuidToString(uuid).c_str());
  element->SetAttribute("description", name.c_str());
  return element;
}

std::string textOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Hangs a new account below `parent`, or makes it the root when there is none.
// The readers check uuids themselves, once for the whole tree, rather than
// through addChild, which walks the parent's subtree on every call.
void attach(const std::shared_ptr<CostAccount>& account, CostAccount* parent, std::shared_ptr<CostAccount>& root) {
  if (parent != nullptr) {
    parent->children.push_back(account);
  } else {
    root = account;
  }
}

void logTooDeep(const std::string& name) {
  LOG(ERROR) << "Cost account '" << name << "' dropped with the accounts below it: cost accounts nest at most "
             << kMaxCostAccountDepth << " levels deep";
}

// The nested form, walked with a stack of its own: the file decides how deep it goes.
std::shared_ptr<CostAccount> readNestedTree(const tinyxml2::XMLElement* rootElement,
                                            schedule::ActivityManager* schedule) {
  struct Pending {
    const tinyxml2::XMLElement* element;
    CostAccount* parent;
    std::size_t depth;
  };
  std::shared_ptr<CostAccount> root;
  std::unordered_set<schedule::Uuid, schedule::UuidHash> seen;
  std::vector<Pending> pending{{rootElement, nullptr, 1}};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    const std::string name = textOrEmpty(next.element->Attribute("description"));
    if (next.depth > kMaxCostAccountDepth) {
      logTooDeep(name);
      continue;
    }
    const schedule::Uuid uuid = requireUuid(next.element->Attribute("uuid"));
    if (!seen.insert(uuid).second) {
      LOG(ERROR) << "Cost account '" << name << "' (" << schedule::uuidToString(uuid)
                 << ") dropped with the accounts below it: another account of the tree has its uuid";
      continue;
    }
    auto account = std::make_shared<CostAccount>(name, uuid, schedule);
    attach(account, next.parent, root);
    // Last child first, so that the stack hands them out in document order.
    for (const tinyxml2::XMLElement* child = next.element->LastChildElement("cost_account"); child != nullptr;
         child = child->PreviousSiblingElement("cost_account")) {
      pending.push_back({child, account.get(), next.depth + 1});
    }
  }
  return root;
}

struct LegacyAccount {
  std::int32_t id;
  std::int32_t parentId;
  std::string name;
};

// The flat form: the tree hangs from the first account whose parent id is -1.
// Each id is built once, so a repeated id, an account that is its own parent
// or a loop of parent ids cannot make the walk go round; accounts whose parent
// ids never lead to the root are dropped. Null when there is no root.
std::shared_ptr<CostAccount> readLegacyTree(const tinyxml2::XMLElement* section, schedule::ActivityManager* schedule,
                                            LoadTables& tables) {
  std::vector<LegacyAccount> accounts;
  for (const tinyxml2::XMLElement* element = section->FirstChildElement("costaccount"); element != nullptr;
       element = element->NextSiblingElement("costaccount")) {
    readingElement(*element, [&] {
      accounts.push_back({requireInt32(element->Attribute("id")), requireInt32(element->Attribute("parentid")),
                          textOrEmpty(element->Attribute("description"))});
    });
  }
  std::size_t rootIndex = accounts.size();
  std::unordered_map<std::int32_t, std::vector<std::size_t>> childrenOf;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (accounts[i].parentId == -1 && rootIndex == accounts.size()) {
      rootIndex = i;
    } else {
      childrenOf[accounts[i].parentId].push_back(i);
    }
  }
  if (rootIndex == accounts.size()) return nullptr;

  struct Pending {
    std::size_t index;
    CostAccount* parent;
    std::size_t depth;
  };
  std::shared_ptr<CostAccount> root;
  std::unordered_set<std::int32_t> built;
  std::size_t reported = 0;
  std::vector<Pending> pending{{rootIndex, nullptr, 1}};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    const LegacyAccount& legacy = accounts[next.index];
    if (next.depth > kMaxCostAccountDepth) {
      logTooDeep(legacy.name);
      ++reported;
      continue;
    }
    if (!built.insert(legacy.id).second) {
      LOG(ERROR) << "Cost account '" << legacy.name << "' dropped: another cost account has the id " << legacy.id;
      ++reported;
      continue;
    }
    auto account = std::make_shared<CostAccount>(legacy.name, schedule);
    tables.legacyCostAccounts.insert_or_assign(legacy.id, account->getUuid());
    attach(account, next.parent, root);
    const auto children = childrenOf.find(legacy.id);
    if (children == childrenOf.end()) continue;
    for (auto child = children->second.rbegin(); child != children->second.rend(); ++child) {
      pending.push_back({*child, account.get(), next.depth + 1});
    }
  }
  // What was neither built nor reported above hangs from no account of the tree.
  const std::size_t unreached = accounts.size() - built.size() - reported;
  if (unreached > 0) {
    LOG(ERROR) << unreached << " cost account(s) dropped: they hang from no account of the tree";
  }
  return root;
}

bool installRoot(schedule::ActivityManager& schedule, const std::shared_ptr<CostAccount>& root) {
  return root != nullptr && schedule.setRootCostAccount(root);
}

}  // namespace

std::shared_ptr<CostAccount> makeTotalProjectCostAccount(schedule::ActivityManager* schedule) {
  if (schedule == nullptr) {
    LOG(ERROR) << "Cannot make the \"" << kTotalProjectName << "\" cost account without a schedule";
    return nullptr;
  }
  return std::make_shared<CostAccount>(kTotalProjectName, schedule);
}

void serializeCostAccounts(tinyxml2::XMLElement* storepointElement, const schedule::Storepoint& storepoint) {
  tinyxml2::XMLElement* section = storepointElement->InsertNewChildElement("cost_accounts");
  const schedule::ActivityManager* schedule = storepoint.activityManager.get();
  if (schedule != nullptr && schedule->getRootCostAccount()) {
    serializeCostAccount(section, schedule->getRootCostAccount());
  } else {
    // The section always holds a root: the one a schedule starts with. Its
    // uuid follows from the storepoint's, so that saving the same project
    // twice gives the same file.
    writeAccountElement(section, boost::uuids::name_generator_sha1(storepoint.uuid)(kTotalProjectName),
                        kTotalProjectName);
  }
}

void serializeCostAccount(tinyxml2::XMLElement* parent, const std::shared_ptr<CostAccount>& account) {
  struct Pending {
    const CostAccount* account;
    tinyxml2::XMLElement* parent;
  };
  // `children` is open to change, so a tree may meet an account twice; it is
  // written once, and a loop put in that way cannot keep the writer going.
  std::unordered_set<const CostAccount*> written;
  std::vector<Pending> pending;
  if (account) pending.push_back({account.get(), parent});
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    if (!written.insert(next.account).second) continue;
    tinyxml2::XMLElement* element = writeAccountElement(next.parent, next.account->getUuid(), next.account->getName());
    const auto& children = next.account->children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (*child) pending.push_back({child->get(), element});
    }
  }
}

bool deserializeCostAccounts(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                             LoadTables& tables) {
  schedule::ActivityManager* schedule = storepoint.activityManager.get();
  if (schedule != nullptr) {
    if (const tinyxml2::XMLElement* section = storepointElement->FirstChildElement("cost_accounts")) {
      const tinyxml2::XMLElement* rootElement = section->FirstChildElement("cost_account");
      if (rootElement == nullptr) {
        LOG(WARNING) << "<cost_accounts> holds no cost account: the schedule starts with \"" << kTotalProjectName
                     << "\"";
        if (installRoot(*schedule, makeTotalProjectCostAccount(schedule))) return true;
      } else if (installRoot(*schedule, readNestedTree(rootElement, schedule))) {
        return true;
      }
    } else if (const tinyxml2::XMLElement* legacy = storepointElement->FirstChildElement("allcostaccounts")) {
      tables.legacyCostAccounts.clear();
      if (installRoot(*schedule, readLegacyTree(legacy, schedule, tables))) return true;
      installRoot(*schedule, makeTotalProjectCostAccount(schedule));
    }
  }
  LOG(ERROR) << "<cost_accounts> not loaded";
  return false;
}

}  // namespace prj_convert
