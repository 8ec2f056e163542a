#include "systemidentity.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

namespace {

// A line the kernel publishes under /proc/sys/kernel, without its line end:
// a second source for the same facts.
std::string kernelText(const std::string& name) {
  std::string text = filetest::contentsOf("/proc/sys/kernel/" + name);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

TEST(SystemIdentity, NamesTheRunningKernelAndMachine) {
  const std::optional<platform::SystemIdentity> system = platform::systemIdentity();
  ASSERT_TRUE(system);
  EXPECT_EQ(system->name, kernelText("ostype"));
  EXPECT_EQ(system->release, kernelText("osrelease"));
  EXPECT_FALSE(system->name.empty());
  EXPECT_FALSE(system->release.empty());
  EXPECT_FALSE(system->machine.empty());
  // The machine is one word ("x86_64"), never the node or the kernel's build.
  EXPECT_EQ(system->machine.find_first_of(" \t#"), std::string::npos) << system->machine;
  EXPECT_NE(system->machine, system->name);
  EXPECT_NE(system->machine, system->release);
}

TEST(SystemIdentity, NamesTheUserAndTheMachineAsTheSystemDoes) {
  // The kernel keeps the host name too.
  EXPECT_EQ(platform::computerName(), kernelText("hostname"));
  const std::string user = platform::userName();
  EXPECT_FALSE(user.empty());
  EXPECT_EQ(user.find_first_of("\n\r"), std::string::npos) << user;
  // Real, effective, saved and file system ids all 0: the tests run as root,
  // and a lock file they make must say so.
  if (filetest::contentsOf("/proc/self/status").find("\nUid:\t0\t0\t") != std::string::npos) {
    EXPECT_EQ(user, "root");
  }
}
