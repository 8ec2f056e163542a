/*
 * Writes dates and times through three ready-made locales and keeps the settings behind them in
 * XML. Each setter stores its value and calls updateFacets, which builds patterns with marks where
 * separators belong; the format methods write through a locale, and withSeparators then puts in
 * the real separators. Order, clock, year and month style reach the text only through
 * updateFacets, so code that assigns those fields directly must call it afterwards, as deserialize
 * does.
 */
#include "layout/dateformat.h"

#include "datetimetext.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace schedule {

namespace {

constexpr const char* kElement = "date_format";
constexpr const char* kOlderElement = "dateformat";

// The position of each text is its value in the Order enumeration, so both must change together.
// The texts are also what serialize writes, and a renamed one would make older XML fall back to
// MDY.
constexpr std::array<const char*, 6> kOrderTexts = {"DMY", "MDY", "YMD", "YDM", "DM", "MD"};
// Indexed by MonthFormat in the same way.
constexpr std::array<const char*, 3> kMonthFormatTexts = {"decimal", "full", "abbrv"};

// The classic locale rather than the process's or the standard output's, so
// that texts stay the same on every machine; its time_put gives the English
// month names and AM/PM.
std::locale makeLocale(const std::string& pattern) {
  // The locale owns the facet and deletes it with the last copy of the locale, so it must not be
  // deleted here.
  return std::locale(std::locale::classic(), new boost::posix_time::time_facet(pattern.c_str()));
}

std::string write(const std::locale& locale, const Instant& t) {
  // The locale is imbued in a stream of its own, so no other stream's formatting changes.
  std::ostringstream out;
  out.imbue(locale);
  out << t;
  return out.str();
}

// The patterns hold a mark where a separator goes; the separators replace the
// marks in the written text. A separator is text to show, and put into a
// pattern its "%" would start a field ("%" alone, or "%T" and "%f", which the
// date library expands before the standard formatter could see an escape).
constexpr char kDateSeparatorMark = '\x1d';
constexpr char kTimeSeparatorMark = '\x1e';

template <std::size_t N>
const char* textOf(const std::array<const char*, N>& texts, std::int32_t value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "";
}

// The index of text in texts, or `fallback` when it is none of them.
template <std::size_t N>
std::int32_t valueOf(const std::array<const char*, N>& texts, std::string_view text, std::int32_t fallback) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == texts[i]) return static_cast<std::int32_t>(i);
  return fallback;
}

// The reason goes to the log only; the exception carries the same text for each failure. As this
// never returns, deserialize can use its pointers after the checks.
[[noreturn]] void failRead(const char* why) {
  LOG(ERROR) << "Could not deserialize DateFormat, " << why;
  throw std::runtime_error("cannot deserialize dateformat");
}

}  // namespace

// Without this call the three locales would be copies of the global locale and the default
// patterns would not apply.
DateFormat::DateFormat() { updateFacets(); }

bool DateFormat::setOrder(std::int32_t order) {
  order_ = order;
  updateFacets();
  return true;
}

bool DateFormat::setMilitary(bool military) {
  military_ = military;
  updateFacets();
  return true;
}

bool DateFormat::setDateSeparator(const std::string& separator) {
  dateSeparator_ = separator;
  updateFacets();
  return true;
}

bool DateFormat::setTimeSeparator(const std::string& separator) {
  timeSeparator_ = separator;
  updateFacets();
  return true;
}

bool DateFormat::setFullYear(bool fullYear) {
  fullYear_ = fullYear;
  updateFacets();
  return true;
}

bool DateFormat::setMonthFormat(std::int32_t monthFormat) {
  monthFormat_ = monthFormat;
  updateFacets();
  return true;
}

void DateFormat::updateFacets() {
  std::string month;
  // An unknown month format leaves the month empty but its separator in place: MDY then gives
  // "/07/16".
  switch (monthFormat_) {
    case Decimal:
      month = "%m";
      break;
    case Full:
      month = "%B";
      break;
    case Abbreviated:
      month = "%b";
      break;
    default:
      break;
  }
  const std::string year = fullYear_ ? "%Y" : "%y";
  const std::string day = "%d";
  const std::string s(1, kDateSeparatorMark);

  std::string date;
  // An unknown order leaves the date pattern empty, so the combined pattern starts with its comma
  // and gives ",02:05PM".
  switch (order_) {
    case DMY:
      date = day + s + month + s + year;
      break;
    case MDY:
      date = month + s + day + s + year;
      break;
    case YMD:
      date = year + s + month + s + day;
      break;
    case YDM:
      date = year + s + day + s + month;
      break;
    case DM:
      date = day + s + month;
      break;
    case MD:
      date = month + s + day;
      break;
    default:
      break;
  }
  // The leading std::string makes + join text; adding the mark to a bare literal would be pointer
  // arithmetic. AM/PM is written for 12-hour time only.
  const std::string time = std::string(military_ ? "%H" : "%I") + kTimeSeparatorMark + (military_ ? "%M" : "%M%p");

  dateLocale_ = makeLocale(date);
  timeLocale_ = makeLocale(time);
  // The comma is plain pattern text and not a mark, so neither separator setting changes it.
  dateTimeLocale_ = makeLocale(date + "," + time);
}

std::string DateFormat::formatDate(const Instant& t) const { return withSeparators(write(dateLocale_, t)); }

std::string DateFormat::formatTime(const Instant& t) const { return withSeparators(write(timeLocale_, t)); }

std::string DateFormat::formatDateHour(const Instant& t) const { return withSeparators(write(dateTimeLocale_, t)); }

std::string DateFormat::withSeparators(const std::string& marked) const {
  std::string text;
  text.reserve(marked.size() + dateSeparator_.size() + timeSeparator_.size());
  // One pass over the written text: inserted separators are not scanned again, so a separator may
  // hold any characters. Text without marks, such as "not-a-date-time", comes out unchanged.
  for (char c : marked) {
    if (c == kDateSeparatorMark)
      text += dateSeparator_;
    else if (c == kTimeSeparatorMark)
      text += timeSeparator_;
    else
      text += c;
  }
  return text;
}

std::string DateFormat::format(const Instant& t, BaseUnit unit) const {
  switch (unit) {
    case BaseUnit::Seconds: {
      // Built on first use and shared by all DateFormat objects, which works because the pattern
      // depends on no setting. It holds no marks, so withSeparators is not needed; the same goes
      // for minutes and years below.
      static const std::locale seconds = makeLocale("%X");
      return write(seconds, t);
    }
    case BaseUnit::Minutes: {
      static const std::locale minutes = makeLocale("%I:%M%p %m/%d/%y");
      return write(minutes, t);
    }
    case BaseUnit::Hours:
      return formatDateHour(t);
    case BaseUnit::Years: {
      static const std::locale years = makeLocale("%Y");
      return write(years, t);
    }
    default:
      return formatDate(t);
  }
}

bool DateFormat::serialize(tinyxml2::XMLNode* parent) const {
  // The document creates and owns the new element, so a parent outside a document cannot be
  // served, and the check comes before anything is created.
  tinyxml2::XMLDocument* document = parent ? parent->GetDocument() : nullptr;
  if (!document) {
    LOG(ERROR) << "Cannot serialize DateFormat without a parent node in a document";
    return false;
  }
  tinyxml2::XMLElement* element = document->NewElement(kElement);
  // An order such as 9 is written as "" and read back as MDY, so a value outside the enumeration
  // does not survive saving and loading.
  element->SetAttribute("order", textOf(kOrderTexts, order_));
  element->SetAttribute("military", military_ ? "true" : "false");
  element->SetAttribute("date_separator", dateSeparator_.c_str());
  element->SetAttribute("time_separator", timeSeparator_.c_str());
  element->SetAttribute("full_year", fullYear_ ? "true" : "false");
  element->SetAttribute("month_format", textOf(kMonthFormatTexts, monthFormat_));
  parent->InsertEndChild(element);
  return true;
}

DateFormat DateFormat::deserialize(const tinyxml2::XMLElement* parent) {
  const tinyxml2::XMLElement* element = firstChildElementOr(parent, kElement, kOlderElement);
  if (!element) failRead("no element");

  const char* order = element->Attribute("order");
  const char* military = element->Attribute("military");
  const char* dateSeparator = element->Attribute("date_separator");
  const char* timeSeparator = element->Attribute("time_separator");
  const char* fullYear = element->Attribute("full_year");
  const char* monthFormat = element->Attribute("month_format");
  // This has to come before the assignments below, since building a std::string from a null
  // pointer is undefined. An attribute that is present but empty passes, so an empty separator is
  // kept.
  if (!order || !military || !dateSeparator || !timeSeparator || !fullYear || !monthFormat)
    failRead("missing attributes");

  DateFormat result;
  result.order_ = valueOf(kOrderTexts, order, MDY);
  result.military_ = std::string_view(military) != "false";
  result.dateSeparator_ = dateSeparator;
  result.timeSeparator_ = timeSeparator;
  result.fullYear_ = std::string_view(fullYear) != "false";
  result.monthFormat_ = valueOf(kMonthFormatTexts, monthFormat, Decimal);
  // The fields were set directly, so one rebuild here replaces one per setter; without it the
  // result would still format with the default patterns from its constructor.
  result.updateFacets();
  return result;
}

bool operator==(const DateFormat& a, const DateFormat& b) {
  // The locales are left out on purpose of equality: unnamed locales are equal only when one is a
  // copy of the other, so two objects with the same settings built separately would differ.
  return a.order_ == b.order_ && a.military_ == b.military_ && a.dateSeparator_ == b.dateSeparator_ &&
         a.timeSeparator_ == b.timeSeparator_ && a.fullYear_ == b.fullYear_ && a.monthFormat_ == b.monthFormat_;
}

std::string formatDateForUnit(BaseUnit unit, const DateFormat& dateFormat, const Instant& t) {
  // Unlike DateFormat::format, this gives real text for four units only. Without a default case, a
  // value outside the enumeration falls through to "Null".
  switch (unit) {
    case BaseUnit::Hours:
      return dateFormat.formatDateHour(t);
    case BaseUnit::Days:
    case BaseUnit::Weeks:
    case BaseUnit::Months:
      return dateFormat.formatDate(t);
    case BaseUnit::Seconds:
    case BaseUnit::Minutes:
    case BaseUnit::Years:
      return "<unimplemented>";
  }
  return "Null";
}

}  // namespace schedule
