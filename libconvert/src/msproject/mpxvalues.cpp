#include "msproject/mpxvalues.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace prj_convert {

std::int64_t ptimeToUnixSeconds(const schedule::Instant& t) {
  if (t.is_special()) return 0;
  static const schedule::Instant kEpoch(boost::gregorian::date(1970, 1, 1));
  // Integer division truncates toward zero, as the count of whole seconds must.
  return (t - kEpoch).total_microseconds() / 1'000'000;
}

}  // namespace prj_convert
