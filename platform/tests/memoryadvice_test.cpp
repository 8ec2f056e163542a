#include "memoryadvice.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

using platform::AddressRange;
using platform::kLargePageBytes;
using platform::wholeLargePagesWithin;

namespace {

constexpr std::uintptr_t kPage = kLargePageBytes;

// The VmFlags line of the mapping that holds `address`, from the kernel's
// own account of this process's memory; empty when none holds it.
std::string flagsOfMappingAt(std::uintptr_t address) {
  std::istringstream maps(filetest::contentsOf("/proc/self/smaps"));
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line + " ";
    }
  }
  return {};
}

}  // namespace

TEST(LargePageAdvice, CoversOnlyTheWholeLargePagesInsideTheRange) {
  struct Case {
    const char* name;
    std::uintptr_t begin;
    std::size_t bytes;
    AddressRange expected;
  };
  const Case cases[] = {
      {"exactly one page", 4 * kPage, kPage, {4 * kPage, kPage}},
      {"aligned start, a part page after", 4 * kPage, 2 * kPage + 100, {4 * kPage, 2 * kPage}},
      {"unaligned start, three whole pages after it", 4 * kPage + 1, 4 * kPage, {5 * kPage, 3 * kPage}},
      {"a page less a byte on either side", 4 * kPage + 1, 2 * kPage - 2, {}},
      {"spans a boundary without a whole page", 4 * kPage + kPage / 2, kPage, {}},
      {"nothing", 4 * kPage, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wholeLargePagesWithin(c.begin, c.bytes), c.expected);
  }
}

// The kernel marks advised memory "hg"; the memory around the whole pages
// keeps its flags.
TEST(LargePageAdvice, TheSystemMarksTheWholePagesAndNothingAround) {
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
    GTEST_SKIP() << "this kernel has no large pages to advise";
  }
  // A mapping of its own, which no other advice has touched.
  const std::size_t bytes = 6 * kLargePageBytes;
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  struct Unmap {
    void* at;
    std::size_t bytes;
    ~Unmap() { ::munmap(at, bytes); }
  } unmap{mapped, bytes};
  // Half a page past a page boundary, so that memory the advice must leave
  // lies inside the range, on both sides.
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t halfPageIn = ((start + kPage) & ~(kPage - 1)) + kPage / 2;
  const AddressRange pages = wholeLargePagesWithin(halfPageIn, 4 * kPage);
  ASSERT_EQ(pages.bytes, 3 * kPage);
  EXPECT_EQ(flagsOfMappingAt(pages.begin).find(" hg "), std::string::npos);

  platform::adviseLargePages(reinterpret_cast<const void*>(halfPageIn), 4 * kPage);

  EXPECT_NE(flagsOfMappingAt(pages.begin).find(" hg "), std::string::npos) << flagsOfMappingAt(pages.begin);
  EXPECT_NE(flagsOfMappingAt(pages.begin + pages.bytes - 1).find(" hg "), std::string::npos);
  EXPECT_EQ(flagsOfMappingAt(halfPageIn).find(" hg "), std::string::npos) << flagsOfMappingAt(halfPageIn);
  EXPECT_EQ(flagsOfMappingAt(pages.begin + pages.bytes).find(" hg "), std::string::npos);
}
