/*
 * Builds the child frame that holds a project view, with its title, scaled size, shortcut keys and
 * event handlers. The constructor installs the accelerator table and binds the key and mouse
 * handlers before it sets up find and replace. After that the frame reacts to events: Escape
 * during a mouse gesture releases the captures, cancels the action and asks the views to repaint.
 * Both handlers pass their events on.
 */
#include "view/custommdichildframe.h"

#include "descriptionfindreplace.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/commandids.h"
#include "ground/framesizes.h"
#include "ground/programversion.h"
#include "projectmanager.h"
#include "view/mousehandler.h"
#include "view/viewhost.h"

#include <wx/cursor.h>
#include <wx/fdrepdlg.h>

namespace orvanto {

std::vector<wxAcceleratorEntry> projectWindowKeys() {
  return {wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F9, command::ScheduleNow),
          wxAcceleratorEntry(wxACCEL_NORMAL, WXK_INSERT, command::InsertActivity)};
}

wxAcceleratorTable projectWindowAccelerators() {
  const std::vector<wxAcceleratorEntry> keys = projectWindowKeys();
  return wxAcceleratorTable(static_cast<int>(keys.size()), keys.data());
}

CustomMDIChildFrame::CustomMDIChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent,
                                         const wxString& title, const wxPoint& position, const wxSize& size,
                                         const wxString& name)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, name) {
  SetAcceleratorTable(projectWindowAccelerators());
  // A char hook event arrives before the focused child gets the key and travels up through the
  // parents, so the frame sees Escape even when a pane has the focus.
  Bind(wxEVT_CHAR_HOOK, &CustomMDIChildFrame::onKeyDown, this);
  Bind(wxEVT_LEAVE_WINDOW, &CustomMDIChildFrame::onMouseLeave, this);
  setUpFindReplace();
}

void CustomMDIChildFrame::onKeyDown(wxKeyEvent& event) {
  MouseHandler& mouse = MouseHandler::instance();
  if (event.GetKeyCode() == WXK_ESCAPE && mouse.getAction()) {
    // The captures are released while the action is still set; only then is it cancelled, and the
    // repaint comes last so that the views draw without the gesture.
    if (auto* view = dynamic_cast<ViewHost*>(GetView())) view->releaseMouseCaptures();
    mouse.cancelAction();
    if (wxDocument* document = GetDocument()) {
      ProjectViewUpdateHints repaint(editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "mdi frame key down");
      document->UpdateAllViews(nullptr, &repaint);
    }
  }
  // Without Skip the key would stop here and the focused control would never receive it.
  event.Skip();
}

void CustomMDIChildFrame::onMouseLeave(wxMouseEvent& event) {
  SetCursor(*wxSTANDARD_CURSOR);
  event.Skip();
}

wxString childFrameTitle(const wxDocument* document) {
  // The cast gives null for a null document as well, which then gets the program's title.
  if (const auto* project = dynamic_cast<const ProjectDocument*>(document)) {
    return wxString::FromUTF8(project->getProjectManager().title);
  }
  return wxString::FromUTF8(ProgramVersion::running().appTitle());
}

CustomMDIChildFrame* createChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent) {
  // The frame is not deleted by the caller: as a wxWidgets window it belongs to its parent and
  // goes through Destroy.
  return new CustomMDIChildFrame(document, view, parent, childFrameTitle(document), wxDefaultPosition,
                                 childFrameSize(screenDcPpi()), "frame");
}

}  // namespace orvanto
