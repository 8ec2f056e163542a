#pragma once
// Independent jobs of one file load or save spread over the machine's cores.
//
//   runJobs(pieces.size(), [&](std::size_t i) { parse(pieces[i]); });
//   runOnThreads(threadsFor(blocks), [&] { while (takeBlock()) ...; });
//
// The calling thread always works too, and the call returns when every
// thread has ended. A helper thread the system will not start only makes the
// work slower. The work must not throw: catch what it may raise and keep it
// for the caller.

#include <cstddef>
#include <functional>

namespace prj_convert {

// More threads than this gain little on memory-bound parsing and compression
// and crowd a shared machine.
inline constexpr std::size_t kMostThreads = 8;

// The threads worth starting for `jobs` jobs: no more than the jobs, the
// machine's cores or kMostThreads, and at least one.
std::size_t threadsFor(std::size_t jobs);

// Runs `work` once on each of `threads` threads, the calling one included.
void runOnThreads(std::size_t threads, const std::function<void()>& work);

// Runs job(0) ... job(count - 1), each index once, on threadsFor(count) threads.
void runJobs(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace prj_convert
