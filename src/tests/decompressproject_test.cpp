/*
 * Checks the way from a compressed project file to a readable copy: the header line decides
 * whether there is a body to inflate, the body is inflated, a name is proposed and the copy is
 * written. A file that is not a compressed project gives no body, while a damaged one throws. The
 * expected bytes come partly from the project writer itself, so the copy is measured against what
 * it would have saved uncompressed.
 */
#include "app/decompressproject.h"

#include "logcapture.h"
#include "projectfiletesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// What the developer's tool writes for `data`; none when it writes nothing.
std::optional<std::string> decompressedBytes(const std::string& data, const filetest::ScratchFolder& folder) {
  const std::optional<prj_convert::InflatedBytes> body = inflatedProjectBody(data);
  if (!body) return std::nullopt;
  // The write is checked with EXPECT_TRUE because ASSERT_TRUE can be used only in functions that
  // return void.
  const auto target = folder / "out.ovx";
  EXPECT_TRUE(writeDecompressedProject(target, body->view()));
  return filetest::contentsOf(target);
}

}  // namespace

TEST(DecompressProject, OnlyACompressedProjectFileGivesItsBodyEndingInOneZeroByte) {
  const auto project = projectfiletest::smallProject("Plan");
  const std::string uncompressedFile = projectfiletest::fileBytes(*project, false);
  const std::string compressedFile = projectfiletest::fileBytes(*project, true);
  ASSERT_TRUE(uncompressedFile.starts_with("<?xml"));
  const std::string xml = "<?xml version=\"1.0\"?><project/>";
  // The spaces and the line feed put the header at offset 131, beyond the 128 bytes that are
  // searched for it.
  const std::string lateHeader = std::string(130, ' ') + "\n" + projectfiletest::withHeader("4.6", true, xml);

  struct Case {
    const char* name;
    std::string data;
    std::optional<std::string> written;
  };
  // The first three rows give a copy. A body that lacks the zero byte gets one, and a body that
  // already ends in one gets no second.
  const std::vector<Case> cases = {
      // The writer's compressed body carries the text's zero byte: the copy is
      // what the writer makes uncompressed, byte for byte.
      {"the writer's compressed file", compressedFile, uncompressedFile},
      {"a compressed body without a zero byte", projectfiletest::withHeader("4.6", true, xml), xml + '\0'},
      {"an old version", projectfiletest::withHeader("0.50", true, xml + '\0'), xml + '\0'},
      {"the writer's uncompressed file", uncompressedFile, std::nullopt},
      {"a header saying uncompressed", projectfiletest::withHeader("4.6", false, xml), std::nullopt},
      {"a header past the first 128 bytes", lateHeader, std::nullopt},
      {"not a project file", "hello, world\n", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filetest::ScratchFolder folder;
    const std::optional<std::string> written = decompressedBytes(c.data, folder);
    ASSERT_EQ(written.has_value(), c.written.has_value());
    if (!written) continue;
    EXPECT_EQ(*written, *c.written);
    EXPECT_TRUE(written->starts_with("<?xml"));
    // The first zero byte found has to be the last byte, which rules out both a missing one and an
    // extra one.
    EXPECT_EQ(written->find('\0'), written->size() - 1) << "not exactly one zero byte, at the end";
  }
}

// Whichever comes first ends the header: 200 characters without a line feed are cut to 128, and a
// line feed as byte 128 leaves 127. A leading line feed gives an empty header, as empty data does.
TEST(DecompressProject, TheHeaderIsTheTextBeforeTheFirstLineFeedWithinTheFirst128Bytes) {
  const std::string header = "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO";
  EXPECT_EQ(projectHeaderLine(header + "\nrest\nmore"), header);
  EXPECT_EQ(projectHeaderLine(std::string(200, 'x')), std::string(128, 'x'));
  EXPECT_EQ(projectHeaderLine(std::string(127, 'x') + "\n"), std::string(127, 'x'));
  EXPECT_EQ(projectHeaderLine("\nOVX"), "");
  EXPECT_EQ(projectHeaderLine(""), "");
}

TEST(DecompressProject, ADamagedBodyIsRefusedAsOpeningTheFileRefusesIt) {
  std::string file = projectfiletest::fileBytes(*projectfiletest::smallProject("Plan"), true);
  // Cut the stream short: written out, the part would pass for the whole.
  file.resize(file.size() - 40);
  LogCapture log;
  // The exception is caught by hand to compare its text with the refusal that opening the same
  // bytes gives. Reaching the line after the call means that nothing was thrown.
  try {
    inflatedProjectBody(file);
    ADD_FAILURE() << "a damaged body inflated";
  } catch (const prj_convert::deserialization_user_error& error) {
    EXPECT_EQ(std::string(error.what()), projectfiletest::refusalOf(file));
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not decompress the file"));
}

// Only the last extension is set aside: "Plan.v2.ovx" has the stem "Plan.v2", so the addition goes
// after "v2". Without an extension it ends the name.
TEST(DecompressProject, TheCopyIsProposedBesideTheFileWithDecompressedAfterItsStem) {
  EXPECT_EQ(decompressedCopyName("/work/plans/Plan.ovx"), "/work/plans/Plan (decompressed).ovx");
  EXPECT_EQ(decompressedCopyName("/work/plans/Plan.v2.ovx"), "/work/plans/Plan.v2 (decompressed).ovx");
  EXPECT_EQ(decompressedCopyName("/work/plans/Plan"), "/work/plans/Plan (decompressed)");
}

TEST(DecompressProject, TheCopyReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
  filetest::ScratchFolder folder;
  const auto target = folder / "Plan (decompressed).ovx";
  // Much longer than the new text, so old bytes left behind by writing over the file would show in
  // the comparison.
  filetest::putFile(target, std::string(10000, 'o'));
  ASSERT_TRUE(writeDecompressedProject(target, "<?xml?><project/>"));
  EXPECT_TRUE(filetest::holdsOnly(folder, "Plan (decompressed).ovx", std::string("<?xml?><project/>") + '\0'));
}
