/*
 * Keeps a set of slots as a pyramid of bit words, where a set bit above the lowest level means
 * that the word it stands for is not zero. Adding and removing update the upper levels only when a
 * word stops or starts being empty. Searches climb until they meet a set bit in the wanted
 * direction, then descend to the nearest slot.
 */
#include "pendingslots.h"

#include <bit>

namespace schedule {

namespace {

constexpr std::size_t wordBits = 64;

// Rounds up, so 65 bits take two words; zero bits still get one word, so no level is ever without
// words.
std::size_t wordsFor(std::size_t bits) { return bits == 0 ? 1 : (bits + wordBits - 1) / wordBits; }

// The bits of a word from `bit` up, and from `bit` down.
std::uint64_t fromBitUp(std::size_t bit) { return ~std::uint64_t{0} << bit; }
// For bit 2 this is (2 << 2) - 1 = 7, the bits 0 to 2.
std::uint64_t fromBitDown(std::size_t bit) {
  return bit == wordBits - 1 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1;
}

}  // namespace

PendingSlots::PendingSlots(std::size_t slotCount) : slotCount_(slotCount) {
  std::size_t words = wordsFor(slotCount);
  levels_.emplace_back(words, 0);
  // For 5000 slots the levels have 79, 2 and 1 words.
  while (words > 1) {
    words = wordsFor(words);
    levels_.emplace_back(words, 0);
  }
}

void PendingSlots::add(std::size_t slot) {
  std::uint64_t& first = levels_.front()[slot / wordBits];
  const std::uint64_t bit = std::uint64_t{1} << (slot % wordBits);
  if (first & bit) return;
  ++count_;
  // The levels above already know of a word that was not empty.
  bool wasEmpty = first == 0;
  first |= bit;
  for (std::size_t level = 1, position = slot / wordBits; wasEmpty && level < levels_.size();
       ++level, position /= wordBits) {
    std::uint64_t& word = levels_[level][position / wordBits];
    wasEmpty = word == 0;
    word |= std::uint64_t{1} << (position % wordBits);
  }
}

void PendingSlots::remove(std::size_t slot) {
  // Counts down without testing the bit, so the slot must be pending; both takes pass only a slot
  // they have just found.
  --count_;
  std::size_t position = slot;
  for (std::vector<std::uint64_t>& level : levels_) {
    std::uint64_t& word = level[position / wordBits];
    word &= ~(std::uint64_t{1} << (position % wordBits));
    // The word still holds other slots, so the bits above it must stay set.
    if (word != 0) return;
    position /= wordBits;
  }
}

std::size_t PendingSlots::takeAtOrAbove(std::size_t from) {
  const std::size_t slot = findAtOrAbove(from);
  if (slot != noSlot) remove(slot);
  return slot;
}

std::size_t PendingSlots::takeAtOrBelow(std::size_t from) {
  const std::size_t slot = findAtOrBelow(from);
  if (slot != noSlot) remove(slot);
  return slot;
}

std::size_t PendingSlots::findAtOrAbove(std::size_t from) const {
  if (count_ == 0 || from >= slotCount_) return noSlot;
  // Up from the slot's word until a level holds a set bit at or after the
  // place, then down that bit's words to the slot.
  std::size_t position = from;
  std::size_t level = 0;
  for (;; ++level) {
    if (level == levels_.size()) return noSlot;
    const std::vector<std::uint64_t>& words = levels_[level];
    const std::size_t word = position / wordBits;
    if (word >= words.size()) return noSlot;
    const std::uint64_t bits = words[word] & fromBitUp(position % wordBits);
    if (bits != 0) {
      position = word * wordBits + static_cast<std::size_t>(std::countr_zero(bits));
      break;
    }
    // The rest of this word is empty, so the level above is searched from the next word on. With
    // only slot 130 pending and a start at 5, word 0 has nothing, level 1 finds bit 2, and the
    // descent gives 2 * 64 + 2 = 130.
    position = word + 1;
  }
  while (level > 0) {
    --level;
    position = position * wordBits + static_cast<std::size_t>(std::countr_zero(levels_[level][position]));
  }
  return position;
}

std::size_t PendingSlots::findAtOrBelow(std::size_t from) const {
  if (count_ == 0) return noSlot;
  // A start beyond the end is pulled back to the last slot. The count test above also rules out a
  // slot count of zero, where the subtraction would wrap.
  std::size_t position = from < slotCount_ ? from : slotCount_ - 1;
  std::size_t level = 0;
  for (;; ++level) {
    if (level == levels_.size()) return noSlot;
    const std::size_t word = position / wordBits;
    const std::uint64_t bits = levels_[level][word] & fromBitDown(position % wordBits);
    if (bits != 0) {
      position = word * wordBits + (wordBits - 1 - static_cast<std::size_t>(std::countl_zero(bits)));
      break;
    }
    // No lower word exists, and word - 1 would wrap around.
    if (word == 0) return noSlot;
    position = word - 1;
  }
  while (level > 0) {
    --level;
    position =
        position * wordBits + (wordBits - 1 - static_cast<std::size_t>(std::countl_zero(levels_[level][position])));
  }
  return position;
}

}  // namespace schedule
