#include "textutf8.h"

namespace visualization {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence at pos, or, when it is ill-formed, the
// negative length of its maximal subpart (at least one byte).
int sequenceAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (pos + i >= text.size()) return -i;
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
    if (!inRange) return -i;
  }
  return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const int length = sequenceAt(text, pos);
    if (length < 0) return false;
    pos += static_cast<std::size_t>(length);
  }
  return true;
}

std::string makeValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const int length = sequenceAt(text, pos);
    if (length > 0) {
      result.append(text.substr(pos, static_cast<std::size_t>(length)));
      pos += static_cast<std::size_t>(length);
    } else {
      result.append(kReplacementCharacter);
      pos += static_cast<std::size_t>(-length);
    }
  }
  return result;
}

std::string_view capUtf8(std::string_view validText, std::size_t maxBytes) {
  if (validText.size() <= maxBytes) return validText;
  std::size_t end = maxBytes;
  while (end > 0 && isContinuation(static_cast<unsigned char>(validText[end]))) --end;
  return validText.substr(0, end);
}

std::string drawableText(std::string_view text) {
  if (isValidUtf8(text)) return std::string(capUtf8(text, kMaxDrawnTextBytes));
  return std::string(capUtf8(makeValidUtf8(text), kMaxDrawnTextBytes));
}

std::size_t previousCodePointStart(std::string_view validText, std::size_t end) {
  if (end == 0) return 0;
  std::size_t start = end - 1;
  while (start > 0 && isContinuation(static_cast<unsigned char>(validText[start]))) --start;
  return start;
}

}  // namespace visualization
