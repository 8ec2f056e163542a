#include "native/elementlocation.h"

namespace prj_convert {

base::FileLocation elementLocation(const tinyxml2::XMLElement& element, std::string_view attribute, bool lineKnown) {
  base::FileLocation location;
  // The parser counts from 1; 0 is an element it made itself.
  if (lineKnown && element.GetLineNum() > 0) location.line = element.GetLineNum();
  if (const char* name = element.Name()) location.record = name;
  location.field = attribute;
  return location;
}

}  // namespace prj_convert
