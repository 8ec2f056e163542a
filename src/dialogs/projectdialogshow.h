#pragma once
// How the seam shows a dialog made over the project of a view's document,
// with the placement's parent, caption and size: modally, the answer taken
// from the dialog after OK only.
//
//   int DialogSeam::showProjectInfo(const DialogPlacement& placement, wxView& view, ProjectInfoAnswer& answer) {
//     return showOverProject<ProjectInfo>(placement, view, [&](ProjectInfo& d) { answer.change = d.getChange(); });
//   }
//
// A view without a project document shows nothing and answers wxID_CANCEL.
// GUI thread only.

#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"

#include <wx/defs.h>
#include <wx/docview.h>

namespace orvanto {

template <class Dialog, class TakeAnswer>
int showOverProject(const DialogPlacement& placement, wxView& view, TakeAnswer takeAnswer) {
  auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
  if (document == nullptr) return wxID_CANCEL;
  Dialog dialog(placement.parent, document->getProjectManager(), placement.caption, placement.size);
  const int result = dialog.ShowModal();
  if (result == wxID_OK) takeAnswer(dialog);
  return result;
}

}  // namespace orvanto
