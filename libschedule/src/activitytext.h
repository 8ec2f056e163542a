#pragma once
// An activity keeps its ID and description in this form, so whoever compares
// IDs before handing them to an activity (to tell whether two will clash)
// compares them in this form too.

#include <string>

namespace schedule {

// `text` without the white space at its end, as the global locale tells it.
std::string withoutTrailingSpace(const std::string& text);

}  // namespace schedule
