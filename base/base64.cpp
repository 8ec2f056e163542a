/*
 * Turns bytes into base64 text and back, six bits to a character. Encoding packs three bytes into
 * a 24-bit group and hands its four characters to a line writer, which puts in the breaks.
 * Decoding looks each character up in a table built at compile time from the same alphabet,
 * gathers four sextets and writes out three bytes; a shorter last group is settled after the loop.
 */
#include "base64.h"

#include <algorithm>
#include <array>

namespace base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeSextets() {
  std::array<std::int8_t, 256> sextets{};
  sextets.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < 64; ++i) sextets[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return sextets;
}

constexpr std::array<std::int8_t, 256> kSextets = makeSextets();

// Appends one output character, breaking the line before it when the current
// line is full, so that no break ever ends the text.
class LineWriter {
 public:
  explicit LineWriter(std::string& target) : text(target) {}

  void put(char c) {
    if (column == kLineLength) {
      text += "\r\n";
      column = 0;
    }
    text += c;
    ++column;
  }

 private:
  std::string& text;
  std::size_t column = 0;
};

}  // namespace

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
  const std::size_t characters = (bytes.size() + 2) / 3 * 4;
  std::string text;
  // Two characters of break per full line: 58 bytes give 80 characters and one break, 82 in all.
  // When the last line is exactly full this is two too many, never too few.
  text.reserve(characters + characters / kLineLength * 2);
  LineWriter out(text);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    out.put(kAlphabet[group >> 18 & 63]);
    out.put(kAlphabet[group >> 12 & 63]);
    out.put(kAlphabet[group >> 6 & 63]);
    out.put(kAlphabet[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing low bytes count as zero: a single 0xFF gives the sextets 63 and 48, so "/w==".
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    out.put(kAlphabet[group >> 18 & 63]);
    out.put(kAlphabet[group >> 12 & 63]);
    out.put(rest == 2 ? kAlphabet[group >> 6 & 63] : '=');
    out.put('=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  // Every four characters give at most three bytes: the text bounds the result.
  bytes.reserve(std::min(text.size() / 4 * 3 + 2, limit));
  std::uint32_t bits = 0;
  int pending = 0;  // sextets gathered in `bits` since the last full group
  for (const char c : text) {
    if (c == '=') break;
    // The cast keeps a byte above 0x7F from becoming a negative index where char is signed.
    const std::int8_t sextet = kSextets[static_cast<unsigned char>(c)];
    if (sextet == kNotInAlphabet) continue;
    bits = bits << 6 | static_cast<std::uint32_t>(sextet);
    if (++pending < 4) continue;
    if (bytes.size() + 3 > limit) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    bytes.push_back(static_cast<std::uint8_t>(bits));
    bits = 0;
    pending = 0;
  }
  if (pending == 1) return std::nullopt;
  // Two sextets left over hold 12 bits, one whole byte; three hold 18 bits, two bytes.
  const std::size_t tail = pending == 0 ? 0 : static_cast<std::size_t>(pending - 1);
  if (bytes.size() + tail > limit) return std::nullopt;
  // The first tail byte lies above 4 spare bits after two sextets, above 10 bits after three: "/w"
  // gathers 4080, and 4080 >> 4 is 255.
  if (pending >= 2) bytes.push_back(static_cast<std::uint8_t>(bits >> (pending == 2 ? 4 : 10)));
  if (pending == 3) bytes.push_back(static_cast<std::uint8_t>(bits >> 2));
  return bytes;
}

}  // namespace base
