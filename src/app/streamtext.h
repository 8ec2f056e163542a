#pragma once
// Reading a whole stream into memory, for files that are parsed in one piece.
//
//   std::ifstream file(path, std::ios::binary);
//   const std::string bytes = readStreamIntoString(file);   // throws when nothing could be read

#include <istream>
#include <string>

namespace orvanto {

// Everything that remains in `in`. When the copy fails, and also when there is
// nothing left to copy, throws std::ios_base::failure whose text begins with
// "error", carrying the stream error code.
std::string readStreamIntoString(std::istream& in);

}  // namespace orvanto
