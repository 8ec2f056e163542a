/*
 * Walks the text one decoded code point at a time and copies only well-formed sequences, so the
 * limit counts kept characters and never splits one.
 */
#include "spreadsheet/celltext.h"

#include "utf8.h"

namespace spreadsheet {

std::string cellText(std::string_view text, std::size_t maxCharacters) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size() && characters < maxCharacters;) {
    const base::DecodedCodePoint c = base::decodeCodePoint(text, at);
    if (c.wellFormed) {
      kept.append(text.substr(at, c.length));
      ++characters;
    }
    at += c.length;
  }
  return kept;
}

}  // namespace spreadsheet
