#pragma once
// Files for the tests of the view sections: the project written by the
// writer, read back whole, or first edited as a document (an older form, a
// broken value) and then read.
//
//   auto back = readBack(*project);
//   auto old = readEdited(*project, [](tinyxml2::XMLElement* root) { root->SetAttribute("version", "0.52"); });

#include "projectfiletesting.h"
#include "xmltext.h"

#include <tinyxml2.h>

#include <functional>
#include <memory>
#include <string>

namespace converttest {

inline std::unique_ptr<schedule::ProjectManager> readBytes(const std::string& bytes) {
  return prj_convert::parseProjectFile([](const std::string&) {}, bytes);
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

inline std::unique_ptr<schedule::ProjectManager> readEdited(const schedule::ProjectManager& project,
                                                            const std::function<void(tinyxml2::XMLElement*)>& edit) {
  return readBytes(editedBytes(project, edit));
}

}  // namespace converttest
