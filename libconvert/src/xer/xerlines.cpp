#include "xer/xerlines.h"

#include <algorithm>
#include <cstring>

namespace prj_convert {

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Finds the breaks with memchr, which takes many bytes per step, keeping the
// next CR and the next LF apart: one search per byte kind and break, so CR LF
// files cost no more than LF ones.
class BreakFinder {
 public:
  BreakFinder(const char* begin, const char* end)
      : end_(end), nextCarriageReturn_(find(begin, '\r')), nextLineFeed_(find(begin, '\n')) {}

  // The first CR or LF at p or after it, or the end.
  const char* next(const char* p) {
    if (nextCarriageReturn_ < p) nextCarriageReturn_ = find(p, '\r');
    if (nextLineFeed_ < p) nextLineFeed_ = find(p, '\n');
    return std::min(nextCarriageReturn_, nextLineFeed_);
  }

 private:
  const char* find(const char* p, char c) const {
    if (p == end_) return end_;
    const void* found = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
    return found != nullptr ? static_cast<const char*>(found) : end_;
  }

  const char* end_;
  const char* nextCarriageReturn_;
  const char* nextLineFeed_;
};

}  // namespace

std::vector<std::string_view> splitXerLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // LF and CR LF files are the common case; a CR-only file grows the vector as it goes.
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  BreakFinder breaks(start, end);
  for (const char* p = breaks.next(start); p != end; p = breaks.next(start)) {
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    while (p + 1 != end && isBreak(p[1])) ++p;
    start = p + 1;
  }
  lines.emplace_back(start, static_cast<std::size_t>(end - start));
  return lines;
}

XerLineKind xerLineKind(std::string_view line) {
  if (line.size() < 2 || line[0] != '%') return XerLineKind::other;
  switch (line[1]) {
    case 'T':
      return XerLineKind::table;
    case 'F':
      return XerLineKind::fields;
    case 'R':
      return XerLineKind::row;
    default:
      return XerLineKind::other;
  }
}

std::string_view xerTableName(std::string_view line) { return line.size() < 4 ? std::string_view() : line.substr(3); }

void splitXerFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
}

std::string_view xerFieldValue(std::string_view field, std::string& scratch) {
  std::size_t pair = field.find("\"\"");
  if (pair == std::string_view::npos) return field;
  scratch.clear();
  std::size_t start = 0;
  while (pair != std::string_view::npos) {
    // The first quote of the pair stays; the second goes.
    scratch.append(field.substr(start, pair + 1 - start));
    start = pair + 2;
    pair = field.find("\"\"", start);
  }
  scratch.append(field.substr(start));
  return scratch;
}

}  // namespace prj_convert
