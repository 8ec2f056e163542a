/*
 * Builds and fills a three-column tree control in which each row holds a cost account and shows
 * its budget and cost to date. The recursive fill adds a row, reports it through a callback, then
 * descends to the children. Sums come from a totals map looked up by account uuid, so rows can be
 * rewritten later from fresh totals. Client data attached to the row leads back from a selected
 * row to its account.
 */
#include "dialogs/costaccounttree.h"

#include "bitmapmanager.h"
#include "currency.h"
#include "dialogs/costaccountclientdata.h"

#include <wx/imaglist.h>
#include <wx/translation.h>
#include <algorithm>

namespace orvanto {

namespace {

constexpr wxWindowID kTreeId = 10001;
constexpr int kAmountWidth = 70;

wxString amount(const schedule::currency_t& value) { return wxString::FromUTF8(schedule::formatCurrency(value)); }

}  // namespace

wxTreeListCtrl* createCostAccountTree(wxWindow* parent, const wxSize& size) {
  auto* tree = new wxTreeListCtrl(parent, kTreeId, wxDefaultPosition, size, wxTL_SINGLE, "wxTreeListCtrl");
  tree->AppendColumn(_("Account"), 150);
  tree->AppendColumn(_("Budget"), kAmountWidth, wxALIGN_RIGHT);
  tree->AppendColumn(_("Cost To Date"), kAmountWidth, wxALIGN_RIGHT);
  // A picture the program did not register is logged and left out.
  const wxBitmap& money = BitmapManager::instance().getBitmap("money-1x.png");
  if (money.IsOk()) {
    auto* images = new wxImageList(16, 16, true, 1);
    images->Add(money);
    // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave that
    // to the caller.
    tree->AssignImageList(images);
  }
  return tree;
}

void writeCostAccountSums(wxTreeListCtrl& tree, wxTreeListItem item, const schedule::CostAccount& account,
                          const editing::CostAccountTotals& totals) {
  // An account absent from the totals gets default-constructed sums, so both cells are still
  // written and no old amount stays behind.
  const auto found = totals.find(account.getUuid());
  const editing::AccountTotals sums = found == totals.end() ? editing::AccountTotals{} : found->second;
  tree.SetItemText(item, 1, amount(sums.budget));
  tree.SetItemText(item, 2, amount(sums.costToDate));
}

wxTreeListItem appendCostAccountRow(wxTreeListCtrl& tree, const std::shared_ptr<schedule::CostAccount>& account,
                                    wxTreeListItem parent, const editing::CostAccountTotals& totals) {
  // Without an image list index 0 would refer to nothing, so the row is then made with no image.
  const int image = tree.GetImageList() != nullptr ? 0 : wxTreeListCtrl::NO_IMAGE;
  // The tree owns the client data from here on and deletes it together with the row.
  const wxTreeListItem item =
      tree.AppendItem(parent, wxString::FromUTF8(account->getName()), image, image, new CostAccountClientData(account));
  writeCostAccountSums(tree, item, *account, totals);
  return item;
}

void fillCostAccountTree(wxTreeListCtrl& tree, const std::shared_ptr<schedule::CostAccount>& account,
                         wxTreeListItem parent, const editing::CostAccountTotals& totals,
                         const CostAccountRowAdded& added) {
  const wxTreeListItem item = appendCostAccountRow(tree, account, parent, totals);
  // The callback runs before the children are added, so a listener hears of a parent before its
  // descendants.
  if (added) added(account, item);
  for (const auto& child : account->children) fillCostAccountTree(tree, child, item, totals, added);
  // Expanding comes last because a row has nothing to open until its children exist.
  tree.Expand(item);
}

// Measures the budget text of every row, nested ones included, and only ever widens the column.
// With unscaled pixels, a widest text of 90 gives 106 and the column grows from 70; a text of 50
// gives 66 and nothing changes.
void fitCostAccountAmounts(wxTreeListCtrl& tree) {
  int widest = 0;
  for (wxTreeListItem item = tree.GetFirstItem(); item.IsOk(); item = tree.GetNextItem(item))
    widest = std::max(widest, tree.GetTextExtent(tree.GetItemText(item, 1)).GetWidth());
  // Room for the cell's own margins.
  const int wanted = widest + tree.FromDIP(16);
  if (wanted > tree.GetColumnWidth(1)) tree.SetColumnWidth(1, std::max(wanted, kAmountWidth));
}

std::shared_ptr<schedule::CostAccount> costAccountOfRow(const wxTreeListCtrl& tree, wxTreeListItem item) {
  if (!item.IsOk()) return nullptr;
  // The cast gives null both for a row without data and for data of another type.
  const auto* data = dynamic_cast<const CostAccountClientData*>(tree.GetItemData(item));
  return data != nullptr ? data->getCostAccount() : nullptr;
}

}  // namespace orvanto
