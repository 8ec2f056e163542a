#include "ground/logfiles.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using orvanto::listNewestLogFiles;

void writeAt(const fs::path& path, int secondsAgo) {
  std::ofstream(path) << "log\n";
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

TEST(LogFiles, OnlyInfoLogsNewestFirstCutToTheCount) {
  const filetest::ScratchFolder folder;
  const fs::path dir = folder.path();
  writeAt(dir / "orvanto.host.user.log.INFO.20261201-100000.11", 300);
  writeAt(dir / "orvanto.host.user.log.INFO.20261214-100000.12", 10);
  writeAt(dir / "orvanto.host.user.log.INFO.20261210-100000.13", 100);
  writeAt(dir / "orvanto.host.user.log.ERROR.20261214-100000.12", 1);
  writeAt(dir / "notes.txt", 1);
  fs::create_directory(dir / "x.y.z.log.INFO.folder");
  fs::create_symlink(dir / "orvanto.host.user.log.INFO.20261214-100000.12", dir / "orvanto.a.b.log.INFO.link");

  const auto all = listNewestLogFiles(dir, 10);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].filename(), "orvanto.host.user.log.INFO.20261214-100000.12");
  EXPECT_EQ(all[1].filename(), "orvanto.host.user.log.INFO.20261210-100000.13");
  EXPECT_EQ(all[2].filename(), "orvanto.host.user.log.INFO.20261201-100000.11");
  EXPECT_EQ(all[0].parent_path(), dir);

  const auto newest = listNewestLogFiles(dir, 1);
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(newest[0], all[0]);
}

TEST(LogFiles, AMissingOrEmptyFolderGivesNone) {
  const filetest::ScratchFolder folder;
  EXPECT_TRUE(listNewestLogFiles(folder.path(), 6).empty());
  EXPECT_TRUE(listNewestLogFiles(folder.path() / "missing", 6).empty());
}

}  // namespace
