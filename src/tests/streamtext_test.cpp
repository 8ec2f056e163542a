/*
 * Feeds string streams to readStreamIntoString and checks that it returns the bytes from the
 * current read position on, and throws when none are left.
 */
#include "app/streamtext.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace orvanto;

TEST(StreamText, ReadsWhatRemainsOfTheStream) {
  // The explicit length, 9 + 3 + 10 = 22, keeps the zero byte; without it the string would end
  // there.
  const std::string bytes("<project>\0\x01\xff</project>", 22);
  std::istringstream whole(bytes);
  EXPECT_EQ(readStreamIntoString(whole), bytes);

  std::istringstream started("header\nbody");
  std::string header;
  std::getline(started, header);
  EXPECT_EQ(readStreamIntoString(started), "body");
}

TEST(StreamText, AnEmptyOrSpentStreamThrowsError) {
  std::istringstream empty;
  std::istringstream spent("abc");
  spent.ignore(3);
  for (std::istringstream* stream : {&empty, &spent}) {
    try {
      readStreamIntoString(*stream);
      ADD_FAILURE() << "no failure thrown";
    } catch (const std::ios_base::failure& failure) {
      EXPECT_EQ(std::string(failure.what()).rfind("error", 0), 0u) << failure.what();
      EXPECT_EQ(failure.code(), std::io_errc::stream);
    }
  }
}
