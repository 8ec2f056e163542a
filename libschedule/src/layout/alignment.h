#pragma once
// Horizontal and vertical alignment of texts in table cells, bar texts and
// network boxes. The numbers are the ones layout files store; the stream
// operators give the words layout XML stores, so that boost::lexical_cast
// converts attributes both ways.
//
//   boost::lexical_cast<std::string>(HAlign::Right);        // "right"
//   boost::lexical_cast<VAlign>("CENTER");                  // VAlign::Center
//   boost::lexical_cast<VAlign>("middle");                  // logged, throws bad_lexical_cast

#include <cstdint>
#include <iosfwd>

namespace schedule {

enum class HAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class VAlign : std::int32_t { Top = 0, Center = 1, Bottom = 2 };

// "left", "center", "right" / "top", "center", "bottom"; nothing for a number
// outside the enumeration.
std::ostream& operator<<(std::ostream& out, HAlign align);
std::ostream& operator<<(std::ostream& out, VAlign align);

// One whitespace-delimited word compared without regard to case. Any other
// word sets the fail state and is logged at ERROR as
//   cannot convert '<word in lower case>' to HAlign type
// (VAlign alike); the value is left unchanged.
std::istream& operator>>(std::istream& in, HAlign& align);
std::istream& operator>>(std::istream& in, VAlign& align);

}  // namespace schedule
