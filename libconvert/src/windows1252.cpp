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

}  // namespace prj_convert
