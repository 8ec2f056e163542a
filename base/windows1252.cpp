#include "windows1252.h"

#include "utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace base {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page assigns
// nothing. From 0xA0 on the code page equals Latin-1, so the byte is its own
// code point. The one table serves both directions.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a code point, or -1 when the code page has none. The C1
// control code points (0x80 to 0x9F) have no byte: the code page gives those
// bytes to other characters or to nothing.
int windows1252Byte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  if (codePoint < 0x100) return -1;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace

std::string windows1252ToUtf8(std::string_view text) {
  std::size_t high = 0;
  for (const char c : text) high += static_cast<unsigned char>(c) >= 0x80;
  std::string out;
  out.reserve(text.size() + 2 * high);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else if (byte >= 0xA0) {
      appendUtf8(out, byte);
    } else if (const std::uint16_t codePoint = kHighControls[byte - 0x80]; codePoint != 0) {
      appendUtf8(out, codePoint);
    }
  }
  return out;
}

void appendWindows1252(std::string& out, std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      // Runs of ASCII, by far the most of any schedule's text, go over whole.
      std::size_t end = at + 1;
      while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
      out.append(utf8.data() + at, end - at);
      at = end;
      continue;
    }
    // An ill-formed subpart is skipped whole: its continuation bytes could not
    // start a character of their own either.
    const DecodedCodePoint c = decodeCodePoint(utf8, at);
    if (c.wellFormed) {
      if (const int byte = windows1252Byte(c.codePoint); byte >= 0) out.push_back(static_cast<char>(byte));
    }
    at += c.length;
  }
}

std::string utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  appendWindows1252(out, utf8);
  return out;
}

}  // namespace base
