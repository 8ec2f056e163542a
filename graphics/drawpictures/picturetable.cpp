/*
 * Turns the text of the picture table into rows and stops at the first fault, thrown with path and
 * line number. readPictureTable splits each line at white space into set, base name and sizes,
 * hands every comma-separated size to parseSize, and keeps the remaining words as hints.
 * fileNameOf then derives a PNG name from a row and one of its sizes.
 */
#include "picturetable.h"

#include "decimaltext.h"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace drawpictures {

namespace {

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

// Returns 0 for an unknown token, which parseSize turns into a fault; no known token has that
// side.
int iconSide(const std::string& token) {
  if (token == "1x") return 16;
  if (token == "1.5x") return 24;
  if (token == "2x") return 32;
  return 0;
}

// "WxH" into width and height; false when it is not two positive numbers.
bool parseDimensions(const std::string& text, int& width, int& height) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  const std::string_view whole(text);
  const std::optional<int> w = base::readInteger<int>(whole.substr(0, cross));
  const std::optional<int> h = base::readInteger<int>(whole.substr(cross + 1));
  // The positive check is what refuses "0x300", which parses well as two numbers.
  if (!w || !h || *w <= 0 || *h <= 0) return false;
  width = *w;
  height = *h;
  return true;
}

// "1x" gives 16x16 from the token alone, "1x=400x300" starts at 16x16 and is then overwritten, and
// "-=32x32" leaves the token empty, so the file name gets no suffix.
PictureSize parseSize(const std::string& item, const std::string& path, int line) {
  PictureSize size;
  const std::size_t equals = item.find('=');
  // Without an equals sign the length is npos, so the token is the whole item.
  const std::string token = item.substr(0, equals);
  if (token != "-") {
    if (iconSide(token) == 0) fail(path, line, "unknown scale token '" + token + "'");
    size.token = token;
    size.width = size.height = iconSide(token);
  }
  if (equals != std::string::npos) {
    if (!parseDimensions(item.substr(equals + 1), size.width, size.height)) {
      fail(path, line, "size '" + item.substr(equals + 1) + "' is not WxH");
    }
  } else if (size.token.empty()) {
    fail(path, line, "a picture without sizes needs its pixels as -=WxH");
  }
  return size;
}

}  // namespace

std::string PictureRow::hint(const std::string& key, const std::string& fallback) const {
  const auto found = hints.find(key);
  return found != hints.end() ? found->second : fallback;
}

std::vector<PictureRow> readPictureTable(std::istream& in, const std::string& path) {
  std::vector<PictureRow> rows;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::istringstream words(text);
    std::string set;
    // The line is counted before it is skipped, so blank lines and comments keep the reported
    // numbers in step with the file.
    if (!(words >> set) || set.front() == '#') continue;
    PictureRow row;
    row.set = set;
    row.line = line;
    std::string sizes;
    if (!(words >> row.base >> sizes)) fail(path, line, "a row needs a set, a base name and its sizes");
    std::istringstream items(sizes);
    for (std::string item; std::getline(items, item, ',');) row.sizes.push_back(parseSize(item, path, line));
    for (std::string hint; words >> hint;) {
      const std::size_t equals = hint.find('=');
      if (equals == std::string::npos || equals == 0) fail(path, line, "hint '" + hint + "' is not key=value");
      const std::string key = hint.substr(0, equals);
      if (key != "mark" && key != "pointer" && key != "hotspot" && key != "badge" && key != "art" && key != "theme" &&
          key != "icon") {
        fail(path, line, "unknown hint '" + key + "'");
      }
      // A key given twice keeps its last value.
      row.hints[key] = hint.substr(equals + 1);
    }
    // The two answers differ exactly when one hint of the pair is present without the other.
    if (row.hints.contains("theme") != row.hints.contains("icon")) {
      fail(path, line, "a picture from an icon theme needs both theme= and icon=");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string fileNameOf(const PictureRow& row, const PictureSize& size) {
  return size.token.empty() ? row.base + ".png" : row.base + "-" + size.token + ".png";
}

}  // namespace drawpictures
