/*
 * Prints XML nodes as compact text and parses test fragments inside a named root element.
 */
#include "xmltext.h"

#include <gtest/gtest.h>

namespace scheduletest {

std::string compactXml(const tinyxml2::XMLNode* node) {
  // A null file makes the printer write to memory.
  tinyxml2::XMLPrinter printer(nullptr, true);
  node->Accept(&printer);
  return printer.CStr();
}

WrappedXml::WrappedXml(const std::string& rootName, const std::string& inner) {
  const std::string text = "<" + rootName + ">" + inner + "</" + rootName + ">";
  EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
}

}  // namespace scheduletest
