#include "filters/idlist.h"

#include "largepages.h"

#include <algorithm>
#include <bit>

namespace schedule {

namespace {

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// FNV-1a over the upper-cased bytes, folded to 32 bits.
std::uint32_t caseFoldedHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(upper(c));
    hash *= 1099511628211ULL;
  }
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool equalsFolded(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

void IdList::reserve(std::size_t count, std::size_t textBytes) {
  texts_.reserve(texts_.size() + textBytes);
  bounds_.reserve(bounds_.size() + count);
  growTable(2 * (size() + count));
}

void IdList::add(std::string_view id) {
  if (2 * (size() + 1) > places_.size()) growTable(2 * (size() + 1));
  const std::uint32_t hash = caseFoldedHash(id);
  Place& place = places_[placeOf(id, hash)];
  texts_ += id;
  bounds_.push_back(texts_.size());
  // A repeat needs no place of its own: the first one answers for it.
  if (place.indexPlusOne == 0) place = Place{hash, static_cast<std::uint32_t>(size())};
}

bool IdList::contains(std::string_view id) const {
  if (places_.empty()) return false;
  return places_[placeOf(id, caseFoldedHash(id))].indexPlusOne != 0;
}

void IdList::prefetch(std::string_view id) const {
  if (!places_.empty()) __builtin_prefetch(&places_[caseFoldedHash(id) & (places_.size() - 1)]);
}

std::size_t IdList::placeOf(std::string_view id, std::uint32_t hash) const {
  const std::size_t mask = places_.size() - 1;
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    const Place& listed = places_[place];
    if (listed.indexPlusOne == 0) return place;
    if (listed.hash == hash && equalsFolded(id, (*this)[listed.indexPlusOne - 1])) return place;
  }
}

void IdList::growTable(std::size_t places) {
  places = std::bit_ceil(std::max<std::size_t>(16, places));
  if (places <= places_.size()) return;
  std::vector<Place> old;
  old.reserve(places);
  // A large schedule's table is fresh memory, written all over at once.
  base::adviseLargePages(old.data(), places * sizeof(Place));
  old.resize(places);
  old.swap(places_);
  const std::size_t mask = places_.size() - 1;
  for (const Place& listed : old) {
    if (listed.indexPlusOne == 0) continue;
    std::size_t place = listed.hash & mask;
    while (places_[place].indexPlusOne != 0) place = (place + 1) & mask;
    places_[place] = listed;
  }
}

}  // namespace schedule
