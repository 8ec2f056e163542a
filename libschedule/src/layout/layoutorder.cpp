#include "layout/layout.h"

namespace schedule {

// std::string compares through char_traits<char>, which orders bytes as
// unsigned char and puts a proper prefix first: upper case before lower case,
// "Base" before "Baseline".
bool layoutNameLess(const Layout& first, const Layout& second) { return first.getName() < second.getName(); }

}  // namespace schedule
