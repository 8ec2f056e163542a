#include "xer_import/xerlines.h"

#include <algorithm>
#include <cstring>

namespace prj_convert {

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// The next CR or LF from p on, or end. A text without CR, the common case,
// is searched with memchr, which takes many bytes per step.
const char* nextBreak(const char* p, const char* end, bool hasCarriageReturn) {
  if (p == end) return end;
  if (!hasCarriageReturn) {
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return found != nullptr ? static_cast<const char*>(found) : end;
  }
  while (p != end && !isBreak(*p)) ++p;
  return p;
}

}  // namespace

std::vector<std::string_view> splitXerLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // LF and CR LF files are the common case; a CR-only file grows the vector as it goes.
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  const bool hasCarriageReturn = text.find('\r') != std::string_view::npos;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  for (const char* p = nextBreak(start, end, hasCarriageReturn); p != end;
       p = nextBreak(start, end, hasCarriageReturn)) {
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

}  // namespace prj_convert
