#pragma once
// Free texts and images that a planner places on the network diagram, each at a
// date on a network line, and the sorted maps in which a layout keeps them by id.
//
//   LooseText note(date, "Crane arrives", 3, font_t{});
//   std::int32_t id = layout.addLooseText(note);          // highest id + 1, 0 when none
//   LooseImage logo("site.png", pngBytes, date, 4);

#include "layout/colour.h"
#include "layout/font.h"
#include "timebase.h"

#include <boost/container/flat_map.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace schedule {

struct LoosePosition {
  // 0: at a date on a network line. Other kinds are kept as given.
  std::int32_t kind = 0;
  Instant date;
  // Copied with the item, never saved.
  std::string text;
  std::int32_t number = 0;
  std::int32_t line = 0;

  friend bool operator==(const LoosePosition&, const LoosePosition&) = default;
};

struct LooseText {
  LoosePosition position;
  std::string text;
  font_t font;
  rgb_t color;

  LooseText() = default;
  // Kind 0 at `date` on `line`, black.
  LooseText(const Instant& date, const std::string& itemText, std::int32_t line, const font_t& itemFont);

  friend bool operator==(const LooseText&, const LooseText&) = default;
};

struct LooseImage {
  LoosePosition position;
  std::vector<unsigned char> image;
  // The image file's path as the file system spells it; a label, never opened again.
  std::string fileName;
  // Changed by the network view's resize command; never saved.
  double scale = 1.0;

  LooseImage() = default;
  // Kind 0 at `date` on `line`, a copy of the bytes, scale 1.
  LooseImage(const std::string& name, const std::vector<unsigned char>& bytes, const Instant& date, std::int32_t line);

  friend bool operator==(const LooseImage&, const LooseImage&) = default;
};

using LooseTexts = boost::container::flat_map<std::int32_t, LooseText>;
using LooseImages = boost::container::flat_map<std::int32_t, LooseImage>;

}  // namespace schedule
