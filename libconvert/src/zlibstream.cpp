#include "zlibstream.h"

#include <glog/logging.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace prj_convert {

namespace {

// zlib counts each call's input and output in uInt: larger buffers go in slices.
constexpr std::size_t kSlice = UINT_MAX;
// The first guess at the inflated size: compressed XML is usually 5 to 15
// times smaller. Bounded both ways so that tiny and huge inputs stay sensible.
constexpr std::size_t kFirstGuessMin = std::size_t{4} << 10;
constexpr std::size_t kFirstGuessMax = std::size_t{64} << 20;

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

}  // namespace

std::optional<std::string> deflateBytes(std::string_view bytes, const ZlibMemory& memory) {
  z_stream z{};
  z.zalloc = memory.allocate;
  z.zfree = memory.release;
  z.opaque = memory.opaque;
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    LOG(ERROR) << "Could not write all data to z lib compressor";
    return std::nullopt;
  }
  // deflateBound is enough for one pass; the loop still grows the buffer
  // should a slice boundary cost a few more bytes.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  InputFeed input(bytes);
  std::size_t produced = 0;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    input.refill(z);
    if (produced == out.size()) out.resize(out.size() + out.size() / 2 + 64);
    const unsigned room = offerOutput(z, out, produced);
    result = deflate(&z, input.exhausted(z) ? Z_FINISH : Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) break;
  }
  const bool complete = result == Z_STREAM_END && z.total_in == bytes.size();
  deflateEnd(&z);
  if (!complete) {
    LOG(ERROR) << "Could not write all data to z lib compressor";
    return std::nullopt;
  }
  out.resize(produced);
  return out;
}

std::string inflateBytes(std::string_view stream, std::size_t maxSize) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw zlib_error("Could not start decompressing");
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};

  const std::size_t guess = stream.size() > kFirstGuessMax / 10 ? kFirstGuessMax : stream.size() * 10;
  std::string out(std::min(std::max(guess, kFirstGuessMin), std::max<std::size_t>(maxSize, 1)), '\0');
  InputFeed input(stream);
  std::size_t produced = 0;
  for (;;) {
    input.refill(z);
    if (produced == out.size()) {
      if (out.size() >= maxSize) throw zlib_error("The compressed data inflates to more than the limit");
      out.resize(std::min(out.size() * 2, maxSize));
    }
    const unsigned room = offerOutput(z, out, produced);
    const int result = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (result == Z_STREAM_END) break;
    if (result == Z_OK) continue;
    if (result == Z_BUF_ERROR) {
      if (z.avail_out == 0) continue;  // only room was missing: grow and go on
      if (input.exhausted(z)) throw zlib_error("The compressed data ends early");
    }
    throw zlib_error(std::string("The compressed data is damaged: ") + (z.msg != nullptr ? z.msg : "zlib error"));
  }
  out.resize(produced);
  return out;
}

}  // namespace prj_convert
