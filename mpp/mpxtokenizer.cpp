#include "mpxtokenizer.h"

#include <utility>

namespace mpp {

namespace {

// Large enough that a file costs few stream calls, small enough to stay in cache.
constexpr std::size_t blockSize = 64 * 1024;
// Ordinary fields fit without a reallocation.
constexpr std::size_t fieldReserve = 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

MpxTokenizer::MpxTokenizer(std::istream& in) : in_(in), buffer_(blockSize) { field_.reserve(fieldReserve); }

bool MpxTokenizer::refill() {
  if (atEnd_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto count = static_cast<std::size_t>(in_.gcount());
  next_ = buffer_.data();
  end_ = next_ + count;
  // A short block means the stream has nothing more; keep reading it anyway
  // would only ask the stream again at every character.
  if (count == 0) atEnd_ = true;
  return count != 0;
}

bool MpxTokenizer::readField() {
  field_.clear();
  char c = readChar();
  while (isBlank(c)) c = readChar();
  const bool quoted = c == '"';
  if (quoted) {
    for (;;) {
      c = readChar();
      if (c == '"') {
        c = readChar();
        if (c != '"') break;
      } else if (c == 0) {
        fail("\"", "<end of file>");
      }
      field_.push_back(c);
    }
  } else {
    while (c != separator_ && c != '\n' && c != 0) {
      field_.push_back(c);
      c = readChar();
    }
  }
  while (c != separator_ && c != '\n' && c != 0) c = readChar();
  // The separator continues the record, whatever the character reader said.
  endOfRecord_ = c != separator_;
  if (!quoted) {
    while (!field_.empty() && isBlank(field_.back())) field_.pop_back();
  }
  return endOfRecord_;
}

void MpxTokenizer::skipRestOfRecord() {
  if (endOfRecord_) return;
  char c = readChar();
  while (c != '\n' && c != 0) c = readChar();
}

void MpxTokenizer::fail(std::string expected, std::string found) const {
  throw format_error(line_, column_, std::move(expected), std::move(found));
}

}  // namespace mpp
