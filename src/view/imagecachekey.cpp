/*
 * Computes the numbers that picture cache keys are made of. The content hash takes the bytes in
 * 32-byte blocks over four accumulators, merges these, and then works through the remainder in
 * ever smaller pieces before a last mixing. The scale and angle keys share one rounding step and
 * differ in the range they are held to.
 */
#include "view/imagecachekey.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvanto {
namespace {

// The primes and the lane rounds of the xxHash64 algorithm: four independent
// lanes keep the multiplier busy, so the hash runs near memory speed.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// Copying with memcpy allows any address, aligned or not. The swap makes the bytes count as
// little-endian, so a picture hashes alike on every machine.
std::uint64_t read64(const unsigned char* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

std::uint32_t read32(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

std::uint64_t lane(std::uint64_t accumulator, std::uint64_t input) {
  accumulator += input * kPrime2;
  accumulator = std::rotl(accumulator, 31);
  return accumulator * kPrime1;
}

std::uint64_t merge(std::uint64_t hash, std::uint64_t accumulator) {
  hash ^= lane(0, accumulator);
  return hash * kPrime1 + kPrime4;
}

double quantised(double value) { return std::round(value * 10000.0); }

}  // namespace

std::uint64_t contentHash64(std::span<const unsigned char> bytes) {
  const unsigned char* at = bytes.data();
  const unsigned char* const end = at + bytes.size();
  std::uint64_t hash;
  if (bytes.size() >= 32) {
    std::uint64_t v1 = kPrime1 + kPrime2;
    std::uint64_t v2 = kPrime2;
    std::uint64_t v3 = 0;
    // Unsigned arithmetic wraps around, so this is the two's complement of the prime.
    std::uint64_t v4 = 0 - kPrime1;
    for (; end - at >= 32; at += 32) {
      v1 = lane(v1, read64(at));
      v2 = lane(v2, read64(at + 8));
      v3 = lane(v3, read64(at + 16));
      v4 = lane(v4, read64(at + 24));
    }
    hash = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
    hash = merge(merge(merge(merge(hash, v1), v2), v3), v4);
  } else {
    hash = kPrime5;
  }
  // The length goes in before the remainder is handled, for short and long inputs alike.
  hash += bytes.size();
  // At most 31 bytes are left here. An input of 45 bytes takes one block of 32, one step of 8, one
  // of 4 and a single byte.
  for (; end - at >= 8; at += 8) hash = std::rotl(hash ^ lane(0, read64(at)), 27) * kPrime1 + kPrime4;
  if (end - at >= 4) {
    hash = std::rotl(hash ^ (std::uint64_t{read32(at)} * kPrime1), 23) * kPrime2 + kPrime3;
    at += 4;
  }
  for (; at < end; ++at) hash = std::rotl(hash ^ (std::uint64_t{*at} * kPrime5), 11) * kPrime1;
  // The shifts and multiplications spread each input bit over the whole result; without them the
  // last bytes would hardly reach some of the bits.
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

std::int32_t angleKey(double radians) {
  const double key = quantised(radians);
  if (std::isnan(key)) return 0;
  // The limits are tested before the cast, as converting a double outside the integer's range is
  // undefined.
  if (key <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (key >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(key);
}

std::uint32_t scaleKey(double scale) {
  const double key = quantised(scale);
  // Scales that round to nothing share key 0 with negative ones: 0.00004 becomes 0.4 and rounds to
  // 0.
  if (std::isnan(key) || key <= 0.0) return 0;
  if (key >= std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(key);
}

}  // namespace orvanto
