#include "native/formatversion.h"

#include <glog/logging.h>

#include <charconv>
#include <optional>

namespace prj_convert {

namespace {

// A run of decimal digits that fits 32 bits, making up the whole text.
std::optional<std::int32_t> wholeNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatVersion::text() const { return std::to_string(major) + "." + std::to_string(minor); }

FormatVersion parseVersionText(const char* text) {
  if (text == nullptr) {
    LOG(ERROR) << "Couldn't extract version from string";
    return kNoVersion;
  }
  return parseVersionText(std::string_view(text));
}

FormatVersion parseVersionText(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    const auto major = wholeNumber(text.substr(0, point));
    const auto minor = wholeNumber(text.substr(point + 1));
    if (major && minor) return FormatVersion{*major, *minor};
  }
  LOG(ERROR) << "Couldn't extract version from string";
  return kNoVersion;
}

}  // namespace prj_convert
