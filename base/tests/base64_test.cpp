/*
 * Checks the Base64 encoder and decoder with known vectors, line lengths, round trips and random
 * text. The encoder pads its output and breaks it into lines; the decoder skips foreign
 * characters, but gives nullopt for a lone leftover character or a result above the limit. Small
 * helpers turn literals into bytes, build predictable input and split encoded text into lines.
 */
#include "base64.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace base;

namespace {

// Each char is converted modulo 256, so "\xfb" becomes 0xFB even where char is signed.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The values step by 7 and wrap at 256: 3, 10, 17, up to 255 at index 36 and then 6. As 7 is odd,
// none repeats within 256 bytes.
std::vector<std::uint8_t> countingBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// The lines of an encoded text, split at CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The step runs after the body, while end still points at the CR, so start lands behind the LF.
  // A break at the very end of the text would yield one more, empty line and so show up in the
  // lengths.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

struct KnownCase {
  std::string name;
  std::string plain;
  std::string encoded;
};

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The bits of FB FF BF split into 62, 63, 62, 63, the codes of '+' and '/'. The last row passes
  // its length because the literal begins with a zero byte, which would otherwise end it.
  const std::vector<KnownCase> cases = {
      {"empty", "", ""},
      {"one byte pads twice", "f", "Zg=="},
      {"two bytes pad once", "fo", "Zm8="},
      {"three bytes need no padding", "foo", "Zm9v"},
      {"four bytes", "foob", "Zm9vYg=="},
      {"five bytes", "fooba", "Zm9vYmE="},
      {"six bytes", "foobar", "Zm9vYmFy"},
      {"the last two letters of the alphabet", "\xfb\xff\xbf", "+/+/"},
      {"ten counting bytes", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10), "AAECAwQFBgcICQ=="},
  };
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encodeBase64(bytesOf(c.plain)), c.encoded);
    EXPECT_EQ(decodeBase64(c.encoded), bytesOf(c.plain));
  }
}

TEST(Base64, BreaksLinesWithCrLfAfterEvery76CharactersButNotAtTheEnd) {
  // 57 bytes are 19 groups of three and fill 76 characters exactly; the 58th starts a line of
  // four. 200 bytes make 67 groups, or 268 characters: three full lines and 40.
  const struct {
    std::size_t bytes;
    std::vector<std::size_t> lineLengths;
  } cases[] = {
      {56, {76}},  // 56 bytes pad up to 76 characters
      {57, {76}}, {58, {76, 4}}, {114, {76, 76}}, {200, {76, 76, 76, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::vector<std::uint8_t> bytes = countingBytes(c.bytes);
    const std::string text = encodeBase64(bytes);
    std::vector<std::size_t> lengths;
    for (const std::string& line : linesOf(text)) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a stray line break character";
      lengths.push_back(line.size());
    }
    EXPECT_EQ(lengths, c.lineLengths);
    EXPECT_EQ(decodeBase64(text), bytes);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> bytes(256);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(255 - i);
  // Sizes run from 0 to 256 inclusive, so every remainder modulo 3 occurs, with and without line
  // breaks.
  for (std::size_t size = 0; size <= bytes.size(); ++size) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(decodeBase64(encodeBase64(part)), part);
  }
}

TEST(Base64, DecodingSkipsWhatIsNotInTheAlphabetAndStopsAtPadding) {
  // In "Zh==" the two characters carry 12 bits: the first eight are 'f', and the last four, 0001,
  // are dropped, although an encoder would have written "Zg==".
  const std::vector<KnownCase> cases = {
      {"line breaks of any kind", "foobar", "Zm9v\r\nYm\nFy\r"},
      {"blanks and tabs", "foob", " Zm 9v\tYg== "},
      {"stray marks between groups", "foobar", "Zm9v*Ym-F.y!"},
      {"no padding", "foob", "Zm9vYg"},
      {"padding ends the data", "f", "Zg==Zm9v"},
      {"a lone padding character ends it early", "fo", "Zm8=Zg=="},
      {"nothing from the alphabet", "", "!!!! \r\n ####"},
      {"leftover bits of a partial group are dropped", "f", "Zh=="},
  };
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeBase64(c.encoded), bytesOf(c.plain));
  }
}

TEST(Base64, RefusesASingleCharacterLeftAfterTheLastGroup) {
  // One character carries six bits, less than a byte. The whole text is refused, even when
  // complete groups come before it or padding follows.
  for (const char* text : {"Z", "Zm9vY", "Zm9vY===", "Zm9v\r\nY"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(decodeBase64(text), std::nullopt);
  }
}

TEST(Base64, RefusesBodiesAboveTheLimit) {
  // The limit counts decoded bytes and may be reached exactly. Padding does not count: eight
  // characters ending in "==" pass with a limit of 4.
  EXPECT_EQ(decodeBase64("Zm9vYmFy", 6), bytesOf("foobar"));
  EXPECT_EQ(decodeBase64("Zm9vYmFy", 5), std::nullopt);
  EXPECT_EQ(decodeBase64("Zm9vYg==", 4), bytesOf("foob"));
  EXPECT_EQ(decodeBase64("Zm9vYg==", 3), std::nullopt);
  EXPECT_EQ(decodeBase64("Zm9vYmE=", 4), std::nullopt);
  EXPECT_EQ(decodeBase64("", 0), std::vector<std::uint8_t>{});
  EXPECT_EQ(kBase64DecodedLimit, std::size_t{64} * 1024 * 1024);
}

TEST(Base64, ArbitraryTextNeverGivesMoreBytesThanItsCharactersCanCarry) {
  // The fixed seed makes the generator produce the same sequence in each run, so a failing round
  // can be repeated.
  std::mt19937 generator(20160307);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int round = 0; round < 500; ++round) {
    std::string text(length(generator), '\0');
    for (char& c : text) c = static_cast<char>(byte(generator));
    SCOPED_TRACE(round);
    const std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(text);
    // Random text may well be refused, for instance for a lone last character, so nullopt is no
    // failure here.
    if (bytes) {
      // Four characters carry at most three bytes. Multiplying both sides avoids rounding: one
      // byte from two characters gives 4 <= 6.
      EXPECT_LE(bytes->size() * 4, text.size() * 3);
    }
  }
}
