#pragma once
// Advice to the system about memory: backing a buffer that is about to be
// written with large pages, which under a hypervisor turns a trap per small
// page touched first into one per large page.
//
//   platform::adviseLargePages(text.data(), text.capacity());
//
// Advice only: where the system does not take it, nothing changes.

#include <cstddef>
#include <cstdint>

namespace platform {

// The size of the large pages the system can back memory with.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

struct AddressRange {
  std::uintptr_t begin = 0;
  std::size_t bytes = 0;
  friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

// The whole large pages inside the `bytes` from `begin`; empty when none fits.
AddressRange wholeLargePagesWithin(std::uintptr_t begin, std::size_t bytes);

// Advises large pages for the whole large pages inside the `bytes` from
// `data`; the memory around them is left as it is.
void adviseLargePages(const void* data, std::size_t bytes);

}  // namespace platform
