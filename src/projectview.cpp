/*
 * Ties a document to a child frame of the MDI parent: creating the view builds and shows the
 * frame, closing the view can destroy it, and a changed file name renews its label.
 */
#include "projectview.h"

#include "custommdichildframe.h"

#include <wx/app.h>
#include <wx/mdi.h>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

bool ProjectView::OnCreate(wxDocument* document, long flags) {
  if (!wxView::OnCreate(document, flags)) return false;
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
  if (!parent) return false;
  wxFrame* frame = createChildFrame(document, this, parent);
  SetFrame(frame);
  frame->Show();
  return true;
}

void ProjectView::OnDraw(wxDC*) {}

bool ProjectView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    // Cleared so that a later GetFrame() does not return the destroyed frame.
    SetFrame(nullptr);
  }
  return true;
}

void ProjectView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame()) frame->SetLabel(childFrameTitle(GetDocument()));
}

}  // namespace orvanto
