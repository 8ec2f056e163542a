#pragma once
// One entry for arbitrary bytes into the XER reader, shared by the fuzzer and
// by the test that replays its corpus: whatever the bytes, the staging and the
// import must refuse or take them, never crash, hang or leak, and no file can
// make them run SQL of its own.
//
//   readXerBytes(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace prj_convert {

// Takes the bytes as a windows-1252 XER file and stages them in memory twice:
// as the import does, and with every table of the file kept, as the
// developer's staging does, then imports them as the application imports a
// file of one project. An xer_user_error counts as a refusal. Aborts when
// the second staging leaves a table whose name is not a valid identifier or a
// database other than its own attached.
// Returns 0, as libFuzzer asks of its entry.
int readXerBytes(const std::uint8_t* data, std::size_t size);

}  // namespace prj_convert
