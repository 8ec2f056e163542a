#pragma once
// Where a dragged dock pane may land: the activity code pane ("acs") and the
// activity editor ("ae") each keep a dock row of their own. No other pane
// may join the row either of them is on, and neither of them may be dropped
// onto a row some other pane already holds.
//
//   if (!dockDropAllowed("pred", {Top, 1, 0}, docked)) refuse();   // the row of "acs"

#include <string>
#include <vector>

namespace orvanto {

// A dock row: the side of the frame (the toolkit's dock direction), the
// layer and the row in it.
struct DockRow {
  int direction = 0;
  int layer = 0;
  int row = 0;

  friend bool operator==(const DockRow&, const DockRow&) = default;
};

struct DockedPane {
  std::string name;
  DockRow row;
};

// Whether `dragged` may land on `target`, given the panes docked now
// (`dragged` among them or not).
bool dockDropAllowed(const std::string& dragged, const DockRow& target, const std::vector<DockedPane>& docked);

}  // namespace orvanto
