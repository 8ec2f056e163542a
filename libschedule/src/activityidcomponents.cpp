#include "activityidcomponents.h"

#include "decimaltext.h"

#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

namespace schedule {

namespace {

// Only ASCII digits count: IDs are bytes, and the C library's isdigit depends on
// the locale and is undefined for negative chars.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitRunEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && isDigit(text[from])) ++from;
  return from;
}

std::size_t textRunEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && !isDigit(text[from])) ++from;
  return from;
}

// std::string's own order is unsigned per byte, then shorter first; spelled out
// so that the ID order does not hang on the signedness of char.
bool bytesBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

bool componentBefore(const ActivityIdComponents::Component& a, const ActivityIdComponents::Component& b) {
  if (a.index() != b.index()) return a.index() < b.index();  // the number alternative comes first
  if (const auto* number = std::get_if<std::uint32_t>(&a)) return *number < std::get<std::uint32_t>(b);
  return bytesBefore(std::get<std::string>(a), std::get<std::string>(b));
}

// The last number component, searching from the end; null when there is none.
template <typename Components>
auto lastNumber(Components& components) -> decltype(std::get_if<std::uint32_t>(&*components.rbegin())) {
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    if (auto* number = std::get_if<std::uint32_t>(&*it)) return number;
  }
  return nullptr;
}

}  // namespace

ActivityIdComponents::ActivityIdComponents(std::string_view id) {
  std::size_t pos = 0;
  while (pos < id.size()) {
    if (!isDigit(id[pos])) {
      const std::size_t end = textRunEnd(id, pos);
      components_.emplace_back(std::string(id.substr(pos, end - pos)));
      pos = end;
      continue;
    }
    const std::size_t end = digitRunEnd(id, pos);
    const std::optional<std::uint32_t> value = base::readInteger<std::uint32_t>(id.substr(pos, end - pos));
    if (!value) {
      // No 32-bit number holds this run; keeping the whole tail as one text
      // loses none of its digits.
      components_.emplace_back(std::string(id.substr(pos)));
      return;
    }
    components_.emplace_back(*value);
    pos = end;
  }
}

bool ActivityIdComponents::operator<(const ActivityIdComponents& other) const {
  return std::lexicographical_compare(components_.begin(), components_.end(), other.components_.begin(),
                                      other.components_.end(), componentBefore);
}

std::size_t ActivityIdComponents::hashValue() const {
  std::size_t seed = 0;
  for (const Component& component : components_) {
    // The kind takes part as == compares it: a number and a text are never equal.
    boost::hash_combine(seed, component.index());
    std::visit([&seed](const auto& value) { boost::hash_combine(seed, value); }, component);
  }
  return seed;
}

ActivityIdComponents ActivityIdComponents::incremented(std::uint32_t step) const {
  ActivityIdComponents copy = *this;
  if (std::uint32_t* number = lastNumber(copy.components_)) {
    *number += step;
  } else {
    copy.components_.emplace_back(step);
  }
  return copy;
}

ActivityIdComponents ActivityIdComponents::withNumber(std::uint32_t number) const {
  ActivityIdComponents copy = *this;
  if (std::uint32_t* last = lastNumber(copy.components_)) {
    *last = number;
  } else {
    copy.components_.emplace_back(number);
  }
  return copy;
}

std::uint32_t ActivityIdComponents::getLastNumber() const {
  const std::uint32_t* number = lastNumber(components_);
  return number ? *number : 0;
}

bool ActivityIdComponents::hasSameTextParts(const ActivityIdComponents& other) const {
  const auto isText = [](const Component& component) { return std::holds_alternative<std::string>(component); };
  auto mine = components_.begin();
  auto theirs = other.components_.begin();
  while (true) {
    mine = std::find_if(mine, components_.end(), isText);
    theirs = std::find_if(theirs, other.components_.end(), isText);
    if (mine == components_.end() || theirs == other.components_.end()) {
      return mine == components_.end() && theirs == other.components_.end();
    }
    if (*mine != *theirs) return false;
    ++mine;
    ++theirs;
  }
}

std::ostream& operator<<(std::ostream& out, const ActivityIdComponents& id) {
  for (const ActivityIdComponents::Component& component : id.components()) {
    if (const auto* text = std::get_if<std::string>(&component)) {
      out << *text;
      continue;
    }
    // A stream's locale may group digits; an ID must print the same everywhere.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::get<std::uint32_t>(component));
    (void)error;  // ten digits always fit
    out.write(digits, end - digits);
  }
  return out;
}

bool splitActivityId(std::string_view id, std::string& prefix, std::uint32_t& number) {
  constexpr std::size_t maxDigits = 9;  // every nine-digit value fits 32 bits

  std::size_t trailingStart = id.size();
  while (trailingStart > 0 && isDigit(id[trailingStart - 1])) --trailingStart;
  if (trailingStart < id.size()) {
    const std::size_t numberStart = std::max(trailingStart, id.size() - std::min(id.size(), maxDigits));
    prefix.assign(id.substr(0, numberStart));
    number = base::readInteger<std::uint32_t>(id.substr(numberStart)).value_or(0);
    return true;
  }

  const std::size_t firstDigit = textRunEnd(id, 0);
  if (firstDigit == id.size()) {
    prefix.clear();
    number = 0;
    return true;
  }
  const std::size_t runEnd = std::min(digitRunEnd(id, firstDigit), firstDigit + maxDigits);
  prefix.assign(id.substr(0, firstDigit));
  number = base::readInteger<std::uint32_t>(id.substr(firstDigit, runEnd - firstDigit)).value_or(0);
  return true;
}

bool compareActivityIds(std::string_view a, std::string_view b) {
  std::string prefixA;
  std::string prefixB;
  std::uint32_t numberA = 0;
  std::uint32_t numberB = 0;
  splitActivityId(a, prefixA, numberA);
  splitActivityId(b, prefixB, numberB);
  if (prefixA != prefixB) return bytesBefore(prefixA, prefixB);
  return numberA < numberB;
}

bool compareOutlineNumbers(std::string_view a, std::string_view b) {
  return ActivityIdComponents(a) < ActivityIdComponents(b);
}

}  // namespace schedule
