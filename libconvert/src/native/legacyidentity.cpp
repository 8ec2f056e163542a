#include "native/legacyidentity.h"

#include <any>
#include <string>

namespace prj_convert {

namespace {

// Null when the entry is missing or holds another type; metadata() would insert it.
const std::int32_t* metadataNumber(const schedule::Storepoint& storepoint, const std::string& key) {
  const auto found = storepoint.metadataValues.find(key);
  return found == storepoint.metadataValues.end() ? nullptr : std::any_cast<std::int32_t>(&found->second);
}

}  // namespace

std::optional<LegacyIdentity> legacyIdentityOf(const schedule::Storepoint& storepoint) {
  const std::int32_t* version = metadataNumber(storepoint, kLegacyVersionKey);
  const std::int32_t* revision = metadataNumber(storepoint, kLegacyRevisionKey);
  if (version == nullptr || revision == nullptr) return std::nullopt;
  return LegacyIdentity{*version, *revision};
}

}  // namespace prj_convert
