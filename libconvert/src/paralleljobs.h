#pragma once
// Independent jobs of one file load or save spread over the machine's cores.
//
//   runJobs(pieces.size(), [&](std::size_t i) { parse(pieces[i]); });
//
// The jobs run on up to eight threads, the calling one included, and each
// index is taken once; the call returns when every job has ended. A job must
// not throw: catch what it may raise and keep it for the caller.

#include <cstddef>
#include <functional>

namespace prj_convert {

void runJobs(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace prj_convert
