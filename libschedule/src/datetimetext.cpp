/*
 * Reads XML text and elements so that absence turns into a neutral value: not-a-date-time, null or
 * false. Each lookup accepts a null starting point, which lets a reader pass one result straight
 * into the next call and test only at the end.
 */
#include "datetimetext.h"

#include "timestamp.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace schedule {

Instant stringToTimestamp(std::string_view text) {
  return base::readTimestamp(text, {.ignoreTrailingText = true}).value_or(Instant(boost::posix_time::not_a_date_time));
}

Instant stringToTimestamp(const char* text) {
  // The null test comes first because building a string_view from a null pointer is undefined.
  return text ? stringToTimestamp(std::string_view(text)) : Instant(boost::posix_time::not_a_date_time);
}

const char* attributeOr(const tinyxml2::XMLElement* element, const char* name, const char* olderName) {
  if (!element) return nullptr;
  // An attribute that is present but empty counts as found, so the older name is not consulted.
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
  // The static_cast selects the const overload; without it this function would call itself without
  // end. Casting const away is sound because the caller's node was not const.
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

// The explicit string_view selects the other overload instead of recursing.
bool isTrueText(const char* text) { return text && isTrueText(std::string_view(text)); }

}  // namespace schedule
