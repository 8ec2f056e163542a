// The project view's table cell commands: Fill Cell, the Copy Cells To
// submenu and its items, and Collapse Network Lines.

#include "cellcommands.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/menutrace.h"
#include "view/projectview.h"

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

// Works on its own copy of the title and swaps each line feed for a space, so "Early\nStart"
// becomes "Early Start" and the length stays the same.
std::string oneLine(std::string title) {
  std::replace(title.begin(), title.end(), '\n', ' ');
  return title;
}

}  // namespace

// Collects the layout's columns that can take the focused column's cells and gives the entry at
// index i the id CopyCellsToFirst + i. The caller has to keep the returned list, because
// onEditCopyCellTo turns an id back into a column by that index. Without a layout or a focused
// column the list is empty.
std::vector<schedule::TableColumn> ProjectView::buildCopyCellsMenu(wxMenu& submenu, const schedule::Layout* layout,
                                                                   const std::shared_ptr<schedule::Column>& focused,
                                                                   const std::vector<schedule::TableColumn>& previous) {
  std::vector<schedule::TableColumn> targets;
  if (layout != nullptr && focused != nullptr) {
    for (const schedule::TableColumn& entry : layout->getTableManager().getColumns()) {
      // The cap counts accepted columns, not scanned ones, so a skipped column uses up no id.
      if (targets.size() == kMostCopyTargets) break;
      if (!editing::CopyCellsToCommand::canCopy(focused, entry.column)) continue;
      if (std::string(entry.column->name()) == focused->name()) continue;
      targets.push_back(entry);
    }
  }
  // An unchanged list leaves the submenu's items standing; otherwise they are all destroyed from
  // the front and made again.
  if (targets == previous) return targets;
  while (submenu.GetMenuItemCount() > 0) submenu.Destroy(submenu.FindItemByPosition(0));
  for (std::size_t index = 0; index < targets.size(); ++index) {
    submenu.Append(command::CopyCellsToFirst + static_cast<int>(index),
                   wxString::FromUTF8(oneLine(targets[index].label)),
                   wxString::FromUTF8(targets[index].column->name()));
  }
  return targets;
}

void ProjectView::fillCopyCellsMenu(wxMenu& submenu) {
  const ProjectDocument* document = projectDocument();
  if (document == nullptr) return;
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  const std::shared_ptr<schedule::Column>& focused = document->getEditedProject().getSelection().getFocusedColumn();
  std::vector<schedule::TableColumn> targets = buildCopyCellsMenu(submenu, layout, focused, {});
  // The Edit menu's items stand for the same list, so they follow it.
  if (menus_.copyCellsTo != nullptr) buildCopyCellsMenu(*menus_.copyCellsTo, layout, focused, copyTargets_);
  // Stored only after the Edit menu was compared with the old list: stored earlier, the two would
  // match and that menu would keep its old items.
  copyTargets_ = std::move(targets);
}

void ProjectView::onEditFillCell(wxCommandEvent&) {
  const MenuTrace trace("Edit > Fill Cell");
  ProjectDocument* document = projectDocument();
  document->submit(
      std::make_unique<editing::FillCellCommand>(document->getEditedProject().getSelection(), getCommandMessages()));
}

void ProjectView::onEditCopyCellTo(wxCommandEvent& event) {
  const MenuTrace trace("Edit > Copy Cell To");
  // With three targets, CopyCellsToFirst + 2 gives index 2 and passes, while CopyCellsToFirst + 3
  // gives 3 and is refused. An id below the first would wrap to a huge index; the id test below
  // refuses it too.
  const auto index = static_cast<std::size_t>(event.GetId() - command::CopyCellsToFirst);
  if (event.GetId() < command::CopyCellsToFirst || index >= copyTargets_.size()) {
    LOG(ERROR) << "Trying to Copy Cells To a column outside of the column count";
    return;
  }
  ProjectDocument* document = projectDocument();
  document->submit(std::make_unique<editing::CopyCellsToCommand>(
      copyTargets_[index].column, document->getEditedProject().getSelection(), getCommandMessages()));
}

void ProjectView::onEditCollapseNetworkLines(wxCommandEvent&) {
  const MenuTrace trace("Edit > Collapse Network Lines");
  collapseSelectedLines();
}

void ProjectView::updateCollapseMenu() {
  const ProjectDocument* document = projectDocument();
  // wxMenu::Enable asserts on an id the menu lacks, hence the FindItem test first.
  if (menus_.edit == nullptr || document == nullptr || menus_.edit->FindItem(command::CollapseNetworkLines) == nullptr)
    return;
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  menus_.edit->Enable(command::CollapseNetworkLines,
                      layout != nullptr && layout->getViewKind() == schedule::Layout::Network);
}

}  // namespace orvanto
