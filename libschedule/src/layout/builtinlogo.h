#pragma once
// The logo a page footer shows when a layout names no image of its own: a PNG
// (a bar-chart mark and the word ORVANTO, 128 x 32 pixels) that the build
// embeds from libschedule/resources/orvanto_logo.png, where
// libschedule/resources/make_logo.py draws it.
//
//   const std::span<const std::uint8_t> png = builtInLogo();
//   std::vector<std::uint8_t> image(png.begin(), png.end());

#include <cstdint>
#include <span>

namespace schedule {

// The PNG file's bytes, unchanged; the same static bytes on every call.
std::span<const std::uint8_t> builtInLogo();

}  // namespace schedule
