#pragma once
// The account a row of a cost account tree shows, kept as the row's item
// data: one more owner of the account, so the account outlives the row if
// anyone else holds it, and the row never outlives the account.
//
//   tree->SetItemData(item, new CostAccountClientData(account));   // the tree owns it
//   auto* data = dynamic_cast<CostAccountClientData*>(tree->GetItemData(item));
//   std::shared_ptr<schedule::CostAccount> account = data->getCostAccount();

#include "costaccount.h"

#include <wx/clntdata.h>

#include <memory>

namespace orvanto {

class CostAccountClientData : public wxClientData {
 public:
  explicit CostAccountClientData(const std::shared_ptr<schedule::CostAccount>& account) : account_(account) {}

  std::shared_ptr<schedule::CostAccount> getCostAccount() const { return account_; }

 private:
  std::shared_ptr<schedule::CostAccount> account_;
};

}  // namespace orvanto
