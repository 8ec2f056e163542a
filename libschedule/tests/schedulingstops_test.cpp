/*
 * Checks how a scheduling run's exceptions become an answer. Small callables stand in for the run
 * and go through runUntilSchedulingStops: a graph loop, an out-of-range date and a range error
 * each end in false plus one error line, while other exceptions reach the caller. A callable that
 * returns normally has its own answer handed back. Each test creates its LogCapture before the
 * call, so that the lines logged during it are there to compare.
 */
#include "schedulingstops.h"

#include "logcapture.h"

#include <gtest/gtest.h>
// The graph library's exceptions header leans on the configuration being read first.
#include <boost/config.hpp>
#include <boost/graph/exception.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using schedule::runUntilSchedulingStops;

TEST(SchedulingStops, EachStoppingErrorIsOneLogLineAndFalse) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string line;
  };
  const Case cases[] = {
      {"a loop in the graph", [] { throw boost::not_a_dag(); },
       "Loop detected while scheduling: The graph must be a DAG."},
      {"a date out of the calendar's range", [] { throw std::out_of_range("year 10000"); },
       "Scheduling stopped: a date left the calendar's range (year 10000)"},
      {"a span the arithmetic cannot hold", [] { throw std::range_error("span overflow"); },
       "Scheduling stopped: span overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Stays false only if the exception left the callable at c.fail(), so the false answer cannot
    // have come from a run that continued.
    bool after = false;
    EXPECT_FALSE(runUntilSchedulingStops([&] {
      c.fail();
      after = true;
      return true;
    }));
    EXPECT_FALSE(after);
    // Comparing the whole list also fails on a second error line, not just on wrong text.
    EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{c.line});
  }
}

TEST(SchedulingStops, ARunThatEndsAnswersForItselfAndLogsNothing) {
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    LogCapture log;
    EXPECT_EQ(runUntilSchedulingStops([&] { return answer; }), answer);
    EXPECT_TRUE(log.texts(google::GLOG_INFO).empty());
  }
}

// std::out_of_range derives from std::logic_error and boost::not_a_dag from std::invalid_argument,
// so a handler written for either base class would wrongly swallow these two.
TEST(SchedulingStops, OtherErrorsPassOn) {
  LogCapture log;
  // The lambda needs its explicit bool: with only a throw in its body the return type would be
  // deduced as void.
  EXPECT_THROW(runUntilSchedulingStops([]() -> bool { throw std::invalid_argument("not a stop"); }),
               std::invalid_argument);
  EXPECT_THROW(runUntilSchedulingStops([]() -> bool { throw std::logic_error("not a stop"); }), std::logic_error);
  EXPECT_TRUE(log.texts(google::GLOG_ERROR).empty());
}
