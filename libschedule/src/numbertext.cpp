/*
 * Reads digits, numbers and words from a stream one character at a time, then reports the outcome
 * through the stream's state flags.
 */
#include "numbertext.h"

#include "decimaltext.h"

#include <optional>

namespace schedule::detail {

namespace {

bool isNumberChar(int c) { return isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

}  // namespace

std::size_t NumberTextScanner::takeDigits(std::string& text) {
  const std::size_t before = text.size();
  while (isDigit(peek())) text.push_back(take());
  return text.size() - before;
}

bool NumberTextScanner::takeNumber(double& number) {
  std::string text;
  while (isNumberChar(peek())) text.push_back(take());
  // On failure number keeps its value, but the characters taken stay consumed.
  const std::optional<double> read = base::readReal(text, {.signs = base::Signs::PlusOrMinus});
  if (read) number = *read;
  return read.has_value();
}

std::string NumberTextScanner::takeWord(bool skipBlanks) {
  if (skipBlanks)
    while (isBlank(peek())) take();
  std::string word;
  while (!atEnd() && !isBlank(peek())) word.push_back(take());
  return word;
}

std::istream& NumberTextScanner::finish(bool accepted) {
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (atEnd()) state |= std::ios_base::eofbit;
  if (!accepted) state |= std::ios_base::failbit;
  // Both flags go in one call because setstate can throw under the stream's exception mask.
  // Reaching the end sets eofbit even after an accepted read.
  stream.setstate(state);
  return stream;
}

}  // namespace schedule::detail
