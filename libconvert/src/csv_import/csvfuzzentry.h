#pragma once
// One entry for arbitrary bytes into the CSV import, shared by the fuzzer and
// by the test that replays its corpus: whatever the bytes, the import and the
// parsers must take or refuse them, never crash, hang or leak.
//
//   readCsvBytes(data, size);   // 0, always

#include <cstddef>
#include <cstdint>

namespace prj_convert {

// Imports the bytes as a CSV file, every activity field fed by a column of
// its own, the delimiter and the list column (Predecessors or Successors)
// picked by the first byte; splits them as one line with each delimiter, and
// hands them to every value parser; a parser's refusal (std::runtime_error)
// is taken. Returns 0, as libFuzzer asks of its entry.
int readCsvBytes(const std::uint8_t* data, std::size_t size);

}  // namespace prj_convert
