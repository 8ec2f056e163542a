#include "app/conversionserver.h"

#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

using coretest::ScratchFolder;
using namespace orvanto;

TEST(ConversionServer, OnlyAWholePortAndAnExecutableFileMakeACommand) {
  ScratchFolder folder;
  const std::string server = (folder / "convertserver").string();
  coretest::putFile(server, "#!/bin/sh\n");
  ::chmod(server.c_str(), 0755);
  const std::string plain = (folder / "notes.txt").string();
  coretest::putFile(plain, "");
  // A shell would run what follows ";": the path is taken whole or refused.
  const std::string withShellText = server + "; rm -rf ~";

  struct Case {
    const char* name;
    std::optional<std::string> port;
    std::optional<std::string> path;
    bool made;
  };
  const std::vector<Case> cases = {
      {"port and program", "39645", server, true},
      {"lowest port", "1", server, true},
      {"highest port", "65535", server, true},
      {"no port", std::nullopt, server, false},
      {"no path", "39645", std::nullopt, false},
      {"port 0", "0", server, false},
      {"port too large", "65536", server, false},
      {"port with a sign", "+80", server, false},
      {"port with a blank", "80 ", server, false},
      {"port with an argument", "80 --debug", server, false},
      {"empty port", "", server, false},
      {"not executable", "39645", plain, false},
      {"a folder", "39645", folder.path().string(), false},
      {"missing program", "39645", (folder / "absent").string(), false},
      {"shell text", "39645", withShellText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto command = conversionServerCommand(c.port, c.path);
    EXPECT_EQ(command.has_value(), c.made);
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Could not get convertserver address or port from settings"), !c.made);
    if (command) {
      EXPECT_EQ(*command, (std::vector<std::string>{*c.path, "--port=" + *c.port}));
    }
  }
}
