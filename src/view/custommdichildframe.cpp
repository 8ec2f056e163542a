#include "view/custommdichildframe.h"

#include "app/framesizes.h"
#include "app/programversion.h"
#include "document/projectdocument.h"
#include "projectmanager.h"

namespace orvanto {

CustomMDIChildFrame::CustomMDIChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent,
                                         const wxString& title, const wxPoint& position, const wxSize& size,
                                         const wxString& name)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, name) {}

wxString childFrameTitle(const wxDocument* document) {
  if (const auto* project = dynamic_cast<const ProjectDocument*>(document)) {
    return wxString::FromUTF8(project->getProjectManager().title);
  }
  return wxString::FromUTF8(ProgramVersion::running().appTitle());
}

CustomMDIChildFrame* createChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent) {
  return new CustomMDIChildFrame(document, view, parent, childFrameTitle(document), wxDefaultPosition,
                                 childFrameSize(screenDcPpi()), "frame");
}

}  // namespace orvanto
