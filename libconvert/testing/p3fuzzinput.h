#pragma once
// Arbitrary bytes as the seven files of one P3 project, for a fuzzer that
// serves them through the fake record manager, and the same form made from a
// project built as data, for its seeds:
//
//   FakeRecordManager fake;
//   serveP3FuzzInput(fake, "/fuzz", "ABCD", data, size);   // then import "ABCD" from "/fuzz"
//   const std::string seed = encodeP3FuzzInput(project);
//
// The input is a run of chunks. A chunk is one byte that picks the file (its
// low seven bits modulo 7, in the order DIR, ACT, REL, TTL, STR, WBS, HOL; the
// high bit drops that file from the project), two bytes of little-endian
// record length, then that many bytes of record (fewer when the input ends).
// Every file not dropped is served, with no records when no chunk gave it one.

#include "fakerecordmanager.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace prj_convert {

struct P3ProjectData;

void serveP3FuzzInput(FakeRecordManager& fake, const std::filesystem::path& folder, const std::string& name,
                      const std::uint8_t* data, std::size_t size);

// The project's records as chunks, file by file.
std::string encodeP3FuzzInput(const P3ProjectData& project);

}  // namespace prj_convert
