#pragma once
// The hint a document passes to its views when it asks them to update: which
// parts of the view to refresh and, for the log and for debugging, why.
//
//   ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView, "abort mouse action due to escape key
//   down"); document->UpdateAllViews(nullptr, &hints);

#include <wx/object.h>

#include <string>

namespace orvanto {

class ProjectViewUpdateHints : public wxObject {
 public:
  // Every pane of the view that is current.
  static constexpr unsigned AllPanesOfCurrentView = 0x1000;

  ProjectViewUpdateHints(unsigned flags, std::string reason) : flags_(flags), reason_(std::move(reason)) {}

  unsigned getFlags() const { return flags_; }
  const std::string& getReason() const { return reason_; }

 private:
  unsigned flags_;
  std::string reason_;
};

}  // namespace orvanto
