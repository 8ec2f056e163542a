#pragma once
// A project view that notes every hint reaching it, as "<flags> <reason>"
// with the flags in decimal, and the gesture the view reported then, before
// it updates as the program's view does.
//
//   parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
//   EXPECT_EQ(view->updates, std::vector<std::string>{"256 data date drag"});
//
// A test whose view closes reads the notes of every recording view instead,
// which outlive them: RecordingView::everyUpdate(), cleared by the test.

#include "view/projectview.h"
#include "visualizerview.h"

#include <string>
#include <vector>

namespace guitest {

class RecordingView : public orvanto::ProjectView {
 public:
  void OnUpdate(wxView* sender, wxObject* hint) override;

  static std::vector<std::string>& everyUpdate();

  std::vector<std::string> updates;
  std::vector<visualization::GestureRecord> gestures;

 private:
  wxDECLARE_DYNAMIC_CLASS(RecordingView);
};

}  // namespace guitest
