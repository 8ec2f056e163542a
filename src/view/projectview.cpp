#include "view/projectview.h"

#include "app/mainorvantoframe.h"
#include "document/projectdocument.h"
#include "view/custommdichildframe.h"
#include "view/dockpanes.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/mdi.h>

namespace orvanto {

MainOrvantoFrame* topMainFrame() {
  return wxTheApp ? dynamic_cast<MainOrvantoFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

bool ProjectView::OnCreate(wxDocument* document, long flags) {
  if (!wxView::OnCreate(document, flags)) return false;
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
  if (!parent) return false;
  wxFrame* frame = createChildFrame(document, this, parent);
  SetFrame(frame);
  frame->Show();
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(this);
  return true;
}

void ProjectView::OnDraw(wxDC*) {}

bool ProjectView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  return true;
}

void ProjectView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame()) frame->SetLabel(childFrameTitle(GetDocument()));
}

void ProjectView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (!activate) return;
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(this);
}

const schedule::ProjectManager* ProjectView::getProjectManager() const {
  const auto* document = dynamic_cast<const ProjectDocument*>(GetDocument());
  return document ? &document->getProjectManager() : nullptr;
}

bool ProjectView::isDockPaneShown(std::string_view pane) const {
  using namespace dockpane;
  for (const char* name : {ActivityCodes, ActivityEditor, TaskNotes, UserDefinedFields, LooseText, Predecessors,
                           Successors, ResourceAssignments}) {
    // The panes come with the project window; none exists yet.
    if (pane == name) return false;
  }
  wxFAIL_MSG("Invalid dock window pane specified.");
  return false;
}

}  // namespace orvanto
