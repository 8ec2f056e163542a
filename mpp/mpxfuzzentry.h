#pragma once
// One entry for arbitrary bytes into the MPX reader, shared by the fuzzer
// (fuzz/mpx_fuzzer.cpp) and by the test that replays its corpus: whatever the
// bytes, reading must end in a record or a format error, never a crash, a
// hang or unbounded memory.
//
//   mpp::fuzzMpxInput(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace mpp {

// Reads the bytes as an MPX file into a fresh record. A format_error, and the
// stream failure a read error would raise, count as the file refused; every
// other exception passes on, so the fuzzer reports it.
// Returns 0, as libFuzzer asks of its entry.
int fuzzMpxInput(const std::uint8_t* data, std::size_t size);

}  // namespace mpp
