#pragma once
// What the chart's right-button menus offer, worked out from a few facts
// about the click and the view, apart from the toolkit so that every entry,
// id, help text and enabled state can be checked without a display:
//
//   ChartMenuFacts facts;
//   facts.selectedCount = selection.size();
//   facts.activityPart = MR_BarchartActivity::Body;
//   popUpChartMenu(*window, barchartContextMenu(facts), event.GetPosition());
//
// The menus' commands go to the view's command table like those of the
// menu bar. A test replaces the presenter (setChartMenuPresenter) to see
// the menu instead of waiting on a pop-up that only a person can close.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxMenu;
class wxPoint;
class wxWindow;

namespace orvanto {

struct ChartMenuEntry {
  enum Kind { Item, Separator, Submenu };

  Kind kind = Item;
  int id = 0;
  std::string text;
  std::string help;
  bool enabled = true;
  // A submenu's entries.
  std::vector<ChartMenuEntry> entries;

  friend bool operator==(const ChartMenuEntry&, const ChartMenuEntry&) = default;
};

struct ChartMenuFacts {
  // The ID texts of the one relationship under the pointer.
  struct Relationship {
    std::string predecessor;
    std::string successor;
  };

  std::size_t selectedCount = 0;
  // The part of the bar or network box under the pointer (the regions'
  // numbering); 0 when the click is on neither.
  std::int32_t activityPart = 0;
  // Whether the clicked box's start or finish node date is shown; read for
  // the tie handle under the pointer.
  bool startNodeDateShown = false;
  bool finishNodeDateShown = false;
  // Relationship lines under the pointer that are real relationships (not
  // retained-logic connections).
  std::size_t relationshipRegions = 0;
  // With exactly one such line: the relationship, when the schedule still has it.
  std::optional<Relationship> relationship;
  // A click on a loose image of the network, and whether the view has one
  // selected.
  bool onLooseImage = false;
  bool looseImageSelected = false;
  // The setting "developer.tools.enable".
  bool developerTools = false;
  bool activityEditorShown = false;
};

// The bar chart's menu.
std::vector<ChartMenuEntry> barchartContextMenu(const ChartMenuFacts& facts);
// The network's menu.
std::vector<ChartMenuEntry> networkContextMenu(const ChartMenuFacts& facts);

// The pieces the view's other right-button menus share with the chart's.
ChartMenuEntry item(int id, std::string text, bool enabled = true, std::string help = {});
ChartMenuEntry separator();
// Cut, Copy, Paste and Delete; Cut and Copy need a selection.
void addClipboard(std::vector<ChartMenuEntry>& menu, bool anySelected, bool deleteEnabled);
// "&Link Selection" and "&Unlink Selection", enabled from two selected.
void addLinkSubmenus(std::vector<ChartMenuEntry>& menu, std::size_t selectedCount);

// The toolkit's menu of the entries, submenus included.
std::unique_ptr<wxMenu> makeMenu(const std::vector<ChartMenuEntry>& entries);

// Shows the menu over `window` at `position` (window pixels) and returns
// once it is closed; its command has gone to the window by then.
using ChartMenuPresenter =
    std::function<void(wxWindow& window, const std::vector<ChartMenuEntry>& entries, const wxPoint& position)>;
void popUpChartMenu(wxWindow& window, const std::vector<ChartMenuEntry>& entries, const wxPoint& position);
// Replaces the toolkit's pop-up; an empty function puts it back.
void setChartMenuPresenter(ChartMenuPresenter presenter);

}  // namespace orvanto
