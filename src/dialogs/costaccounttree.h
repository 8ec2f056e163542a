#pragma once
// The three-column cost account tree ("Account", "Budget", "Cost To Date")
// that the cost account editor and the picker both show, and its rows: each
// row carries its account as CostAccountClientData, and its sums include the
// accounts below it.
//
//   wxTreeListCtrl* tree = createCostAccountTree(this, ConvertDialogToPixels(wxSize(233, 185)));
//   fillCostAccountTree(*tree, root, tree->GetRootItem(), editing::costAccountTotals(*root, method), {});
//
// GUI thread only.

#include "costaccount.h"
#include "costaccountedits.h"

#include <wx/treelist.h>

#include <functional>
#include <memory>

namespace orvanto {

// The tree, id 10001, single selection, with its columns and its icon.
wxTreeListCtrl* createCostAccountTree(wxWindow* parent, const wxSize& size);

// Called with each account and the row made for it.
using CostAccountRowAdded = std::function<void(const std::shared_ptr<schedule::CostAccount>&, wxTreeListItem)>;

// A row for `account`, last under `parent`, then rows for its children in
// their order; every row expanded.
void fillCostAccountTree(wxTreeListCtrl& tree, const std::shared_ptr<schedule::CostAccount>& account,
                         wxTreeListItem parent, const editing::CostAccountTotals& totals,
                         const CostAccountRowAdded& added);
// A row for `account` alone, last under `parent`.
wxTreeListItem appendCostAccountRow(wxTreeListCtrl& tree, const std::shared_ptr<schedule::CostAccount>& account,
                                    wxTreeListItem parent, const editing::CostAccountTotals& totals);
// The budget and cost to date columns of `item` from `totals`.
void writeCostAccountSums(wxTreeListCtrl& tree, wxTreeListItem item, const schedule::CostAccount& account,
                          const editing::CostAccountTotals& totals);
// Widens the budget column to its widest amount, never below its own width:
// a large project's total would be cut.
void fitCostAccountAmounts(wxTreeListCtrl& tree);
// The account of a row; null for none or a row without one.
std::shared_ptr<schedule::CostAccount> costAccountOfRow(const wxTreeListCtrl& tree, wxTreeListItem item);

}  // namespace orvanto
