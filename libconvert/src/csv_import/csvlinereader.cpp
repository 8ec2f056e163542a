/*
 * Cuts a stream into lines from a fixed-size chunk, refilled whenever its bytes are used up. A
 * line may span several chunks and is gathered piece by piece in the caller's string. Once it
 * passes the limit its bytes are dropped, yet reading goes on to the line feed, so the next call
 * starts on a fresh line.
 */
#include "csv_import/csvlinereader.h"

#include <cstring>

namespace prj_convert {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;
}

CsvLineReader::CsvLineReader(std::istream& in, std::size_t maxLineBytes)
    : in_(in), maxLineBytes_(maxLineBytes), buffer_(kChunkBytes) {}

bool CsvLineReader::refill() {
  // The short read at the end of the file still delivers its bytes; the call after it finds the
  // stream no longer good.
  if (!in_.good()) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  begin_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

CsvLineReader::Result CsvLineReader::next(std::string& line) {
  line.clear();
  bool tooLong = false;
  bool readAny = false;
  for (;;) {
    if (begin_ == end_ && !refill()) break;
    readAny = true;
    const char* start = buffer_.data() + begin_;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    const std::size_t length = feed != nullptr ? static_cast<std::size_t>(feed - start) : end_ - begin_;
    if (!tooLong && line.size() + length > maxLineBytes_ + 1) {
      // One byte over the limit may still be the carriage return before the feed.
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
    }
    if (!tooLong) line.append(start, length);
    begin_ += length;
    if (feed != nullptr) {
      ++begin_;
      break;
    }
  }
  // This tells an empty line, whose line feed was read, from the end of the input.
  if (!readAny) return End;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong || line.size() > maxLineBytes_) {
    line.clear();
    return TooLong;
  }
  return Line;
}

}  // namespace prj_convert
