#include "native/elementlocation.h"

namespace prj_convert {

base::FileLocation elementLocation(const tinyxml2::XMLElement& element, std::string_view attribute) {
  base::FileLocation location;
  // The parser counts from 1; 0 is an element it made itself.
  if (element.GetLineNum() > 0) location.line = element.GetLineNum();
  if (const char* name = element.Name()) location.record = name;
  location.field = attribute;
  return location;
}

base::FileLocation elementLocation(const RecordedElement& element) {
  base::FileLocation location;
  location.record = element.name();
  return location;
}

}  // namespace prj_convert
