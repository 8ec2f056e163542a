/*
 * Turns the fixed-width text of a P3 record into trimmed UTF-8.
 */
#include "p3bridge/p3text.h"

#include "windows1252.h"

namespace prj_convert {

namespace {

// ASCII only: no byte of a multi-byte UTF-8 character matches, and a no-break space stays.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string decodeP3Text(std::string_view bytes) {
  const std::string text = base::windows1252ToUtf8(bytes);
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isWhiteSpace(text[begin])) ++begin;
  while (end > begin && isWhiteSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace prj_convert
