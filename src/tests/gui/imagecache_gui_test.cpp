// The view's image cache as the network diagram uses it: each loose image
// shows its own picture at its scale, and bytes that are no picture show the
// question mark at the main frame's screen scale, decoded once for all paints.

#include "logcapture.h"
#include "threetaskwindow.h"
#include "view/imagecache.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> imageCacheViewPng(int width, int height) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  EXPECT_TRUE(wxImage(width, height).SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// In the network: "plan.png" 40 × 30 at scale 1, "poster.png" the same
// picture at scale 2, "notes.png" a text file's bytes.
class ImageCacheViewWindow : public ThreeTaskWindow {
 protected:
  void SetUp() override {
    orvanto::initFugueGraphics();
    openThreeTasks("pictures.ovx", [this](schedule::ProjectManager& project) {
      schedule::Layout& layout = *project.getActiveLayout();
      layout.setViewKind(schedule::Layout::Network);
      const schedule::Instant date = scheduletest::at(2024, 1, 2);
      plan = layout.addLooseImage(schedule::LooseImage("plan.png", png, date, 1));
      poster = layout.addLooseImage(schedule::LooseImage("poster.png", png, date, 3));
      notes = layout.addLooseImage(schedule::LooseImage("notes.png", {'m', 'i', 'n', 'u', 't', 'e', 's'}, date, 6));
    });
  }

  // The scale is not saved: the resize command sets it.
  void setScale(std::int32_t id, double scale) { layout_()->findLooseImage(id)->second.scale = scale; }
  cairo_surface_t* surfaceOf(std::int32_t id) {
    return view->getLooseImageSurface(layout_()->findLooseImage(id)->second);
  }

  LogCapture log;
  const std::vector<unsigned char> png = imageCacheViewPng(40, 30);
  std::int32_t plan = -1;
  std::int32_t poster = -1;
  std::int32_t notes = -1;
};

TEST_F(ImageCacheViewWindow, LooseImagesShowTheirPictureAtTheirScaleAndTheQuestionMarkAtTheFramesScale) {
  ASSERT_FALSE(HasFatalFailure());
  setScale(poster, 2.0);
  repaint();
  repaint();
  const wxBitmap& questionMark =
      orvanto::BitmapManager::instance().getScaledBitmap("question-@x.png", *wxTheApp->GetTopWindow(), 1.0);
  ASSERT_TRUE(questionMark.IsOk());
  struct Case {
    std::int32_t id;
    int width;
    int height;
  };
  for (const Case& c :
       {Case{plan, 40, 30}, Case{poster, 80, 60}, Case{notes, questionMark.GetWidth(), questionMark.GetHeight()}}) {
    SCOPED_TRACE(layout_()->findLooseImage(c.id)->second.fileName);
    cairo_surface_t* surface = surfaceOf(c.id);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
  }
  // The view hands out its cache's entries, kept across paints.
  EXPECT_EQ(surfaceOf(plan), view->getImageCache().getCache("plan.png", png)->surface);
  EXPECT_GE(log.count(google::GLOG_INFO, "Getting image cache for 'notes.png'"), 3) << "logged on every paint";
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Image not OK while creating image cache"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Created "), 4) << "two pictures, one question mark, one rendering";
}

}  // namespace
