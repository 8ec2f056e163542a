#include "attributefailure.h"

#include "failures.h"

#include <string>
#include <utility>

namespace schedule {

void failAttributeConversion(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  base::FileLocation where;
  where.field = attribute;
  if (element != nullptr) {
    // The parser counts lines from 1; an element made in memory has none.
    if (element->GetLineNum() > 0) where.line = element->GetLineNum();
    if (const char* name = element->Name()) where.record = name;
  }
  throw base::file_error("Could not convert " + std::string(attribute) + " '" + std::string(text) + "'",
                         std::move(where));
}

}  // namespace schedule
