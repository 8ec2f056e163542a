/*
 * Builds the text of a C++ source file in one string. setSource first writes one numbered char
 * array per picture, with appendLiteral spelling out the bytes, then a table that refers to those
 * arrays by number, and last the accessor and the registration function. Both loops must walk the
 * files in the same order, as the index is the only link between a picture and its bytes.
 */
#include "setsource.h"

#include "asciicase.h"

namespace drawpictures {

namespace {

// The bytes as string literal pieces, which the compiler reads far faster
// than a list of numbers. Escapes always have three octal digits, so they
// never run into the character after them.
void appendLiteral(std::string& out, const std::vector<unsigned char>& bytes) {
  constexpr std::size_t perLine = 100;
  std::size_t column = 0;
  out += "    \"";
  for (const unsigned char byte : bytes) {
    // The break comes before a byte, never inside an escape, so a line may reach 103 columns. The
    // compiler joins the adjacent pieces again.
    if (column >= perLine) {
      out += "\"\n    \"";
      column = 0;
    }
    // The question mark is escaped as well, since two in a row can begin a trigraph.
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\' && byte != '?') {
      out += static_cast<char>(byte);
      ++column;
    } else {
      // Byte 0x89 is 137, which gives the digits 2, 1 and 1, so \211.
      const char escape[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                             static_cast<char>('0' + (byte & 7))};
      out.append(escape, sizeof escape);
      column += sizeof escape;
    }
  }
  out += "\"";
}

}  // namespace

std::string setSource(const std::string& set, const std::vector<EmbeddedFile>& files) {
  std::string lower = set;
  // Only the first letter changes: "Cursor" gives cursorPictureSet, while initCursorGraphics keeps
  // the capital.
  if (!lower.empty()) lower[0] = base::toAsciiLower(lower[0]);
  std::string out = "// Generated at build time by drawpictures from graphics/pictures.txt: the " + set +
                    " pictures. Edit the table or graphics/art/, not this file.\n"
                    "#include \"bitmapmanager.h\"\n#include \"embeddedpictures.h\"\n\nnamespace orvanto {\n\n"
                    "namespace {\n\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += "// " + files[i].fileName;
    if (!files[i].origin.empty()) out += ", the " + files[i].origin + " icon";
    out += "\nconstexpr char png" + std::to_string(i) + "[] =\n";
    appendLiteral(out, files[i].png);
    out += ";\n\n";
  }
  out += "constexpr EmbeddedPicture pictures[] = {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const EmbeddedFile& file = files[i];
    const std::string png = "png" + std::to_string(i);
    // The literal ends with a zero the compiler adds; taking 1 off sizeof leaves the PNG's own
    // length.
    out += "    {\"" + file.fileName + "\", {" + png + ", sizeof " + png + " - 1}, " + std::to_string(file.width) +
           ", " + std::to_string(file.height) + ", " + std::to_string(file.hotSpotX) + ", " +
           std::to_string(file.hotSpotY) + "},\n";
  }
  out += "};\n\n}  // namespace\n\n";
  out += "const PictureSet& " + lower + "PictureSet() {\n  static constexpr PictureSet set{\"init" + set +
         "Graphics\", pictures};\n  return set;\n}\n\n";
  out += "void init" + set + "Graphics() { registerPictureSet(BitmapManager::instance(), " + lower +
         "PictureSet()); }\n\n}  // namespace orvanto\n";
  return out;
}

}  // namespace drawpictures
