#include "zlibstream.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace prj_convert;

namespace {

// Text that compresses well but not trivially: numbered lines.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<activity id=\"A" + std::to_string(i) + "\"/>";
  return text;
}

void* noMemory(void*, unsigned, unsigned) { return nullptr; }
void neverCalled(void*, void*) {}

}  // namespace

TEST(ZlibStream, RoundTripsTextOfEverySize) {
  for (const int lines : {0, 1, 1000, 200000}) {
    SCOPED_TRACE(lines);
    const std::string text = numberedLines(lines);
    const auto packed = deflateBytes(text);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(inflateBytes(*packed), text);
  }
}

TEST(ZlibStream, InflatingStopsAtTheStreamsEnd) {
  const std::string text = numberedLines(50);
  const std::string packed = deflateBytes(text).value();
  EXPECT_EQ(inflateBytes(packed + std::string(1, '\0')), text);
  EXPECT_EQ(inflateBytes(packed + "trailing bytes"), text);
}

TEST(ZlibStream, DamagedStreamsRaiseZlibErrors) {
  const std::string packed = deflateBytes(numberedLines(500)).value();
  std::string flipped = packed;
  flipped[flipped.size() / 2] ^= 0x40;
  std::string badChecksum = packed;
  badChecksum.back() ^= 0x01;
  struct Case {
    const char* name;
    std::string stream;
  };
  const std::vector<Case> cases = {{"empty", ""},
                                   {"not zlib", "<?xml version=\"1.0\"?>"},
                                   {"cut short", packed.substr(0, packed.size() / 2)},
                                   {"without its checksum", packed.substr(0, packed.size() - 4)},
                                   {"a flipped bit", flipped},
                                   {"a wrong checksum", badChecksum}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(inflateBytes(c.stream), zlib_error);
  }
}

TEST(ZlibStream, InflatingIsBoundedByTheLimitNotByTheStream) {
  // A million zero bytes pack into about a thousand.
  const std::string zeros(1 << 20, '\0');
  const std::string packed = deflateBytes(zeros).value();
  EXPECT_LT(packed.size(), 2000u);
  EXPECT_THROW(inflateBytes(packed, zeros.size() - 1), zlib_error);
  EXPECT_EQ(inflateBytes(packed, zeros.size()).size(), zeros.size());
}

TEST(ZlibStream, CompressorThatRunsOutOfMemoryGivesNothingAndIsLogged) {
  LogCapture log;
  EXPECT_EQ(deflateBytes("some text", ZlibMemory{noMemory, neverCalled, nullptr}), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write all data to z lib compressor"));
}
