/*
 * Builds the right-button menus of the bar chart and the network as plain lists of entries, then
 * shows them. Both builders work from the ChartMenuFacts they are given and append groups in the
 * order the user sees them, sharing helpers for what the two charts have in common. popUpChartMenu
 * hands the finished list to a replacement presenter when one is set, and otherwise has makeMenu
 * turn it into a wxMenu. That presenter is the one piece of state kept between calls.
 */
#include "view/chartcontextmenus.h"

#include "ground/commandids.h"
#include "view/unservedcommands.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace orvanto {

// `enabled` is a request, not the final state: an id for which unservedWork returns something
// comes out greyed even when the caller passes true.
ChartMenuEntry item(int id, std::string text, bool enabled, std::string help) {
  // A command whose work is not built yet shows, but cannot be chosen.
  return {ChartMenuEntry::Item, id, std::move(text), std::move(help), enabled && unservedWork(id) == nullptr, {}};
}

ChartMenuEntry separator() { return {ChartMenuEntry::Separator, 0, {}, {}, true, {}}; }

void addClipboard(std::vector<ChartMenuEntry>& menu, bool anySelected, bool deleteEnabled) {
  menu.push_back(item(command::Cut, "C&ut\tCtrl+X", anySelected));
  menu.push_back(item(command::Copy, "&Copy\tCtrl+C", anySelected));
  menu.push_back(item(command::Paste, "&Paste\tCtrl+V"));
  menu.push_back(item(command::Delete, "&Delete\tDelete", deleteEnabled));
}

namespace {

// The parts of bars and network boxes that the menus tell apart.
constexpr std::int32_t kBarBody = 3;
// The bar chart and the network number their parts separately, so 3 is a bar's body in one and the
// finish tie in the other. Compare a part only with the constants of the chart it came from.
constexpr std::int32_t kStartTie = 2;
constexpr std::int32_t kFinishTie = 3;

void addNotesAndFields(std::vector<ChartMenuEntry>& menu) {
  menu.push_back(item(command::ViewTaskNotes, "Edit Tasks Notes..."));
  menu.push_back(item(command::ViewUserDefinedFields, "Edit User Defined Fields..."));
  menu.push_back(separator());
}

// The group brings its own closing separator, so a click on no relationship leaves no stray line.
// One line whose relationship the schedule no longer has also adds nothing. With ends A and B, the
// lag entry reads "Lag (A to B) To...".
void addRelationships(std::vector<ChartMenuEntry>& menu, const ChartMenuFacts& facts) {
  if (facts.relationshipRegions >= 2) {
    menu.push_back(item(command::EditRelationships, "Edit Relationships..."));
    menu.push_back(separator());
  } else if (facts.relationshipRegions == 1 && facts.relationship) {
    const std::string ends = facts.relationship->predecessor + " to " + facts.relationship->successor;
    menu.push_back(item(command::EditRelationships, "Edit Relationship..."));
    menu.push_back(item(command::LagTo, "Lag (" + ends + ") To..."));
    menu.push_back(item(command::DeleteRelationship, "Delete Relationship (" + ends + ")"));
    menu.push_back(separator());
  }
}

}  // namespace

void addLinkSubmenus(std::vector<ChartMenuEntry>& menu, std::size_t selectedCount) {
  const bool linkable = selectedCount >= 2;
  // The selection count greys the submenu itself; the entries inside keep their own state, so with
  // one activity selected they can still be marked enabled under a disabled parent.
  ChartMenuEntry link{ChartMenuEntry::Submenu, command::LinkMenu, "&Link Selection", {}, linkable, {}};
  link.entries = {
      item(command::LinkFS, "Link F to S\tCtrl+L", true,
           "Create Finish-to-Start relationships between all selected activities."),
      item(command::LinkSF, "Link S to F", true,
           "Create Start-to-Finish relationships between all selected activities."),
      item(command::LinkFF, "Link F to F", true,
           "Create Finish-to-Finish relationships between all selected activities."),
      item(command::LinkSS, "Link S to S", true,
           "Create Start-to-Start relationships between all selected activities."),
  };
  ChartMenuEntry unlink{ChartMenuEntry::Submenu, command::UnlinkMenu, "&Unlink Selection", {}, linkable, {}};
  unlink.entries = {
      item(command::UnlinkAll, "Unlink All\tCtrl+Shift+L", true,
           "Remove all predecessors and successors of the selected activities."),
      item(command::UnlinkFS, "Unlink F to S", true,
           "Remove any Finish-to-Start relationships that exist between selected activities."),
      item(command::UnlinkSF, "Unlink S to F", true,
           "Remove any Start-to-Finish relationships that exist between selected activities."),
      item(command::UnlinkFF, "Unlink F to F", true,
           "Remove any Finish-to-Finish relationships that exist between selected activities."),
      item(command::UnlinkSS, "Unlink S to S", true,
           "Remove any Start-to-Start relationships that exist between selected activities."),
  };
  menu.push_back(std::move(link));
  menu.push_back(std::move(unlink));
}

namespace {

// Being a local static, the presenter is constructed on first use, whichever caller comes first.
// It starts empty, which popUpChartMenu takes as the toolkit's own pop-up.
ChartMenuPresenter& presenter() {
  static ChartMenuPresenter shown;
  return shown;
}

ChartMenuEntry activityEditorToggle(const ChartMenuFacts& facts) {
  return item(command::ViewActivityEditor, facts.activityEditorShown ? "Hide Activity Editor" : "Show Activity Editor");
}

}  // namespace

std::vector<ChartMenuEntry> barchartContextMenu(const ChartMenuFacts& facts) {
  std::vector<ChartMenuEntry> menu;
  const bool anySelected = facts.selectedCount > 0;
  if (facts.activityPart == kBarBody) addNotesAndFields(menu);
  addRelationships(menu, facts);
  addClipboard(menu, anySelected, anySelected);
  // The separator belongs to the optional entry and is added with it, since the next group starts
  // with one of its own.
  if (facts.developerTools) {
    menu.push_back(separator());
    menu.push_back(item(command::ViewHideOtherPaths, "Hide Other Paths (feature preview)", anySelected));
  }
  menu.push_back(separator());
  addLinkSubmenus(menu, facts.selectedCount);
  menu.push_back(separator());
  menu.push_back(activityEditorToggle(facts));
  menu.push_back(item(command::ViewNetwork, "Switch to Network View"));
  return menu;
}

std::vector<ChartMenuEntry> networkContextMenu(const ChartMenuFacts& facts) {
  std::vector<ChartMenuEntry> menu;
  const bool anySelected = facts.selectedCount > 0;
  if (facts.activityPart != 0) {
    if (facts.activityPart == kStartTie) {
      menu.push_back(
          item(command::ViewStartNodeDate, facts.startNodeDateShown ? "Hide Node Date..." : "Show Node Date..."));
    } else if (facts.activityPart == kFinishTie) {
      menu.push_back(
          item(command::ViewFinishNodeDate, facts.finishNodeDateShown ? "Hide Node Date..." : "Show Node Date..."));
    }
    addNotesAndFields(menu);
  }
  addRelationships(menu, facts);
  // Delete follows the image when the click is on a loose one, while Cut and Copy still follow the
  // activities. With three activities selected and no image selected, a click on an image offers
  // Cut and Copy but greys Delete.
  addClipboard(menu, anySelected, facts.onLooseImage ? facts.looseImageSelected : anySelected);
  menu.push_back(separator());
  addLinkSubmenus(menu, facts.selectedCount);
  menu.push_back(separator());
  menu.push_back(activityEditorToggle(facts));
  menu.push_back(item(command::ViewBarChart, "Switch to Barchart View"));
  menu.push_back(separator());
  if (anySelected) menu.push_back(item(command::CollapseSelectedLines, "Collapse Selected Lines"));
  // The label changes at two selected, the same limit groupNetworkLinesByActivityCodes uses: with
  // one selected the command groups the whole schedule, so it says "All".
  menu.push_back(item(command::GroupByActivityCodes,
                      facts.selectedCount >= 2 ? "Group Selected by Activity Codes" : "Group All by Activity Codes"));
  return menu;
}

std::unique_ptr<wxMenu> makeMenu(const std::vector<ChartMenuEntry>& entries) {
  auto menu = std::make_unique<wxMenu>();
  for (const ChartMenuEntry& entry : entries) {
    switch (entry.kind) {
      case ChartMenuEntry::Separator:
        menu->AppendSeparator();
        break;
      case ChartMenuEntry::Submenu: {
        // wxMenu owns an appended submenu and deletes it with itself, hence release(); keeping the
        // unique_ptr would delete it twice. The recursion handles nesting of any depth.
        wxMenuItem* added = menu->Append(entry.id, wxString::FromUTF8(entry.text), makeMenu(entry.entries).release(),
                                         wxString::FromUTF8(entry.help));
        added->Enable(entry.enabled);
        break;
      }
      case ChartMenuEntry::Item:
        menu->Append(entry.id, wxString::FromUTF8(entry.text), wxString::FromUTF8(entry.help))->Enable(entry.enabled);
        break;
    }
  }
  return menu;
}

void popUpChartMenu(wxWindow& window, const std::vector<ChartMenuEntry>& entries, const wxPoint& position) {
  if (presenter()) {
    presenter()(window, entries, position);
    return;
  }
  std::unique_ptr<wxMenu> menu = makeMenu(entries);
  // PopupMenu does not take ownership and returns once the menu is closed, so the local pointer
  // outlives its use.
  window.PopupMenu(menu.get(), position);
}

void setChartMenuPresenter(ChartMenuPresenter replacement) { presenter() = std::move(replacement); }

}  // namespace orvanto
