#pragma once
// Cell texts shared by the column families: spans as bare signed counts, dates
// in the layout's date format, percents and amounts in their display forms, and
// the working span that comparison cells show for two dates.
//
//   makeCell(spanText(span), toColumnValue(span), HAlign::Right);
//   dateText(context.layout, activity.getEarlyStart(), activity.getBaseUnit());

#include "columns/column.h"

#include <memory>
#include <optional>
#include <string>

namespace schedule {

class DateFormat;

ColumnCell makeCell(std::string text, std::optional<ColumnValue> value, HAlign alignment);

// "-3", "0", "12": the count without the unit's name.
std::string spanText(const BaseSpan& span);
// The layout's date format for a schedule of `unit` (the default format when
// there is no layout).
std::string dateText(const Layout* layout, const Instant& t, BaseUnit unit);
const DateFormat& dateFormatOf(const Layout* layout);
// "45%": the percent's display form.
std::string percentText(percent_t percent);

// Whether a current start (finish) cell marks its date with "A": the activity
// started (finished) and its current start (finish) is the actual one.
bool currentStartIsActual(const Activity& activity);
bool currentFinishIsActual(const Activity& activity);

// The working span from `from` to `to` on `calendar` in `unit`: negative when
// `to` is earlier, zero when either is special or there is no calendar.
BaseSpan workingSpanBetween(const std::shared_ptr<Calendar>& calendar, const Instant& from, const Instant& to,
                            BaseUnit unit);

// The calendar of `activity` in the schedule of `storepoint` (its own, else the
// schedule's default); a copy of a stored activity answers for the stored one.
// Null without a storepoint or a calendar.
std::shared_ptr<Calendar> calendarOf(const Activity& activity, const Storepoint* storepoint);

}  // namespace schedule
