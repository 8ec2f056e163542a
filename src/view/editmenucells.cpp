// The Edit menu's table cell commands: Fill Cell, the Copy Cells To
// submenu and its items, and Collapse Network Lines.

#include "cellcommands.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "networklinecommands.h"
#include "projectmanager.h"
#include "view/editmenu.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"

#include <glog/logging.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvanto {

namespace {

// The items stay below the ids the main frame routes from 1001 on.
constexpr std::size_t kMostCopyTargets = command::CopyCellsToLast - command::CopyCellsToFirst + 1;

// A column title may span lines, which a menu item cannot show: "Early\nStart" becomes "Early
// Start". Replacing single bytes leaves multi-byte UTF-8 characters whole, since none of them
// contains a newline byte.
std::string oneLine(std::string title) {
  std::replace(title.begin(), title.end(), '\n', ' ');
  return title;
}

}  // namespace

// An item's id is its index in the returned list plus CopyCellsToFirst, so the caller has to keep
// that list for as long as the items exist. Without a layout or a focused column the list is
// empty.
std::vector<schedule::TableColumn> EditMenu::buildCopyCellsMenu(wxMenu& submenu, const schedule::Layout* layout,
                                                                const std::shared_ptr<schedule::Column>& focused,
                                                                const std::vector<schedule::TableColumn>& previous) {
  std::vector<schedule::TableColumn> targets;
  if (layout != nullptr && focused != nullptr) {
    for (const schedule::TableColumn& entry : layout->getTableManager().getColumns()) {
      // Stopping here keeps the ids within the range reserved for these items: with the first id 2
      // and 999 entries, the last one gets id 1000.
      if (targets.size() == kMostCopyTargets) break;
      if (!editing::CopyCellsToCommand::canCopy(focused, entry.column)) continue;
      // The focused column is left out by comparing names, not pointers, so another object for the
      // same column is skipped too.
      if (std::string(entry.column->name()) == focused->name()) continue;
      targets.push_back(entry);
    }
  }
  // An equal list means that the items already match, so the menu is not rebuilt.
  if (targets == previous) return targets;
  while (submenu.GetMenuItemCount() > 0) submenu.Destroy(submenu.FindItemByPosition(0));
  // The fourth entry, index 3, gets id 5. The label has its line breaks removed, while the
  // column's name becomes the help text.
  for (std::size_t index = 0; index < targets.size(); ++index) {
    submenu.Append(command::CopyCellsToFirst + static_cast<int>(index),
                   wxString::FromUTF8(oneLine(targets[index].label)),
                   wxString::FromUTF8(targets[index].column->name()));
  }
  return targets;
}

void EditMenu::fillCopyCellsMenu(wxMenu& submenu) {
  const ProjectDocument* document = context_.document();
  if (document == nullptr) return;
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  const std::shared_ptr<schedule::Column>& focused = document->getEditedProject().getSelection().getFocusedColumn();
  // The submenu is new and has no items, so it is compared with an empty list. Passing
  // copyTargets_ would leave it empty whenever the columns had not changed.
  std::vector<schedule::TableColumn> targets = buildCopyCellsMenu(submenu, layout, focused, {});
  // The Edit menu's items stand for the same list, so they follow it.
  if (wxMenu* editItems = context_.menus().copyCellsTo) buildCopyCellsMenu(*editItems, layout, focused, copyTargets_);
  // The member is replaced last, because the call for the Edit menu still compares with the list
  // its items were built from. Afterwards both menus share one list, and an id means the same
  // column in either.
  copyTargets_ = std::move(targets);
}

void EditMenu::onEditFillCell(wxCommandEvent&) {
  const MenuTrace trace("Edit > Fill Cell");
  ProjectDocument* document = context_.document();
  document->submit(std::make_unique<editing::FillCellCommand>(document->getEditedProject().getSelection(),
                                                              context_.commandMessages()));
}

void EditMenu::onEditCopyCellTo(wxCommandEvent& event) {
  const MenuTrace trace("Edit > Copy Cell To");
  // An id below the first one wraps round to a huge index, so the check below tests the id itself
  // as well as the index.
  const auto index = static_cast<std::size_t>(event.GetId() - command::CopyCellsToFirst);
  if (event.GetId() < command::CopyCellsToFirst || index >= copyTargets_.size()) {
    LOG(ERROR) << "Trying to Copy Cells To a column outside of the column count";
    return;
  }
  ProjectDocument* document = context_.document();
  document->submit(std::make_unique<editing::CopyCellsToCommand>(
      copyTargets_[index].column, document->getEditedProject().getSelection(), context_.commandMessages()));
}

void EditMenu::onEditCollapseNetworkLines(wxCommandEvent&) {
  const MenuTrace trace("Edit > Collapse Network Lines");
  collapseSelectedLines();
}

void EditMenu::collapseSelectedLines() {
  ProjectDocument* document = context_.document();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  // The layout is tested only after the selection is read, and either one missing ends the command
  // before anything is submitted.
  const std::vector<const schedule::Activity*> selected = document->getEditedProject().getSelection().getActivities();
  if (!layout || selected.empty()) return;
  std::vector<schedule::Uuid> activities;
  std::int32_t lowest = 0;
  for (const auto& [uuid, line] : layout->getNetworkLines(selected)) {
    lowest = activities.empty() ? line : std::min(lowest, line);
    activities.push_back(uuid);
  }
  document->submit(std::make_unique<editing::ChangeNetworkLineCommand>(std::move(activities), lowest,
                                                                       &document->getEditedProject()));
}

void EditMenu::updateCollapseMenu() {
  const ProjectDocument* document = context_.document();
  wxMenu* edit = context_.menus().edit;
  // The item is looked up first because wxMenu::Enable asserts on an id that the menu does not
  // hold.
  if (edit == nullptr || document == nullptr || edit->FindItem(command::CollapseNetworkLines) == nullptr) return;
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  edit->Enable(command::CollapseNetworkLines, layout != nullptr && layout->getViewKind() == schedule::Layout::Network);
}

}  // namespace orvanto
