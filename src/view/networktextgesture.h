#pragma once
// Placing and moving a free text of the network. A press on empty chart in
// the text mode inserts "Text" there as one "Insert text" and opens the Text
// Editor on it; a press on a text edits it, and one on its frame drags it
// along. The text follows the pointer in the layout itself; the release
// puts it back where it stood at the press and submits the move as one step,
// so that Undo brings it back there. A move that does not end in a release
// (Escape, a lost capture) puts the text back.
//
//   registerNetworkTextGesture();
//
// GUI thread only.

#include "view/mousehandler.h"

#include "layout/looseitems.h"

#include <cstdint>
#include <memory>

#include <wx/cursor.h>

namespace schedule {
class Layout;
}

namespace orvanto {

class ProjectViewVisualWindow;
struct GestureRequest;

void registerNetworkTextGesture();

class MA_DrawNetworkText : public MouseAction {
 public:
  // The press at (x, y) in chart units over `region` (null for none).
  MA_DrawNetworkText(ViewHost* view, double x, double y, const visualization::MouseRegion* region);
  ~MA_DrawNetworkText() override;

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

  // The text's id: the one pressed or inserted; -1 when none was.
  std::int32_t getId() const { return id_; }
  bool isMoving() const { return moving_; }

 private:
  schedule::Layout* layout() const;
  double lineHeight() const;
  void insertText();

  ViewHost* projectView_;
  ProjectViewVisualWindow* chart_;
  schedule::Instant date_;
  std::int32_t line_ = 1;
  bool moving_ = false;
  bool committed_ = false;
  std::int32_t id_ = -1;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  // The moved text as it stood at the press.
  schedule::LooseText saved_;
};

std::shared_ptr<MouseAction> makeDrawNetworkText(const GestureRequest& request);

}  // namespace orvanto
