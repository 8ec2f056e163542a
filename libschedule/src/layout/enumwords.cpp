/*
 * Maps an enumeration's number to its word and back by position in a names table, so the table's
 * order must match the enumerators' values.
 */
#include "layout/enumwords.h"

#include "asciicase.h"

#include <glog/logging.h>

#include <istream>
#include <ostream>
#include <string>

namespace schedule::detail {

std::ostream& writeEnumWord(std::ostream& out, std::size_t index, std::span<const std::string_view> names) {
  if (index < names.size()) out << names[index];
  return out;
}

std::optional<std::size_t> readEnumWord(std::istream& in, std::span<const std::string_view> names,
                                        const char* typeName) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (base::equalsIgnoringAsciiCase(names[i], word)) return i;
  }
  LOG(ERROR) << "cannot convert '" << base::toAsciiLower(word) << "' to " << typeName << " type";
  // The extraction itself succeeded, so the stream still looks good here; without failbit the
  // caller could not see the bad word.
  in.setstate(std::ios_base::failbit);
  return std::nullopt;
}

}  // namespace schedule::detail
