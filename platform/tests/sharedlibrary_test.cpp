/*
 * Checks that a bare name is not looked up in the loader's own folders, and that a failed load or
 * symbol lookup puts the requested name in the reason text.
 */
#include "sharedlibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SharedLibrary, ABareNameIsAFileOfTheWorkingFolderNeverASearch) {
  // The loader would find the C library by this name in its own folders.
  std::string reason;
  EXPECT_EQ(platform::SharedLibrary::load("libc.so.6", reason), nullptr);
  EXPECT_NE(reason.find("libc.so.6"), std::string::npos) << reason;
}

TEST(SharedLibrary, AnswersTheExportsOfALoadedLibraryAndWhyOneIsMissing) {
  std::string reason;
  const auto library = platform::SharedLibrary::load("/lib/x86_64-linux-gnu/libc.so.6", reason);
  // Systems that keep the C library elsewhere skip the test instead of failing it.
  if (!library) GTEST_SKIP() << "no C library at the usual path: " << reason;
  EXPECT_NE(library->symbol("strlen", reason), nullptr);
  EXPECT_EQ(library->symbol("NO_SUCH_EXPORT_HERE", reason), nullptr);
  EXPECT_NE(reason.find("NO_SUCH_EXPORT_HERE"), std::string::npos) << reason;
}

}  // namespace
