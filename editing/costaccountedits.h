#pragma once
// The cost account editor's working copy: a clone of the schedule's account
// tree and the account each activity is charged to, changed freely and handed
// to the schedule in one command, or dropped.
//
//   CostAccountEdits edits(schedule);
//   auto site = edits.add(civil, "Site A");
//   edits.moveOwnActivities(civil, site->getUuid());
//   edits.remove(drains, CostAccountEdits::ToParent);
//   document.submit(edits.makeCommand(messages));
//
// The clone lives in the same schedule, so each account's activity set holds
// the live activities it will hold once the command is done; the activities
// themselves are never copied here. An index from account to activities
// answers every question about an account's activities without a walk over
// the schedule. The schedule must not change while the copy is in use.

#include "activity.h"
#include "activitymanager.h"
#include "commandmessages.h"
#include "costaccount.h"
#include "costaccountcommand.h"
#include "currency.h"
#include "uuid.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace editing {

struct AccountTotals {
  schedule::currency_t budget;
  schedule::currency_t costToDate;
};
using CostAccountTotals = std::unordered_map<schedule::Uuid, AccountTotals, schedule::UuidHash>;

// Budget and cost to date of every account from `root` down, each including
// its descendants', in one pass over the accounts' activities (asking each
// account for its sums walks its subtree again).
CostAccountTotals costAccountTotals(const schedule::CostAccount& root, schedule::CostToDateMethod method);

class CostAccountEdits {
 public:
  // Where the activities of a deleted subtree go: the choices of the editor's
  // question, in its order.
  enum DeletedActivitiesGo : int { ToRoot = 0, ToParent = 1 };

  // A copy of `schedule`'s tree; a schedule without one gets an empty root
  // named as a new project's.
  explicit CostAccountEdits(schedule::ActivityManager& schedule);

  const std::shared_ptr<schedule::CostAccount>& getRoot() const { return root_; }
  // Null when the working tree has no account of that uuid.
  std::shared_ptr<schedule::CostAccount> find(const schedule::Uuid& account) const;
  // The account `activity` is charged to in the working copy.
  schedule::Uuid accountOf(const schedule::Activity& activity) const;

  // The account's own activities, then with `descendants` its subtree's, in
  // no promised order.
  std::vector<const schedule::Activity*> activitiesOf(const schedule::Uuid& account, bool descendants) const;
  bool hasActivities(const schedule::Uuid& account, bool descendants) const;

  // A new last child of `parent`, with a new uuid; null (logged) when the
  // tree has no such parent.
  std::shared_ptr<schedule::CostAccount> add(const schedule::Uuid& parent, const std::string& name);
  // Charges every activity of `from` alone (not its sub-accounts) to `to`.
  bool moveOwnActivities(const schedule::Uuid& from, const schedule::Uuid& to);
  // Any name is taken, an empty one or one another account has too.
  bool rename(const schedule::Uuid& account, const std::string& name);
  // Deletes the account with its subtree, after charging the subtree's
  // activities to the root or to the account's parent as `choice` says.
  // Refused (logged, nothing changed) for the root, an unknown account, and,
  // when the subtree has activities, a choice other than ToRoot and ToParent.
  bool remove(const schedule::Uuid& account, int choice);

  // Budget and cost to date of every account of the working tree.
  CostAccountTotals totals(schedule::CostToDateMethod method) const { return costAccountTotals(*root_, method); }

  // The activities whose account differs from the one they are charged to
  // in the schedule, in the schedule's order, each with its new account.
  std::vector<schedule::Activity> changedActivities() const;
  // The command that puts the working tree and the changed accounts in place.
  std::unique_ptr<CostAccountManipCommand> makeCommand(CommandMessages* messages) const;

 private:
  using Members = std::vector<const schedule::Activity*>;

  void charge(const Members& moved, schedule::CostAccount& from, schedule::CostAccount& to);
  void collect(const schedule::CostAccount& account, bool descendants, Members& out) const;

  schedule::ActivityManager& schedule_;
  std::shared_ptr<schedule::CostAccount> root_;
  std::unordered_map<schedule::Uuid, Members, schedule::UuidHash> members_;
  std::unordered_map<const schedule::Activity*, schedule::Uuid> accountOf_;
  std::unordered_set<const schedule::Activity*> moved_;
};

}  // namespace editing
