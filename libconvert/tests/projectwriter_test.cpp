/*
 * Pins down the bytes a project is printed to, in two forms. The plain form is compact XML closed
 * by one zero byte; the compressed form is a one-line text header followed by a zlib stream that
 * must inflate to exactly the plain form, zero byte included. The sink tests join the pieces they
 * are handed and compare them with the result returned as a string, so the two ways of printing
 * cannot drift apart. Failure is forced from both ends: an allocator that gives zlib no memory,
 * and a sink that returns false.
 */
#include "native/projectwriter.h"

#include "logcapture.h"
#include "native/zlibstream.h"
#include "projectfiletesting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace prj_convert;
using namespace projectfiletest;

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// With a null result for its first request, zlib cannot set up the compressor and reports a memory
// error, whatever the size of the project.
void* noMemory(void*, unsigned, unsigned) { return nullptr; }

// Enough activities that a plain file goes in many pieces of 64 bytes.
std::unique_ptr<schedule::ProjectManager> projectWithActivities() {
  auto project = smallProject();
  // front() needs at least one storepoint, so this relies on smallProject providing one.
  schedule::ActivityManager& manager = *project->getStorepoints().front()->activityManager;
  for (int n = 0; n < 20; ++n)
    manager.addActivity(schedule::Activity("A" + std::to_string(n), schedule::BaseUnit::Days));
  return project;
}
// As noMemory hands out no block, there is nothing for zlib to release; the function just fills
// the place of the free callback.
void neverCalled(void*, void*) {}

}  // namespace

TEST(ProjectWriter, PlainFileIsCompactXmlEndingInOneZeroByte) {
  const std::string bytes = fileBytes(*smallProject(), false);
  EXPECT_TRUE(bytes.starts_with(std::string(kDeclaration) +
                                "<project version=\"4.6\" application=\"Orvanto Project Manager\" "
                                "application_version=\"4.6.0.0\" update_mode=\"false\"><settings "))
      << bytes.substr(0, 200);
  // The printer adds no line break or indentation of its own, and values
  // carry theirs as references (the default table's labels are on two lines).
  EXPECT_EQ(bytes.find_first_of("\n\r\t"), std::string::npos);
  for (const char* gap : {"> ", " <"}) {
    SCOPED_TRACE(gap);
    EXPECT_EQ(bytes.find(gap), std::string::npos);
  }
  EXPECT_NE(bytes.find("label=\"Original&#10;Duration\""), std::string::npos);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.back(), '\0');
  // The first zero byte found is also the last byte, so none lies inside the text.
  EXPECT_EQ(bytes.find('\0'), bytes.size() - 1);
  // The zero is appended as a character because a literal "</project>\0" would be cut at the zero
  // when taken as a C string.
  EXPECT_TRUE(bytes.ends_with(std::string("</project>") + '\0'));
}

TEST(ProjectWriter, CompressedFileIsTheHeaderAndOneStreamOfThePlainFile) {
  const auto project = smallProject();
  const std::string plain = fileBytes(*project, false);
  const std::string compressed = fileBytes(*project, true);
  const std::string header = "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO\n";
  ASSERT_TRUE(compressed.starts_with(header));
  const std::string_view stream = std::string_view(compressed).substr(header.size());
  // zlib's header for the default level.
  ASSERT_GE(stream.size(), 2u);
  // The casts matter where char is signed: 0x9C would otherwise compare as -100.
  EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0x9C);
  EXPECT_EQ(inflateBytes(stream), plain);
}

TEST(ProjectWriter, RootNamesTheProgramOnlyAsFarAsItIsKnown) {
  const auto project = smallProject();
  struct Case {
    const char* name;
    ProgramIdentity program;
    const char* root;
  };
  const std::vector<Case> cases = {
      {"name and version",
       {"Orvanto Project Manager", "4.6.0.0"},
       "<project version=\"4.6\" application=\"Orvanto Project Manager\" application_version=\"4.6.0.0\" "
       "update_mode="},
      {"no version",
       {"Orvanto Project Manager", std::nullopt},
       "<project version=\"4.6\" application=\"Orvanto Project Manager\" update_mode="},
      {"no name", {"", "4.6.0.0"}, "<project version=\"4.6\" application_version=\"4.6.0.0\" update_mode="},
      {"escaped name",
       {"A&B \"<x>\"", std::nullopt},
       "<project version=\"4.6\" application=\"A&amp;B &quot;&lt;x&gt;&quot;\" update_mode="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = printProjectFile(*project, false, c.program);
    ASSERT_TRUE(bytes.has_value());
    // Only as many characters as the expected root are compared. The texts end in update_mode= so
    // that an attribute left out is seen to leave nothing behind, not even an empty value.
    EXPECT_EQ(bytes->substr(kDeclaration.size(), std::string_view(c.root).size()), c.root);
  }
}

TEST(ProjectWriter, CompressorFailureGivesNoBytesAndIsLogged) {
  const auto project = smallProject();
  LogCapture log;
  EXPECT_EQ(printProjectFile(*project, true, kWriter, ZlibMemory{noMemory, neverCalled, nullptr}), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write all data to z lib compressor"));
  // Without compression zlib is not asked.
  EXPECT_TRUE(printProjectFile(*project, false, kWriter, ZlibMemory{noMemory, neverCalled, nullptr}).has_value());
}

TEST(ProjectWriter, PrintingToASinkHandsOnTheSameBytesInPieces) {
  const auto project = projectWithActivities();
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    std::vector<std::string> pieces;
    ASSERT_TRUE(printProjectFile(
        *project, compress, kWriter,
        [&pieces](std::string_view piece) {
          // The piece is a view, so it is copied to be still valid after the sink returns.
          pieces.emplace_back(piece);
          return true;
        },
        {}, 64));
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, printProjectFile(*project, compress, kWriter).value());
    // A compressed stream is made from the whole text.
    if (compress) {
      // The header travels in the same piece as the stream, since this one piece equals the whole
      // compressed file.
      EXPECT_EQ(pieces.size(), 1u);
    } else {
      EXPECT_GT(pieces.size(), 20u);
    }
  }
}

TEST(ProjectWriter, ASinkThatRefusesIsHandedNothingMore) {
  const auto project = projectWithActivities();
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    int handed = 0;
    EXPECT_FALSE(printProjectFile(
        *project, compress, kWriter,
        [&handed](std::string_view) {
          ++handed;
          return false;
        },
        {}, 64));
    // The plain text would have filled more than twenty pieces, so a count of one shows that
    // printing stopped at the first refusal.
    EXPECT_EQ(handed, 1);
  }
  // The capture starts after the loop, so the error found below comes from the failed compression
  // and not from the refusing sinks.
  LogCapture log;
  int handed = 0;
  EXPECT_FALSE(printProjectFile(
      *project, true, kWriter,
      [&handed](std::string_view) {
        ++handed;
        return true;
      },
      ZlibMemory{noMemory, neverCalled, nullptr}));
  EXPECT_EQ(handed, 0) << "a failed compression hands on nothing";
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write all data to z lib compressor"));
}

TEST(ProjectWriter, TimesTheSerialization) {
  LogCapture log;
  fileBytes(*smallProject(), true);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Time to serialize: "), 1);
}
