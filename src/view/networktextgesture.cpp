/*
 * Inserts, edits or drags a free text, depending on what lies under the press. The constructor
 * decides: a known text is opened in the editor, and also dragged if its frame was hit, while a
 * press elsewhere on a valid date goes to insertText. During a drag onMouseEvent writes each new
 * place straight into the layout, with saved_ holding the original. Either the release turns the
 * difference into one command or the destructor restores saved_.
 */
#include "view/networktextgesture.h"

#include "bitmapmanager.h"
#include "document/projectdocument.h"
#include "layout/font.h"
#include "layout/layout.h"
#include "looseitemcommands.h"
#include "mouseregionsnetwork.h"
#include "networklineheight.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "view/chartgestures.h"
#include "view/looseitemselection.h"
#include "view/networkgesturegeometry.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <wx/event.h>

namespace orvanto {

namespace {

constexpr const char* kReason = "draw network text";

}  // namespace

std::shared_ptr<MouseAction> makeDrawNetworkText(const GestureRequest& request) {
  return makeAtPressOnChart<MA_DrawNetworkText>(request);
}

void registerNetworkTextGesture() { setGestureFactory(MouseAction::DrawNetworkText, makeDrawNetworkText); }

// line_ is computed through lineHeight(), which reads projectView_, so projectView_ must stay
// declared before line_ in the class.
MA_DrawNetworkText::MA_DrawNetworkText(ViewHost* view, double x, double y, const visualization::MouseRegion* region)
    : MouseAction(view, DrawNetworkText),
      projectView_(view),
      chart_(view->getChartWindow()),
      date_(view->getVisualizer().getDateForDevUnits(x)),
      line_(pressLine(y, lineHeight())) {
  schedule::Layout* active = layout();
  const auto* pressed = region && region->getType() == visualization::MR_NETWORKLOOSETEXT
                            ? static_cast<const visualization::MR_NetworkLooseText*>(region)
                            : nullptr;
  // A region whose text the layout no longer has counts as empty chart and leads to an insertion.
  if (pressed && active && active->hasLooseText(pressed->getId())) {
    id_ = pressed->getId();
    projectView_->getLooseItemSelection().setEditedLooseText(id_);
    projectView_->getLooseItemSelection().showLooseTextEditor(true);
    // Only the frame starts a drag. Elsewhere on the text moving_ stays false, so the destructor
    // has nothing to restore.
    if (pressed->isFrame()) {
      saved_ = active->getLooseText(id_);
      moving_ = true;
      offsetX_ = x - projectView_->getVisualizer().getDevUnitsForDate(saved_.position.date);
      offsetY_ = y - saved_.position.line * lineHeight();
    }
  } else if (!date_.is_not_a_date_time()) {
    insertText();
  }
  postHints(editing::ProjectViewUpdateHints::Chart, kReason);
}

// committed_ is set by a release that ends a drag; without it the drag was broken off and the
// layout still holds a provisional place.
MA_DrawNetworkText::~MA_DrawNetworkText() {
  if (!moving_ || committed_) return;
  schedule::Layout* active = layout();
  if (active && active->hasLooseText(id_)) {
    active->updateLooseText(id_, saved_);
    postHints(editing::ProjectViewUpdateHints::Chart, kReason);
  }
}

// Looked up at each call, so the gesture keeps no layout pointer between events.
schedule::Layout* MA_DrawNetworkText::layout() const {
  schedule::ProjectManager* project = projectView_->getVisualizedProject();
  return project ? project->getActiveLayout() : nullptr;
}

double MA_DrawNetworkText::lineHeight() const {
  const schedule::Layout* active = layout();
  return active ? visualization::networkLineHeight(*active) : visualization::kDefaultNetworkLineHeight;
}

void MA_DrawNetworkText::insertText() {
  ProjectDocument* document = projectDocumentOf(projectView_);
  if (document == nullptr) return;
  const schedule::font_t georgia{
      "Georgia", 12, schedule::font_t::Roman, schedule::font_t::NormalWeight, schedule::font_t::NormalStyle, false};
  projectView_->getLooseItemSelection().setEditedLooseText(-1);
  // The text edited so far gets its undo step before the new one is made.
  projectView_->getLooseItemSelection().synchronizeLooseTextEditor();
  auto command = std::make_unique<editing::LooseTextCreateCommand>(
      schedule::LooseText(date_, "Text", line_, georgia), projectView_->getLooseItemSelection().getLooseItemView());
  // submit takes the ownership, so this plain pointer is kept to read the new id. When submit
  // answers false it is not used again and id_ stays -1.
  editing::LooseTextCreateCommand* created = command.get();
  if (!document->submit(std::move(command))) return;
  // The processor keeps the command it ran.
  id_ = created->getId();
  projectView_->getLooseItemSelection().setEditedLooseText(id_);
  projectView_->getLooseItemSelection().showLooseTextEditor(true);
}

wxCursor MA_DrawNetworkText::getCursor() const {
  if (moving_) return wxCursor(wxCURSOR_SIZING);
  return BitmapManager::instance().getCursor(CursorSlot::NetworkText);
}

bool MA_DrawNetworkText::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* /*region*/) {
  if (chart_ == nullptr) return true;
  const wxRealPoint pointer = chart_->windowToCanvas(event.GetX(), event.GetY());
  // The offsets are 0 unless a frame is dragged, so otherwise this is the pointer itself.
  const double x = pointer.x - offsetX_;
  const double y = pointer.y - offsetY_;
  const schedule::Instant date = projectView_->getVisualizer().getDateForDevUnits(x);
  const bool valid = !date.is_not_a_date_time() && y >= 0.0;
  schedule::Layout* active = layout();
  const bool textThere = active && id_ != -1 && active->hasLooseText(id_);
  // Changes only the date and the line of a fresh copy, so the text's other properties stay as the
  // layout has them. An invalid place leaves the text where the last valid event put it.
  if (valid && moving_ && textThere && !event.LeftUp()) {
    schedule::LooseText moved = active->getLooseText(id_);
    moved.position.date = date;
    moved.position.line = lineAt(y, lineHeight());
    active->updateLooseText(id_, moved);
  }
  if (valid && event.LeftUp()) {
    if (moving_ && textThere) {
      const schedule::LooseText moved = active->getLooseText(id_);
      // The step must undo to where the drag began, so the layout holds the
      // old place again when the command reads it.
      active->updateLooseText(id_, saved_);
      committed_ = true;
      // A text dropped where it began makes no undo step.
      if (!(moved == saved_)) {
        if (ProjectDocument* document = projectDocumentOf(projectView_)) {
          document->submit(std::make_unique<editing::LooseTextManipCommand>(
              moved, id_, saved_, projectView_->getLooseItemSelection().getLooseItemView()));
        }
      }
    }
    postHints(editing::ProjectViewUpdateHints::Chart, kReason);
    return true;
  }
  postHints(editing::ProjectViewUpdateHints::Chart | autoScrollIfDue(event), kReason);
  return false;
}

}  // namespace orvanto
