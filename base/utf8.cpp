/*
 * Decodes, checks, repairs, writes and cuts UTF-8. Validation, repair and counting walk the text
 * through the one decoder and move on by the length it reports, which is at least 1 even for bad
 * bytes, so every walk ends. The two functions that look for a boundary instead step back over
 * continuation bytes, which finds a character's start only in valid text.
 */
#include "utf8.h"

namespace base {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedCodePoint decodeCodePoint(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range carries the rules against overlong forms,
  // surrogates and values above U+10FFFF, so that an ill-formed sequence is
  // seen at its first impossible byte and its maximal subpart is known.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out as leads because they could only spell values below 0x80. For C3 A9
  // the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F;
    // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the last
    // before the surrogates.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07;
    // Likewise F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {kReplacementCodePoint, i, false};
    const auto byte = static_cast<unsigned char>(text[at + i]);
    const bool possible = i == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
    // The offending byte is not counted, so the next step starts on it: in E2 41 the mark replaces
    // E2 alone and the "A" survives.
    if (!possible) return {kReplacementCodePoint, i, false};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, length, true};
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const DecodedCodePoint c = decodeCodePoint(text, at);
    if (!c.wellFormed) return false;
    at += c.length;
  }
  return true;
}

std::string repairUtf8(std::string_view text) {
  std::string result;
  // Exact for valid text; a single bad byte grows to three, so the string may still have to grow.
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const DecodedCodePoint c = decodeCodePoint(text, at);
    if (c.wellFormed) {
      result.append(text.substr(at, c.length));
    } else {
      result.append(kReplacementCharacterUtf8);
    }
    at += c.length;
  }
  return result;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    // This test must precede the three-byte branch, which would otherwise encode surrogates.
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    out.append(kReplacementCharacterUtf8);
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string_view capUtf8(std::string_view validText, std::size_t maxBytes) {
  if (validText.size() <= maxBytes) return validText;
  // Looks at the first byte left out: if it continues a character, the cut moves back to that
  // character's start. "é" capped at 1 byte gives an empty view.
  std::size_t end = maxBytes;
  while (end > 0 && isContinuation(static_cast<unsigned char>(validText[end]))) --end;
  return validText.substr(0, end);
}

std::size_t previousCodePointStart(std::string_view validText, std::size_t end) {
  if (end == 0) return 0;
  std::size_t start = end - 1;
  while (start > 0 && isContinuation(static_cast<unsigned char>(validText[start]))) --start;
  return start;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += decodeCodePoint(text, at).length) ++count;
  return count;
}

}  // namespace base
