#pragma once
// Text forms shared by every writer and reader of the library's XML documents
// (layouts, page layouts, saved filters): the documents' reading of time
// stamps, boolean words, and lookups that still find elements and attributes
// under their older names.
//
//   element->SetAttribute("created", base::timestampText(t).c_str());  // "Mon, 03 Mar 2014 07:05:09"
//   Instant t = stringToTimestamp(attributeOr(element, "created", "creation-date"));
//   bool shown = isTrueText(attributeOr(element, "visible", "show"));
//   for (auto* e = firstChildElementOr(parent, "column", "col"); e; e = nextSiblingElementOr(e, "column", "col")) ...
//
// Time stamps are written with base::timestampText (timestamp.h): English
// weekday and month abbreviations whatever the process locale, so documents
// move between machines unchanged.

#include "timebase.h"

#include <tinyxml2.h>

#include <string>
#include <string_view>

namespace schedule {

// Reads the form written by base::timestampText (including its special-value
// texts). Text that cannot be read gives not-a-date-time; never throws. A null
// text gives not-a-date-time too, so an absent attribute can be passed. The
// reading is lenient: the weekday is not checked against the date, and
// whatever follows the seconds is ignored.
Instant stringToTimestamp(std::string_view text);
Instant stringToTimestamp(const char* text);

// The fallback lookups try `name` first and `olderName` only when nothing is
// found under `name`, so a document carrying both gives the current one. A null
// element or node gives null, so lookups can be chained; a null name is never
// looked up (tinyxml2 would otherwise take it as "any element").

// The attribute's text under name, else under olderName, else null.
const char* attributeOr(const tinyxml2::XMLElement* element, const char* name, const char* olderName);

// The first child element called name, else the first called olderName, else null.
tinyxml2::XMLElement* firstChildElementOr(tinyxml2::XMLNode* node, const char* name, const char* olderName);
const tinyxml2::XMLElement* firstChildElementOr(const tinyxml2::XMLNode* node, const char* name, const char* olderName);

// The next sibling element called name, else the next called olderName, else null.
tinyxml2::XMLElement* nextSiblingElementOr(tinyxml2::XMLElement* element, const char* name, const char* olderName);
const tinyxml2::XMLElement* nextSiblingElementOr(const tinyxml2::XMLElement* element, const char* name,
                                                 const char* olderName);

// True only for exactly "true" or "on" (case matters): "True", "1", "yes" and
// a null text are false.
bool isTrueText(std::string_view text);
bool isTrueText(const char* text);

}  // namespace schedule
