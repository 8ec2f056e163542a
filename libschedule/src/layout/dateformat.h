#pragma once
// How a layout shows dates and times: the order of day, month and year, their
// separator, two- or four-digit years, the month as a number or a name, and 12-
// or 24-hour time with its separator.
//
//   DateFormat format;                              // 03/07/16 and 02:05PM
//   format.setOrder(DateFormat::DMY);
//   format.setDateSeparator("-");
//   format.setFullYear(true);
//   format.setMonthFormat(DateFormat::Abbreviated);
//   format.formatDate(t);                           // "07-Mar-2016"
//   format.format(t, schedule::BaseUnit::Hours);    // "07-Mar-2016,02:05PM"
//
// Texts never depend on the process locale: digits, AM/PM and the English month
// names of the classic "C" locale. An unset instant is written "not-a-date-time",
// the infinities "-infinity" and "+infinity"; formatting never throws.
//
// A plain value: copies share the ready-made formatting locales, which are
// rebuilt only when a setting changes, so formatting in the common units costs a
// single stream write. GUI thread only.

#include "timebase.h"

#include <tinyxml2.h>

#include <cstdint>
#include <locale>
#include <string>

namespace schedule {

class DateFormat {
 public:
  // The order of the date fields; DM and MD leave the year out.
  enum Order : std::int32_t { DMY = 0, MDY = 1, YMD = 2, YDM = 3, DM = 4, MD = 5 };
  // The month as "03", "March" or "Mar".
  enum MonthFormat : std::int32_t { Decimal = 0, Full = 1, Abbreviated = 2 };

  // MDY, 12-hour time, "/" and ":", two-digit year, month as a number.
  DateFormat();
  DateFormat(const DateFormat&) = default;
  DateFormat& operator=(const DateFormat&) = default;

  std::int32_t getOrder() const { return order_; }
  bool getMilitary() const { return military_; }
  const std::string& getDateSeparator() const { return dateSeparator_; }
  const std::string& getTimeSeparator() const { return timeSeparator_; }
  bool getFullYear() const { return fullYear_; }
  std::int32_t getMonthFormat() const { return monthFormat_; }

  // Each stores its value unchecked and always answers true. An order or a month
  // format outside its enumeration drops that part of the date: an unknown order
  // leaves the date empty, an unknown month format leaves out the month.
  // Separators are shown exactly as given, "%" included.
  bool setOrder(std::int32_t order);
  // 24-hour time ("14:05") instead of 12-hour time with AM/PM ("02:05PM").
  bool setMilitary(bool military);
  bool setDateSeparator(const std::string& separator);
  bool setTimeSeparator(const std::string& separator);
  // "2016" instead of "16".
  bool setFullYear(bool fullYear);
  bool setMonthFormat(std::int32_t monthFormat);

  // The date alone, e.g. "03/07/16".
  std::string formatDate(const Instant& t) const;
  // The time of day alone, e.g. "02:05PM" or "14:05".
  std::string formatTime(const Instant& t) const;
  // Date and time joined by a comma without a blank, e.g. "03/07/16,02:05PM".
  std::string formatDateHour(const Instant& t) const;

  // The text of a date cell in a schedule of the given base unit:
  //   Seconds  the time with seconds, "14:05:00", whatever the settings
  //   Minutes  "02:05PM 03/07/16", whatever the settings
  //   Hours    formatDateHour
  //   Years    the four-digit year, "2016"
  //   others   formatDate (days, weeks, months and any value outside the enumeration)
  std::string format(const Instant& t, BaseUnit unit) const;

  // Appends <date_format order=".." military=".." date_separator=".."
  // time_separator=".." full_year=".." month_format=".."/> as the last child of
  // parent. An order or month format outside its enumeration is written as an
  // empty text. A null parent, or one outside a document, is logged and refused.
  bool serialize(tinyxml2::XMLNode* parent) const;

  // Reads the child "date_format" of parent, or the older "dateformat" when there
  // is none. Unknown order or month texts keep the defaults (MDY, decimal); the
  // flags are true for any text but exactly "false". Without the element, or
  // with any of the six attributes missing, logs the fault and throws
  // std::runtime_error("cannot deserialize dateformat").
  static DateFormat deserialize(const tinyxml2::XMLElement* parent);

  // Compares the six settings; the locales follow from them.
  friend bool operator==(const DateFormat& a, const DateFormat& b);

 private:
  // Rebuilds the three locales from the settings; every setter calls it.
  void updateFacets();
  // The written text with the separators in place of their marks.
  std::string withSeparators(const std::string& marked) const;

  std::int32_t order_ = MDY;
  bool military_ = false;
  std::string dateSeparator_ = "/";
  std::string timeSeparator_ = ":";
  bool fullYear_ = false;
  std::int32_t monthFormat_ = Decimal;
  std::locale dateLocale_;
  std::locale timeLocale_;
  std::locale dateTimeLocale_;
};

// The text of an instant that follows a project's base unit: date and time for
// hours; the date alone for days, weeks and months; "<unimplemented>" for
// seconds, minutes and years; "Null" for any value outside the enumeration.
std::string formatDateForUnit(BaseUnit unit, const DateFormat& dateFormat, const Instant& t);

}  // namespace schedule
