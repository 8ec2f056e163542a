#pragma once
// A sequence kept in blocks of a few megabytes instead of one array. The C
// library maps every allocation above 32 MB afresh from the system and hands
// it back when freed, so a large list built again and again pays for new
// zeroed pages each time; blocks below that size are reused from the heap.
//
//   BlockedVector<Activity> copies;
//   copies.reserve(count);
//   copies.push_back(original);
//   for (const Activity& copy : copies) use(copy);
//
// No element ever moves: every block gets its full room when it is made, so
// others may keep pointers into the sequence while it grows. The first block
// holds what was reserved before the first element (a few elements when
// nothing was), up to a block's size; every later block holds a full block.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "largepages.h"

namespace base {

// A block large enough for large pages starts on a large-page boundary and
// takes whole large pages, so that every page of it can be one: from the
// heap, a block starts anywhere, and the pages at its two ends, a quarter of
// an 8 MB block, are faulted in one small page at a time.
template <class T>
struct LargePageBlockAllocator {
  static constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;
  using value_type = T;
  LargePageBlockAllocator() = default;
  template <class U>
  LargePageBlockAllocator(const LargePageBlockAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  static bool large(std::size_t count) { return count * sizeof(T) >= kLargePageAdviceMinBytes; }
  static std::size_t largeBytes(std::size_t count) {
    return (count * sizeof(T) + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
  }

  T* allocate(std::size_t count) {
    if (!large(count)) return std::allocator<T>().allocate(count);
    void* block = ::operator new (largeBytes(count), std::align_val_t{kLargePageBytes});
    adviseLargePages(block, largeBytes(count));
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) noexcept {
    if (!large(count)) {
      std::allocator<T>().deallocate(block, count);
      return;
    }
    ::operator delete (block, largeBytes(count), std::align_val_t{kLargePageBytes});
  }
  template <class U>
  bool operator==(const LargePageBlockAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T, std::size_t BlockBytes = (std::size_t{8} << 20)>
class BlockedVector {
 public:
  // Elements per block, at least one.
  static constexpr std::size_t kBlockSize = std::max<std::size_t>(1, BlockBytes / sizeof(T));
  using Block = std::vector<T, LargePageBlockAllocator<T>>;

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;
    using Blocks = std::conditional_t<Const, const std::vector<Block>, std::vector<Block>>;

    Iterator() = default;
    Iterator(Blocks* blocks, std::size_t block, std::size_t at) : blocks_(blocks), block_(block), at_(at) {}

    reference operator*() const { return (*blocks_)[block_][at_]; }
    pointer operator->() const { return &(*blocks_)[block_][at_]; }
    Iterator& operator++() {
      if (++at_ == (*blocks_)[block_].size()) {
        ++block_;
        at_ = 0;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return block_ == other.block_ && at_ == other.at_; }

   private:
    Blocks* blocks_ = nullptr;
    std::size_t block_ = 0;
    std::size_t at_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  BlockedVector() = default;
  // A copy would give its blocks no more room than their elements, so adding
  // to it would move them.
  BlockedVector(const BlockedVector&) = delete;
  BlockedVector& operator=(const BlockedVector&) = delete;
  BlockedVector(BlockedVector&&) noexcept = default;
  BlockedVector& operator=(BlockedVector&&) noexcept = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t at) { return at < first_ ? blocks_[0][at] : blocks_[blockOf(at)][placeIn(at)]; }
  const T& operator[](std::size_t at) const { return at < first_ ? blocks_[0][at] : blocks_[blockOf(at)][placeIn(at)]; }
  T& front() { return blocks_.front().front(); }
  const T& front() const { return blocks_.front().front(); }
  T& back() { return blocks_.back().back(); }
  const T& back() const { return blocks_.back().back(); }

  // The position of the element at `element`; none for an address outside
  // the sequence. A search among the blocks sorted by address: no table by
  // element is built or read, and a look-up stays short however many blocks
  // a very large sequence has.
  std::optional<std::size_t> positionOf(const T* element) const {
    const std::less<const T*> before;
    auto after = std::upper_bound(
        blockStarts_.begin(), blockStarts_.end(), element,
        [&before](const T* address, const BlockStart& start) { return before(address, start.address); });
    if (after == blockStarts_.begin()) return std::nullopt;
    const BlockStart& start = *std::prev(after);
    const Block& block = blocks_[start.block];
    if (!before(element, block.data() + block.size())) return std::nullopt;
    const std::size_t blockBegin = start.block == 0 ? 0 : first_ + (start.block - 1) * kBlockSize;
    return blockBegin + static_cast<std::size_t>(element - block.data());
  }

  // Room for `count` elements in all, taken by the first block when it is
  // made; later blocks are full blocks whatever was reserved.
  void reserve(std::size_t count) { expected_ = std::max(expected_, count); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (blocks_.empty()) {
      first_ = std::min(kBlockSize, std::max(expected_, kFewElements));
      addBlock(first_);
    } else if (blocks_.back().size() == (blocks_.size() == 1 ? first_ : kBlockSize)) {
      addBlock(kBlockSize);
    }
    T& added = blocks_.back().emplace_back(std::forward<Args>(args)...);
    ++size_;
    return added;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  void clear() {
    blocks_.clear();
    blockStarts_.clear();
    size_ = 0;
    expected_ = 0;
    first_ = 0;
  }

  iterator begin() { return iterator(&blocks_, 0, 0); }
  iterator end() { return iterator(&blocks_, blocks_.size(), 0); }
  const_iterator begin() const { return const_iterator(&blocks_, 0, 0); }
  const_iterator end() const { return const_iterator(&blocks_, blocks_.size(), 0); }

 private:
  // The first block's room when nothing was reserved.
  static constexpr std::size_t kFewElements = std::min<std::size_t>(kBlockSize, 16);

  std::size_t blockOf(std::size_t at) const { return 1 + (at - first_) / kBlockSize; }
  std::size_t placeIn(std::size_t at) const { return (at - first_) % kBlockSize; }

  void addBlock(std::size_t room) {
    Block block;
    block.reserve(room);
    blocks_.push_back(std::move(block));
    const BlockStart start{blocks_.back().data(), blocks_.size() - 1};
    const std::less<const T*> before;
    blockStarts_.insert(
        std::upper_bound(blockStarts_.begin(), blockStarts_.end(), start,
                         [&before](const BlockStart& a, const BlockStart& b) { return before(a.address, b.address); }),
        start);
  }

  struct BlockStart {
    const T* address;
    std::size_t block;
  };

  // All full but the last, which holds at least one element; the first holds
  // `first_` when full, every other kBlockSize.
  std::vector<Block> blocks_;
  // Every block's first element's address, sorted: moving blocks_ keeps each
  // block's storage, so these stay true.
  std::vector<BlockStart> blockStarts_;
  std::size_t size_ = 0;
  std::size_t expected_ = 0;
  std::size_t first_ = 0;
};

}  // namespace base
