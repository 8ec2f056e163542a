#pragma once
// Reads graphics/pictures.txt, the table of every embedded picture: its set,
// its base name, the sizes it comes in and how to draw it. Build time only:
// no toolkit, no logging library; faults are thrown with file and line.

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace drawpictures {

struct PictureSize {
  std::string token;  // "1x", "1.5x" or "2x"; empty for a picture without sizes
  int width = 0;
  int height = 0;
};

struct PictureRow {
  std::string set;
  std::string base;
  std::vector<PictureSize> sizes;
  std::map<std::string, std::string> hints;  // mark, pointer, hotspot, badge, art, theme, icon
  int line = 0;

  // The hint's value, or `fallback` when the row has none.
  std::string hint(const std::string& key, const std::string& fallback = "") const;
};

// The rows in the order written. Throws std::runtime_error naming `path` and
// the line of a row that is malformed: too few columns, an unknown scale token,
// a bad "=WxH", a hint without "=" or of an unknown kind, theme= without icon=
// or the other way round.
std::vector<PictureRow> readPictureTable(std::istream& in, const std::string& path);

// The PNG file a size of the row is embedded as: base + "-" + token + ".png",
// or base + ".png" for a picture without sizes.
std::string fileNameOf(const PictureRow& row, const PictureSize& size);

}  // namespace drawpictures
