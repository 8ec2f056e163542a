/*
 * Builds texts and images at position kind 0 with an empty position text and number 0, so that
 * callers supply just the content, the date and the line.
 */
#include "layout/looseitems.h"

namespace schedule {

LooseText::LooseText(const Instant& date, const std::string& itemText, std::int32_t line, const font_t& itemFont)
    : position{0, date, std::string(), 0, line}, text(itemText), font(itemFont), color(0.0, 0.0, 0.0, 1.0) {}

LooseImage::LooseImage(const std::string& name, const std::vector<unsigned char>& bytes, const Instant& date,
                       std::int32_t line)
    : position{0, date, std::string(), 0, line}, image(bytes), fileName(name), scale(1.0) {}

}  // namespace schedule
