/*
 * Turns spans, dates and percents into cell texts and answers questions about actual dates and
 * calendars for the columns. The functions share no state; the only thing kept between calls is a
 * default date format. A missing layout, storepoint or calendar leads to a fallback instead of an
 * error: the default format, a null calendar or a zero span.
 */
#include "columns/cellformat.h"

#include "calendar.h"
#include "layout/dateformat.h"
#include "layout/layout.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <charconv>
#include <sstream>

namespace schedule {

ColumnCell makeCell(std::string text, std::optional<ColumnValue> value, HAlign alignment) {
  ColumnCell cell;
  cell.text = std::move(text);
  cell.value = std::move(value);
  cell.alignment = alignment;
  return cell;
}

std::string spanText(const BaseSpan& span) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, span.count);
  // to_chars writes no terminating null, so result.ptr marks the end: a count of -3 gives two
  // characters.
  return std::string(text, result.ptr);
}

const DateFormat& dateFormatOf(const Layout* layout) {
  // Being static, the format outlives the call, so the returned reference stays valid.
  static const DateFormat defaultFormat;
  return layout != nullptr ? layout->getDateFormat() : defaultFormat;
}

std::string dateText(const Layout* layout, const Instant& t, BaseUnit unit) {
  return dateFormatOf(layout).format(t, unit);
}

std::string percentText(percent_t percent) {
  std::ostringstream out;
  // A new stream takes the global locale, which could bring in digit grouping or another decimal
  // sign.
  out.imbue(std::locale::classic());
  out << percent;
  return out.str();
}

bool currentStartIsActual(const Activity& activity) {
  return activity.isStarted() && engine::sameInstant(activity.getActualStart(), activity.getCurrentStart());
}

bool currentFinishIsActual(const Activity& activity) {
  return activity.isFinished() && engine::sameInstant(activity.getActualFinish(), activity.getCurrentFinish());
}

BaseSpan workingSpanBetween(const std::shared_ptr<Calendar>& calendar, const Instant& from, const Instant& to,
                            BaseUnit unit) {
  // The zero span still carries `unit`, so callers get the same unit on either path.
  if (!calendar || from.is_special() || to.is_special()) return BaseSpan(0, unit);
  return calendar->getWorkingSpan(RealBasePeriod(from, to, unit));
}

std::shared_ptr<Calendar> calendarOf(const Activity& activity, const Storepoint* storepoint) {
  if (storepoint == nullptr || !storepoint->activityManager) return nullptr;
  const ActivityManager& schedule = *storepoint->activityManager;
  // Calendar assignments are keyed by the stored activity, and edits work on
  // copies: a copy takes the calendar of the activity it was copied from.
  if (schedule.findActivity(&activity) == schedule.activitiesEnd() && schedule.hasActivityUuid(activity.getUuid()))
    return schedule.getCalendar(*schedule.getActivityByUuid(activity.getUuid()));
  // Stored activities end up here, and so does one whose uuid the schedule lacks; the look-up then
  // uses the object passed in.
  return schedule.getCalendar(&activity);
}

}  // namespace schedule
