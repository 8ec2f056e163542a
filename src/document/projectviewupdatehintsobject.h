#pragma once
// The toolkit's face of editing::ProjectViewUpdateHints: the document's
// update of all views takes a wxObject*, so the hint travels in this object,
// registered with the run-time class name "ProjectViewUpdateHints"; views read
// it back with hintsOf.
//
//   ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView, "abort mouse action due to escape key
//   down");
//   document->UpdateAllViews(nullptr, &hints);
//   ...
//   void SomeView::OnUpdate(wxView*, wxObject* hint) { const editing::ProjectViewUpdateHints hints = hintsOf(hint); }

#include "projectviewupdatehints.h"

#include <wx/object.h>

namespace orvanto {

class ProjectViewUpdateHints : public wxObject, public editing::ProjectViewUpdateHints {
 public:
  // The default hint; what the toolkit makes when it creates one by name.
  ProjectViewUpdateHints() = default;
  ProjectViewUpdateHints(unsigned flags, std::string reason)
      : editing::ProjectViewUpdateHints(flags, std::move(reason)) {}
  explicit ProjectViewUpdateHints(const editing::ProjectViewUpdateHints& hints)
      : editing::ProjectViewUpdateHints(hints) {}

 private:
  wxDECLARE_DYNAMIC_CLASS(ProjectViewUpdateHints);
};

// The hint a view was sent: the one carried when `hint` is a
// ProjectViewUpdateHints, the default hint for null or any other object.
editing::ProjectViewUpdateHints hintsOf(const wxObject* hint);

}  // namespace orvanto
