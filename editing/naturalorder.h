#pragma once
// The natural order of resource names: digit runs compare as numbers, so
// "Crane 2" comes before "Crane 10".
//
//   naturalLess("Crane 2", "Crane 10");   // true
//   naturalLess("Pump 007", "Pump 7");    // false either way: equivalent
//
// A name is cut into tokens, maximal runs of decimal digits and maximal runs
// of other bytes. Tokens compare in step: a digit run comes before any other
// run; two digit runs compare by value (read as a signed 32-bit number, a
// longer run counting as its largest value); two other runs compare as
// unsigned bytes, a prefix first, so upper-case ASCII comes before lower
// case. When one name's tokens end first and all agreed so far, it comes
// first ("Crane" before "Crane2"), which keeps the order a strict weak one.
//
// Sorting many names: make each NaturalKey once and compare the keys.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editing {

class NaturalKey {
 public:
  explicit NaturalKey(std::string_view text);

  friend bool naturalLess(const NaturalKey& a, const NaturalKey& b);

 private:
  struct Token {
    bool digits = false;
    std::int32_t value = 0;
    std::string text;
  };
  std::vector<Token> tokens_;
};

bool naturalLess(std::string_view a, std::string_view b);

}  // namespace editing
