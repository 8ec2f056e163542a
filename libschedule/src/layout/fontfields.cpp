#include "layout/fontfields.h"

#include "numbertext.h"

namespace schedule {

std::size_t FontFieldReader::skipBlanks(std::size_t from) const {
  while (from < text_.size() && detail::isBlank(text_[from])) ++from;
  return from;
}

std::optional<FontFieldReader::Value> FontFieldReader::valueAfter(std::size_t colon) const {
  const std::size_t afterColon = colon + 1;
  const std::size_t start = skipBlanks(afterColon);
  if (start == text_.size()) return std::nullopt;
  std::size_t semicolon = text_.find(';', start + 1);
  std::string_view value;
  if (semicolon != std::string_view::npos) {
    std::size_t end = semicolon;
    while (end > start + 1 && detail::isBlank(text_[end - 1])) --end;
    value = text_.substr(start, end - start);
  } else if (start > afterColon && text_[start] == ';') {
    // A value must have a character; with only blanks before the one ";" left,
    // the last blank is that character.
    semicolon = start;
    value = text_.substr(start - 1, 1);
  } else {
    return std::nullopt;
  }
  const std::size_t end = text_.find_first_not_of(';', semicolon);
  return Value{value, end == std::string_view::npos ? text_.size() : end};
}

std::optional<FontField> FontFieldReader::next() {
  const std::size_t keyStart = skipBlanks(position_);
  if (keyStart == text_.size()) {
    position_ = keyStart;
    return std::nullopt;
  }
  // If the first ":" after the key's first character is not followed by a
  // complete value, no later one is either.
  const std::size_t colon = text_.find(':', keyStart + 1);
  if (colon != std::string_view::npos) {
    if (const std::optional<Value> value = valueAfter(colon)) {
      std::size_t keyEnd = colon;
      while (detail::isBlank(text_[keyEnd - 1])) --keyEnd;
      position_ = value->end;
      return FontField{text_.substr(keyStart, keyEnd - keyStart), value->text};
    }
  }
  // A ":" right after the leading blanks: the last blank is the key.
  if (text_[keyStart] == ':' && keyStart > position_) {
    if (const std::optional<Value> value = valueAfter(keyStart)) {
      position_ = value->end;
      return FontField{text_.substr(keyStart - 1, 1), value->text};
    }
  }
  position_ = text_.size();
  return std::nullopt;
}

}  // namespace schedule
