#pragma once
// XML for tests that write or read layout and project elements: a node as the
// one-line text a test compares, and a document parsed around inner text.
//
//   scheduletest::WrappedXml document("project");
//   writeCpmChecker(document.root(), settings, results);
//   EXPECT_EQ(scheduletest::compactXml(document.root()), "<project><cpm_checker>...</project>");

#include <tinyxml2.h>

#include <string>

namespace scheduletest {

// The node and everything below it, without line breaks or indentation.
std::string compactXml(const tinyxml2::XMLNode* node);

// A document parsed from `<rootName>inner</rootName>`; text that does not
// parse fails the running test.
class WrappedXml {
 public:
  explicit WrappedXml(const std::string& rootName, const std::string& inner = "");
  WrappedXml(const WrappedXml&) = delete;
  WrappedXml& operator=(const WrappedXml&) = delete;

  tinyxml2::XMLElement* root() { return document.RootElement(); }

 private:
  tinyxml2::XMLDocument document;
};

}  // namespace scheduletest
