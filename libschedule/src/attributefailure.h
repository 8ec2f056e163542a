#pragma once
// How the model's readers of XML (layouts, filters, the CPM checker's
// settings) fail on an attribute whose text does not convert: one
// base::file_error that names the attribute, its text, the element and the
// element's line. The project file reader turns it into its own conversion
// error; the sentence and the location stay.
//
//   if (!number) failAttributeConversion(element, "critical_threshold", text);
//   // what(): Could not convert critical_threshold 'ten'
//   // location(): line 40, record layout, field critical_threshold

#include <tinyxml2.h>

#include <string_view>

namespace schedule {

// Throws the failure; a null element leaves the line and record unknown.
[[noreturn]] void failAttributeConversion(const tinyxml2::XMLElement* element, std::string_view attribute,
                                          std::string_view text);

}  // namespace schedule
