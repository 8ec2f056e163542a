#pragma once
// Asks the system to back a large buffer that is about to be written with
// large pages. Under a hypervisor every first touch of a small page costs a
// trap, which for a buffer of a hundred megabytes outweighs writing it; a
// large page is one trap per two megabytes.
//
//   text.reserve(expected);
//   adviseLargePages(text.data(), text.capacity());
//
// Only whole large pages inside the range are advised, so memory around it
// is untouched. Advice only: where the system does not take it, nothing
// changes.

#include <cstddef>

namespace base {

// Buffers smaller than this gain too little from the advice to ask for it.
inline constexpr std::size_t kLargePageAdviceMinBytes = std::size_t{4} << 20;

void adviseLargePages(const void* data, std::size_t bytes);

}  // namespace base
