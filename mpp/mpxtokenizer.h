#pragma once
// The character and field level of the MPX reader: one pass through the
// stream in blocks, with the line and column of the last character read kept
// exactly as the format errors report them.
//
//   MpxTokenizer tokens(in);
//   const bool ended = tokens.readField();   // tokens.field() holds the text
//   if (!ended) tokens.skipRestOfRecord();
//
// Columns count the characters of a line from 1; the end of the stream is
// read as the character 0 and advances nothing; the line only advances on the
// first read after a line feed (or after the end), so an error raised right
// after a line feed still names the line that it ended.

#include "formaterror.h"

#include <istream>
#include <string>
#include <vector>

namespace mpp {

class MpxTokenizer {
 public:
  // Reads from the stream through its buffer in blocks; the stream's exception
  // mask decides whether a read error throws.
  explicit MpxTokenizer(std::istream& in);

  // The next byte of the file, or 0 at the end of the stream (and for a 0 byte,
  // which the fields then treat as an end).
  char readChar() {
    if (endOfRecord_) {
      ++line_;
      column_ = 0;
    }
    if (next_ == end_ && !refill()) {
      endOfRecord_ = true;
      return 0;
    }
    const char c = *next_++;
    ++column_;
    endOfRecord_ = c == '\n';
    return c;
  }

  // Reads one field into field(): blanks before it are skipped, a quoted field
  // runs to its closing quotation mark (a doubled one stands for one, line
  // feeds belong to it) and anything after that up to the separator is
  // dropped; an unquoted field loses its trailing blanks. Returns whether the
  // record ended with this field (a line feed, a 0 byte or the end of the
  // file). Throws format_error at the end of the file inside quotes.
  bool readField();

  // Drops the rest of the record, quotation marks included, unless the last
  // field already ended it.
  void skipRestOfRecord();

  const std::string& field() const { return field_; }
  bool recordEnded() const { return endOfRecord_; }
  // Whether a read has met the end of the stream.
  bool atEnd() const { return atEnd_; }
  int line() const { return line_; }
  int column() const { return column_; }
  char separator() const { return separator_; }
  void setSeparator(char separator) { separator_ = separator; }

  // A format_error at the last character read.
  [[noreturn]] void fail(std::string expected, std::string found) const;

 private:
  bool refill();

  std::istream& in_;
  std::vector<char> buffer_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool atEnd_ = false;
  bool endOfRecord_ = false;
  int line_ = 1;
  int column_ = 0;
  char separator_ = ',';
  std::string field_;
};

}  // namespace mpp
