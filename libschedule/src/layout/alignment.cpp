#include "layout/alignment.h"

#include <glog/logging.h>

#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace schedule {

namespace {

constexpr std::array<std::string_view, 3> kHorizontalNames{"left", "center", "right"};
constexpr std::array<std::string_view, 3> kVerticalNames{"top", "center", "bottom"};

template <class Align>
std::ostream& writeName(std::ostream& out, Align align, const std::array<std::string_view, 3>& names) {
  const auto index = static_cast<std::size_t>(align);
  if (index < names.size()) out << names[index];
  return out;
}

// Letters are folded by hand: the stream's locale must not decide what a file says.
std::string lowerCase(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

template <class Align>
std::istream& readName(std::istream& in, Align& align, const std::array<std::string_view, 3>& names,
                       const char* typeName) {
  std::string word;
  if (!(in >> word)) return in;
  word = lowerCase(std::move(word));
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == word) {
      align = static_cast<Align>(i);
      return in;
    }
  }
  LOG(ERROR) << "cannot convert '" << word << "' to " << typeName << " type";
  in.setstate(std::ios_base::failbit);
  return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, HAlign align) { return writeName(out, align, kHorizontalNames); }
std::ostream& operator<<(std::ostream& out, VAlign align) { return writeName(out, align, kVerticalNames); }

std::istream& operator>>(std::istream& in, HAlign& align) { return readName(in, align, kHorizontalNames, "HAlign"); }
std::istream& operator>>(std::istream& in, VAlign& align) { return readName(in, align, kVerticalNames, "VAlign"); }

}  // namespace schedule
