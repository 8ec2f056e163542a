#pragma once
// Identities of schedule objects: activities, codes, code values, fields, cost
// accounts, calendars in files, storepoints and layouts all carry a 16-byte uuid.
//
//   Uuid id = newUuid();
//   std::string text = uuidToString(id);   // "1b4e28ba-2fa1-11d2-883f-0016d3cca427"
//   std::unordered_map<Uuid, int, UuidHash> byId;

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

using Uuid = boost::uuids::uuid;

// A random (version 4) uuid from the generator the whole process shares.
// Not thread-safe: the model lives on the GUI thread.
Uuid newUuid();

// The all-zero uuid: "no object".
constexpr Uuid nilUuid() { return Uuid{}; }

// The standard hyphenated lower-case text that every log line and file uses.
std::string uuidToString(const Uuid& id);

// Reads the hyphenated form (braces and upper case accepted); empty when the
// text is not a uuid.
std::optional<Uuid> uuidFromString(std::string_view text);

struct UuidHash {
  std::size_t operator()(const Uuid& id) const noexcept;
};

}  // namespace schedule
