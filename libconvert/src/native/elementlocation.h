#pragma once
// Where in the native file a section reader was when a value did not
// convert: the element's line as the XML parser counted it, the element's
// name and, when the reader names it, the attribute. A reader wraps the
// reading of one element; a file failure on its way out takes the parts of
// that place it lacks, and leaves as it came:
//
//   for (const XMLElement* element = ...; element; element = element->NextSiblingElement("costaccount"))
//     readingElement(*element, [&] { readAccount(*element, accounts); });   // "line 812, record costaccount"
//   const rgb_t colour = readingAttribute(*element, "row_foreground", [&] { return requireColour(text); });
//
// Large files are read with their activities and relationships cut into
// pieces (carvedsections.h) that are streamed apart from the document: the
// readers of those pieces give the element's name, and the streaming adds
// the element's line in the file (piecestream.h).
//
// The wrapping costs nothing while nothing fails.

#include "failures.h"
#include "native/elementrecord.h"

#include <tinyxml2.h>

#include <string_view>
#include <utility>

namespace prj_convert {

// The element's line (when the parser counted one) and name, and `attribute`
// as the field when it is not empty.
base::FileLocation elementLocation(const tinyxml2::XMLElement& element, std::string_view attribute = {});

// A recorded element's name; the record keeps no line.
base::FileLocation elementLocation(const RecordedElement& element);

// Runs `read` and answers what it answers; a base::file_error out of it gets
// the parts of the element's location it lacks and is thrown on. `element` is
// a tinyxml2::XMLElement or a RecordedElement.
template <class Element, class Read>
decltype(auto) readingElement(const Element& element, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (base::file_error& failure) {
    failure.locate(elementLocation(element));
    throw;
  }
}

// The same for the conversion of one attribute: the attribute is the field.
template <class Read>
decltype(auto) readingAttribute(const tinyxml2::XMLElement& element, std::string_view attribute, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (base::file_error& failure) {
    failure.locate(elementLocation(element, attribute));
    throw;
  }
}

}  // namespace prj_convert
