// The "Text Editor" pane's panel holding a bold, dark red free text of two
// lines, as the network's text tool loads it, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'loosetextedit_picture 3 & sleep 2; import -window root loosetext.png; wait'
//
// The argument is how many seconds the panel stays up (5 by default).
#include "dialogs/loosetextedit.h"
#include "dialogs/loosetexthost.h"
#include "picturewindowapp.h"

#include <wx/frame.h>

namespace {

// The one text the panel edits; the panel asks nothing else of its host.
class OneTextHost : public orvanto::LooseTextHost {
 public:
  orvanto::ProjectDocument* document() const override { return nullptr; }
  std::int32_t editedLooseTextId() const override { return 1; }
  bool hasEditedLooseText() const override { return true; }
  schedule::LooseText getEditedLooseText() const override {
    schedule::LooseText text(
        schedule::Instant(), "Crane arrives\nat the north gate", 2,
        {"Georgia", 12, schedule::font_t::Roman, schedule::font_t::Bold, schedule::font_t::NormalStyle, false});
    text.color = schedule::rgb_t(0.6, 0.1, 0.1, 1);
    return text;
  }
  editing::LooseItemView* looseItemView() override { return nullptr; }
  void showLooseTextEditor(bool) override {}
  void focusMainFrame() override {}
};

class LooseTextPicture : public picturetest::Picture {
 public:
  LooseTextPicture() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Text Editor");
    new orvanto::LooseTextEdit(&host_, frame);
    frame->SetClientSize(frame->FromDIP(wxSize(250, 160)));
    setWindow(frame);
  }

 private:
  OneTextHost host_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &make<LooseTextPicture>};
}
