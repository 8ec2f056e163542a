#pragma once
// Project XML documents for the reader's tests: a fixture file or an inline
// text read into a fresh record.
//
//   auto data = mpptest::readProjectXmlText("<Project><Title>T</Title></Project>");
//   EXPECT_EQ(data->header.title, "T");

#include "formaterror.h"
#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace mpptest {

inline std::filesystem::path mspdiFixture(const std::string& name) {
  return std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "mspdi" / name;
}

inline std::unique_ptr<mpp::MpxProjectData> readProjectXmlText(const std::string& document) {
  auto data = std::make_unique<mpp::MpxProjectData>();
  std::istringstream stream(document);
  mpp::readProjectXml(stream, *data);
  return data;
}

inline std::unique_ptr<mpp::MpxProjectData> readProjectXmlFixture(const std::string& name) {
  auto data = std::make_unique<mpp::MpxProjectData>();
  std::ifstream stream(mspdiFixture(name), std::ios::binary);
  EXPECT_TRUE(stream) << name;
  mpp::readProjectXml(stream, *data);
  return data;
}

// A document the reader refuses, and where and why.
struct RefusedDocument {
  const char* name;
  std::string document;
  int line;
  int column;
  std::string expected;  // empty for a document expat refuses
};

inline void expectRefused(const RefusedDocument& c) {
  SCOPED_TRACE(c.name);
  try {
    readProjectXmlText(c.document);
    ADD_FAILURE() << "the document was read";
  } catch (const mpp::format_error& e) {
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.expected, c.expected);
    EXPECT_EQ(e.found, "");
  }
}

// A document of one calendar around the given calendar children.
inline std::string calendarDocument(const std::string& children) {
  return "<Project><Calendars><Calendar><UID>1</UID><Name>Standard</Name>" + children +
         "</Calendar></Calendars></Project>";
}

}  // namespace mpptest
