#include "useridentity.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

TEST(UserIdentity, NamesTheComputerAsTheKernelDoes) {
  std::string hostname = filetest::contentsOf("/proc/sys/kernel/hostname");
  while (!hostname.empty() && hostname.back() == '\n') hostname.pop_back();
  EXPECT_EQ(platform::computerName(), hostname);
}

TEST(UserIdentity, LoginNameIsOneWordWithoutSeparator) {
  const std::string name = platform::loginName();
  EXPECT_FALSE(name.empty());
  // The XER author field joins computer and user with a backslash.
  EXPECT_EQ(name.find_first_of("\\ \t\n"), std::string::npos) << name;
}
