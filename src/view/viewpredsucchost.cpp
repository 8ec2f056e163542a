/*
 * Passes the requests of the predecessor and successor panes on to the project view's menu
 * context, so the panes need to know neither the view nor its menus. Lag To goes to the chart's
 * commands instead. Only references are held, so the context and the chart commands must outlive
 * this object.
 */
#include "view/viewpredsucchost.h"

#include "document/projectdocument.h"
#include "editedproject.h"
#include "relationshipspec.h"
#include "view/chartcommands.h"
#include "view/custommdichildframe.h"
#include "view/menucontext.h"
#include "view/shell.h"

#include <wx/accel.h>
#include <wx/frame.h>

namespace orvanto {

wxView& ViewPredSuccHost::view() { return context_.view(); }

ProjectDocument* ViewPredSuccHost::document() const { return context_.document(); }

// Points into the document's edited project, so fetch it anew for each use; null without a
// document.
editing::ActivitySelection* ViewPredSuccHost::selection() const {
  ProjectDocument* shown = context_.document();
  return shown ? &shown->getEditedProject().getSelection() : nullptr;
}

editing::CommandMessages* ViewPredSuccHost::commandMessages() { return context_.commandMessages(); }

wxWindow* ViewPredSuccHost::frame() const { return context_.frame(); }

void ViewPredSuccHost::postHint(unsigned flags, const std::string& reason) { context_.postHint(flags, reason); }

void ViewPredSuccHost::lagTo(const editing::RelationshipSpec& relationship) { chart_.lagTo(relationship); }

void ViewPredSuccHost::toggleDockPane(std::string_view pane) { context_.toggleDockPane(pane); }

wxAcceleratorTable ViewPredSuccHost::acceleratorTable() const { return projectWindowAccelerators(); }

wxEvtHandler* ViewPredSuccHost::mainFrameHandler() const {
  ShellFrame* main = topMainFrame();
  return main ? main->asFrame().GetEventHandler() : nullptr;
}

}  // namespace orvanto
