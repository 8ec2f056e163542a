/*
 * Builds a regular expression from the escaped find text and runs it over UTF-8 descriptions with
 * Boost.Regex on ICU. The constructor compiles it once; a failure there leaves no compiled
 * expression, and searching and replacing then answer as if nothing matched. Matches arrive as
 * byte pointers and are counted into characters before they leave.
 */
#include "descriptionpattern.h"

#include <glog/logging.h>
#include <boost/regex/icu.hpp>

#include <algorithm>
#include <stdexcept>

namespace editing {

namespace {

constexpr std::string_view kOperators = ".^$|()[]{}*+?\\";

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Counts the bytes that start a character: "é" is the bytes C3 A9, and A9 is left out because its
// top bits are 10, which gives 1.
std::size_t codePointsIn(const char* first, const char* last) {
  return static_cast<std::size_t>(std::count_if(first, last, [](char byte) { return !isContinuationByte(byte); }));
}

}  // namespace

std::string escapeFindText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() * 2);
  // The operators are all ASCII, and no byte of a multibyte UTF-8 sequence
  // is, so a byte-wise pass cannot split a character.
  for (const char byte : text) {
    if (kOperators.find(byte) != std::string_view::npos) escaped.push_back('\\');
    escaped.push_back(byte);
  }
  return escaped;
}

struct DescriptionPattern::Compiled {
  boost::u32regex regex;
};

DescriptionPattern::DescriptionPattern(std::string_view findText, bool wholeWord, bool matchCase) {
  // The group is what find() measures and what "$1" names in a replacement; "B.2" becomes
  // "(B\.2)".
  std::string pattern = "(" + escapeFindText(findText) + ")";
  if (wholeWord) pattern = "\\b" + pattern + "\\b";
  boost::regex_constants::syntax_option_type options = boost::regex_constants::perl;
  if (!matchCase) options |= boost::regex_constants::icase;
  try {
    compiled_ = std::make_unique<Compiled>(Compiled{boost::make_u32regex(pattern, options)});
  } catch (const std::exception& error) {
    // A find text that is not UTF-8 cannot be read as characters: it finds
    // nothing.
    LOG(WARNING) << "Find text not usable as a search: " << error.what();
  }
}

// Defined here, where Compiled is complete, because unique_ptr needs the full type to delete it.
DescriptionPattern::~DescriptionPattern() = default;

std::optional<DescriptionPattern::Match> DescriptionPattern::find(std::string_view description) const {
  if (!compiled_) return std::nullopt;
  const char* first = description.data();
  const char* last = first + description.size();
  boost::match_results<const char*> match;
  try {
    if (!boost::u32regex_search(first, last, match, compiled_->regex)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // In "Čas B" a search for "B" hits byte 5 but character 4, so the answer is 4 to 5.
  const std::size_t start = codePointsIn(first, match[1].first);
  return Match{start, start + codePointsIn(match[1].first, match[1].second)};
}

std::string DescriptionPattern::replaceAll(const std::string& description, const std::string& format) const {
  if (!compiled_) return description;
  try {
    return boost::u32regex_replace(description, compiled_->regex, format);
  } catch (const std::exception&) {
    return description;
  }
}

}  // namespace editing
