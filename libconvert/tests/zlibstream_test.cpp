/*
 * Checks the compressor and decompressor by round trips, by comparison with zlib's own one-call
 * functions, and by damaged streams, size limits and failing allocators. Helpers build repeatable
 * input whose sizes sit around the block size, because seams between blocks are where a stream put
 * together from several workers can go wrong. A replacement reallocator records sizes in shared
 * static storage, so a test has to clear that list before each measured call.
 */
#include "native/zlibstream.h"

#include "logcapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace prj_convert;

namespace {

// Text that compresses well but not trivially: numbered lines.
std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<activity id=\"A" + std::to_string(i) + "\"/>";
  return text;
}

// Exactly `size` bytes of numbered lines.
std::string textOfSize(std::size_t size) {
  std::string text;
  // The last line may run past `size` before the cut below. A line has at most 28 characters, so
  // 32 spare bytes avoid a reallocation.
  text.reserve(size + 32);
  for (int i = 0; text.size() < size; ++i) text += "<activity id=\"A" + std::to_string(i) + "\"/>";
  text.resize(size);
  return text;
}

std::string randomBytes(std::size_t size, unsigned seed) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes on each run and
  // platform.
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// The stream decoded by zlib's one-call decoder alone, knowing the size.
std::string plainlyInflated(const std::string& stream, std::size_t size) {
  // The spare byte lets a stream that holds one byte too many decode and then fail the comparison
  // by its length; it also keeps the buffer non-empty for size 0.
  std::string out(size + 1, '\0');
  uLongf length = static_cast<uLongf>(out.size());
  const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
  // The error comes back as text, so the caller's comparison fails and prints zlib's code.
  if (result != Z_OK) return "zlib error " + std::to_string(result);
  out.resize(length);
  return out;
}

// The same bytes compressed by zlib in one call at the default level.
std::string onePassOfZlib(const std::string& text) {
  std::string packed(compressBound(static_cast<uLong>(text.size())), '\0');
  uLongf length = static_cast<uLongf>(packed.size());
  const int result =
      compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
  if (result != Z_OK) return "zlib error " + std::to_string(result);
  packed.resize(length);
  return packed;
}

// Reads the last four bytes, high byte first, as zlib stores its Adler-32: 00 00 00 01 gives 1.
// The stream must have at least four bytes, or the start index wraps round.
std::uint32_t trailerOf(const std::string& stream) {
  std::uint32_t value = 0;
  for (std::size_t i = stream.size() - 4; i < stream.size(); ++i)
    value = (value << 8) | static_cast<unsigned char>(stream[i]);
  return value;
}

// An allocator that refuses the first request makes zlib's setup fail, which leaves nothing to
// release.
void* noMemory(void*, unsigned, unsigned) { return nullptr; }
void neverCalled(void*, void*) {}

// Memory for the thread whose id `opaque` points at, none for any other.
void* memoryForOneThread(void* opaque, unsigned items, unsigned size) {
  // The id is read through the pointer on each request, so it must outlive the compression. The
  // memory comes from calloc because releaseMemory uses free.
  return std::this_thread::get_id() == *static_cast<std::thread::id*>(opaque) ? std::calloc(items, size) : nullptr;
}
void releaseMemory(void*, void* address) { std::free(address); }

// Every size the inflated bytes' buffer is given, in order.
struct BufferSizes {
  // The callback receives only an address and a size, with no context pointer, so the list has to
  // be static.
  static inline std::vector<std::size_t> requested;
  static void* record(void* address, std::size_t size) {
    requested.push_back(size);
    return std::realloc(address, size);
  }
};

struct SizedInput {
  const char* name;
  std::string bytes;
};

// The sizes lie just below, on and just above a seam. The random input ends in a block of only
// seven bytes, and its data cannot shrink.
std::vector<SizedInput> inputsAroundBlockSeams() {
  constexpr std::size_t block = kDeflateBlockSize;
  return {{"empty", ""},
          {"one byte", "x"},
          {"one byte short of a block", textOfSize(block - 1)},
          {"exactly one block", textOfSize(block)},
          {"one byte past a block", textOfSize(block + 1)},
          {"several blocks and a part", textOfSize(3 * block + 12345)},
          {"incompressible", randomBytes(2 * block + 7, 11)}};
}

}  // namespace

TEST(ZlibStream, RoundTripsTextOfEverySize) {
  // From the empty string up to about 4.7 MB of text.
  for (const int lines : {0, 1, 1000, 200000}) {
    SCOPED_TRACE(lines);
    const std::string text = numberedLines(lines);
    const auto packed = deflateBytes(text);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(inflateBytes(*packed), text);
  }
}

TEST(ZlibStream, RoundTripsAcrossBlockSeamsWithAnyNumberOfWorkers) {
  for (const SizedInput& input : inputsAroundBlockSeams()) {
    SCOPED_TRACE(input.name);
    // The stream made by a single worker is the reference that the other worker counts must match
    // byte for byte.
    const auto alone = deflateBytes(input.bytes, {}, 1);
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(inflateBytes(*alone), input.bytes);
    InflatedBytes buffer = inflateToBuffer(*alone);
    EXPECT_EQ(buffer.view(), input.bytes);
    const InflatedBytes taken = std::move(buffer);
    EXPECT_EQ(taken.view(), input.bytes);
    // Reading the moved-from buffer is deliberate: its view must be empty and no longer show the
    // bytes that `taken` now holds.
    EXPECT_TRUE(buffer.view().empty());
    for (const unsigned workers : {2u, 3u, 0u}) {
      SCOPED_TRACE(workers);
      // The blocks do not depend on who deflates them: the file is the same on every machine.
      EXPECT_EQ(deflateBytes(input.bytes, {}, workers), alone);
    }
  }
}

TEST(ZlibStream, PlainZlibDecodesTheStreamWithItsHeaderAndChecksum) {
  for (const SizedInput& input : inputsAroundBlockSeams()) {
    SCOPED_TRACE(input.name);
    const std::string packed = deflateBytes(input.bytes).value();
    // Two header bytes and four checksum bytes are the least a stream can have; this also keeps
    // the indexing below and trailerOf in range.
    ASSERT_GE(packed.size(), 6u);
    // Deflate with a 32 KiB window, default level, and a header check that zlib verifies.
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
    // Together the two bytes are 0x789c, or 30876, which is 996 times 31; zlib refuses a header
    // that 31 does not divide.
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x9c);
    // The inner call returns the starting value 1, which is also the checksum expected for empty
    // input.
    const uLong adler = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(input.bytes.data()),
                                static_cast<uInt>(input.bytes.size()));
    EXPECT_EQ(trailerOf(packed), adler);
    EXPECT_EQ(plainlyInflated(packed, input.bytes.size()), input.bytes);
  }
}

TEST(ZlibStream, SmallInputIsTheSameStreamAsOnePassOfZlib) {
  const std::string text = textOfSize(50000);
  // An empty optional never equals the string, so a failed compression fails here too.
  EXPECT_EQ(deflateBytes(text), onePassOfZlib(text));
}

TEST(ZlibStream, BlocksReferBackAcrossTheirSeams) {
  // A random 16 KiB pattern repeated: compressible only by matches that
  // reach 16 KiB back, so each block starting without the previous one's
  // tail would cost the whole pattern again.
  const std::string pattern = randomBytes(16 << 10, 7);
  std::string repeated;
  while (repeated.size() < 4 * kDeflateBlockSize) repeated += pattern;
  const std::string packed = deflateBytes(repeated).value();
  // The allowance is a quarter of the pattern, 4096 bytes. One block that had to store the random
  // 16384 bytes again would already exceed it.
  EXPECT_LT(packed.size(), onePassOfZlib(repeated).size() + pattern.size() / 4);
  EXPECT_EQ(inflateBytes(packed), repeated);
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
  // The flip lands in the compressed data, where it either breaks decoding or changes the text so
  // that the checksum no longer fits.
  flipped[flipped.size() / 2] ^= 0x40;
  std::string badChecksum = packed;
  badChecksum.back() ^= 0x01;
  // The sum of several blocks is put together from theirs: a wrong high byte must show too.
  std::string badLongChecksum = deflateBytes(textOfSize(3 * kDeflateBlockSize + 5)).value();
  // The checksum is stored high byte first, so the fourth byte from the end is its highest.
  badLongChecksum[badLongChecksum.size() - 4] ^= 0x10;
  struct Case {
    const char* name;
    std::string stream;
  };
  const std::vector<Case> cases = {{"empty", ""},
                                   {"not zlib", "<?xml version=\"1.0\"?>"},
                                   {"cut short", packed.substr(0, packed.size() / 2)},
                                   {"without its checksum", packed.substr(0, packed.size() - 4)},
                                   {"a flipped bit", flipped},
                                   {"a wrong checksum", badChecksum},
                                   {"a wrong checksum over several blocks", badLongChecksum}};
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
  // The limit is inclusive: one byte less than the text needs is refused, the exact size is
  // accepted.
  EXPECT_THROW(inflateBytes(packed, {.maxSize = zeros.size() - 1}), zlib_error);
  EXPECT_EQ(inflateBytes(packed, {.maxSize = zeros.size()}).size(), zeros.size());
}

TEST(ZlibStream, TheBufferNeverOutgrowsTheLimitNorRunsAStepAheadOfTheBytes) {
  const std::string zeros(1 << 20, '\0');
  const std::string packed = deflateBytes(zeros).value();
  constexpr std::size_t step = 16 << 10;
  struct Case {
    const char* name;
    std::size_t maxSize;
    bool refused;
  };
  const std::vector<Case> cases = {{"refused well before the stream's end", 100'000, true},
                                   {"refused at the last byte", zeros.size() - 1, true},
                                   {"read whole", zeros.size(), false},
                                   {"read whole under a far limit", kMaxInflatedSize, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by all cases; sizes left from the previous one would spoil the checks
    // below.
    BufferSizes::requested.clear();
    const InflateLimits limits{.maxSize = c.maxSize, .growthStep = step, .reallocate = BufferSizes::record};
    if (c.refused) {
      EXPECT_THROW(inflateToBuffer(packed, limits), zlib_error);
    } else {
      EXPECT_EQ(inflateToBuffer(packed, limits).view(), zeros);
    }
    // The buffer is only grown once it is full: what it grows by is how far
    // it runs ahead of the bytes inflated.
    ASSERT_FALSE(BufferSizes::requested.empty());
    EXPECT_LE(BufferSizes::requested.front(), step);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < BufferSizes::requested.size(); ++i) {
      if (i > 0) {
        // The subtraction is unsigned, so a buffer that shrank would give a huge difference and
        // fail as well.
        EXPECT_LE(BufferSizes::requested[i] - BufferSizes::requested[i - 1], step);
      }
      largest = std::max(largest, BufferSizes::requested[i]);
    }
    // With the limit of 100000 that is the bound; under the far limit it is 1048576 + 16384 =
    // 1064960 bytes.
    EXPECT_LE(largest, std::min(c.maxSize, zeros.size() + step));
  }
}

TEST(ZlibStream, CompressorThatRunsOutOfMemoryGivesNothingAndIsLogged) {
  LogCapture log;
  EXPECT_EQ(deflateBytes("some text", ZlibMemory{noMemory, neverCalled, nullptr}), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write all data to z lib compressor"));
}

TEST(ZlibStream, OneWorkerWithoutMemoryFailsTheWholeStream) {
  LogCapture log;
  std::thread::id caller = std::this_thread::get_id();
  const ZlibMemory onlyTheCaller{memoryForOneThread, releaseMemory, &caller};
  const std::string text = textOfSize(4 * kDeflateBlockSize);
  // With one worker the work must run on the calling thread, since memory is granted nowhere else.
  // A failure becomes an empty string and so a mismatch.
  EXPECT_EQ(deflateBytes(text, onlyTheCaller, 1).value_or(""), deflateBytes(text).value());
  // With four workers a refused allocation on another thread must void the whole result, not leave
  // a stream with a gap.
  EXPECT_EQ(deflateBytes(text, onlyTheCaller, 4), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write all data to z lib compressor"));
}
