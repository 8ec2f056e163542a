/*
 * Finds the PNG file that an installed icon theme holds for one size of a table row. The row's
 * theme and icon hints mark it as a theme picture; the size then names a folder, whose subfolders
 * are tried one by one until one holds the icon.
 */
#include "themeicons.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace drawpictures {

namespace fs = std::filesystem;

bool isThemePicture(const PictureRow& row) { return !row.hint("theme").empty() && !row.hint("icon").empty(); }

fs::path themeIconFile(const fs::path& themesFolder, const PictureRow& row, const PictureSize& size) {
  const std::string theme = row.hint("theme");
  const std::string icon = row.hint("icon");
  const std::string pixels = std::to_string(size.width) + "x" + std::to_string(size.height);
  const fs::path sizeFolder = themesFolder / theme / pixels;

  std::vector<fs::path> contexts;
  std::error_code error;
  // A size folder that cannot be read ends the loop through the error code with no contexts, so
  // the caller gets the descriptive exception below, not a filesystem_error.
  for (fs::directory_iterator it(sizeFolder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) contexts.push_back(it->path());
  }
  std::sort(contexts.begin(), contexts.end());
  for (const fs::path& context : contexts) {
    const fs::path file = context / (icon + ".png");
    if (fs::is_regular_file(file, error)) return file;
  }
  throw std::runtime_error("the " + theme + " icon theme has no " + pixels + " " + icon + " in " + sizeFolder.string() +
                           " for the row of line " + std::to_string(row.line) +
                           " (scripts/install-deps.sh installs the theme's package)");
}

}  // namespace drawpictures
