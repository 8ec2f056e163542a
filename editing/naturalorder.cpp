/*
 * Turns each name into a list of tokens and compares two lists token by token; the text overload
 * builds both keys afresh at each call.
 */
#include "naturalorder.h"

#include <algorithm>
#include <limits>

namespace editing {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NaturalKey::NaturalKey(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const bool digits = isDigit(text[at]);
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]) == digits) ++end;
    Token token;
    token.digits = digits;
    if (digits) {
      constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
      std::int64_t value = 0;
      // Capped at every digit, so value * 10 + 9 stays far inside 64 bits however long the run is:
      // "99999999999" ends as 2147483647, and leading zeros add nothing.
      for (std::size_t i = at; i < end; ++i) value = std::min(kLargest, value * 10 + (text[i] - '0'));
      token.value = static_cast<std::int32_t>(value);
    } else {
      token.text.assign(text.substr(at, end - at));
    }
    tokens_.push_back(std::move(token));
    at = end;
  }
}

bool naturalLess(const NaturalKey& a, const NaturalKey& b) {
  const std::size_t common = std::min(a.tokens_.size(), b.tokens_.size());
  for (std::size_t i = 0; i < common; ++i) {
    const NaturalKey::Token& x = a.tokens_[i];
    const NaturalKey::Token& y = b.tokens_[i];
    // Token kinds alternate within a name, so two names can differ in kind only at the first
    // token: "7a" comes before "a7".
    if (x.digits != y.digits) return x.digits;
    if (x.digits) {
      if (x.value != y.value) return x.value < y.value;
    } else if (const int order = x.text.compare(y.text); order != 0) {
      return order < 0;
    }
  }
  return a.tokens_.size() < b.tokens_.size();
}

bool naturalLess(std::string_view a, std::string_view b) { return naturalLess(NaturalKey(a), NaturalKey(b)); }

}  // namespace editing
