#pragma once
// How the text forms of currency_t and percent_t are read: one scanner over the
// stream's characters and one protocol around it. Internal to the library:
// their stream operators are the public way in.
//
//   std::istream& operator>>(std::istream& in, percent_t& value) {
//     return detail::readNumberText(in, [&](detail::NumberTextScanner& scan) {
//       double number = 0.0;
//       const bool accepted = scan.takeNumber(number) && scan.atEnd();
//       if (accepted) value = number / 100.0;
//       return accepted;                    // false sets the fail state
//     });
//   }
//
// The scanner reads straight from the stream's buffer: the stream's own peek()
// sets the fail state once the end has been seen, which would fail a number
// that ends the text. So nothing sets the stream's state until the reading is
// done.

#include <cstddef>
#include <istream>
#include <string>

namespace schedule::detail {

// The blanks of the "C" locale, whatever the stream's locale says.
constexpr bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

class NumberTextScanner {
 public:
  // The stream must outlive the scanner and have a buffer (a passed sentry
  // guarantees one); readNumberText makes sure of both.
  explicit NumberTextScanner(std::istream& in) : stream(in), buffer(*in.rdbuf()) {}

  // The next character without taking it; eof at the end.
  int peek() { return buffer.sgetc(); }
  char take() { return std::istream::traits_type::to_char_type(buffer.sbumpc()); }
  bool atEnd() { return peek() == std::istream::traits_type::eof(); }
  // Whether a word ends here: at the end of the text or before a blank.
  bool atWordEnd() { return atEnd() || isBlank(peek()); }

  // Appends the digits that follow to `text`; returns how many there were.
  std::size_t takeDigits(std::string& text);

  // Takes the longest run of characters a number can be made of (digits, ".",
  // signs, exponent marks) and converts it whole in the classic form, whatever
  // the stream's locale; a leading "+" is allowed. False when the run is not
  // one number; what was taken stays taken.
  bool takeNumber(double& number);

  // The characters up to the next blank or the end, after skipping leading
  // blanks when asked to.
  std::string takeWord(bool skipBlanks);

 private:
  template <class Read>
  friend std::istream& readNumberText(std::istream& in, Read read);

  // Sets the stream's state once the reading is done: eof when the whole text
  // was taken, fail when the reader refused it. Returns the stream.
  std::istream& finish(bool accepted);

  std::istream& stream;
  std::streambuf& buffer;
};

// Reads one value the way a stream extractor does, with `read`: a callable
// that takes the scanner and answers whether the text was accepted. A stream
// that is not good, or that ends in the white space it skips first, fails as
// its sentry says and `read` is not called; otherwise eof is set when the whole
// text was taken and fail when `read` refused it.
template <class Read>
std::istream& readNumberText(std::istream& in, Read read) {
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  NumberTextScanner scan(in);
  const bool accepted = read(scan);
  return scan.finish(accepted);
}

}  // namespace schedule::detail
