#pragma once
// One entry for arbitrary bytes into the Project XML reader, shared by the
// fuzzer and by the test that replays its corpus: whatever the bytes, the
// reader must take them or refuse them with a format error, never crash,
// hang, leak or grow without bound.
//
//   mpp::fuzzProjectXmlInput(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace mpp {

// Reads the bytes as a Project XML document into a fresh record. A
// format_error and the stream's own failure count as refusals; any other
// exception escapes, so the fuzzer reports it.
// Returns 0, as libFuzzer asks of its entry.
int fuzzProjectXmlInput(const std::uint8_t* data, std::size_t size);

}  // namespace mpp
