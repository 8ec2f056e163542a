#pragma once
// A non-work rule of a kind the program's calendar dialogs do not know: every
// day from its start, for ever. The calendar tests use it where a calendar
// holds a rule that came from elsewhere.
//
//   calendar.addNonWork(std::make_shared<calendartest::EveryDayFrom>(date(2030, Mar, 1)));

#include "gregorian.h"
#include "nonwork.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <memory>

namespace calendartest {

class EveryDayFrom : public schedule::NonWork {
 public:
  explicit EveryDayFrom(const boost::gregorian::date& first)
      : NonWork(schedule::Instant(first), schedule::Instant(boost::gregorian::date(boost::date_time::pos_infin)), 1,
                0) {}
  std::shared_ptr<NonWork> clone() const override { return std::make_shared<EveryDayFrom>(getStart().date()); }
  void forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const override {
    for (DayNumber day = std::max(first, schedule::gregorian::dayNumberOf(getStart())); day < end; ++day) {
      if (!visit(day)) return;
    }
  }
};

}  // namespace calendartest
