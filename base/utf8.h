#pragma once
// UTF-8 as every library reads it: one decoder of one code point, and what is
// built on it. Text from outside (imported files, old documents) may hold any
// bytes; these functions never read past the end and never throw.
//
//   const base::DecodedCodePoint c = base::decodeCodePoint(text, at);
//   if (c.wellFormed) use(c.codePoint);      // then go on at at + c.length
//
//   std::string shown = base::repairUtf8("Stra\xDF" "e");        // "Stra\uFFFD" "e"
//   std::string_view head = base::capUtf8(shown, 4);             // "Stra": never half a character
//   std::size_t last = base::previousCodePointStart(shown, shown.size());
//
// Well-formed means what the Unicode standard says: no overlong forms, no
// surrogates (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequence.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// U+FFFD, which stands in for bytes that are not a character.
inline constexpr char32_t kReplacementCodePoint = 0xFFFD;
inline constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

// One step of decoding.
struct DecodedCodePoint {
  // The character, or kReplacementCodePoint when the bytes are ill-formed.
  char32_t codePoint = kReplacementCodePoint;
  // The bytes taken, at least 1: the whole sequence, or the maximal ill-formed
  // subpart (a lead byte and the continuation bytes that were still possible
  // after it), which is what one U+FFFD replaces.
  std::size_t length = 1;
  bool wellFormed = false;
};

// The code point whose sequence starts at text[at]; at must be below the size.
DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t at);

// True when every byte belongs to a well-formed sequence.
bool isValidUtf8(std::string_view text);

// The text with each maximal ill-formed subpart replaced by one U+FFFD (the
// practice the Unicode standard recommends, so every reader shows the same
// number of marks). Valid text comes back unchanged.
std::string repairUtf8(std::string_view text);

// Appends the code point's sequence; a surrogate or a value above U+10FFFF,
// which no sequence may carry, appends U+FFFD instead.
void appendUtf8(std::string& out, char32_t codePoint);

// The longest prefix of valid text that holds at most maxBytes bytes and ends
// between two code points.
std::string_view capUtf8(std::string_view validText, std::size_t maxBytes);

// The start of the code point that ends at `end` (a code point boundary of
// valid text); 0 when end is 0. Stepping back from the size visits every
// prefix that ends on a whole character, longest first.
std::size_t previousCodePointStart(std::string_view validText, std::size_t end);

// How many characters the text holds: its code points, each U+FFFD that an
// ill-formed stretch stands for counted once, as repairUtf8 would show it.
std::size_t codePointCount(std::string_view text);

}  // namespace base
