/*
 * Gates window event handlers: its tests short-circuit, so a null view is never dereferenced and a
 * closing one never asked.
 */
#include "view/viewwindowguard.h"

#include "view/viewhost.h"

#include <glog/logging.h>

namespace orvanto {

bool mayHandleViewEvent(bool closing, ViewHost* view, std::string_view handler) {
  if (!closing && view && view->GetDocument() && view->getVisualizedProject()) return true;
  LOG(ERROR) << "Blocked wx event hander " << handler << " while application was closing";
  return false;
}

}  // namespace orvanto
