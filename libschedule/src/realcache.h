#pragma once
// Start and last instants of a calendar's units, by calendar ordinal.
//
// Ordinal i of a unit starts at origin + i units and lasts until one
// microsecond before origin + (i + 1) units (calendar time). The cache fills
// toward either end as ordinals are asked for.

#include "timebase.h"

#include <cstdint>
#include <deque>

namespace schedule {

class RealCacheBase {
 public:
  RealCacheBase(BaseUnit cacheUnit, const Instant& cacheOrigin) : unit(cacheUnit), origin(cacheOrigin) {}
  virtual ~RealCacheBase() = default;

  // The value for an ordinal. Ordinals far from the filled run (seconds over
  // years, say) are computed without being stored, so the cache stays small.
  Instant get(std::int64_t ordinal);

  BaseUnit getUnit() const { return unit; }
  const Instant& getOrigin() const { return origin; }

 protected:
  virtual Instant compute(std::int64_t ordinal) const = 0;

  BaseUnit unit;
  Instant origin;

 private:
  static constexpr std::int64_t maxStored = 1 << 16;

  std::deque<Instant> values;
  std::int64_t firstOrdinal = 0;
};

class RealStartCache : public RealCacheBase {
 public:
  using RealCacheBase::RealCacheBase;

 protected:
  Instant compute(std::int64_t ordinal) const override;
};

class RealLastCache : public RealCacheBase {
 public:
  using RealCacheBase::RealCacheBase;

 protected:
  Instant compute(std::int64_t ordinal) const override;
};

}  // namespace schedule
