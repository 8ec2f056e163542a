#pragma once
// The cost account tree of a storepoint, in its nested form and the older
// flat form with parent ids.
//
//   <cost_accounts><cost_account uuid=".." description="Total Project">
//     <cost_account uuid=".." description="Civil"/></cost_account></cost_accounts>
//   <allcostaccounts><costaccount id="1" parentid="-1" description="Total Project"/>
//     <costaccount id="2" parentid="1" description="Civil"/></allcostaccounts>
//
// The readers walk the tree with a stack of their own and build at most
// kMaxCostAccountDepth levels, so a file cannot drive them, or the model's
// recursive sums over the tree, arbitrarily deep. Every account of a tree they
// build has its own uuid.

#include "costaccount.h"
#include "native/loadtables.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <cstddef>
#include <memory>

namespace prj_convert {

// Accounts below this many levels (the root is level 1) are dropped, logged
// with their name. Real trees are a handful of levels deep.
inline constexpr std::size_t kMaxCostAccountDepth = 64;

// The root every schedule starts with: "Total Project", a fresh uuid, on
// `schedule`; not installed. Null (logged) without a schedule.
std::shared_ptr<schedule::CostAccount> makeTotalProjectCostAccount(schedule::ActivityManager* schedule);

// Appends "cost_accounts" holding the schedule's root; a schedule without a
// tree is written with a "Total Project" root of a fresh uuid.
void serializeCostAccounts(tinyxml2::XMLElement* storepointElement, const schedule::Storepoint& storepoint);
// Appends one "cost_account" with its subtree, children in their order; an
// account met twice through `children` is written once.
void serializeCostAccount(tinyxml2::XMLElement* parent, const std::shared_ptr<schedule::CostAccount>& account);
// Installs the tree read as the schedule's root: from "cost_accounts" (empty:
// a "Total Project" root), else from the flat "allcostaccounts", whose ids it
// records in tables.legacyCostAccounts after emptying it. An account repeating
// a uuid or id of the tree is dropped with its subtree, logged. False, with
// "<cost_accounts> not loaded", when neither section is there (the root stays)
// or the flat form has no root (the schedule then gets "Total Project").
// An identifier or number that does not convert throws conversion_error.
bool deserializeCostAccounts(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                             LoadTables& tables);

}  // namespace prj_convert
