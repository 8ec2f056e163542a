#pragma once
// Base64 as MIME writes it (RFC 2045): the standard alphabet A-Z a-z 0-9 + /,
// "=" padding, and a CR LF line break after every 76 characters. The layout
// files carry images in it, e.g. the logos of a page footer.
//
//   std::string text = encodeBase64(bytes);                 // "AAECAwQFBgcICQ==" for the bytes 0..9
//   std::optional<std::vector<std::uint8_t>> back = decodeBase64(text);   // the same bytes
//
// Decoding takes text that has passed through hands and files: it skips every
// character outside the alphabet (line breaks, blanks, stray marks) and refuses
// only what cannot be bytes, or a body above a size cap, with an empty optional.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The largest body decodeBase64 gives by default: 64 MiB, far above any image a
// page footer shows, far below what would strain the program.
inline constexpr std::size_t kBase64DecodedLimit = std::size_t{64} * 1024 * 1024;

// The bytes in base64, "=" padded to a multiple of four characters, with CR LF
// between lines of 76 characters (none after the last line, so a short body is
// one line without a break). No bytes give an empty text.
std::string encodeBase64(std::span<const std::uint8_t> bytes);

// The bytes that `text` encodes. Characters outside the alphabet are skipped;
// the first "=" ends the data, as RFC 2045 allows. Bits left over in a last,
// partial group are dropped. Empty when the characters of the alphabet leave a
// single one over after the last full group of four (no byte can come of it),
// or when the bytes would number more than `limit`; the size of the result is
// never taken from anything but the text itself.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::size_t limit = kBase64DecodedLimit);

}  // namespace base
