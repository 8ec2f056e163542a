/*
 * Checks the running earliest start and latest finish collected from activities one pair at a
 * time. A caller includes each start and finish, then asks for the extremes with the project start
 * as the fallback. Undated instants are treated differently on the two sides: an undated start
 * takes part in the ordering, while an undated finish is passed over. The second test covers the
 * question whether a given date may be what an extreme currently rests on.
 */
#include "currentdateextremes.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <string>
#include <utility>
#include <vector>

using namespace schedule;

using scheduletest::at;

namespace {

const Instant projectStart = at(2024, 1, 1);
// A default Instant is not a date. Among starts it orders after real dates but before plus
// infinity, which the cases below depend on.
const Instant undated;
const Instant minusInfinity(boost::posix_time::neg_infin);
const Instant plusInfinity(boost::posix_time::pos_infin);

struct ExtremesCase {
  std::string name;
  std::vector<std::pair<Instant, Instant>> included;  // (start, finish)
  Instant earliestStart;
  Instant latestFinish;
};

}  // namespace

TEST(CurrentDateExtremes, AnswersFollowTheInstantOrderAndFallBackToTheProjectStart) {
  // When the smallest start is undated, the answer is the project start, so plus infinity beside
  // an undated start gives projectStart. Plus infinity alone is returned as it is, since the
  // fallback replaces only a missing date. The latest finish ignores undated entries, so one
  // beside March 9th leaves March 9th.
  const std::vector<ExtremesCase> cases = {
      {"nothing counted", {}, projectStart, projectStart},
      {"only undated activities", {{undated, undated}, {undated, undated}}, projectStart, projectStart},
      {"dated activities in any order",
       {{at(2024, 3, 1), at(2024, 3, 9)}, {at(2024, 2, 1), at(2024, 2, 5)}, {at(2024, 4, 1), at(2024, 4, 3)}},
       at(2024, 2, 1),
       at(2024, 4, 3)},
      {"undated activities beside dated ones",
       {{undated, undated}, {at(2024, 3, 1), at(2024, 3, 9)}, {undated, undated}},
       at(2024, 3, 1),
       at(2024, 3, 9)},
      {"a start of minus infinity is the earliest",
       {{at(2024, 3, 1), at(2024, 3, 9)}, {minusInfinity, at(2024, 3, 2)}},
       minusInfinity,
       at(2024, 3, 9)},
      {"a finish of plus infinity is the latest",
       {{at(2024, 3, 1), plusInfinity}, {at(2024, 2, 1), at(2024, 3, 2)}},
       at(2024, 2, 1),
       plusInfinity},
      {"starts of plus infinity order after undated ones",
       {{plusInfinity, plusInfinity}, {undated, undated}},
       projectStart,
       plusInfinity},
      {"only starts of plus infinity", {{plusInfinity, plusInfinity}}, plusInfinity, plusInfinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Extremes accumulate, so each case needs a new object.
    CurrentDateExtremes extremes;
    for (const auto& [start, finish] : c.included) extremes.include(start, finish);
    EXPECT_EQ(extremes.earliestStart(projectStart), c.earliestStart);
    EXPECT_EQ(extremes.latestFinish(projectStart), c.latestFinish);
  }
}

TEST(CurrentDateExtremes, TellsWhichDatesAnExtremeMayRestOn) {
  CurrentDateExtremes extremes;
  // With nothing included, an undated argument must not match the empty state.
  EXPECT_FALSE(extremes.restsOnStart(undated));
  EXPECT_FALSE(extremes.restsOnFinish(undated));

  extremes.include(undated, undated);
  EXPECT_TRUE(extremes.restsOnStart(undated));
  EXPECT_FALSE(extremes.restsOnFinish(undated));

  // The first real start displaces the undated one, so the undated start no longer matches below.
  // The second pair lies inside the first and moves neither extreme.
  extremes.include(at(2024, 3, 1), at(2024, 3, 9));
  extremes.include(at(2024, 3, 4), at(2024, 3, 6));
  EXPECT_TRUE(extremes.restsOnStart(at(2024, 3, 1)));
  EXPECT_FALSE(extremes.restsOnStart(at(2024, 3, 4)));
  EXPECT_FALSE(extremes.restsOnStart(undated));
  EXPECT_TRUE(extremes.restsOnFinish(at(2024, 3, 9)));
  EXPECT_FALSE(extremes.restsOnFinish(at(2024, 3, 6)));
}
