#pragma once
// One zlib stream (RFC 1950: two-byte header, Adler-32 trailer) in memory, both
// ways: the compressed body of the native project file. The output grows with
// what the stream really yields; nothing the data claims about its own size
// sizes a buffer.
//
//   std::optional<std::string> packed = deflateBytes(text);   // null, logged, when zlib refuses
//   std::string text = inflateBytes(*packed);                 // zlib_error when damaged
//   InflatedBytes body = inflateToBuffer(*packed);            // the same without the copy
//   inflateToBuffer(*packed, {.maxSize = 1 << 20});           // zlib_error past a megabyte

#include "failures.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prj_convert {

// A compressed stream that is damaged, ends early or inflates past the limit.
// A stream has no lines: the location stays empty.
class zlib_error : public base::file_error {
 public:
  using base::file_error::file_error;
};

// The XML parser counts the text's bytes in an int: no body can be larger.
inline constexpr std::size_t kMaxInflatedSize = 0x7fffffff;
// The most the inflated bytes' buffer grows by at once, so that it never runs
// more than this far ahead of what the stream has yielded.
inline constexpr std::size_t kInflateGrowthStep = std::size_t{64} << 20;

// How far an inflation may go and where its bytes are kept.
struct InflateLimits {
  // A stream yielding more bytes than this is refused.
  std::size_t maxSize = kMaxInflatedSize;
  std::size_t growthStep = kInflateGrowthStep;
  // Grows (or, given null, allocates) the buffer; null means std::realloc.
  // What it returns must be released by std::free. Lets a test watch how
  // large the buffer becomes.
  void* (*reallocate)(void* address, std::size_t size) = nullptr;
};

// Where zlib takes its working memory; all null means zlib's own allocator.
// Lets a test make the compressor fail the way it fails for real. Workers
// call it at the same time: it must be safe to call from several threads.
struct ZlibMemory {
  void* (*allocate)(void* opaque, unsigned items, unsigned size) = nullptr;
  void (*release)(void* opaque, void* address) = nullptr;
  void* opaque = nullptr;
};

// The input that one worker deflates at a time; exposed so that tests can
// straddle the seams between blocks.
inline constexpr std::size_t kDeflateBlockSize = std::size_t{1} << 20;

// The bytes as one zlib stream at the default level, deflated by `workers`
// threads (the calling one included; 0: as many as the machine has, at most
// eight). Null when zlib does not take them all, after logging "Could not
// write all data to z lib compressor".
std::optional<std::string> deflateBytes(std::string_view bytes, const ZlibMemory& memory = {}, unsigned workers = 0);

// Inflated bytes in memory that grew without being cleared first or copied
// (a large block moves by remapping its pages): what a 100 MB body is read
// into. Empty once moved from.
class InflatedBytes {
 public:
  InflatedBytes() = default;
  InflatedBytes(InflatedBytes&& other) noexcept;
  InflatedBytes& operator=(InflatedBytes&& other) noexcept;
  InflatedBytes(const InflatedBytes&) = delete;
  InflatedBytes& operator=(const InflatedBytes&) = delete;
  ~InflatedBytes();

  std::string_view view() const { return {bytes, length}; }

 private:
  friend InflatedBytes inflateToBuffer(std::string_view stream, const InflateLimits& limits);
  char* bytes = nullptr;  // from malloc
  std::size_t length = 0;
};

// The bytes of the zlib stream at the front of `stream`; whatever follows its
// end (a trailing zero byte, say) is ignored. Raises zlib_error for a damaged
// or truncated stream and for one that yields more than `limits.maxSize`
// bytes, which is found out as the bytes come: the buffer is never larger
// than the limit, nor more than one growth step ahead of the bytes in it.
InflatedBytes inflateToBuffer(std::string_view stream, const InflateLimits& limits = {});
// The same, copied into a string.
std::string inflateBytes(std::string_view stream, const InflateLimits& limits = {});

}  // namespace prj_convert
