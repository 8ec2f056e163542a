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

std::size_t characterCount(std::string_view validText) {
  std::size_t count = 0;
  for (const char byte : validText)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace spreadsheet
