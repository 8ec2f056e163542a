#include "uuid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace schedule {

Uuid newUuid() {
  // Seeding the generator reads the system's entropy source; do it once.
  static boost::uuids::random_generator generator;
  return generator();
}

std::string uuidToString(const Uuid& id) { return boost::uuids::to_string(id); }

std::optional<Uuid> uuidFromString(std::string_view text) {
  try {
    return boost::uuids::string_generator{}(text.begin(), text.end());
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// Two multiplicative mixes of the halves: cheap, and uuids that differ in any
// byte (time-based ones from other programs included) still spread.
std::size_t UuidHash::operator()(const Uuid& id) const noexcept {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::memcpy(&high, id.data, sizeof high);
  std::memcpy(&low, id.data + sizeof high, sizeof low);
  const std::uint64_t mixed = (high * 0x9e3779b97f4a7c15ULL) ^ (low * 0xc2b2ae3d27d4eb4fULL);
  return static_cast<std::size_t>(mixed ^ (mixed >> 32));
}

}  // namespace schedule
