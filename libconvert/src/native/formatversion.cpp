/*
 * Turns a version into its dotted text and back, reporting text it cannot read in the log and as
 * kNoVersion.
 */
#include "native/formatversion.h"

#include "decimaltext.h"

#include <glog/logging.h>

#include <optional>

namespace prj_convert {

namespace {

// Each part is a run of decimal digits that fits 32 bits, without a sign.
constexpr base::IntegerRule kVersionPart{.signs = base::Signs::None};

}  // namespace

std::string FormatVersion::text() const { return std::to_string(major) + "." + std::to_string(minor); }

FormatVersion parseVersionText(const char* text) {
  // Checked before the other overload is called, because a string_view built from a null pointer
  // is undefined behaviour.
  if (text == nullptr) {
    LOG(ERROR) << "Couldn't extract version from string";
    return kNoVersion;
  }
  return parseVersionText(std::string_view(text));
}

FormatVersion parseVersionText(std::string_view text) {
  // Splits at the first point: "4.6.1" leaves "6.1" as the minor part, which is no run of digits.
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    const auto major = base::readInteger<std::int32_t>(text.substr(0, point), kVersionPart);
    const auto minor = base::readInteger<std::int32_t>(text.substr(point + 1), kVersionPart);
    if (major && minor) return FormatVersion{*major, *minor};
  }
  LOG(ERROR) << "Couldn't extract version from string";
  return kNoVersion;
}

}  // namespace prj_convert
