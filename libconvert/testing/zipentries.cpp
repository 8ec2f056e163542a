/*
 * Unpacks a zip archive held in memory into a map from entry names to contents. readZipEntries
 * looks for the end record from the back, walks the central directory it points to, and follows
 * each entry to its local header and data. The data is copied or inflated and then checked by size
 * and CRC; one bad entry fails the whole read, so no partial map is returned.
 */
#include "zipentries.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace converttest {

namespace {

// Reads up to four bytes, lowest first, so 50 4B 05 06 gives 0x06054b50. Callers check the bounds
// beforehand.
std::uint32_t little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<std::string> inflateRaw(std::string_view packed, std::size_t size) {
  std::string out(size, '\0');
  z_stream stream{};
  // Negative window bits tell zlib to expect raw deflate data, which is how zip stores it, without
  // a zlib header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // The output has room for exactly `size` bytes, so longer data never reaches the stream's end
  // and shorter data misses the total.
  const bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> readZipEntries(std::string_view archive) {
  constexpr std::size_t kEndRecord = 22;
  if (archive.size() < kEndRecord) return std::nullopt;
  // A comment of any length may follow the end record, so the search starts at the last place
  // where its 22 bytes fit and steps back.
  std::size_t end = archive.size() - kEndRecord;
  while (little(archive, end, 4) != 0x06054b50) {
    if (end == 0) return std::nullopt;
    --end;
  }
  const std::uint32_t count = little(archive, end + 10, 2);
  std::size_t at = little(archive, end + 16, 4);
  std::map<std::string, std::string> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + 46 > archive.size() || little(archive, at, 4) != 0x02014b50) return std::nullopt;
    const std::uint32_t method = little(archive, at + 10, 2);
    const std::uint32_t crc = little(archive, at + 16, 4);
    const std::uint32_t packedSize = little(archive, at + 20, 4);
    const std::uint32_t size = little(archive, at + 24, 4);
    const std::uint32_t nameLength = little(archive, at + 28, 2);
    const std::uint32_t extraLength = little(archive, at + 30, 2);
    const std::uint32_t commentLength = little(archive, at + 32, 2);
    const std::size_t local = little(archive, at + 42, 4);
    if (at + 46 + nameLength > archive.size()) return std::nullopt;
    const std::string name(archive.substr(at + 46, nameLength));
    // Name, extra field and comment vary in length, so all three are added to reach the next
    // header.
    at += 46 + nameLength + extraLength + commentLength;

    if (local + 30 > archive.size() || little(archive, local, 4) != 0x04034b50) return std::nullopt;
    // The local header's own lengths are used because its extra field can differ from the one in
    // the central directory.
    const std::size_t data = local + 30 + little(archive, local + 26, 2) + little(archive, local + 28, 2);
    if (data + packedSize > archive.size()) return std::nullopt;
    const std::string_view packed = archive.substr(data, packedSize);
    std::optional<std::string> contents;
    if (method == 0)
      contents = std::string(packed);
    else if (method == 8)
      contents = inflateRaw(packed, size);
    if (!contents || contents->size() != size) return std::nullopt;
    const auto sum = crc32(0L, reinterpret_cast<const Bytef*>(contents->data()), static_cast<uInt>(contents->size()));
    if (sum != crc) return std::nullopt;
    // Of two entries with the same name, emplace keeps the first.
    entries.emplace(name, std::move(*contents));
  }
  return entries;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace converttest
