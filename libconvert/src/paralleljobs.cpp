#include "paralleljobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace prj_convert {

void runJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
  // More threads than this gain little on memory-bound parsing.
  constexpr std::size_t kMostThreads = 8;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({count, cores, kMostThreads});
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) job(i);
  };
  std::vector<std::thread> helpers;
  for (std::size_t n = 1; n < threads; ++n) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace prj_convert
