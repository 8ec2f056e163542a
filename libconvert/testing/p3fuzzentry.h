#pragma once
// One entry for arbitrary bytes into the P3 import, shared by the fuzzer and
// by the test that replays its corpus: P3 files come from other programs and
// from people, so whatever their records hold, the import must give a status
// and change nothing, never crash, hang or leak.
//
//   importP3Bytes(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace prj_convert {

// Splits the bytes into the seven record files of one project
// (serveP3FuzzInput), serves them through the fake record manager and
// imports the project; then reads the bytes as a DIR.P3 file for its title.
// Aborts when a result breaks what the import promises: a project exactly
// when the status is Ok, no file left open, no engine use left, only read
// operations sent, progress within its total, and a title of clean UTF-8.
// Returns 0, as libFuzzer asks of its entry.
int importP3Bytes(const std::uint8_t* data, std::size_t size);

}  // namespace prj_convert
