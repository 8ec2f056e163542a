#pragma once
// Milliseconds since a point of the steady clock, for benchmarks that time the
// steps of one iteration apart (queuing and flushing a paint).
//
//   const auto queued = std::chrono::steady_clock::now();
//   ... queue ...
//   queueing += millisecondsSince(queued);

#include <chrono>

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
