#include "view/mousehandler.h"

namespace orvanto {

MouseHandler& MouseHandler::instance() {
  static MouseHandler handler;
  return handler;
}

}  // namespace orvanto
