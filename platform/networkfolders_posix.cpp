#include "networkfolders.h"

#include <sys/vfs.h>

#include <cstdint>

namespace platform {

namespace {

// The file system magic numbers statfs reports (linux/magic.h).
constexpr std::uint64_t kNfs = 0x6969;
constexpr std::uint64_t kSmb = 0x517B;
constexpr std::uint64_t kCifs = 0xFF534D42;
constexpr std::uint64_t kSmb2 = 0xFE534D42;

}  // namespace

std::optional<bool> isOnNetworkFileSystem(const std::filesystem::path& folder) {
  struct statfs about {};
  if (::statfs(folder.c_str(), &about) != 0) return std::nullopt;
  // f_type is signed on some architectures: compare its 32 low bits.
  const std::uint64_t type = static_cast<std::uint32_t>(about.f_type);
  return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

}  // namespace platform
