#pragma once
// One entry for arbitrary bytes into the project file reader, shared by the
// fuzzer and by the test that replays its corpus: whatever the bytes, the
// reader must refuse or read them, never crash, hang or leak.
//
//   readProjectBytes(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace prj_convert {

// Parses the bytes as a project file; any std::exception counts as a refusal.
// Then parses them with the big sections cut into the smallest pieces, and
// aborts when that is taken, every piece streams, and what the readers see
// differs from the whole text parsed as one.
// Returns 0, as libFuzzer asks of its entry.
int readProjectBytes(const std::uint8_t* data, std::size_t size);

}  // namespace prj_convert
