/*
 * Returns an owned copy capped for drawing, repairing invalid text first so the cap counts
 * repaired bytes.
 */
#include "textutf8.h"

#include "utf8.h"

namespace visualization {

std::string drawableText(std::string_view text) {
  if (base::isValidUtf8(text)) return std::string(base::capUtf8(text, kMaxDrawnTextBytes));
  return std::string(base::capUtf8(base::repairUtf8(text), kMaxDrawnTextBytes));
}

}  // namespace visualization
