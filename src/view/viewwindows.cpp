/*
 * Applies one action to a group of a project window's child windows: letting go of the mouse,
 * repainting or shutting down. Pointers are tested before use, because a window may not have been
 * made yet.
 */
#include "view/viewwindows.h"

#include "dialogs/assignresources.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/predsuccpanel.h"
#include "view/activitycodeselector.h"
#include "view/editactivity.h"
#include "view/edituserdefinedfields.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/networklinewindow.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"

namespace orvanto {

void ViewWindows::releaseMouseCaptures() const {
  for (wxWindow* window : {static_cast<wxWindow*>(header), static_cast<wxWindow*>(table),
                           static_cast<wxWindow*>(timescale), static_cast<wxWindow*>(chart)}) {
    // wxWidgets asserts when a window releases a capture it does not hold, hence the HasCapture()
    // test.
    if (window && window->HasCapture()) window->ReleaseMouse();
  }
}

void ViewWindows::refreshRowWindows() const {
  for (wxWindow* window : {static_cast<wxWindow*>(table), static_cast<wxWindow*>(gutter)}) {
    if (window) window->Refresh();
  }
}

// Depending on its class, a window is told through setClosing() or forgetHost(). The pointers stay
// set, since the windows live on until the frame destroys them.
void ViewWindows::setClosing() const {
  if (timescale) timescale->setClosing();
  if (header) header->setClosing();
  if (gutter) gutter->setClosing();
  if (table) table->setClosing();
  if (chart) chart->setClosing();
  if (editActivity) editActivity->setClosing();
  if (predecessors) predecessors->forgetHost();
  if (successors) successors->forgetHost();
  if (looseText) looseText->forgetHost();
  if (codesPane) codesPane->setClosing();
  if (fieldsPane) fieldsPane->setClosing();
  if (resourcesPane) resourcesPane->setClosing();
}

}  // namespace orvanto
