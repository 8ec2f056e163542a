#pragma once
// Writing the native project file into memory: the whole file, header line
// and (compressed) body, is made before anything touches the disk, so that a
// failure can never leave a half-written project behind (see
// projectserializer in the program).
//
//   ProgramIdentity program{"Orvanto Project Manager", "4.6.0.0"};
//   std::optional<std::string> bytes = printProjectFile(project, true, program);

#include "native/zlibstream.h"
#include "projectmanager.h"

#include <tinyxml2.h>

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

}  // namespace prj_convert
