#pragma once
// Keeps chart text safe for cairo. cairo's text calls put a context into a
// permanent error state when they meet bytes that are not UTF-8, after which
// nothing more draws on it: one bad activity name from an import would blank the
// rest of the chart. Text is therefore repaired where it enters a text operation,
// and cut only between code points; the UTF-8 rules themselves are the base
// library's (utf8.h).
//
//   std::string shown = drawableText(importedName);   // valid, at most 4 KiB
//   std::size_t end = base::previousCodePointStart(shown, shown.size());
//   std::string_view allButLast = std::string_view(shown).substr(0, end);

#include <cstddef>
#include <string>
#include <string_view>

namespace visualization {

// Text operations draw at most this many bytes of a text: imported text is
// outside input, and nobody reads a label longer than a page.
inline constexpr std::size_t kMaxDrawnTextBytes = 4096;

// Valid text, capped at kMaxDrawnTextBytes: what a text operation keeps.
std::string drawableText(std::string_view text);

}  // namespace visualization
