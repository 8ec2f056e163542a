#pragma once
// Printing the native project file: into memory whole, or handed on in
// pieces as it is printed, into a new file that takes the place of the old
// one only once it is complete (see projectserializer in the program), so
// that a failure can never leave a half-written project behind.
//
//   ProgramIdentity program{"Orvanto Project Manager", "4.6.0.0"};
//   std::optional<std::string> bytes = printProjectFile(project, true, program);
//   bool written = printProjectFile(project, false, program, [&](std::string_view piece) { return put(piece); });

#include "native/xmlout.h"
#include "native/zlibstream.h"
#include "projectmanager.h"

#include <tinyxml2.h>

#include <cstddef>
#include <optional>
#include <string>

namespace prj_convert {

// What the root element says of the program that wrote the file.
struct ProgramIdentity {
  std::string name;                    // omitted from the file when empty
  std::optional<std::string> version;  // "%d.%d.%d.%d"; omitted when unknown
};

// Appends every section to the root element, in the file's order.
void serializeProjectBody(tinyxml2::XMLElement* root, const schedule::ProjectManager& project);
// The file's bytes: the XML text and one zero byte, or, compressed, the header
// line and one zlib stream of the same. Null, logged, when compression fails;
// `compressorMemory` lets a test make it fail.
std::optional<std::string> printProjectFile(const schedule::ProjectManager& project, bool compress,
                                            const ProgramIdentity& program, const ZlibMemory& compressorMemory = {});

// The pieces a plain file is handed on in: large enough that each is one
// cheap write, small enough that the printer's memory is used again and again.
inline constexpr std::size_t kPrintedPieceSize = std::size_t{1} << 20;

// The same bytes handed to `sink` in order. A plain file goes in pieces of
// about `pieceSize` bytes as it is printed; a compressed one, whose stream is
// made from the whole text, in one. False, logged, when compression fails
// (the sink gets nothing) and false when the sink refuses a piece: it is
// handed nothing after that.
bool printProjectFile(const schedule::ProjectManager& project, bool compress, const ProgramIdentity& program,
                      const SectionPrinter::TextSink& sink, const ZlibMemory& compressorMemory = {},
                      std::size_t pieceSize = kPrintedPieceSize);

}  // namespace prj_convert
