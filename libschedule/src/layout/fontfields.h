#pragma once
// Splits the current text form of a font into its "key: value;" pairs. Files
// written by hand or by older versions vary in their blanks and semicolons, so
// the reading is lenient in exactly the ways that files rely on:
//
//   FontFieldReader fields("face:Times New Roman ;;points: 12");
//   fields.next();   // {"face", "Times New Roman"}
//   fields.next();   // nothing: the last pair lacks its ";"
//
// Each pair is what a search for the expression
//   \s*(.+?)\s*:\s*(.+?)\s*[;]+
// would find from the end of the previous pair, with the key and the value as
// its two groups: blanks around key and value are dropped, the key ends at the
// first ":" that a complete pair follows, the value at the first ";" after its
// first character, and a run of ";" ends one pair. A pair without its ";"
// ends the reading. One corner differs: the expression's "." does not match a
// line break, so there a key or value never spans one and a search may skip
// to the next line; here a line break is a blank like any other, which only
// matters inside a key or value. The reading is linear in the length of the
// text and never throws.

#include <cstddef>
#include <optional>
#include <string_view>

namespace schedule {

struct FontField {
  std::string_view key;
  std::string_view value;

  friend bool operator==(const FontField&, const FontField&) = default;
};

class FontFieldReader {
 public:
  // The text must outlive the reader and the fields it gives.
  explicit FontFieldReader(std::string_view text) : text_(text) {}

  // The next pair; nothing once no complete pair follows (and from then on).
  std::optional<FontField> next();

 private:
  struct Value {
    std::string_view text;
    std::size_t end;  // past the ";" run that closes the pair
  };

  // The value and its end when a complete value follows the ":" at `colon`.
  std::optional<Value> valueAfter(std::size_t colon) const;
  std::size_t skipBlanks(std::size_t from) const;

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace schedule
