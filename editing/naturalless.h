#pragma once
// The order in which people expect names with numbers in them: runs of digits
// compare by their value, everything else byte by byte (case-sensitive, so
// upper-case letters come first), and a name that is the start of another
// comes before it.
//
//   naturalLess("Crane 9", "Crane 10");   // true
//   naturalLess("Crane", "Crane2");       // true

#include <string_view>

namespace editing {

bool naturalLess(std::string_view a, std::string_view b);

}  // namespace editing
