#include "mouseregionlist.h"
#include "schedulevisualizer.h"

namespace visualization {

bool ScheduleVisualizer::drawColumnRows(const RenderContext&, bool, std::int32_t, bool, MouseRegionList&) {
  return true;
}

bool ScheduleVisualizer::drawColumnRow(const RenderContext&, const schedule::OrganizedBarActivity&, std::int32_t, bool,
                                       MouseRegionList&) {
  return true;
}

bool ScheduleVisualizer::drawColumnCodeHeading(const RenderContext&, const schedule::OrganizedActivityCodeValue&,
                                               const schedule::CodeOption&, std::int32_t, std::int32_t,
                                               MouseRegionList&) {
  return true;
}

}  // namespace visualization
