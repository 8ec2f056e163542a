/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions, by fixed examples, by
 * round trips and against Boost.Locale as an independent reference. What has no counterpart in the
 * target encoding is dropped without a substitute, so output can lose characters and the round
 * trip is asked only of assigned bytes. The last test covers isValidUtf8 from utf8.h with texts in
 * either encoding.
 */
#include "windows1252.h"

#include "utf8.h"

#include <gtest/gtest.h>
#include <boost/locale/encoding.hpp>

#include <string>
#include <vector>

using namespace base;

TEST(Windows1252, ConvertsEachByteToItsCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::string utf8;
  };
  // From A0 upwards a byte equals its code point, so FF becomes U+00FF. Between 80 and 9F it does
  // not: 80 is the euro sign U+20AC, which takes three bytes in UTF-8.
  const std::vector<Case> cases = {
      {"ASCII stays", "plain <text> & 0x7F\x7F", "plain <text> & 0x7F\x7F"},
      {"e acute", "caf\xE9", "caf\xC3\xA9"},
      {"no-break space", "\xA0", "\xC2\xA0"},
      {"y diaeresis", "\xFF", "\xC3\xBF"},
      {"euro sign", "\x80", "\xE2\x82\xAC"},
      {"curly quotes", "\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"Y diaeresis", "\x9F", "\xC5\xB8"},
      {"unassigned bytes are dropped",
       "a\x81"
       "b\x8D\x8F\x90\x9D"
       "c",
       "abc"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(windows1252ToUtf8(c.text), c.utf8);
  }
}

TEST(Windows1252, AgreesWithTheLocaleLibraryOnEveryAssignedByte) {
  for (int byte = 0x01; byte <= 0xFF; ++byte) {
    // Windows-1252 assigns no character to these five bytes; the conversion drops them, which the
    // table above covers.
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(windows1252ToUtf8(text), boost::locale::conv::to_utf<char>(text, "windows-1252"));
  }
}

TEST(Windows1252, ConvertsEachCharacterToItsByteAndDropsTheRest) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string text;
  };
  // A character without a byte disappears with its whole sequence, so the four bytes of the emoji
  // leave just "ab". U+0081, written C2 81, does not turn into the unassigned byte 81, and
  // ill-formed bytes vanish the same way.
  const std::vector<Case> cases = {
      {"ASCII stays", "plain <text> \x01\x7F", "plain <text> \x01\x7F"},
      {"e acute", "caf\xC3\xA9", "caf\xE9"},
      {"euro sign", "\xE2\x82\xAC", "\x80"},
      {"curly quotes", "\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},
      {"Greek letter dropped",
       "a\xCE\xB1"
       "b",
       "ab"},
      {"CJK letter dropped",
       "a\xE4\xB8\xAD"
       "b",
       "ab"},
      {"emoji dropped",
       "a\xF0\x9F\x98\x80"
       "b",
       "ab"},
      {"C1 control dropped",
       "a\xC2\x81"
       "b",
       "ab"},
      {"stray continuation byte dropped",
       "a\x80"
       "b",
       "ab"},
      {"truncated sequence dropped", "a\xC3", "a"},
      {"overlong form dropped",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"encoded surrogate dropped",
       "a\xED\xA0\x80"
       "b",
       "ab"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToWindows1252(c.utf8), c.text);
    // The appending form must keep the text already in the string and otherwise give the same
    // bytes.
    std::string appended = "x";
    appendWindows1252(appended, c.utf8);
    EXPECT_EQ(appended, "x" + c.text);
  }
}

TEST(Windows1252, RoundTripsEveryAssignedByte) {
  for (int byte = 0x01; byte <= 0xFF; ++byte) {
    // These bytes convert to nothing, so they cannot come back.
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(text)), text);
  }
}

TEST(Windows1252, AgreesWithTheLocaleLibraryOnTheBasicPlane) {
  // Every code point up to U+2FFF, the surrogates excepted, one at a time.
  for (char32_t codePoint = 0x01; codePoint < 0x3000; ++codePoint) {
    SCOPED_TRACE(static_cast<unsigned>(codePoint));
    const std::string utf8 = boost::locale::conv::utf_to_utf<char>(std::u32string(1, codePoint));
    // Boost.Locale skips what it cannot convert unless told otherwise, so a character outside
    // Windows-1252 is expected to give an empty string on both sides.
    EXPECT_EQ(utf8ToWindows1252(utf8), boost::locale::conv::from_utf<char>(utf8, "windows-1252"));
  }
}

TEST(Windows1252, TellsWellFormedUtf8FromOtherBytes) {
  struct Case {
    const char* name;
    std::string text;
    bool wellFormed;
  };
  // In UTF-8 the byte E9 opens a three-byte character, so "caf" followed by a lone E9 is refused
  // although it is good Windows-1252. Plain ASCII passes and tells nothing about which of the two
  // encodings was meant.
  const Case cases[] = {
      {"empty", "", true},
      {"ascii", "Design", true},
      {"two-byte e acute", "caf\xC3\xA9", true},
      {"euro sign", "\xE2\x82\xAC 5", true},
      {"four-byte", "\xF0\x9F\x98\x80", true},
      {"windows-1252 e acute", "caf\xE9", false},
      {"truncated sequence", "caf\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"stray continuation", "a\x80z", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::isValidUtf8(c.text), c.wellFormed);
  }
}
