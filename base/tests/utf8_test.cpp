/*
 * Pins how UTF-8 is decoded, validated, repaired, counted, encoded, capped and stepped through,
 * for well-formed text and for damaged bytes. One rule joins the tables: a damaged sequence is
 * consumed as its maximal ill-formed subpart, and each such part stands for one U+FFFD. Decoding
 * reports the length of that part, and repair and counting must agree with it, so a change in how
 * many bytes a bad sequence takes shows in several tests at once.
 */
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using base::decodeCodePoint;
using base::DecodedCodePoint;

// The UTF-8 form of U+FFFD, three bytes long and itself well-formed, which is why repaired text
// passes validation.
const std::string kFffd = "\xEF\xBF\xBD";

// `count` replacement characters.
std::string marks(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kFffd;
  return text;
}

TEST(Utf8, DecodingGivesTheCodePointOrTheIllFormedSubpartToSkip) {
  struct Case {
    const char* name;
    std::string text;
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
  };
  // For damaged input the length is the longest start that could still have become a character,
  // and at least 1 so that a caller moves on. F0 9F 98 before "z" lacks only its last byte, so 3
  // bytes are skipped. E0 80 fails at the second byte, because after E0 only A0 to BF may follow,
  // so only the E0 is skipped.
  const Case cases[] = {
      {"ASCII", "A", U'A', 1, true},
      {"two bytes", "\xC3\x9C", U'\u00DC', 2, true},
      {"last two-byte character", "\xDF\xBF", U'\u07FF', 2, true},
      {"first three-byte character", "\xE0\xA0\x80", U'\u0800', 3, true},
      {"euro sign", "\xE2\x82\xAC", U'\u20AC', 3, true},
      {"last character before the surrogates", "\xED\x9F\xBF", U'\uD7FF', 3, true},
      {"noncharacter U+FFFF is well-formed", "\xEF\xBF\xBF", U'\uFFFF', 3, true},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"lone continuation byte", "\x80", base::kReplacementCodePoint, 1, false},
      {"byte 0xFF", "\xFF", base::kReplacementCodePoint, 1, false},
      {"lead byte beyond U+10FFFF", "\xF5\x80\x80\x80", base::kReplacementCodePoint, 1, false},
      {"overlong two-byte lead", "\xC0\xAF", base::kReplacementCodePoint, 1, false},
      {"overlong three-byte form", "\xE0\x80\xAF", base::kReplacementCodePoint, 1, false},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", base::kReplacementCodePoint, 1, false},
      {"surrogate", "\xED\xA0\x80", base::kReplacementCodePoint, 1, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", base::kReplacementCodePoint, 1, false},
      {"three-byte character cut at the end", "\xE2\x82", base::kReplacementCodePoint, 2, false},
      {"four-byte character cut before ASCII", "\xF0\x9F\x98z", base::kReplacementCodePoint, 3, false},
      {"lead byte before another lead byte", "\xC3\xC3\x9C", base::kReplacementCodePoint, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedCodePoint decoded = decodeCodePoint(c.text, 0);
    EXPECT_EQ(decoded.codePoint, c.codePoint);
    EXPECT_EQ(decoded.length, c.length);
    EXPECT_EQ(decoded.wellFormed, c.wellFormed);
  }
}

TEST(Utf8, DecodingStartsAtThePositionGivenAndNeverReadsPastTheEnd) {
  const std::string text = "ab\xC3\x9C";
  EXPECT_EQ(decodeCodePoint(text, 2).codePoint, U'\u00DC');
  // A view that ends inside the character: the byte after it is not read.
  const std::string_view cut = std::string_view(text).substr(0, 3);
  // The byte 9C still lies in memory right behind the view, so a decoder that ignored the view's
  // size would report a well-formed character here.
  EXPECT_FALSE(decodeCodePoint(cut, 2).wellFormed);
  EXPECT_EQ(decodeCodePoint(cut, 2).length, 1u);
}

TEST(Utf8, RepairReplacesEachMaximalIllFormedSubpartOnce) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // Literals are split where b, e or f follows an escape, because those letters are hex digits and
  // would be read as part of it. The number of marks follows the decoder's lengths: E2 82 before
  // C3 9C is one cut character and gives one mark, whereas ED A0 80 fails at its second byte,
  // leaving three bytes that each give their own mark.
  const Case cases[] = {
      {"plain ASCII stays", "Design review", "Design review"},
      {"empty stays", "", ""},
      {"umlauts stay",
       "\xC3\x9C"
       "berpr\xC3\xBC"
       "fung",
       "\xC3\x9C"
       "berpr\xC3\xBC"
       "fung"},
      {"four-byte character stays",
       "a\xF0\x9F\x98\x80"
       "b",
       "a\xF0\x9F\x98\x80"
       "b"},
      {"byte 0xFF",
       "a\xFF"
       "b",
       "a" + kFffd + "b"},
      {"lone continuation byte", "\x80", kFffd},
      {"two lone continuation bytes", "\x80\xBF", marks(2)},
      {"character cut at the end", "ab\xE2\x82", "ab" + kFffd},
      {"character cut before ASCII",
       "\xF0\x9F\x98"
       "b",
       kFffd + "b"},
      {"character cut before another character", "\xE2\x82\xC3\x9C", kFffd + "\xC3\x9C"},
      {"overlong slash", "\xC0\xAF", marks(2)},
      {"overlong three-byte form", "\xE0\x80\xAF", marks(3)},
      {"overlong four-byte form", "\xF0\x80\x80\xAF", marks(4)},
      {"surrogate", "\xED\xA0\x80", marks(3)},
      {"surrogate pair written as two characters", "\xED\xA0\xBD\xED\xB8\x80", marks(6)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", marks(4)},
      {"lead byte F5",
       "\xF5\x80"
       "x",
       marks(2) + "x"},
      {"Latin-1 text from an import",
       "Stra\xDF"
       "e",
       "Stra" + kFffd + "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::repairUtf8(c.input), c.expected);
    // Repair changes exactly the ill-formed texts, so comparing input with expected output tells
    // whether a row is valid without a column of its own.
    EXPECT_EQ(base::isValidUtf8(c.input), c.input == c.expected);
    EXPECT_TRUE(base::isValidUtf8(base::repairUtf8(c.input)));
  }
}

TEST(Utf8, CountingGivesTheCharactersARepairWouldShow) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t count;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"ASCII", "abc", 3},
      {"two-byte characters",
       "\xC3\x9C"
       "ber",
       4},
      {"a four-byte character",
       "a\xF0\x9F\x98\x80"
       "b",
       3},
      {"two lone continuation bytes", "\x80\xBF", 2},
      {"a character cut at the end", "ab\xE2\x82", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::codePointCount(c.text), c.count);
    // Repair must not change the count: 80 BF counts as 2, and so do the two marks, six bytes
    // long, that replace it.
    EXPECT_EQ(base::codePointCount(base::repairUtf8(c.text)), c.count);
  }
}

TEST(Utf8, EncodingReadsBackAsTheSameCodePoint) {
  struct Case {
    const char* name;
    char32_t codePoint;
    std::string expected;
  };
  // The values sit on both sides of each change in length, such as 0x7F with one byte and 0x80
  // with two. The last two rows have no UTF-8 form and are written as U+FFFD.
  const Case cases[] = {
      {"last one-byte character", 0x7F, "\x7F"},
      {"first two-byte character", 0x80, "\xC2\x80"},
      {"last two-byte character", 0x7FF, "\xDF\xBF"},
      {"first three-byte character", 0x800, "\xE0\xA0\x80"},
      {"last three-byte character", 0xFFFF, "\xEF\xBF\xBF"},
      {"first four-byte character", 0x10000, "\xF0\x90\x80\x80"},
      {"last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"a surrogate has no sequence", 0xD800, kFffd},
      {"beyond the last code point", 0x110000, kFffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading "x" shows that the text already there is kept; decoding therefore starts at 1.
    std::string out = "x";
    base::appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.expected);
    const DecodedCodePoint back = decodeCodePoint(out, 1);
    EXPECT_TRUE(back.wellFormed);
    EXPECT_EQ(back.length, c.expected.size());
    // A surrogate or a value past 0x10FFFF reads back as U+FFFD: well-formed and three bytes long,
    // but not the number that went in.
    if (c.expected != kFffd) {
      EXPECT_EQ(back.codePoint, c.codePoint);
    }
  }
}

TEST(Utf8, CapCutsOnlyBetweenCodePoints) {
  struct Case {
    const char* name;
    std::string input;
    std::size_t maxBytes;
    std::string expected;
  };
  // The limit counts bytes, not characters. In "abc" followed by C3 9C, a cut at 4 would leave a
  // lone C3, so the result falls back to 3 bytes; after "ab" the same character ends exactly at 4
  // and stays.
  const Case cases[] = {
      {"short text whole", "abc", 4, "abc"},
      {"exact fit whole", "abcd", 4, "abcd"},
      {"ASCII cut at the limit", "abcde", 4, "abcd"},
      {"nothing fits", "\xC3\x9C", 1, ""},
      {"two-byte character straddling the limit dropped", "abc\xC3\x9C", 4, "abc"},
      {"four-byte character straddling the limit dropped", "a\xF0\x9F\x98\x80", 4, "a"},
      {"character ending at the limit kept",
       "ab\xC3\x9C"
       "x",
       4, "ab\xC3\x9C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::capUtf8(c.input, c.maxBytes), c.expected);
  }
}

TEST(Utf8, SteppingBackVisitsEveryWholeCharacterPrefix) {
  const std::string word =
      "\xC3\x9C"
      "b\xF0\x9F\x98\x80";  // Ü, b, an emoji
  std::vector<std::string> prefixes;
  // The word has 7 bytes, with characters starting at 0, 2 and 3. The steps go from 7 to 3, then
  // 2, then 0, which ends the loop, so neither the whole word nor the empty prefix is collected.
  // Each step has to return less than it was given, or the loop would not end.
  for (std::size_t end = base::previousCodePointStart(word, word.size()); end > 0;
       end = base::previousCodePointStart(word, end)) {
    prefixes.push_back(word.substr(0, end));
  }
  EXPECT_EQ(prefixes, (std::vector<std::string>{"\xC3\x9C"
                                                "b",
                                                "\xC3\x9C"}));
  EXPECT_EQ(base::previousCodePointStart("x", 1), 0u);
  // Nothing lies before position 0, so the answer stays 0 instead of wrapping below it.
  EXPECT_EQ(base::previousCodePointStart("", 0), 0u);
}

}  // namespace
