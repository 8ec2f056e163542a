#include "mpxml_export/mpxmlexporttext.h"

#include "windows1252.h"

namespace prj_convert {

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// cannot start one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string exportedText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[at]));
    const std::size_t before = text.size();
    if (length == 1) {
      text.push_back(utf8[at]);
    } else if (length != 0 && at + length <= utf8.size()) {
      // The conversion leaves out what the code page cannot hold; the reader
      // of the file should still see that something stood there.
      base::appendWindows1252(text, utf8.substr(at, length));
    }
    if (text.size() == before) text.push_back('?');
    at += length == 0 || at + length > utf8.size() ? 1 : length;
  }
  return text;
}

}  // namespace prj_convert
