// drawpictures: draws (or takes from graphics/art/, or from an installed icon
// theme) every picture of one set of graphics/pictures.txt, writes each as a
// PNG into a folder of the build tree, and writes the C++ source that embeds
// and registers the set.
//
//   drawpictures [--themes <icon themes folder>] <table> <set> <PNG folder> <source file> [art file...]
//
// A committed art file wins over a theme icon, and a theme icon over the drawn
// tile. The themes folder is where the rows' theme= names are installed
// (/usr/share/icons); a table that names a theme needs it.
// The art files come as arguments, not as a folder to list, so that adding or
// removing one changes the command and the build runs it again.
// Any fault (a malformed table, an art file of the wrong size or matching no
// picture, a set with no rows) stops the build with a message naming it.

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "artwork.h"
#include "picturename.h"
#include "picturetable.h"
#include "setsource.h"
#include "themeicons.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The committed art files by the normalised form of their names, so that
// "card--plus-1x.png" stands in for the table's card__plus at 1x.
std::map<std::string, fs::path> artFiles(const std::vector<fs::path>& paths) {
  std::map<std::string, fs::path> files;
  for (const fs::path& path : paths) {
    const std::string key = orvanto::normalisedPictureName(path.filename().string());
    if (const auto [where, added] = files.emplace(key, path); !added) {
      throw std::runtime_error(path.string() + " and " + where->second.string() + " name the same picture");
    }
  }
  return files;
}

void checkArtSize(const fs::path& path, const drawpictures::PictureSize& size) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  const bool decoded = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
  const int width = decoded ? cairo_image_surface_get_width(image) : 0;
  const int height = decoded ? cairo_image_surface_get_height(image) : 0;
  cairo_surface_destroy(image);
  if (!decoded) throw std::runtime_error(path.string() + " is not a PNG");
  if (width != size.width || height != size.height) {
    throw std::runtime_error(path.string() + " is " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels; the table wants " + std::to_string(size.width) + "x" +
                             std::to_string(size.height));
  }
}

// "9,9" into the two numbers; -1, -1 for a picture that is not a cursor.
std::pair<int, int> hotSpotOf(const drawpictures::PictureRow& row) {
  const std::string spot = row.hint("hotspot");
  const std::size_t comma = spot.find(',');
  if (comma == std::string::npos) return {-1, -1};
  return {std::stoi(spot.substr(0, comma)), std::stoi(spot.substr(comma + 1))};
}

int run(const fs::path& themesFolder, const fs::path& tablePath, const std::string& set, const fs::path& pngFolder,
        const fs::path& sourcePath, const std::vector<fs::path>& artPaths) {
  std::ifstream tableFile(tablePath);
  if (!tableFile) throw std::runtime_error("cannot read " + tablePath.string());
  const std::vector<drawpictures::PictureRow> rows = drawpictures::readPictureTable(tableFile, tablePath.string());

  const std::map<std::string, fs::path> art = artFiles(artPaths);
  std::map<std::string, std::string> allPictures;  // every set's, to tell a stray art file from another set's
  for (const drawpictures::PictureRow& row : rows) {
    for (const drawpictures::PictureSize& size : row.sizes) {
      const std::string file = drawpictures::fileNameOf(row, size);
      if (const auto [where, added] = allPictures.emplace(orvanto::normalisedPictureName(file), row.set); !added) {
        throw std::runtime_error(tablePath.string() + ":" + std::to_string(row.line) + ": " + file +
                                 " is already in set " + where->second);
      }
    }
  }
  for (const auto& [key, path] : art) {
    if (!allPictures.contains(key)) throw std::runtime_error(path.string() + " names no picture of the table");
  }

  fs::create_directories(pngFolder);
  std::vector<drawpictures::EmbeddedFile> files;
  for (const drawpictures::PictureRow& row : rows) {
    if (row.set != set) continue;
    const auto [hotX, hotY] = hotSpotOf(row);
    for (const drawpictures::PictureSize& size : row.sizes) {
      drawpictures::EmbeddedFile file{drawpictures::fileNameOf(row, size), {}, size.width, size.height, hotX, hotY, {}};
      if (const auto found = art.find(orvanto::normalisedPictureName(file.fileName)); found != art.end()) {
        checkArtSize(found->second, size);
        file.png = readBytes(found->second);
      } else if (drawpictures::isThemePicture(row)) {
        if (themesFolder.empty()) throw std::runtime_error(tablePath.string() + " names icon themes: give --themes");
        const fs::path themed = drawpictures::themeIconFile(themesFolder, row, size);
        checkArtSize(themed, size);
        file.png = readBytes(themed);
        file.origin = row.hint("theme") + " " + row.hint("icon");
      } else {
        file.png = drawpictures::drawPicture(row, size);
      }
      writeBytes(pngFolder / file.fileName, file.png.data(), file.png.size());
      files.push_back(std::move(file));
    }
  }
  if (files.empty()) throw std::runtime_error("the table has no picture of set " + set);

  const std::string source = drawpictures::setSource(set, files);
  writeBytes(sourcePath, source.data(), source.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path themesFolder;
  if (args.size() >= 2 && args[0] == "--themes") {
    themesFolder = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 4) {
    std::cerr << "usage: drawpictures [--themes <icon themes folder>] <table> <set> <PNG folder> <source file> "
                 "[art file...]\n";
    return 2;
  }
  try {
    return run(themesFolder, args[0], args[1], args[2], args[3], std::vector<fs::path>(args.begin() + 4, args.end()));
  } catch (const std::exception& fault) {
    std::cerr << "drawpictures: " << fault.what() << "\n";
    return 1;
  }
}
