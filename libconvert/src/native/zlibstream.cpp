#include "native/zlibstream.h"

#include "paralleljobs.h"

#include <glog/logging.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

// zlib counts each call's input and output in uInt: larger buffers go in slices.
constexpr std::size_t kSlice = UINT_MAX;
// The smallest first guess at the inflated size, so that tiny inputs do not
// grow a byte at a time.
constexpr std::size_t kFirstGuessMin = std::size_t{4} << 10;

constexpr const char* kPastTheLimit = "The compressed data inflates to more than the limit";

void* reallocateBytes(void* address, std::size_t size) { return std::realloc(address, size); }

// The first size of the inflated bytes' buffer: compressed XML is usually 5
// to 15 times smaller. Never more than one growth step, nor than the limit.
std::size_t firstCapacity(std::size_t streamSize, const InflateLimits& limits) {
  const std::size_t step = std::max<std::size_t>(limits.growthStep, 1);
  const std::size_t guess = streamSize > step / 10 ? step : std::max(streamSize * 10, kFirstGuessMin);
  return std::max<std::size_t>(std::min({guess, step, limits.maxSize}), 1);
}

// The size of a full buffer grown: doubled while small, then one growth step
// at a time, never past the limit.
std::size_t grownCapacity(std::size_t capacity, const InflateLimits& limits) {
  const std::size_t step = std::max<std::size_t>(limits.growthStep, 1);
  return std::min(capacity + std::min(capacity, step), limits.maxSize);
}

unsigned sliceOf(std::size_t size) { return static_cast<unsigned>(std::min(size, kSlice)); }

unsigned char* bytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Hands zlib the next slice of input once it has used up the previous one.
class InputFeed {
 public:
  explicit InputFeed(std::string_view bytes)
      : next(reinterpret_cast<const unsigned char*>(bytes.data())), remaining(bytes.size()) {}

  void refill(z_stream& z) {
    if (z.avail_in != 0 || remaining == 0) return;
    const unsigned take = sliceOf(remaining);
    z.next_in = const_cast<unsigned char*>(next);  // zlib's interface predates const
    z.avail_in = take;
    next += take;
    remaining -= take;
  }
  bool exhausted(const z_stream& z) const { return remaining == 0 && z.avail_in == 0; }

 private:
  const unsigned char* next;
  std::size_t remaining;
};

// Points zlib at the free tail of `out` (after `produced` bytes); returns the
// room given so that the caller can count what was written.
unsigned offerOutput(z_stream& z, std::string& out, std::size_t produced) {
  const unsigned room = sliceOf(out.size() - produced);
  z.next_out = bytesOf(out) + produced;
  z.avail_out = room;
  return room;
}

// RFC 1950 header for deflate with a 32 KiB window at the default level:
// CMF 0x78, FLG 0x9c (level bits 2, check bits that make the pair a multiple of 31).
constexpr unsigned char kZlibHeader[2] = {0x78, 0x9c};
constexpr int kWindowBits = 15;
constexpr int kMemLevel = 8;  // zlib's default
// Every block after the first is primed with the input just before it, as
// far back as deflate can refer: blocks then compress about as well as one pass.
constexpr std::size_t kWindowSize = std::size_t{1} << kWindowBits;
std::size_t workerCount(unsigned requested, std::size_t blocks) {
  return requested != 0 ? std::min<std::size_t>(requested, blocks) : threadsFor(blocks);
}

std::string_view blockOf(std::string_view bytes, std::size_t index) {
  return bytes.substr(std::min(index * kDeflateBlockSize, bytes.size()), kDeflateBlockSize);
}

std::size_t blockCountOf(std::string_view bytes) {
  return std::max<std::size_t>(1, (bytes.size() + kDeflateBlockSize - 1) / kDeflateBlockSize);
}

const unsigned char* unsignedBytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

uLong adler32Of(std::string_view bytes) {
  return adler32_z(adler32(0L, Z_NULL, 0), unsignedBytes(bytes), bytes.size());
}

// One worker's raw deflate stream, reset for each block it takes.
class BlockDeflater {
 public:
  explicit BlockDeflater(const ZlibMemory& memory) {
    z.zalloc = memory.allocate;
    z.zfree = memory.release;
    z.opaque = memory.opaque;
    started = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~BlockDeflater() {
    if (started) deflateEnd(&z);
  }
  BlockDeflater(const BlockDeflater&) = delete;
  BlockDeflater& operator=(const BlockDeflater&) = delete;

  bool ready() const { return started; }

  // Deflates `block` into `out` as if `history` had just been compressed.
  // The last block closes the stream; any other ends on a byte boundary (a
  // sync flush) so that the next block's output can follow it directly.
  // Returns the bytes written, or null when zlib refuses.
  std::optional<std::size_t> pack(std::string_view history, std::string_view block, bool last, std::string& out) {
    if (deflateReset(&z) != Z_OK) return std::nullopt;
    if (!history.empty() && deflateSetDictionary(&z, unsignedBytes(history), static_cast<uInt>(history.size())) != Z_OK)
      return std::nullopt;
    // The bound covers the block; a sync flush adds a few bytes more.
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(block.size())) + 16;
    if (out.size() < bound) out.resize(bound);
    z.next_in = const_cast<unsigned char*>(unsignedBytes(block));  // zlib's interface predates const
    z.avail_in = static_cast<uInt>(block.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    std::size_t produced = 0;
    for (;;) {
      if (produced == out.size()) out.resize(out.size() + out.size() / 2 + 64);
      const unsigned room = offerOutput(z, out, produced);
      const int result = deflate(&z, flush);
      produced += room - z.avail_out;
      if (result == Z_STREAM_END) return produced;
      if (result != Z_OK && result != Z_BUF_ERROR) return std::nullopt;
      // Room left over means zlib had nothing more to give.
      if (z.avail_out != 0) return last ? std::nullopt : std::optional<std::size_t>(produced);
    }
  }

 private:
  z_stream z{};
  bool started = false;
};

// The blocks still to deflate, taken in turn by every worker.
struct BlockQueue {
  BlockQueue(std::string_view input, const ZlibMemory& zlibMemory)
      : bytes(input), memory(zlibMemory), deflated(blockCountOf(input)), checksums(deflated.size()) {}

  std::string_view bytes;
  const ZlibMemory& memory;
  std::vector<std::string> deflated;
  std::vector<uLong> checksums;  // Adler-32 of each block's input alone
  std::atomic<std::size_t> next{0};
  std::atomic<bool> refused{false};
  std::mutex failureGuard;
  std::exception_ptr failure;  // the first exception a worker met, raised again by the caller
};

void packBlocks(BlockQueue& queue) {
  try {
    BlockDeflater deflater(queue.memory);
    if (!deflater.ready()) {
      queue.refused = true;
      return;
    }
    std::string scratch;
    while (!queue.refused) {
      const std::size_t index = queue.next++;
      if (index >= queue.deflated.size()) return;
      const std::string_view block = blockOf(queue.bytes, index);
      const std::size_t start = index * kDeflateBlockSize;
      const std::string_view history =
          queue.bytes.substr(start - std::min(start, kWindowSize), std::min(start, kWindowSize));
      const auto produced = deflater.pack(history, block, index + 1 == queue.deflated.size(), scratch);
      if (!produced) {
        queue.refused = true;
        return;
      }
      queue.deflated[index].assign(scratch, 0, *produced);
      queue.checksums[index] = adler32Of(block);
    }
  } catch (...) {
    const std::lock_guard<std::mutex> lock(queue.failureGuard);
    if (!queue.failure) queue.failure = std::current_exception();
    queue.refused = true;
  }
}

// The Adler-32 of all of `bytes` from those of its blocks, in order.
uLong combinedAdler32(std::string_view bytes, const std::vector<uLong>& blockSums) {
  uLong checksum = adler32(0L, Z_NULL, 0);
  for (std::size_t i = 0; i < blockSums.size(); ++i)
    checksum = adler32_combine(checksum, blockSums[i], static_cast<z_off_t>(blockOf(bytes, i).size()));
  return checksum;
}

// Adler-32 of `bytes`, its blocks summed side by side.
uLong parallelAdler32(std::string_view bytes) {
  std::vector<uLong> sums(blockCountOf(bytes));
  std::atomic<std::size_t> next{0};
  runOnThreads(threadsFor(sums.size()), [&] {
    for (std::size_t index = next++; index < sums.size(); index = next++)
      sums[index] = adler32Of(blockOf(bytes, index));
  });
  return combinedAdler32(bytes, sums);
}

}  // namespace

std::optional<std::string> deflateBytes(std::string_view bytes, const ZlibMemory& memory, unsigned workers) {
  BlockQueue queue(bytes, memory);
  runOnThreads(workerCount(workers, queue.deflated.size()), [&queue] { packBlocks(queue); });
  if (queue.failure) std::rethrow_exception(queue.failure);
  if (queue.refused.load()) {
    LOG(ERROR) << "Could not write all data to z lib compressor";
    return std::nullopt;
  }

  std::size_t total = sizeof kZlibHeader + 4;
  for (const std::string& block : queue.deflated) total += block.size();
  std::string out;
  out.reserve(total);
  out.append(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader);
  for (const std::string& block : queue.deflated) out += block;
  const uLong checksum = combinedAdler32(bytes, queue.checksums);
  for (const int shift : {24, 16, 8, 0}) out += static_cast<char>((checksum >> shift) & 0xff);
  return out;
}

InflatedBytes::InflatedBytes(InflatedBytes&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)), length(std::exchange(other.length, 0)) {}

InflatedBytes& InflatedBytes::operator=(InflatedBytes&& other) noexcept {
  if (this != &other) {
    std::free(bytes);
    bytes = std::exchange(other.bytes, nullptr);
    length = std::exchange(other.length, 0);
  }
  return *this;
}

InflatedBytes::~InflatedBytes() { std::free(bytes); }

InflatedBytes inflateToBuffer(std::string_view stream, const InflateLimits& limits) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw zlib_error("Could not start decompressing");
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};
  // zlib would sum the output on the way, on this thread alone, a good part
  // of the time spent: the sum is checked below instead, on all workers.
  if (inflateValidate(&z, 0) != Z_OK) throw zlib_error("Could not start decompressing");

  InflatedBytes out;
  std::size_t capacity = 0;
  auto* const reallocate = limits.reallocate != nullptr ? limits.reallocate : &reallocateBytes;
  auto resize = [&](std::size_t size) {
    void* moved = reallocate(out.bytes, size);
    if (moved == nullptr) throw std::bad_alloc();
    out.bytes = static_cast<char*>(moved);
    capacity = size;
  };
  resize(firstCapacity(stream.size(), limits));
  InputFeed input(stream);
  for (;;) {
    input.refill(z);
    if (out.length == capacity) {
      // Full at the limit with the stream not yet at its end: more is coming.
      if (capacity >= limits.maxSize) throw zlib_error(kPastTheLimit);
      resize(grownCapacity(capacity, limits));
    }
    const unsigned room = sliceOf(capacity - out.length);
    z.next_out = reinterpret_cast<unsigned char*>(out.bytes) + out.length;
    z.avail_out = room;
    const int result = inflate(&z, Z_NO_FLUSH);
    out.length += room - z.avail_out;
    if (out.length > limits.maxSize) throw zlib_error(kPastTheLimit);
    if (result == Z_STREAM_END) break;
    if (result == Z_OK) continue;
    if (result == Z_BUF_ERROR) {
      if (z.avail_out == 0) continue;  // only room was missing: grow and go on
      if (input.exhausted(z)) throw zlib_error("The compressed data ends early");
    }
    throw zlib_error(std::string("The compressed data is damaged: ") + (z.msg != nullptr ? z.msg : "zlib error"));
  }
  // The stream ends with the big-endian sum, the last bytes zlib took.
  uLong stored = 0;
  for (const char byte : stream.substr(z.total_in - 4, 4)) stored = (stored << 8) | static_cast<unsigned char>(byte);
  if (parallelAdler32(out.view()) != stored) throw zlib_error("The compressed data is damaged: incorrect data check");
  return out;
}

std::string inflateBytes(std::string_view stream, const InflateLimits& limits) {
  return std::string(inflateToBuffer(stream, limits).view());
}

}  // namespace prj_convert
