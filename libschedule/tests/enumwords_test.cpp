/*
 * Pins how a table of words stands for an enum: an index is written as its word, and a word read
 * from a stream, blanks skipped and case ignored, gives back its index.
 */
#include "layout/enumwords.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

using namespace schedule;

namespace {

constexpr std::array<std::string_view, 3> kSpeeds{"slow", "steady", "fast"};

}  // namespace

TEST(EnumWords, WritesTheWordOfAnIndexInsideTheTableOnly) {
  std::ostringstream out;
  detail::writeEnumWord(out, 1, kSpeeds);
  // Index 3 is one past the last of the three words, so nothing is added to the stream.
  detail::writeEnumWord(out, 3, kSpeeds);
  EXPECT_EQ(out.str(), "steady");
}

TEST(EnumWords, ReadsOneWordWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::size_t> index;
    bool logged;
  };
  const Case cases[] = {
      {"as written", "fast", 2, false},
      {"upper case", "STEADY", 1, false},
      {"mixed case after blanks", "  sLoW", 0, false},
      {"unknown word", "Quick", std::nullopt, true},
      {"a longer word", "faster", std::nullopt, true},
      {"no word at all", "   ", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::istringstream in(c.text);
    EXPECT_EQ(detail::readEnumWord(in, kSpeeds, "Speed"), c.index);
    EXPECT_EQ(in.fail(), !c.index.has_value());
    // The log quotes the word in lower case, "Quick" as 'quick'. Blank input fails the stream
    // without a message.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "cannot convert 'quick' to Speed type") +
                  log.count(google::GLOG_ERROR, "cannot convert 'faster' to Speed type"),
              c.logged ? 1 : 0);
  }
}
