#pragma once
// Keeps chart text safe for cairo. cairo's text calls put a context into a
// permanent error state when they meet bytes that are not UTF-8, after which
// nothing more draws on it: one bad activity name from an import would blank the
// rest of the chart. Text is therefore repaired where it enters a text operation,
// and cut only between code points.
//
//   std::string shown = drawableText(importedName);   // valid, at most 4 KiB
//   std::size_t end = previousCodePointStart(shown, shown.size());
//   std::string_view allButLast = std::string_view(shown).substr(0, end);

#include <cstddef>
#include <string>
#include <string_view>

namespace visualization {

// Text operations draw at most this many bytes of a text: imported text is
// outside input, and nobody reads a label longer than a page.
inline constexpr std::size_t kMaxDrawnTextBytes = 4096;

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool isValidUtf8(std::string_view text);

// The text with each maximal ill-formed subsequence replaced by one U+FFFD
// (the usual practice of the Unicode standard, so every decoder shows the
// same number of replacement marks). Valid text comes back unchanged.
std::string makeValidUtf8(std::string_view text);

// The longest prefix of valid text that holds at most maxBytes bytes and ends
// between two code points.
std::string_view capUtf8(std::string_view validText, std::size_t maxBytes);

// Valid text, capped at kMaxDrawnTextBytes: what a text operation keeps.
std::string drawableText(std::string_view text);

// The start of the code point that ends at end (a code point boundary of valid
// text); 0 when end is 0. Stepping back from the size visits every prefix that
// ends on a whole character, longest first.
std::size_t previousCodePointStart(std::string_view validText, std::size_t end);

}  // namespace visualization
