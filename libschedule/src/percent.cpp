#include "percent.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace schedule {

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isNumberChar(int c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

// Reads straight from the stream's buffer: the stream's own peek() sets the
// fail state once the end has been seen, which would fail a text that ends
// right after its number.
class Scanner {
 public:
  explicit Scanner(std::istream& in) : buffer_(*in.rdbuf()) {}

  int peek() { return buffer_.sgetc(); }
  char take() { return std::istream::traits_type::to_char_type(buffer_.sbumpc()); }
  bool atEnd() { return peek() == std::istream::traits_type::eof(); }

  // The longest run of characters that a number can be made of, converted
  // whole in the classic form, whatever the stream's locale.
  bool takeNumber(double& number) {
    std::string text;
    while (isNumberChar(peek())) text.push_back(take());
    const char* begin = text.data();
    const char* const end = text.data() + text.size();
    // from_chars takes no "+"; a sign after it is still refused.
    if (end - begin > 1 && *begin == '+' && begin[1] != '-') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end;
  }

  std::string takeWord(bool skipBlanks) {
    if (skipBlanks)
      while (isBlank(peek())) take();
    std::string word;
    while (!atEnd() && !isBlank(peek())) word.push_back(take());
    return word;
  }

 private:
  std::streambuf& buffer_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, percent_t value) {
  // Room for the largest double in fixed notation, its sign and "%".
  char text[320];
  char* end = std::to_chars(text, std::end(text) - 1, value.fraction * 100.0, std::chars_format::fixed, 0).ptr;
  const char* begin = text;
  // A tiny negative fraction rounds to zero, and zero carries no sign.
  if (std::string_view(text, static_cast<std::size_t>(end - text)) == "-0") ++begin;
  *end++ = '%';
  return out << std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::istream& operator>>(std::istream& in, percent_t& value) {
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  Scanner scan(in);

  double number = 0.0;
  bool accepted = scan.takeNumber(number);
  if (accepted && !scan.atEnd())
    accepted = scan.takeWord((in.flags() & std::ios_base::skipws) != 0) == "%" && scan.atEnd();
  if (accepted) value = number / 100.0;

  std::ios_base::iostate state = std::ios_base::goodbit;
  if (scan.atEnd()) state |= std::ios_base::eofbit;
  if (!accepted) state |= std::ios_base::failbit;
  in.setstate(state);
  return in;
}

}  // namespace schedule
