#include "datetimetext.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <exception>
#include <locale>
#include <sstream>

namespace schedule {

namespace {

constexpr const char* kTimestampFormat = "%a, %d %b %Y %H:%M:%S";

// The facets take the weekday and month names from the classic locale's time
// facets, which is what keeps the names English. Facets are immutable once
// built, so one locale of each kind serves every call.
const std::locale& timestampOutputLocale() {
  static const std::locale locale(std::locale::classic(), new boost::posix_time::time_facet(kTimestampFormat));
  return locale;
}

const std::locale& timestampInputLocale() {
  static const std::locale locale(std::locale::classic(), new boost::posix_time::time_input_facet(kTimestampFormat));
  return locale;
}

}  // namespace

std::string timestampToString(const Instant& t) {
  std::ostringstream out;
  out.imbue(timestampOutputLocale());
  out << t;
  return out.str();
}

Instant stringToTimestamp(std::string_view text) {
  Instant result(boost::posix_time::not_a_date_time);
  try {
    std::istringstream in{std::string(text)};
    in.imbue(timestampInputLocale());
    Instant read(boost::posix_time::not_a_date_time);
    if (in >> read) result = read;
  } catch (const std::exception&) {
    // An impossible date (31 Feb) or an unknown name throws from the date
    // library; to every reader it is simply an unset date.
  }
  return result;
}

Instant stringToTimestamp(const char* text) {
  return text ? stringToTimestamp(std::string_view(text)) : Instant(boost::posix_time::not_a_date_time);
}

const char* attributeOr(const tinyxml2::XMLElement* element, const char* name, const char* olderName) {
  if (!element) return nullptr;
  if (const char* text = name ? element->Attribute(name) : nullptr) return text;
  return olderName ? element->Attribute(olderName) : nullptr;
}

const tinyxml2::XMLElement* firstChildElementOr(const tinyxml2::XMLNode* node, const char* name,
                                                const char* olderName) {
  if (!node) return nullptr;
  if (const auto* child = name ? node->FirstChildElement(name) : nullptr) return child;
  return olderName ? node->FirstChildElement(olderName) : nullptr;
}

tinyxml2::XMLElement* firstChildElementOr(tinyxml2::XMLNode* node, const char* name, const char* olderName) {
  return const_cast<tinyxml2::XMLElement*>(
      firstChildElementOr(static_cast<const tinyxml2::XMLNode*>(node), name, olderName));
}

const tinyxml2::XMLElement* nextSiblingElementOr(const tinyxml2::XMLElement* element, const char* name,
                                                 const char* olderName) {
  if (!element) return nullptr;
  if (const auto* sibling = name ? element->NextSiblingElement(name) : nullptr) return sibling;
  return olderName ? element->NextSiblingElement(olderName) : nullptr;
}

tinyxml2::XMLElement* nextSiblingElementOr(tinyxml2::XMLElement* element, const char* name, const char* olderName) {
  return const_cast<tinyxml2::XMLElement*>(
      nextSiblingElementOr(static_cast<const tinyxml2::XMLElement*>(element), name, olderName));
}

bool isTrueText(std::string_view text) { return text == "true" || text == "on"; }

bool isTrueText(const char* text) { return text && isTrueText(std::string_view(text)); }

}  // namespace schedule
