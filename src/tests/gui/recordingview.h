#pragma once
// A project view that notes every hint reaching it, as "<flags> <reason>"
// with the flags in decimal, then updates as the program's view does.
//
//   parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
//   EXPECT_EQ(view->updates, std::vector<std::string>{"256 data date drag"});

#include "view/projectview.h"

#include <string>
#include <vector>

namespace guitest {

class RecordingView : public orvanto::ProjectView {
 public:
  void OnUpdate(wxView* sender, wxObject* hint) override;

  std::vector<std::string> updates;

 private:
  wxDECLARE_DYNAMIC_CLASS(RecordingView);
};

}  // namespace guitest
