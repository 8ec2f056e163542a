#pragma once
// The project window's Edit menu (editinsertmenus.h builds it): the selection
// commands, Delete, Fill Cell and the Copy Cells To columns, linking and
// unlinking the selected activities, renumbering activities, and collapsing
// their network lines.
// Its items follow the selection and the view type. Cut, Copy and Paste are
// ClipboardCommands', Find & Replace is FindReplaceCommand's.

#include "columns/column.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxCommandEvent;
class wxMenu;

namespace schedule {
class Activity;
class Layout;
}  // namespace schedule

namespace orvanto {

class MenuContext;

class EditMenu {
 public:
  // The `data` of the Unlink All row: every type goes.
  static constexpr std::int32_t kUnlinkAll = -1;

  explicit EditMenu(MenuContext& context) : context_(context) {}
  EditMenu(const EditMenu&) = delete;
  EditMenu& operator=(const EditMenu&) = delete;

  // Builds the menu into the context's menus, its items in step with the
  // view type and the selection; false without a frame.
  bool createEditMenu();
  // Delete, Fill Cell, Copy Cells To (with its columns), Link Selection,
  // Unlink Selection and Insert's Related Activity follow the selection's
  // size.
  void refreshSelectionPanes();
  // Collapse Network Lines serves the network only.
  void updateCollapseMenu();

  void onEditSelectAll(wxCommandEvent& event);
  void onEditInvertSelection(wxCommandEvent& event);
  // In an editable text box with the keyboard focus, removes the selected
  // characters or the one after the caret; otherwise deletes the selected
  // activities as one step once the planner agrees, the selection moving on
  // first; with none selected the event goes on.
  void onEditDelete(wxCommandEvent& event);
  // Links the selected activities in row order with relationships of `type`
  // (schedule::Relationship::Type), as one step.
  void onEditLink(wxCommandEvent& event, std::int32_t type);
  // Deletes the relationships of `type` among the selected activities, or of
  // every type for kUnlinkAll, as one step; nothing when there are none.
  void onEditUnlink(wxCommandEvent& event, std::int32_t type);
  // Fill Cell and the Copy Cells To items (ids 2 + the index of their entry
  // in the copy-target list) act on the selection's focused column.
  void onEditFillCell(wxCommandEvent& event);
  void onEditCopyCellTo(wxCommandEvent& event);
  void onEditCollapseNetworkLines(wxCommandEvent& event);
  // New IDs for every activity of the active schedule, or the selected ones,
  // in the order the view shows them, as one step once the planner chose
  // them (editrenumber.cpp); nothing in a view that has no such order.
  void onEditRenumberAll(wxCommandEvent& event);
  void onEditRenumberSelected(wxCommandEvent& event);
  // The selected activities all go to the lowest of their network lines.
  void collapseSelectedLines();
  // Fills the table's context menu's fresh Copy Cells To submenu and keeps
  // its list as the menu's.
  void fillCopyCellsMenu(wxMenu& submenu);
  const std::vector<schedule::TableColumn>& getCopyTargets() const { return copyTargets_; }

 private:
  // The columns of `layout`'s table that can take the values of `focused`,
  // in table order, at most 999; `submenu` gets one item per entry unless
  // the list equals `previous`, when it stays as it is. Titles show on one
  // line.
  static std::vector<schedule::TableColumn> buildCopyCellsMenu(wxMenu& submenu, const schedule::Layout* layout,
                                                               const std::shared_ptr<schedule::Column>& focused,
                                                               const std::vector<schedule::TableColumn>& previous);

  void renumber(std::vector<schedule::Activity*> activities);

  MenuContext& context_;
  std::vector<schedule::TableColumn> copyTargets_;
};

}  // namespace orvanto
