// The Format window at its Columns page over a project opened in its view,
// or the Column Settings dialog of the table's second column, for a person
// to look at: run it under a virtual display and take a screenshot of the
// root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatcolumns_picture "data/Samples/Small plan.ovx" page 16 & sleep 13; import -window root columns.png; wait'
//
// The second argument is "page" or "settings"; the last is how many seconds
// the window stays up (6 by default). Under the sanitizers the project window
// takes several seconds to draw: wait before taking the picture.
#include "dialogs/columnsettings.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/optionswindow.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"

#include <memory>

namespace {

class FormatColumnsPicture : public picturetest::ProjectWindowPicture {
 public:
  // False, leaving nothing to show, when the file does not open or what to
  // show is neither of the two.
  bool show(const wxString& path, const wxString& what) {
    orvanto::ProjectView* view = open(path);
    if (view == nullptr) return false;
    // The add button's arrow.
    orvanto::initFugueGraphics();
    host_ = std::make_unique<orvanto::FormatWindowHost>(view->getMenuContext());
    if (what == "page") {
      shown_ = new orvanto::OptionsWindow(*host_, window(), orvanto::formatpage::Columns);
    } else if (what == "settings") {
      const auto& columns = host_->document().getProjectManager().getActiveLayout()->getTableManager().getColumns();
      if (columns.size() < 2) return false;
      shown_ = new orvanto::ColumnSettings(columns[1], window(), orvanto::ColumnSettings::kDialogId, "Column Settings");
    } else {
      return false;
    }
    shown_->Show();
    return true;
  }

  void close() override {
    if (shown_ != nullptr) shown_->Destroy();
    shown_ = nullptr;
    ProjectWindowPicture::close();
  }

 private:
  std::unique_ptr<orvanto::FormatWindowHost> host_;
  wxDialog* shown_ = nullptr;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.size() < 2) return nullptr;
  auto picture = std::make_unique<FormatColumnsPicture>();
  if (!picture->show(arguments[0], arguments[1])) return nullptr;
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 6, .make = &makePicture};
}
