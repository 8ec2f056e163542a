/*
 * Cuts packed text fields into pieces by a list of field widths, and strips white space from text.
 * The two cutters differ: splitP3WbsCode counts code points and returns strings of its own, while
 * p3CodePieces counts bytes and returns views that are valid only as long as the caller's text.
 */
#include "p3_import/p3codepieces.h"

#include "utf8.h"

#include <algorithm>

namespace prj_convert {

namespace {

constexpr std::size_t kMostWbsLevels = 20;

std::size_t widthOf(std::int32_t width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

}  // namespace

std::vector<std::string> splitP3WbsCode(std::span<const std::int32_t> levelWidths, std::string_view code) {
  // Where each character starts, and the end.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < code.size(); at += base::decodeCodePoint(code, at).length) starts.push_back(at);
  const std::size_t characters = starts.size();
  // The extra entry lets starts[last] be read when last equals characters, so the final segment
  // needs no special case.
  starts.push_back(code.size());

  std::vector<std::string> segments;
  std::size_t position = 0;
  const std::size_t levels = std::min(levelWidths.size(), kMostWbsLevels);
  for (std::size_t level = 0; level < levels; ++level) {
    const std::size_t first = std::min(position, characters);
    const std::size_t last = std::min(position + widthOf(levelWidths[level]), characters);
    segments.emplace_back(code.substr(starts[first], starts[last] - starts[first]));
    position += widthOf(levelWidths[level]);
    // Stopping here keeps unused levels out of the result: widths {2, 2, 3} cut "0102" into two
    // segments, not three, and importP3Wbs takes that count as the element's level.
    if (position >= characters) break;
  }
  if (segments.empty()) segments.emplace_back();
  return segments;
}

std::vector<std::string_view> p3CodePieces(std::string_view codeText, std::span<const std::int32_t> widths) {
  std::vector<std::string_view> pieces;
  pieces.reserve(widths.size());
  std::size_t position = 0;
  for (const std::int32_t width : widths) {
    // The test comes first because substr throws when its start lies past the end.
    pieces.push_back(position < codeText.size() ? codeText.substr(position, widthOf(width)) : std::string_view());
    position += widthOf(width);
  }
  return pieces;
}

std::string_view trimmedP3Text(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace prj_convert
