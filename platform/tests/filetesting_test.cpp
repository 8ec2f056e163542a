/*
 * Exercises unique folder creation and a connected pair of packet sockets against the real file
 * system and kernel.
 */
#include "filetesting.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>
// One read(2), to see where the sockets cut what arrives.
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileTesting, EachUniqueFolderIsNewEmptyAndPrivate) {
  filetest::ScratchFolder parent;
  std::error_code error;
  const fs::path first = platform::createUniqueFolder(parent / "scratch_", error);
  ASSERT_FALSE(error) << error.message();
  const fs::path second = platform::createUniqueFolder(parent / "scratch_", error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_NE(first, second);
  for (const fs::path& folder : {first, second}) {
    SCOPED_TRACE(folder.string());
    EXPECT_EQ(folder.parent_path(), parent.path());
    EXPECT_TRUE(folder.filename().string().starts_with("scratch_"));
    // Six characters follow the prefix, so a name such as scratch_ plus its ending is 8 + 6 = 14
    // long.
    EXPECT_EQ(folder.filename().string().size(), std::string("scratch_").size() + 6);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    // Compared for equality, so a single permission bit for group or others fails the test.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  }
  // Folders above the new one are not created; the failure comes back as an empty path together
  // with the error.
  EXPECT_EQ(platform::createUniqueFolder(parent / "missing" / "scratch_", error), fs::path());
  EXPECT_EQ(error, std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(FileTesting, PacketSocketsAnswerOneWritePerRead) {
  auto sockets = platform::packetSocketPair();
  ASSERT_TRUE(sockets);
  for (const std::string& packet : {std::string("first"), std::string("second")}) {
    ASSERT_EQ(platform::writeSome(sockets->second.get(), packet.data(), packet.size()),
              static_cast<std::ptrdiff_t>(packet.size()));
  }
  // Both packets would fit the buffer, yet a read brings one.
  char buffer[64];
  // A direct read, since readAll goes on to the end and would hide where one packet stops. A byte
  // stream could hand over all 11 bytes here.
  const ssize_t count = ::read(sockets->first.get(), buffer, sizeof buffer);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer, 5), "first");
  // The rest, whole, once the writer is gone.
  sockets->second.close();
  std::error_code error;
  EXPECT_EQ(platform::readAll(sockets->first.get(), error).view(), "second");
  EXPECT_FALSE(error);
}
