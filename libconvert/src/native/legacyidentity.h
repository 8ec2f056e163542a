#pragma once
// Storepoints of files before 0.52 have no uuid: they are known by the pair of
// numbers in their "version" and "revision" attributes, which the reader keeps
// in the storepoint's metadata. The pair ties the update storepoint of such a
// file to the storepoint it copies, and dates a storepoint without a creation
// time.
//
//   storepoint.metadata(kLegacyVersionKey) = std::int32_t{3};
//   if (auto identity = legacyIdentityOf(storepoint)) ...   // both entries present

#include "storepoint.h"

#include <cstdint>
#include <optional>

namespace prj_convert {

inline constexpr const char* kLegacyVersionKey = "legacy-version";
inline constexpr const char* kLegacyRevisionKey = "legacy-revision";

struct LegacyIdentity {
  std::int32_t version = 0;
  std::int32_t revision = 0;

  friend bool operator==(const LegacyIdentity&, const LegacyIdentity&) = default;
};

// The pair when both entries are present and hold int32 values; none otherwise.
std::optional<LegacyIdentity> legacyIdentityOf(const schedule::Storepoint& storepoint);

}  // namespace prj_convert
