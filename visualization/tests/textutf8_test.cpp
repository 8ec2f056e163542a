#include "textutf8.h"

#include <gtest/gtest.h>

#include <string>

namespace visualization {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(TextUtf8, RepairReplacesEachIllFormedSubpartOnce) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"plain ASCII stays", "Design review", "Design review"},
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
      {"character cut at the end", "ab\xE2\x82", "ab" + kFffd},
      {"character cut before ASCII",
       "\xF0\x9F\x98"
       "b",
       kFffd + "b"},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd},
      {"overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"Latin-1 text from an import",
       "Stra\xDF"
       "e",
       "Stra" + kFffd + "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(makeValidUtf8(c.input), c.expected);
    EXPECT_EQ(isValidUtf8(c.input), c.input == c.expected);
    EXPECT_TRUE(isValidUtf8(makeValidUtf8(c.input)));
  }
}

TEST(TextUtf8, CapCutsOnlyBetweenCodePoints) {
  struct Case {
    const char* name;
    std::string input;
    std::size_t maxBytes;
    std::string expected;
  };
  const Case cases[] = {
      {"short text whole", "abc", 4, "abc"},
      {"exact fit whole", "abcd", 4, "abcd"},
      {"ASCII cut at the limit", "abcde", 4, "abcd"},
      {"two-byte character straddling the limit dropped", "abc\xC3\x9C", 4, "abc"},
      {"four-byte character straddling the limit dropped", "a\xF0\x9F\x98\x80", 4, "a"},
      {"character ending at the limit kept",
       "ab\xC3\x9C"
       "x",
       4, "ab\xC3\x9C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(capUtf8(c.input, c.maxBytes), c.expected);
  }
}

TEST(TextUtf8, DrawableTextIsValidAndAtMostFourKiB) {
  const std::string longText = std::string(kMaxDrawnTextBytes - 1, 'a') + "\xC3\x9C" + "tail";
  EXPECT_EQ(drawableText(longText), std::string(kMaxDrawnTextBytes - 1, 'a'));

  // Repair grows 0xFF to three bytes; the cap applies to the repaired text.
  const std::string invalidLong(kMaxDrawnTextBytes, '\xFF');
  const std::string drawn = drawableText(invalidLong);
  EXPECT_TRUE(isValidUtf8(drawn));
  EXPECT_LE(drawn.size(), kMaxDrawnTextBytes);
  EXPECT_EQ(drawn.size(), kMaxDrawnTextBytes / 3 * 3);

  EXPECT_EQ(drawableText("x\xFFy"), "x" + kFffd + "y");
}

TEST(TextUtf8, SteppingBackVisitsEveryWholeCharacterPrefix) {
  const std::string word =
      "\xC3\x9C"
      "b\xF0\x9F\x98\x80";  // Ü, b, an emoji
  std::vector<std::string> prefixes;
  for (std::size_t end = previousCodePointStart(word, word.size()); end > 0; end = previousCodePointStart(word, end)) {
    prefixes.push_back(word.substr(0, end));
  }
  EXPECT_EQ(prefixes, (std::vector<std::string>{"\xC3\x9C"
                                                "b",
                                                "\xC3\x9C"}));
  EXPECT_EQ(previousCodePointStart("x", 1), 0u);
  EXPECT_EQ(previousCodePointStart("", 0), 0u);
}

}  // namespace
}  // namespace visualization
