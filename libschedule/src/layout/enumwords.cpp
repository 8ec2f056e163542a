#include "layout/enumwords.h"

#include <glog/logging.h>

#include <istream>
#include <ostream>
#include <string>

namespace schedule::detail {

namespace {

constexpr char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::ostream& writeEnumWord(std::ostream& out, std::size_t index, std::span<const std::string_view> names) {
  if (index < names.size()) out << names[index];
  return out;
}

std::optional<std::size_t> readEnumWord(std::istream& in, std::span<const std::string_view> names,
                                        const char* typeName) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (equalsIgnoringCase(names[i], word)) return i;
  }
  for (char& c : word) c = lowerCase(c);
  LOG(ERROR) << "cannot convert '" << word << "' to " << typeName << " type";
  in.setstate(std::ios_base::failbit);
  return std::nullopt;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  }
  return true;
}

}  // namespace schedule::detail
