#include "windows1252.h"

#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned char kUnassigned[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool isUnassigned(int byte) {
  for (const unsigned char u : kUnassigned)
    if (u == byte) return true;
  return false;
}

TEST(Windows1252, BytesBecomeTheirCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII unchanged", "Task 12", "Task 12"},
      {"euro sign at 0x80", "\x80", "\xE2\x82\xAC"},
      {"ellipsis at 0x85", "\x85", "\xE2\x80\xA6"},
      {"capital Y with diaeresis at 0x9F", "\x9F", "\xC5\xB8"},
      {"no-break space at 0xA0", "\xA0", "\xC2\xA0"},
      {"e acute as in Latin-1", "caf\xE9", "caf\xC3\xA9"},
      {"y with diaeresis at 0xFF", "\xFF", "\xC3\xBF"},
      {"unassigned bytes dropped",
       "a\x81"
       "b\x8D"
       "c\x8F"
       "d\x90"
       "e\x9D"
       "f",
       "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::windows1252ToUtf8(c.bytes), c.utf8);
  }
}

TEST(Windows1252, EveryAssignedByteComesBackAndNoUnassignedOneIsMade) {
  std::string all;
  std::string assigned;
  for (int byte = 1; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
    if (!isUnassigned(byte)) assigned.push_back(static_cast<char>(byte));
  }
  const std::string utf8 = base::windows1252ToUtf8(all);
  EXPECT_TRUE(base::isValidUtf8(utf8));
  EXPECT_EQ(base::utf8ToWindows1252(utf8), assigned);

  // The C1 controls at the unassigned places have no byte either way.
  for (const unsigned char u : kUnassigned) {
    SCOPED_TRACE(static_cast<int>(u));
    std::string control;
    base::appendUtf8(control, u);
    EXPECT_EQ(base::utf8ToWindows1252("<" + control + ">"), "<>");
  }
}

TEST(Windows1252, CharactersWithoutAByteAndIllFormedBytesAreLeftOut) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"umlaut", "\xC3\xA4", "\xE4"},
      {"euro sign",
       "\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},
      {"C1 control U+0080 has no byte",
       "a\xC2\x80"
       "b",
       "ab"},
      {"Greek omega has no byte",
       "a\xCE\xA9"
       "b",
       "ab"},
      {"emoji has no byte",
       "a\xF0\x9F\x98\x80"
       "b",
       "ab"},
      {"stray byte skipped",
       "a\xFF"
       "b",
       "ab"},
      {"cut character skipped",
       "a\xE2\x82"
       "b",
       "ab"},
      {"overlong form skipped",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"surrogate skipped",
       "a\xED\xA0\x80"
       "b",
       "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::utf8ToWindows1252(c.utf8), c.bytes);
  }
}

TEST(Windows1252, AppendingKeepsWhatTheBufferHolds) {
  std::string line = "id\t";
  base::appendWindows1252(line, "caf\xC3\xA9");
  base::appendWindows1252(line, "\t\xE2\x82\xAC");
  EXPECT_EQ(line, "id\tcaf\xE9\t\x80");
}

}  // namespace
