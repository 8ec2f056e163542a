/*
 * Checks the conversion of Windows-1252 bytes to UTF-8 against written-out results and then, byte
 * by byte, against Boost.Locale.
 */
#include "windows1252.h"

#include <gtest/gtest.h>
#include <boost/locale/encoding.hpp>

#include <string>
#include <vector>

using namespace prj_convert;

TEST(Windows1252, ConvertsEachByteToItsCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::string utf8;
  };
  // A hex escape takes in every hex digit that follows it, so the text with unassigned bytes is
  // split: joined, \x81b would be one escape.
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
  // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
  // never end.
  for (int byte = 0x01; byte <= 0xFF; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(windows1252ToUtf8(text), boost::locale::conv::to_utf<char>(text, "windows-1252"));
  }
}
