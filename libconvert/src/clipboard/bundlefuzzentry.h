#pragma once
// One entry for arbitrary bytes into the clipboard's bundle reader, shared by
// the fuzzer and by the test that replays its corpus: any program may offer
// data in the activity format, so whatever the bytes, the reader must refuse
// or read them, never crash, hang or leak.
//
//   readBundleBytes(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace prj_convert {

// Reads the bytes as a bundle; a bundle read is written again, and aborts
// when that text does not read back with as many activities.
// Returns 0, as libFuzzer asks of its entry.
int readBundleBytes(const std::uint8_t* data, std::size_t size);

}  // namespace prj_convert
