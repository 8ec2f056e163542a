#pragma once
// The commands' messages as the toolkit's message boxes: what a project view
// gives the commands it builds.
//
//   MessageBoxes messages([view] { return view->GetFrame(); });
//   document->submit(std::make_unique<editing::RelationshipCreateCommand>(links, &messages, true));
//
// Each box is modal and returns when the planner closes it. GUI thread only.

#include "commandmessages.h"

#include <functional>

class wxWindow;

namespace orvanto {

class MessageBoxes : public editing::CommandMessages {
 public:
  // `frame` answers the view's frame, over which the schedule's refusals open;
  // it may answer null.
  explicit MessageBoxes(std::function<wxWindow*()> frame) : frame_(std::move(frame)) {}

  void show(const editing::CommandMessage& message) override;

 private:
  std::function<wxWindow*()> frame_;
};

}  // namespace orvanto
