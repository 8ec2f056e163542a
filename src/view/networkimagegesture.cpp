/*
 * Turns a press in the network chart into a picture inserted from a file, a move or a resize.
 * makeDrawNetworkImage chooses by the mouse region under the press, and only a move or a resize
 * gets a gesture object. Its constructor copies the picture's place and size into rect_,
 * onMouseEvent changes that copy as the pointer moves, and describe hands it out for drawing. The
 * layout's own picture stays untouched until the release submits a command to the document.
 */
#include "view/networkimagegesture.h"

#include "bitmapmanager.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "looseitemcommands.h"
#include "mouseregionsnetwork.h"
#include "networklineheight.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "view/chartgestures.h"
#include "view/imagecache.h"
#include "view/looseimagefile.h"
#include "view/looseitemselection.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"
#include "visualizerview.h"

#include <cairo.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <stdexcept>

namespace orvanto {

// wxFileDialog reads this as pairs of a description and its patterns, split by |, so an entry
// needs both halves; the first pair is preselected.
const char* const kOpenImageFilter =
    "All supported formats|*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.pcx;*.pnm;*.tiff;*.tif;"
    "*.BMP;*.GIF;*.JPEG;*.JPG;*.PNG;*.PCX;*.PNM;*.TIFF;*.TIF|"
    "BMP files (*.bmp)|*.bmp;*.BMP|GIF files (*.gif)|*.gif;*.GIF|"
    "JPEG files (*.jpeg;*.jpg)|*.jpeg;*.jpg;*.JPEG;*.JPG|PNG files (*.png)|*.png;*.PNG|"
    "PCX files (*.pcx)|*.pcx;*.PCX|PNM files (*.pnm)|*.pnm;*.PNM|"
    "TIFF files (*.tiff;*.tif)|*.tiff;*.tif;*.TIFF;*.TIF|All files|*.*";

namespace {

constexpr const char* kReason = "draw network image";

schedule::Layout* layoutOf(ViewHost& view) {
  schedule::ProjectManager* project = view.getVisualizedProject();
  return project ? project->getActiveLayout() : nullptr;
}

double lineHeightOf(ViewHost& view) {
  const schedule::Layout* layout = layoutOf(view);
  return layout ? visualization::networkLineHeight(*layout) : visualization::kDefaultNetworkLineHeight;
}

// Does not return, so the code after a call can count on a readable file.
[[noreturn]] void refuse(ViewHost& view, const char* told, const char* thrown) {
  wxMessageBox(told, "Image error", wxOK | wxICON_ERROR, view.GetFrame());
  throw std::runtime_error(thrown);
}

}  // namespace

void insertLooseImageFromFile(ViewHost& view, double x, double y) {
  // Tested before the dialog opens, so a press without a date or above the chart's top asks for
  // nothing.
  const schedule::Instant date = view.getVisualizer().getDateForDevUnits(x);
  if (date.is_not_a_date_time() || y < 0.0) return;
  wxString path;
  {
    // The inner block destroys the dialog before the file is read and before an error box can
    // open.
    wxFileDialog dialog(view.GetFrame(), "Open Image File", wxEmptyString, wxEmptyString, kOpenImageFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    path = dialog.GetPath();
  }
  const std::string chosen = path.utf8_string();
  const LooseImageFile file = readLooseImageFile(chosen);
  if (file.status == LooseImageFile::Unreadable) {
    refuse(view, "Could not open file for reading.", "Could not open file");
  }
  if (file.status != LooseImageFile::Readable) {
    refuse(view, "Could not open file as an image.", "Could not open file as an image");
  }
  ProjectDocument* document = projectDocumentOf(&view);
  if (document == nullptr) return;
  const schedule::LooseImage image(chosen, file.bytes, date, lineAt(y, lineHeightOf(view)));
  document->submit(
      std::make_unique<editing::LooseImageCreateCommand>(image, view.getLooseItemSelection().getLooseItemView()));
}

std::shared_ptr<MouseAction> makeDrawNetworkImage(const GestureRequest& request) {
  const std::optional<wxRealPoint> pressed = pressOnChart(request);
  if (!pressed) return nullptr;
  const wxRealPoint press = *pressed;
  const visualization::MouseRegion* region = request.region;
  // The type tag is tested before the static_cast. The corner passed on tells the constructor what
  // to do: -1 moves, 0 or more resizes.
  if (region && region->getType() == visualization::MR_NETWORKLOOSEIMAGE) {
    const auto* image = static_cast<const visualization::MR_NetworkLooseImage*>(region);
    return std::make_shared<MA_DrawNetworkImage>(request.view, image->getId(), -1, press.x, press.y);
  }
  if (region && region->getType() == visualization::MR_NETWORKLOOSEIMAGESIZER) {
    const auto* sizer = static_cast<const visualization::MR_NetworkLooseImageSizer*>(region);
    return std::make_shared<MA_DrawNetworkImage>(request.view, sizer->getImageId(), sizer->getCorner(), press.x,
                                                 press.y);
  }
  // The inserted picture needs no gesture of its own: the mouse stays free
  // once the dialog is gone.
  insertLooseImageFromFile(*request.view, press.x, press.y);
  return nullptr;
}

void registerNetworkImageGesture() { setGestureFactory(MouseAction::DrawNetworkImage, makeDrawNetworkImage); }

// An early return leaves id_ at -1, and onMouseEvent then answers true at once, as it does after a
// completed release.
MA_DrawNetworkImage::MA_DrawNetworkImage(ViewHost* view, std::int32_t id, int corner, double x, double y)
    : MouseAction(view, DrawNetworkImage), projectView_(view), chart_(view->getChartWindow()) {
  schedule::Layout* layout = layoutOf(*view);
  if (layout == nullptr) return;
  const auto found = layout->findLooseImage(id);
  if (found == layout->getLooseImages().end()) return;
  const schedule::LooseImage& image = found->second;
  // Sized as the chart shows it: a picture that does not decode is the question mark.
  cairo_surface_t* picture = view->getImageCache().getCache(image.fileName, image.image)->surface;
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  if (corner >= 0 && (width <= 0 || height <= 0)) return;
  id_ = id;
  corner_ = corner;
  sizing_ = corner >= 0;
  moving_ = !sizing_;
  if (moving_) projectView_->getLooseItemSelection().setSelectedLooseImage(id_);
  pixelWidth_ = width;
  pixelHeight_ = height;
  scale_ = image.scale;
  rect_.x = projectView_->getVisualizer().getDevUnitsForDate(image.position.date);
  rect_.y = image.position.line * lineHeight();
  rect_.width = pixelWidth_ * scale_;
  rect_.height = pixelHeight_ * scale_;
  // Where the picture was grabbed: a press at x 130 on a left edge at 100 gives 30, so a pointer
  // at 150 later asks for the date at 120 and the edge does not jump to the pointer.
  offsetX_ = x - rect_.x;
  offsetY_ = y - rect_.y;
  postHints(editing::ProjectViewUpdateHints::Chart, kReason);
}

void MA_DrawNetworkImage::describe(visualization::GestureRecord& record) const {
  record.imageId = id_;
  record.imageX = rect_.x;
  record.imageY = rect_.y;
  record.imageWidth = rect_.width;
  record.imageHeight = rect_.height;
}

double MA_DrawNetworkImage::lineHeight() const { return lineHeightOf(*projectView_); }

wxCursor MA_DrawNetworkImage::getCursor() const {
  if (moving_) return wxCursor(wxCURSOR_HAND);
  // Corners 0 and 3 share the diagonal from top left to bottom right, the other two the opposite
  // one.
  if (sizing_) return wxCursor(corner_ == 0 || corner_ == 3 ? wxCURSOR_SIZENWSE : wxCURSOR_SIZENESW);
  return BitmapManager::instance().getCursor(CursorSlot::NetworkImage);
}

bool MA_DrawNetworkImage::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* /*region*/) {
  if (chart_ == nullptr || id_ == -1) return true;
  const wxRealPoint pointer = chart_->windowToCanvas(event.GetX(), event.GetY());
  const visualization::ScheduleVisualizer& visualizer = projectView_->getVisualizer();
  const double h = lineHeight();
  if (moving_) {
    const schedule::Instant date = visualizer.getDateForDevUnits(pointer.x - offsetX_);
    const double top = pointer.y - offsetY_;
    // The pointer is tested, not the top edge, which may lie above the chart while the pointer is
    // inside it. A refused event leaves rect_ at its last place, and a release there does not end
    // the gesture.
    if (date.is_not_a_date_time() || pointer.y < 0.0) return false;
    const std::int32_t line = lineAt(top, h);
    // Computed back from the date and the line, so the picture is shown where the values about to
    // be stored will put it.
    rect_.x = visualizer.getDevUnitsForDate(date);
    rect_.y = line * h;
    if (event.LeftUp()) {
      if (ProjectDocument* document = projectDocumentOf(projectView_)) {
        document->submit(std::make_unique<editing::LooseImageMoveCommand>(
            id_, date, line, layoutOf(*projectView_), projectView_->getLooseItemSelection().getLooseItemView()));
      }
      postHints(editing::ProjectViewUpdateHints::Chart, kReason);
      return true;
    }
  } else if (sizing_) {
    if (pointer.y < 0.0) return false;
    // Works on from the rectangle of the previous event; an empty result keeps the last rectangle
    // and scale.
    if (const auto resized = resizeImageRect(rect_, corner_, pointer.x, pointer.y, pixelWidth_, pixelHeight_)) {
      rect_ = resized->rect;
      scale_ = resized->scale;
    }
    if (event.LeftUp()) {
      // A resize can shift the top left corner, so the date and the line are derived again from
      // rect_ and go into the same command as the scale.
      const schedule::Instant date = visualizer.getDateForDevUnits(rect_.x);
      if (date.is_not_a_date_time()) return false;
      if (ProjectDocument* document = projectDocumentOf(projectView_)) {
        document->submit(std::make_unique<editing::LooseImageResizeCommand>(
            scale_, id_, date, lineAt(rect_.y, h), layoutOf(*projectView_),
            projectView_->getLooseItemSelection().getLooseItemView()));
      }
      postHints(editing::ProjectViewUpdateHints::Chart, kReason);
      return true;
    }
  }
  postHints(editing::ProjectViewUpdateHints::Chart | autoScrollIfDue(event), kReason);
  return false;
}

}  // namespace orvanto
