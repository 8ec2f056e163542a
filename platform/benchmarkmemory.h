#pragma once
// The memory a benchmark reports beside its times. Part of platform_testing,
// which only tests and benchmarks link.
//
//   state.counters["peakMB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;

#include <cstdint>

namespace platform {

// The most memory this process has held in RAM at once since it started, in
// bytes; it never goes down, so a benchmark reads it after its largest case.
std::int64_t peakResidentBytes();

// The page faults this process has taken so far that needed no disk read:
// each first touch of fresh memory is one, and on some machines they cost
// more than the work done in that memory.
std::int64_t minorPageFaults();

// The memory this process holds in RAM now, in bytes; 0 when the system does
// not say. Read before and after repeated work, it shows whether that work
// keeps growing.
std::int64_t currentResidentBytes();

}  // namespace platform
