/*
 * Unlocks the mouse handler, cancels its action and only then deletes the document manager.
 */
#include "app/documentshutdown.h"

#include "view/mousehandler.h"

#include <wx/docview.h>

namespace orvanto {

void deleteDocumentManager(wxDocManager* manager) {
  MouseHandler::instance().unlock();
  MouseHandler::instance().cancelAction();
  delete manager;
}

}  // namespace orvanto
