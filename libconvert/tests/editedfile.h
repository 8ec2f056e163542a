#pragma once
// Files for the tests of the view sections: the project written by the
// writer, read back whole, or first edited as a document (an older form, a
// broken value) and then read.
//
//   auto back = readBack(*project);
//   auto old = readEdited(*project, [](tinyxml2::XMLElement* root) { root->SetAttribute("version", "0.52"); });
//
// The writer prints a file on one line; a test of the lines a failure names
// prints the edited document with one element per line instead.

#include "projectfiletesting.h"
#include "xmltext.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace converttest {

inline std::unique_ptr<schedule::ProjectManager> readBytes(const std::string& bytes) {
  return prj_convert::parseProjectFile(base::silentProgress(), bytes);
}

inline std::unique_ptr<schedule::ProjectManager> readBack(const schedule::ProjectManager& project) {
  return readBytes(projectfiletest::fileBytes(project, false));
}

// The written file with `edit` applied to its root element, as plain bytes.
inline std::string editedBytes(const schedule::ProjectManager& project,
                               const std::function<void(tinyxml2::XMLElement*)>& edit) {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  const std::string bytes = projectfiletest::fileBytes(project, false);
  EXPECT_EQ(document.Parse(bytes.c_str()), tinyxml2::XML_SUCCESS);
  edit(document.RootElement());
  tinyxml2::XMLPrinter printer(nullptr, true);
  document.RootElement()->Accept(&printer);
  return projectfiletest::paddedXml(printer.CStr());
}

// The same with one element per line, as a hand-edited or older file has them.
inline std::string editedBytesOnLines(const schedule::ProjectManager& project,
                                      const std::function<void(tinyxml2::XMLElement*)>& edit) {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  const std::string bytes = projectfiletest::fileBytes(project, false);
  EXPECT_EQ(document.Parse(bytes.c_str()), tinyxml2::XML_SUCCESS);
  edit(document.RootElement());
  tinyxml2::XMLPrinter printer(nullptr, false);
  document.RootElement()->Accept(&printer);
  return projectfiletest::paddedXml(printer.CStr());
}

// The 1-based line of the text's first occurrence in the bytes; 0 without one.
inline std::int64_t lineOf(const std::string& bytes, const std::string& text) {
  const std::size_t at = bytes.find(text);
  if (at == std::string::npos) return 0;
  return 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
}

inline std::unique_ptr<schedule::ProjectManager> readEdited(const schedule::ProjectManager& project,
                                                            const std::function<void(tinyxml2::XMLElement*)>& edit) {
  return readBytes(editedBytes(project, edit));
}

}  // namespace converttest
