#pragma once
// The native project file's format version: two numbers compared major first.
// Readers switch to older element names and value forms below thresholds.
//
//   FormatVersion v = parseVersionText("0.52");
//   if (v < FormatVersion{0, 53}) ...              // legacy date-times
//   layout.deserialize(element, v.fileVersion());  // 52: the layout's own scale

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace prj_convert {

struct FormatVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;

  friend auto operator<=>(const FormatVersion&, const FormatVersion&) = default;

  // major x 100 + minor (4.6 -> 406, 0.27 -> 27): the single number the
  // scheduling library's readers take.
  std::int64_t fileVersion() const { return std::int64_t{major} * 100 + minor; }
  // "4.6".
  std::string text() const;
};

// The version this program writes; newer files are refused.
inline constexpr FormatVersion kCurrentFormatVersion{4, 6};
// The newest version of releases no longer supported: that and older are refused.
inline constexpr FormatVersion kNewestUnsupportedVersion{0, 24};
// No version: a text that is missing or does not match.
inline constexpr FormatVersion kNoVersion{0, 0};

// The whole text must be "<digits>.<digits>"; otherwise logs "Couldn't extract
// version from string" and answers 0.0. A null text counts as not matching.
FormatVersion parseVersionText(const char* text);
FormatVersion parseVersionText(std::string_view text);

}  // namespace prj_convert
