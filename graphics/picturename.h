#pragma once
// The one spelling rule for picture names, shared by the registry and by the
// build-time program that draws and embeds the pictures (which must not link
// the toolkit): file names, registered names and the names code asks for all
// meet in this form, so "document-1.5x.png", "document_1.5x.png" and
// "document_1_5x_png" are the same picture.

#include <array>
#include <string>
#include <string_view>

namespace orvanto {

namespace picturename_detail {
inline constexpr std::string_view replaced = " !\"#$%&'()*+,-./:;<=>?@[\\]^{|}~";
static_assert(replaced.size() == 31);

constexpr std::array<bool, 256> replacedTable() {
  std::array<bool, 256> table{};
  for (const char c : replaced) table[static_cast<unsigned char>(c)] = true;
  return table;
}
inline constexpr std::array<bool, 256> isReplaced = replacedTable();
}  // namespace picturename_detail

// The name with each of the 31 characters space ! " # $ % & ' ( ) * + , - . /
// : ; < = > ? @ [ \ ] ^ { | } ~ replaced by an underscore; everything else,
// letters, digits, "_" and "`" among it, is kept.
inline std::string normalisedPictureName(std::string_view name) {
  std::string normalised(name);
  for (char& c : normalised) {
    if (picturename_detail::isReplaced[static_cast<unsigned char>(c)]) c = '_';
  }
  return normalised;
}

}  // namespace orvanto
