#pragma once
// Letter case by ASCII rules alone, for the words that files, settings and
// documents hold ("Days", "TRUE", element names): the process locale must not
// decide what a file says (a Turkish locale upper-cases "i" to "İ"), and bytes
// outside A-Z and a-z, those of UTF-8 characters included, pass unchanged.
//
//   base::toAsciiLower("Total_Float");                           // "total_float"
//   base::equalsIgnoringAsciiCase("TRUE", "true");               // true
//   std::sort(names.begin(), names.end(), [](std::string_view a, std::string_view b) {
//     return base::compareIgnoringAsciiCase(a, b) < 0;
//   });

#include <string>
#include <string_view>

namespace base {

// The letter in the other case; any other byte unchanged.
constexpr char toAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char toAsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with every ASCII letter in the case named.
std::string toAsciiLower(std::string_view text);
std::string toAsciiUpper(std::string_view text);

// Equal but for the case of ASCII letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The order of the two texts lower-cased, bytes compared unsigned and a
// shorter text before a longer one it begins: negative, zero or positive as a
// is before, equal to or after b. No lower-cased copies are made.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace base
