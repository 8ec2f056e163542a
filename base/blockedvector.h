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
// Appending may move the elements of the last block only, as a vector's
// growth does; the earlier blocks never move.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace base {

template <class T, std::size_t BlockBytes = (std::size_t{8} << 20)>
class BlockedVector {
 public:
  // Elements per block, at least one.
  static constexpr std::size_t kBlockSize = std::max<std::size_t>(1, BlockBytes / sizeof(T));

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;
    using Blocks = std::conditional_t<Const, const std::vector<std::vector<T>>, std::vector<std::vector<T>>>;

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

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t at) { return blocks_[at / kBlockSize][at % kBlockSize]; }
  const T& operator[](std::size_t at) const { return blocks_[at / kBlockSize][at % kBlockSize]; }
  T& back() { return blocks_.back().back(); }
  const T& back() const { return blocks_.back().back(); }

  // Room for `count` elements in all, so that appending up to it moves none.
  void reserve(std::size_t count) {
    expected_ = std::max(expected_, count);
    if (!blocks_.empty()) blocks_.back().reserve(std::min(kBlockSize, blocks_.back().size() + (expected_ - size_)));
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
      blocks_.emplace_back().reserve(
          std::min(kBlockSize, std::max<std::size_t>(1, expected_ - std::min(expected_, size_))));
    }
    T& added = blocks_.back().emplace_back(std::forward<Args>(args)...);
    ++size_;
    return added;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  void clear() {
    blocks_.clear();
    size_ = 0;
    expected_ = 0;
  }

  iterator begin() { return iterator(&blocks_, 0, 0); }
  iterator end() { return iterator(&blocks_, blocks_.size(), 0); }
  const_iterator begin() const { return const_iterator(&blocks_, 0, 0); }
  const_iterator end() const { return const_iterator(&blocks_, blocks_.size(), 0); }

 private:
  // All full but the last, which holds at least one element.
  std::vector<std::vector<T>> blocks_;
  std::size_t size_ = 0;
  std::size_t expected_ = 0;
};

}  // namespace base
