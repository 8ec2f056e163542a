#pragma once
// Project files for the tests of the native file's reader and writer and of
// the program's save: a small project made in code, its file bytes as the
// writer makes them, and files put together by hand around a given header and
// XML text. For test programs that link the conversion library.

#include "deserializationerror.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "native/projectwriter.h"
#include "native/zlibstream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace projectfiletest {

inline const prj_convert::ProgramIdentity kWriter{"Orvanto Project Manager", "4.6.0.0"};

// One storepoint with the default calendars and its "Total Project" cost
// account (so that every print of it is the same), the default layout, a title.
inline std::unique_ptr<schedule::ProjectManager> smallProject(const std::string& title = "Plan") {
  auto project = prj_convert::makeEmptyProject();
  project->title = title;
  schedule::ActivityManager* schedule = project->createStorepoint("Current", true)->activityManager.get();
  schedule->setRootCostAccount(prj_convert::makeTotalProjectCostAccount(schedule));
  project->addDefaultLayout();
  return project;
}

// The writer's bytes; a failed print fails the running test.
inline std::string fileBytes(const schedule::ProjectManager& project, bool compress) {
  const auto bytes = prj_convert::printProjectFile(project, compress, kWriter);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::string());
}

// "OVX!!!!|VERSION=<version>|COMPRESSION=<yes|no>|!!!!XVO\n" and the body,
// deflated when compressed.
inline std::string withHeader(std::string_view version, bool compress, std::string_view body) {
  std::string file =
      "OVX!!!!|VERSION=" + std::string(version) + "|COMPRESSION=" + (compress ? "yes" : "no") + "|!!!!XVO\n";
  file += compress ? prj_convert::deflateBytes(body).value() : std::string(body);
  return file;
}

// An XML document around `root`, padded by a comment so that the file is never
// refused as too small, with the zero byte the writer ends files with.
inline std::string paddedXml(std::string_view root) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--" + std::string(128, ' ') + "-->" + std::string(root) +
         std::string(1, '\0');
}

// The sentence a refused file gives the user; empty when it was read.
inline std::string refusalOf(std::string_view data) {
  try {
    prj_convert::parseProjectFile(base::silentProgress(), data);
  } catch (const prj_convert::deserialization_user_error& error) {
    return error.what();
  }
  return {};
}

}  // namespace projectfiletest
