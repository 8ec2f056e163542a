/*
 * Spreads jobs over threads that draw indices from one shared counter until it reaches the count.
 */
#include "paralleljobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace prj_convert {

std::size_t threadsFor(std::size_t jobs) {
  // hardware_concurrency may return 0 when it cannot tell.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({jobs, cores, kMostThreads}));
}

void runOnThreads(std::size_t threads, const std::function<void()>& work) {
  // Joined however this returns.
  std::vector<std::jthread> helpers;
  // For 0 threads, threads - 1 would wrap around.
  helpers.reserve(threads > 0 ? threads - 1 : 0);
  for (std::size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // The threads already running draw the remaining indices too.
      break;
    }
  }
  work();
}

void runJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  runOnThreads(threadsFor(count), [&] {
    for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) job(i);
  });
}

}  // namespace prj_convert
