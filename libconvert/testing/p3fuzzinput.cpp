/*
 * Turns a run of bytes into the seven record files of a project inside a FakeRecordManager, and
 * writes a project's records back out as such a run. Decoding accepts any input: it gathers
 * records and drop marks for the whole run first, and only then adds or removes files in the fake.
 */
#include "p3fuzzinput.h"

#include "p3bridge/p3files.h"
#include "p3recordencoders.h"

#include <algorithm>
#include <array>

namespace prj_convert {

namespace {

// The position here is the number a chunk's first byte picks. encodeP3FuzzInput writes positions
// in project.files(), so both lists must keep one order.
constexpr std::array<P3File, 7> kFiles = {P3File::Directory, P3File::Activities, P3File::Relationships,
                                          P3File::Titles,    P3File::Structure,  P3File::WbsAssignments,
                                          P3File::Holidays};

// The key lengths the encoded projects have, so keyed reads find their records.
constexpr std::array<std::uint16_t, 7> kKeyLengths = {8, 10, 10, 4, 8, 10, 2};

}  // namespace

void serveP3FuzzInput(FakeRecordManager& fake, const std::filesystem::path& folder, const std::string& name,
                      const std::uint8_t* data, std::size_t size) {
  std::array<FakeRecordFile, 7> files;
  std::array<bool, 7> dropped{};
  for (std::size_t i = 0; i < files.size(); ++i) {
    files[i].recordLength = static_cast<std::uint16_t>(p3RecordLength(kFiles[i]));
    files[i].keyLength = kKeyLengths[i];
  }
  std::size_t at = 0;
  // Each pass consumes at least the pick byte, so the loop ends. The bytes 0x81 0x02 0x00 and two
  // more drop file 1, Activities, and still consume the two record bytes.
  while (at < size) {
    const std::uint8_t pick = data[at++];
    const std::size_t file = (pick & 0x7Fu) % files.size();
    if (pick & 0x80u) dropped[file] = true;
    std::size_t length = 0;
    if (at < size) length = data[at++];
    if (at < size) length |= static_cast<std::size_t>(data[at++]) << 8;
    // A length beyond the input is cut to what is left; at never exceeds size, so the subtraction
    // cannot wrap.
    length = std::min(length, size - at);
    files[file].records.emplace_back(data + at, data + at + length);
    at += length;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = p3FilePath(folder, name, kFiles[i]).string();
    // A drop wins wherever its chunk stood, and it also removes a file the fake held at that path
    // before.
    if (dropped[i]) {
      fake.removeFile(path);
    } else {
      fake.addFile(path, std::move(files[i]));
    }
  }
}

std::string encodeP3FuzzInput(const P3ProjectData& project) {
  std::string input;
  const auto files = project.files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const std::vector<std::uint8_t>& record : files[i].second.records) {
      // An index below seven leaves the high bit clear, so seeds never drop a file.
      input += static_cast<char>(i);
      input += static_cast<char>(record.size() & 0xFF);
      input += static_cast<char>((record.size() >> 8) & 0xFF);
      input.append(record.begin(), record.end());
    }
  }
  return input;
}

}  // namespace prj_convert
