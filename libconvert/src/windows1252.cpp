#include "windows1252.h"

#include <array>
#include <cstdint>

namespace prj_convert {

namespace {

// Code points of 0x80 to 0x9F; 0 where the code page assigns nothing. From
// 0xA0 on the code page equals Latin-1, so the byte is its own code point.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
}

// The byte for a code point, or -1 when the code page has none. The C1 control
// code points (0x80 to 0x9F) have no byte: the code page gives those bytes to
// other characters or to nothing.
int windows1252Byte(std::uint32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  if (codePoint < 0x100) return -1;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one well-formed UTF-8 sequence at `at` (no overlong forms, no
// surrogates, nothing beyond U+10FFFF); its length, or 0 when the lead byte
// does not start one.
std::size_t decodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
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
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeUtf8(utf8, at, codePoint);
    if (length == 0) {
      ++at;  // a stray byte: skip it and resynchronise on the next
      continue;
    }
    if (const int byte = windows1252Byte(codePoint); byte >= 0) out.push_back(static_cast<char>(byte));
    at += length;
  }
}

std::string utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  appendWindows1252(out, utf8);
  return out;
}

bool isWellFormedUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = decodeUtf8(text, at, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace prj_convert
