#include "p3_import/p3codepieces.h"

#include <algorithm>

namespace prj_convert {

namespace {

constexpr std::size_t kMostWbsLevels = 20;

std::size_t widthOf(std::int32_t width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

}  // namespace

std::vector<std::string> splitP3WbsCode(std::span<const std::int32_t> levelWidths, std::string_view code) {
  std::vector<std::string> segments;
  std::size_t position = 0;
  const std::size_t levels = std::min(levelWidths.size(), kMostWbsLevels);
  for (std::size_t level = 0; level < levels; ++level) {
    const std::size_t width = widthOf(levelWidths[level]);
    segments.emplace_back(position < code.size() ? code.substr(position, width) : std::string_view());
    position += width;
    if (position >= code.size()) break;
  }
  if (segments.empty()) segments.emplace_back();
  return segments;
}

std::vector<std::string_view> p3CodePieces(std::string_view codeText, std::span<const std::int32_t> widths) {
  std::vector<std::string_view> pieces;
  pieces.reserve(widths.size());
  std::size_t position = 0;
  for (const std::int32_t width : widths) {
    pieces.push_back(position < codeText.size() ? codeText.substr(position, widthOf(width)) : std::string_view());
    position += widthOf(width);
  }
  return pieces;
}

}  // namespace prj_convert
