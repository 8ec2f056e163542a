#pragma once
// The value forms of a layout's XML, shared by the layout's readers and writers
// and by those of its parts (sightlines, rolled-up states, fonts, line styles,
// bar styles, the table, the page layout): numbers in the
// classic form whatever the process locale, colours, units, uuids, the three
// flag tests the files have always used, and the lookup of attributes that a
// current file always carries.
//
//   element->SetAttribute("line", layoutxml::decimalText(line).c_str());
//   std::int32_t line = layoutxml::toInt32(element, "line", text);   // "12x" throws base::file_error
//   layoutxml::setColour(element, "color", colour);                // color="rgb(255, 0, 0)"
//   if (const char* show = layoutxml::expectedAttribute(tier, "show", nullptr, "Timescale tier"))
//     spec.shown = layoutxml::isTrueIgnoringCase(show);
//
// Internal to the layout's XML code. Every conversion that fails throws
// base::file_error "Could not convert <attribute> '<text>'", located at the
// element's line with the element's name and the attribute
// (failAttributeConversion): the project file reader turns it into its
// conversion error.

#include "attributefailure.h"
#include "layout/colour.h"
#include "timebase.h"
#include "uuid.h"

#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule::layoutxml {

// Plain decimal digits, never grouped.
std::string decimalText(std::int64_t value);
// printf's "%.17g" in the classic form.
std::string doubleText(double value);

// Each reader takes the text of the element's attribute (however the caller
// found it) and names both in its failure.

// The whole text as a decimal number of that type; anything else (blanks, a
// fraction for the integer, a number out of range) fails.
std::int32_t toInt32(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text);
double toDouble(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text);

// The text form "rgb(r, g, b)" of rgb_t, opaque.
rgb_t toColour(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text);
void setColour(tinyxml2::XMLElement* element, const char* attribute, const rgb_t& colour);

// "Seconds" ... "Years"; read without regard to case.
std::string baseUnitText(BaseUnit unit);
BaseUnit toBaseUnit(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text);

// The 36-character hyphenated form.
Uuid toUuid(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text);
void setUuid(tinyxml2::XMLElement* element, const char* attribute, const Uuid& uuid);

// The text as the type's stream form reads it (its operator>>, through
// boost::lexical_cast): the words of the layout's enumerations.
template <class T>
T toWord(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  try {
    return boost::lexical_cast<T>(std::string(text));
  } catch (const boost::bad_lexical_cast&) {
    failAttributeConversion(element, attribute, text);
  }
}

// Writes "true" or "false".
void setFlag(tinyxml2::XMLElement* element, const char* attribute, bool flag);

// The three ways older code tested a flag, kept per attribute so that files
// read as they always did (a null text is an absent attribute):
//   equal to "true" without regard to case;
bool isTrueIgnoringCase(const char* text);
//   anything but exactly "false", absence included.
bool isNotFalse(const char* text);
// The third, exactly "true" or "on", is isTrueText (datetimetext.h).

// The attribute under `name`, else under `olderName` (may be null). A file
// written by this program always has it; when it is missing the caller keeps
// its current value, and this logs a WARNING naming `owner` and the attribute.
const char* expectedAttribute(const tinyxml2::XMLElement* element, const char* name, const char* olderName,
                              std::string_view owner);

}  // namespace schedule::layoutxml
