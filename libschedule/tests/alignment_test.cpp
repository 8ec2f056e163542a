/*
 * Checks the conversion between the two alignment enumerations and their words, through the stream
 * operators and through boost::lexical_cast, which uses them. Writing gives lower-case words;
 * reading ignores case. An unknown word fails the stream, logs an error and leaves the target
 * value alone.
 */
#include "layout/alignment.h"

#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

TEST(Alignment, WritesTheWordOfEachValue) {
  EXPECT_EQ(boost::lexical_cast<std::string>(HAlign::Left), "left");
  EXPECT_EQ(boost::lexical_cast<std::string>(HAlign::Center), "center");
  EXPECT_EQ(boost::lexical_cast<std::string>(HAlign::Right), "right");
  EXPECT_EQ(boost::lexical_cast<std::string>(VAlign::Top), "top");
  EXPECT_EQ(boost::lexical_cast<std::string>(VAlign::Center), "center");
  EXPECT_EQ(boost::lexical_cast<std::string>(VAlign::Bottom), "bottom");
}

TEST(Alignment, WritesNothingForANumberOutsideTheEnumeration) {
  // Neither number has a word, so nothing is written, yet the stream stays good.
  for (int number : {-1, 3}) {
    SCOPED_TRACE(number);
    std::ostringstream out;
    out << static_cast<HAlign>(number) << static_cast<VAlign>(number);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Alignment, ReadsWordsWithoutRegardToCase) {
  struct Case {
    const char* word;
    HAlign horizontal;
    VAlign vertical;
  };
  const std::vector<Case> cases = {
      {"center", HAlign::Center, VAlign::Center},
      {"Center", HAlign::Center, VAlign::Center},
      {"CENTER", HAlign::Center, VAlign::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(boost::lexical_cast<HAlign>(c.word), c.horizontal);
    EXPECT_EQ(boost::lexical_cast<VAlign>(c.word), c.vertical);
  }
  EXPECT_EQ(boost::lexical_cast<HAlign>("Right"), HAlign::Right);
  EXPECT_EQ(boost::lexical_cast<HAlign>("LEFT"), HAlign::Left);
  EXPECT_EQ(boost::lexical_cast<VAlign>("Bottom"), VAlign::Bottom);
  EXPECT_EQ(boost::lexical_cast<VAlign>("tOp"), VAlign::Top);
}

TEST(Alignment, UnknownWordFailsIsLoggedAndKeepsTheValue) {
  LogCapture log;
  VAlign vertical = VAlign::Bottom;
  std::istringstream middle("MIDDLE");
  EXPECT_TRUE((middle >> vertical).fail());
  EXPECT_EQ(vertical, VAlign::Bottom);
  // The message quotes the word in lower case although the input was MIDDLE.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "cannot convert 'middle' to VAlign type"), 1);

  EXPECT_THROW(boost::lexical_cast<VAlign>("middle"), boost::bad_lexical_cast);
  // The cast runs the same reading operator, so the failure is logged a second time besides being
  // thrown.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "cannot convert 'middle' to VAlign type"), 2);

  HAlign horizontal = HAlign::Right;
  // A valid word of the other enumeration is unknown here: top belongs to VAlign, so HAlign
  // refuses it.
  std::istringstream top("top");
  EXPECT_TRUE((top >> horizontal).fail());
  EXPECT_EQ(horizontal, HAlign::Right);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert 'top' to HAlign type"));
}
