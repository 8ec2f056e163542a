#pragma once
// An open-addressed table of IDs whose texts live with its owner: a place
// holds an ID's 32-bit hash and its number in the owner's list, 8 bytes, so
// a table for a large schedule stays small and a look-up reads one place in
// the common case. The owner keeps the texts, in one text of its own or
// pointing at someone else's, and answers "which text has number n". How
// IDs compare is a parameter: exactly, as activities hold them, or a to z in
// either case, as the ID filter compares them.
//
//   std::vector<std::string_view> ids{"A100", "a100"};
//   const auto textOf = [&ids](std::uint32_t n) { return ids[n]; };
//   base::IdTable<base::CaseFoldedIds> table;
//   table.insert(ids[0], table.hashOf(ids[0]), 0, textOf);   // 0: entered
//   table.insert(ids[1], table.hashOf(ids[1]), 1, textOf);   // 0: equal to it
//   table.find("A100", table.hashOf("A100"), textOf);       // 0

#include "largepages.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace base {

namespace idtable {

inline std::uint64_t mum(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

template <class Word>
Word load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Up to eight bytes of `text` from `at` as one number, zeros past its end,
// read in at most two loads inside the text: a copy of a varying length
// through memory stalled every hash on reading it back.
inline std::uint64_t wordAt(std::string_view text, std::size_t at) {
  static_assert(std::endian::native == std::endian::little, "bytes are placed by shifts");
  const char* bytes = text.data() + at;
  const std::size_t count = text.size() - at;
  if (count >= 8) return load<std::uint64_t>(bytes);
  if (text.size() >= 8) return load<std::uint64_t>(text.data() + text.size() - 8) >> (8 * (8 - count));
  if (count >= 4) {
    return load<std::uint32_t>(bytes) | std::uint64_t{load<std::uint32_t>(bytes + count - 4)} << (8 * (count - 4));
  }
  if (count == 0) return 0;
  const auto byte = [bytes](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i); };
  return byte(0) | byte(count / 2) | byte(count - 1);
}

// Eight bytes at once, a to z made A to Z and every other byte kept: for
// each byte below 0x80, adding constants sets its top bit from 'a' and from
// past 'z' on, and a letter is where one is set and not the other.
inline std::uint64_t upperWord(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  const std::uint64_t low = word & (0x7F * ones);
  const std::uint64_t fromA = low + (0x80 - 'a') * ones;
  const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * ones;
  const std::uint64_t lower = (fromA ^ pastZ) & ~word & (0x80 * ones);
  return word ^ (lower >> 2);
}

template <bool kFolded>
std::uint32_t hashText(std::string_view text) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
  for (std::size_t at = 0; at < text.size(); at += 8) {
    std::uint64_t word = wordAt(text, at);
    if constexpr (kFolded) word = upperWord(word);
    hash = mum(hash ^ word, 0xA0761D6478BD642FULL);
  }
  hash = mum(hash, 0xE7037ED1A0B428DBULL);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace idtable

// IDs equal byte for byte.
struct ExactIds {
  static std::uint32_t hash(std::string_view id) { return idtable::hashText<false>(id); }
  static bool equal(std::string_view a, std::string_view b) { return a == b; }
};

// IDs equal with a to z in either case; other bytes exactly.
struct CaseFoldedIds {
  static std::uint32_t hash(std::string_view id) { return idtable::hashText<true>(id); }
  static bool equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); at += 8) {
      if (idtable::upperWord(idtable::wordAt(a, at)) != idtable::upperWord(idtable::wordAt(b, at))) return false;
    }
    return true;
  }
};

// One place of the table, or one entry waiting to be placed.
struct IdPlace {
  std::uint32_t hash = 0;
  std::uint32_t numberPlusOne = 0;  // 0: the place is empty
};

template <class Comparison>
class IdTable {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  static std::uint32_t hashOf(std::string_view id) { return Comparison::hash(id); }

  // IDs entered; an ID equal to one entered is not entered again.
  std::size_t size() const { return size_; }

  // Room for `count` IDs in all, so that entering them moves nothing.
  void reserve(std::size_t count) {
    const std::size_t places = std::bit_ceil(std::max<std::size_t>(16, 2 * count));
    if (places > places_.size()) placeAgain(places);
  }

  // Enters `id`, whose hash is `hash` and number `number`, unless an equal ID
  // is entered; `textOf` gives the text of an entered number. Returns the
  // number that answers for `id`: `number` itself, or that of the equal ID.
  template <class TextOf>
  std::uint32_t insert(std::string_view id, std::uint32_t hash, std::uint32_t number, const TextOf& textOf) {
    if (2 * (size_ + 1) > places_.size()) reserve(size_ + 1);
    IdPlace& place = places_[placeOf(id, hash, textOf)];
    if (place.numberPlusOne != 0) return place.numberPlusOne - 1;
    place = IdPlace{hash, number + 1};
    ++size_;
    return number;
  }

  // Enters the IDs numbered `first` to `first + count - 1`, as insert does
  // each in turn; `hashAt(n)` gives the hash of number n. A table larger
  // than the caches is filled grouped by place, through `scratch`, so that
  // its writes walk it front to back rather than each missing the caches.
  template <class HashAt, class TextOf>
  void insertEach(std::uint32_t first, std::size_t count, const HashAt& hashAt, const TextOf& textOf,
                  std::vector<IdPlace>& scratch) {
    reserve(size_ + count);
    if (places_.size() * sizeof(IdPlace) < kGroupedFromBytes) {
      for (std::uint32_t n = first; n < first + count; ++n) insert(textOf(n), hashAt(n), n, textOf);
      return;
    }
    // A stable counting pass on the top bits of the place: equal IDs keep
    // their order, so the first of them answers as with insert.
    const int groupBits = std::min(kGroupBits, std::countr_zero(places_.size()));
    const int groupShift = 32 - groupBits;
    std::vector<std::uint32_t> starts((std::size_t{1} << groupBits) + 1, 0);
    for (std::uint32_t n = first; n < first + count; ++n) ++starts[(hashAt(n) >> groupShift) + 1];
    for (std::size_t group = 1; group < starts.size(); ++group) starts[group] += starts[group - 1];
    scratch.resize(count);
    for (std::uint32_t n = first; n < first + count; ++n) {
      const std::uint32_t hash = hashAt(n);
      scratch[starts[hash >> groupShift]++] = IdPlace{hash, n + 1};
    }
    for (const IdPlace& entry : scratch) {
      const std::uint32_t number = entry.numberPlusOne - 1;
      IdPlace& place = places_[placeOf(textOf(number), entry.hash, textOf)];
      if (place.numberPlusOne != 0) continue;
      place = entry;
      ++size_;
    }
  }

  // The number of the entered ID equal to `id`, whose hash is `hash`, or
  // kNone.
  template <class TextOf>
  std::uint32_t find(std::string_view id, std::uint32_t hash, const TextOf& textOf) const {
    if (places_.empty()) return kNone;
    const IdPlace& place = places_[placeOf(id, hash, textOf)];
    return place.numberPlusOne != 0 ? place.numberPlusOne - 1 : kNone;
  }

  // For a run of look-ups far apart in memory: starts fetching the place
  // that a look-up of `hash` reads first.
  void prefetch(std::uint32_t hash) const {
    if (!places_.empty()) __builtin_prefetch(&places_[hash >> shift_]);
  }
  // The number held by the place a look-up of `hash` reads first, when that
  // place holds this hash; kNone otherwise. For fetching the text a look-up
  // will compare before it is made; the answer itself is find's.
  std::uint32_t firstCandidate(std::uint32_t hash) const {
    if (places_.empty()) return kNone;
    const IdPlace& place = places_[hash >> shift_];
    return place.numberPlusOne != 0 && place.hash == hash ? place.numberPlusOne - 1 : kNone;
  }

 private:
  // Below this a table sits in the caches and is filled as it comes.
  static constexpr std::size_t kGroupedFromBytes = std::size_t{512} << 10;
  // 2048 groups: a group of a table of a million places spans 4 KiB.
  static constexpr int kGroupBits = 11;

  // The place of the entered ID equal to `id`, or of the empty one where it
  // would go. A place is chosen by the top bits of the hash, so that places
  // in order are hashes in order; a run of full places wraps at the end.
  template <class TextOf>
  std::size_t placeOf(std::string_view id, std::uint32_t hash, const TextOf& textOf) const {
    const std::size_t mask = places_.size() - 1;
    for (std::size_t at = hash >> shift_;; at = (at + 1) & mask) {
      const IdPlace& place = places_[at];
      if (place.numberPlusOne == 0) return at;
      if (place.hash == hash && Comparison::equal(id, textOf(place.numberPlusOne - 1))) return at;
    }
  }

  void placeAgain(std::size_t places) {
    std::vector<IdPlace> old;
    old.reserve(places);
    // A large table is fresh memory, written all over at once.
    adviseLargePages(old.data(), places * sizeof(IdPlace));
    old.resize(places);
    old.swap(places_);
    shift_ = 32 - std::countr_zero(places);
    const std::size_t mask = places - 1;
    for (const IdPlace& entered : old) {
      if (entered.numberPlusOne == 0) continue;
      std::size_t at = entered.hash >> shift_;
      while (places_[at].numberPlusOne != 0) at = (at + 1) & mask;
      places_[at] = entered;
    }
  }

  // At most half full, its length a power of two.
  std::vector<IdPlace> places_;
  int shift_ = 32;
  std::size_t size_ = 0;
};

}  // namespace base
