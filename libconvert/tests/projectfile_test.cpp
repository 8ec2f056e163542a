/*
 * Tests reading and writing of the native project file: its header line, the versions and kinds of
 * damage it refuses, the steps it reports, the places its errors name, and round trips. Most
 * inputs are made by writing a small project and then changing its bytes or its XML. A read goes
 * from a path or handle through inflating and parsing to the project's sections, and a test enters
 * at the stage it needs; parseProjectFile starts with bytes already in memory. Refusals reach the
 * caller as exceptions with a general sentence, while the detail goes to the log, so a LogCapture
 * has to exist before the read it observes.
 */
#include "native/projectfile.h"

#include "activitymanager.h"
#include "deserializationerror.h"
#include "editedfile.h"
#include "filetesting.h"
#include "logcapture.h"
#include "native/carvedsections.h"
#include "native/filevalues.h"
#include "native/zlibstream.h"
#include "processes.h"
#include "projectfiletesting.h"
#include "relationship.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace prj_convert;
using namespace projectfiletest;

namespace {

// The sentences are compared whole, so a change of wording in the reader has to be made here as
// well.
constexpr const char* kTooSmall =
    "File is too small to be a valid project. Check for a backup file or in Help > Auto-Saves for a valid version "
    "of this project.";
constexpr const char* kUnsupported =
    "This file was saved using a version of Orvanto Project Manager which is no longer supported.";
constexpr const char* kFuture =
    "This file was saved using a version of Orvanto Project Manager which is newer than the version currently in "
    "use. Please upgrade to open this file.";
constexpr const char* kMissingData = "File is missing essential data. File may be corrupt.";
constexpr const char* kNoVersionRefusal = "File has no version identifier. File may be corrupt.";
constexpr const char* kParseError = "There was an error loading the file. File may be corrupt.";

// Puts the fields between the magic words. The bars around the fields and the line feed are left
// to the caller, so that a test can leave them out.
std::string headerLine(std::string_view fields) { return "OVX!!!!" + std::string(fields) + "!!!!XVO"; }

// Zero bytes after a compressed body, which the reader ignores, so that a body
// that packs small is not refused as too small first.
std::string paddedAfterStream(std::string file) { return file + std::string(128, '\0'); }

// A file in a scratch folder that goes with the test.
class ScratchFile {
 public:
  // The process id keeps test programs running side by side apart, and the counter does so for the
  // files of one process. Binary mode keeps line feeds and zero bytes as they are. The stream is a
  // temporary that closes at the end of its statement, so the bytes are written out before a test
  // opens the file.
  explicit ScratchFile(std::string_view bytes)
      : path(std::filesystem::temp_directory_path() /
             ("projectfile_test_" + std::to_string(platform::currentProcessId()) + "_" + std::to_string(counter++) +
              ".ovx")) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~ScratchFile() { std::filesystem::remove(path); }
  const std::filesystem::path path;

 private:
  static inline int counter = 0;
};

// Every step the reader reports, in order; the project it read.
struct ReadSteps {
  std::vector<std::string> steps;
  std::unique_ptr<schedule::ProjectManager> project;
};

// Every report of a read with its counts. Asks the read to stop once it has
// seen the report named `stopAfter` (never when empty).
class CountingObserver final : public base::Progress {
 public:
  explicit CountingObserver(std::string stopAfter = {}) : stopAfter_(std::move(stopAfter)) {}
  struct Report {
    std::string text;
    std::int32_t done;
    std::int32_t total;
    friend bool operator==(const Report&, const Report&) = default;
  };
  // Mutable because the reader reports through a const observer, which makes receive() const as
  // well.
  mutable std::vector<Report> reports;
  // Looks only at the latest report, so a request lapses if another report gets through. With no
  // report yet there is nothing to compare, and back() must not be called.
  bool stopRequested() const override {
    return !stopAfter_.empty() && !reports.empty() && reports.back().text == stopAfter_;
  }

 private:
  void receive(const base::ProgressReport& report) const override {
    reports.push_back({report.text, report.done, report.total});
  }
  std::string stopAfter_;
};

ReadSteps readFromPath(const std::filesystem::path& path) {
  ReadSteps read;
  // The callback keeps the text of each step and drops its counts. A path that cannot be opened
  // leaves the project null; a refusal leaves this function as an exception, and the steps seen so
  // far are lost with it.
  read.project = loadProjectFromPath(path, ReadProgress([&](const std::string& step) { read.steps.push_back(step); }));
  return read;
}

}  // namespace

// ---- The header line ----

TEST(ProjectHeader, IsWrittenForTheCurrentVersion) {
  // The line feed belongs to what is written, but not to the line that the header functions below
  // are given.
  EXPECT_EQ(serializeProjectHeader(true), "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO\n");
  EXPECT_EQ(serializeProjectHeader(false), "OVX!!!!|VERSION=4.6|COMPRESSION=no|!!!!XVO\n");
}

TEST(ProjectHeader, IsRecognisedByItsExactMagicWords) {
  struct Case {
    const char* name;
    std::string line;
    bool header;
  };
  // The line has to begin with the first magic word and end with the last one. A carriage return
  // before the line feed is still part of the line, so it stands behind the closing word and
  // spoils the match.
  const std::vector<Case> cases = {
      {"written form", "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO", true},
      {"magic words only", "OVX!!!!!!!!XVO", true},
      {"carriage return before the line feed", "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO\r", false},
      {"lower case", "ovx!!!!|VERSION=4.6|COMPRESSION=yes|!!!!xvo", false},
      {"blank in front", " OVX!!!!|VERSION=4.6|!!!!XVO", false},
      {"no closing word", "OVX!!!!|VERSION=4.6|COMPRESSION=yes|", false},
      {"XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasProjectHeader(c.line), c.header);
  }
}

TEST(ProjectHeader, VersionIsTheFirstCompleteVersionField) {
  struct Case {
    const char* name;
    std::string line;
    FormatVersion version;
  };
  // A field counts only when it is complete, from its opening bar through two unsigned numbers to
  // its closing bar. An incomplete one is passed over and the search goes on, so
  // |VERSION=x.6|VERSION=3.1| gives 3.1. If none is left, the answer is kNoVersion.
  const std::vector<Case> cases = {
      {"written form", headerLine("|VERSION=4.6|COMPRESSION=yes|"), {4, 6}},
      {"numbers of several digits", headerLine("|VERSION=10.25|"), {10, 25}},
      {"an incomplete field before a complete one", headerLine("|VERSION=x.6|VERSION=3.1|"), {3, 1}},
      {"without the closing bar", headerLine("|VERSION=4.6"), prj_convert::kNoVersion},
      {"a number too large for 32 bits", headerLine("|VERSION=99999999999.1|"), prj_convert::kNoVersion},
      {"signed", headerLine("|VERSION=-4.6|"), prj_convert::kNoVersion},
      {"no field", headerLine("|COMPRESSION=yes|"), prj_convert::kNoVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(parseHeaderVersion(c.line), c.version);
    // Checked in both directions: the error must be logged when no version is found and must be
    // absent when one is.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Couldn't extract version from header string"),
              c.version == prj_convert::kNoVersion);
  }
}

TEST(ProjectHeader, CompressionIsTheFirstCompleteFieldAndDefaultsToCompressed) {
  struct Case {
    const char* name;
    std::string line;
    bool compressed;
    // A column of its own, because the answer true does not tell whether the header said yes or
    // the default was taken.
    bool logged;
  };
  // Only the lower case words yes and no count as values. COMPRESSION=NO is therefore no answer,
  // and the body is taken as compressed although a person would read the opposite.
  const std::vector<Case> cases = {
      {"yes", headerLine("|VERSION=4.6|COMPRESSION=yes|"), true, false},
      {"no", headerLine("|VERSION=4.6|COMPRESSION=no|"), false, false},
      {"an unknown value before no", headerLine("|COMPRESSION=maybe|COMPRESSION=no|"), false, false},
      {"without the closing bar", headerLine("|COMPRESSION=no"), true, true},
      {"upper case value", headerLine("|COMPRESSION=NO|"), true, true},
      {"no field", headerLine("|VERSION=4.6|"), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(parseHeaderCompression(c.line), c.compressed);
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Couldn't extract compression from header string"), c.logged);
  }
}

// ---- Refusals ----

TEST(ProjectFile, RefusesFilesItCannotRead) {
  // Complete XML of the current version, but without storepoints. A case built on it gets as far
  // as the search for storepoints unless its own change stops the read earlier.
  const std::string current = paddedXml("<project version=\"4.6\"/>");
  struct Case {
    const char* name;
    std::string data;
    const char* refusal;
    // Several causes share one sentence, and the log tells them apart: kMissingData is given for a
    // missing project element and for missing storepoints.
    const char* logged;
  };
  // With 4.6 as the current version, 4.7 is the nearest one that is too new, and 0.24 is the
  // newest one that is too old. The header is judged by itself: its version refuses the file even
  // though the root inside says 4.6. Without a version a header counts as unsupported, while a
  // root has a refusal of its own for that. A header line that is not recognised stays in front of
  // the XML, and the parser then fails on it.
  const std::vector<Case> cases = {
      {"header of a future minor version", withHeader("4.7", false, current), kFuture,
       "Future version of file format while loading"},
      {"header of a future major version", paddedAfterStream(withHeader("5.0", true, current)), kFuture,
       "Future version of file format while loading"},
      {"header of the newest unsupported version", withHeader("0.24", false, current), kUnsupported,
       "Unsupported version of file format while loading"},
      {"header of an early version", paddedAfterStream(withHeader("0.1", true, current)), kUnsupported,
       "Unsupported version of file format while loading"},
      {"header without a version", headerLine("|COMPRESSION=no|") + "\n" + current, kUnsupported,
       "Unsupported version of file format while loading"},
      {"root of a future version", paddedXml("<project version=\"4.7\"/>"), kFuture,
       "Future version of file format while loading"},
      {"root of the newest unsupported version", paddedXml("<project version=\"0.24\"/>"), kUnsupported,
       "Unsupported version of file format while loading"},
      {"root of an early version", paddedXml("<project version=\"0.1\"/>"), kUnsupported,
       "Unsupported version of file format while loading"},
      {"root without a version", paddedXml("<project/>"), kNoVersionRefusal, "File is missing version information."},
      {"root version of three numbers", paddedXml("<project version=\"4.6.1\"/>"), kNoVersionRefusal,
       "File is missing version information."},
      {"root version with a leading letter", paddedXml("<project version=\"v4.6\"/>"), kNoVersionRefusal,
       "File is missing version information."},
      {"no project element", paddedXml("<schedule version=\"4.6\"/>"), kMissingData,
       "Could not find <project> element in file"},
      {"no storepoint", current, kMissingData, "Could not find any storepoint in file"},
      {"unclosed root", paddedXml("<project version=\"4.6\">"), kParseError, "Doc parser error. Tinyxml2 error code: "},
      {"nothing before the zero byte", std::string(200, '\0'), kParseError, "Doc parser error. Tinyxml2 error code: "},
      {"header line ending in CR LF is not a header", headerLine("|VERSION=4.6|COMPRESSION=no|") + "\r\n" + current,
       kParseError, "Doc parser error. Tinyxml2 error code: "},
      {"127 bytes without a zero byte", std::string(127, ' '), kTooSmall, "File too small to be valid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(refusalOf(c.data), c.refusal);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(ProjectFile, ParserErrorsAreLoggedWithTheParsersDetail) {
  LogCapture log;
  // The closing tag does not match the open one. The caller gets only the general sentence; the
  // error code and the parser's own text go to the log.
  EXPECT_EQ(refusalOf(paddedXml("<project version=\"4.6\"><a></b></project>")), kParseError);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Doc parser error. Tinyxml2 error code: "));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "  Error string 1: "));
}

TEST(ProjectFile, ACompressedBodyThatDoesNotInflateIsACorruptFileWithZlibsAccountLogged) {
  const std::string intact = fileBytes(*smallProject(), true);
  std::string flipped = intact;
  // A zlib stream ends in a check value of four bytes, so the tenth byte from the end is still
  // compressed data. What goes wrong there depends on the bit pattern that is hit.
  flipped[flipped.size() - 10] ^= 0x5A;
  std::string badCheck = intact;
  // The last byte belongs to the check value: all the data inflates, and only the comparison at
  // the end fails.
  badCheck.back() ^= 0x01;
  struct Case {
    const char* name;
    std::string file;
    const char* logged;
  };
  // The header line stays whole in each case, so the reader does expect compressed data and goes
  // on to inflate it. Two thirds of the file still hold the header and the start of the stream.
  const std::vector<Case> cases = {
      {"a bad data check", badCheck, "incorrect data check"},
      {"a truncated stream", intact.substr(0, intact.size() * 2 / 3), "The compressed data ends early"},
      // Whatever zlib makes of it.
      {"a flipped byte", paddedAfterStream(flipped), "The compressed data "},
      {"no stream at all", serializeProjectHeader(true) + std::string(128, 'x'), "The compressed data is damaged"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The caller cannot tell damaged compression from broken XML, as both give the same sentence.
    // Only the log names the cause.
    EXPECT_EQ(refusalOf(c.file), kParseError);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not decompress the file: "));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(ProjectFile, ABodyInflatingPastTheLimitIsACorruptFile) {
  const std::string body = fileBytes(*smallProject(), false);
  // The stream without a header line, because inflateProjectBody takes just the compressed body.
  const std::string stream = deflateBytes(body).value();
  LogCapture log;
  try {
    // One byte less than the body needs must fail. The last check of the test gives exactly the
    // body's size and succeeds, so the limit itself is still allowed.
    inflateProjectBody(stream, {.maxSize = body.size() - 1});
    ADD_FAILURE() << "inflated past the limit";
  } catch (const deserialization_user_error& refusal) {
    EXPECT_STREQ(refusal.what(), kParseError);
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "The compressed data inflates to more than the limit"));
  EXPECT_EQ(inflateProjectBody(stream, {.maxSize = body.size()}).view(), body);
}

TEST(ProjectFile, TheZeroByteTheReaderAppendsCountsTowardsTheSmallestSize) {
  // 127 bytes of XML without storepoints: big enough to be parsed once the
  // reader has added its zero byte, and then refused for what it lacks.
  const std::string xml = "<?xml version=\"1.0\"?><project version=\"4.6\"/>";
  struct Case {
    const char* name;
    std::size_t size;
    const char* refusal;
  };
  const std::vector<Case> cases = {{"126 bytes", 126, kTooSmall}, {"127 bytes", 127, kMissingData}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanks behind the root element bring the file to the wanted size without changing what the
    // XML says. With the appended zero byte, 126 bytes count as 127 and are too few, while 127
    // bytes count as 128 and are enough.
    const ScratchFile file(xml + std::string(c.size - xml.size(), ' '));
    try {
      readFromPath(file.path);
      ADD_FAILURE() << "read";
    } catch (const deserialization_user_error& error) {
      EXPECT_STREQ(error.what(), c.refusal);
    }
  }
}

TEST(ProjectFile, PathThatCannotBeOpenedGivesNoProjectAndLogsThePath) {
  LogCapture log;
  const ReadSteps read = readFromPath("/nonexistent folder/a&b.ovx");
  // A file that cannot be opened gives a null project and no exception, unlike one that is opened
  // and then refused. Callers have to handle both.
  EXPECT_EQ(read.project, nullptr);
  // The log shows the path in quotes and with its ampersand doubled, so a&b.ovx has to be looked
  // for as a&&b.ovx.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not CreateFile() while deserializing '\"/nonexistent folder/a&&b.ovx\"'"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CreateFile failed. Error: No such file or directory(2)"));
}

TEST(ProjectFile, UnreadableHandleIsRefused) {
  LogCapture log;
  try {
    // No open file has the handle -1, so reading fails at once. This is a refusal by exception,
    // not the null project that an unopened path gives.
    loadProjectFromHandle(-1, base::silentProgress());
    ADD_FAILURE() << "read";
  } catch (const deserialization_user_error& error) {
    EXPECT_STREQ(error.what(), "Could not read file");
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "File read error using ReadFile()."));
}

// ---- Reading ----

TEST(ProjectFile, ReadsEveryFormOfTheContainer) {
  const auto project = smallProject("Plan");
  // Ends in the zero byte that the writer puts behind the XML; one of the cases cuts it off to
  // show that the reader does not depend on it.
  const std::string plain = fileBytes(*project, false);
  struct Case {
    const char* name;
    std::string data;
    bool compressed;
  };
  // The same project lies in every form, so title and uuid must come out alike, and only the
  // remembered compression differs. A header without a compression field means compressed, which
  // is why that case carries a deflated body. Version 0.25 is the direct neighbour of 0.24, the
  // newest one refused above.
  const std::vector<Case> cases = {
      {"plain, no header", plain, false},
      {"plain without its zero byte", plain.substr(0, plain.size() - 1), false},
      {"written compressed", fileBytes(*project, true), true},
      {"header saying no", withHeader("4.6", false, plain), false},
      {"header of an older supported version", withHeader("3.9", true, plain), true},
      {"header of the oldest supported version", withHeader("0.25", false, plain), false},
      {"header without a compression field", headerLine("|VERSION=4.6|") + "\n" + deflateBytes(plain).value(), true},
      {"compressed with bytes after the stream", fileBytes(*project, true) + std::string(3, '\0'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = parseProjectFile(base::silentProgress(), c.data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->title, "Plan");
    // The form a file was read in is kept in the project.
    EXPECT_EQ(read->compressFile, c.compressed);
    ASSERT_EQ(read->getStorepoints().size(), 1u);
    EXPECT_EQ(read->getStorepoints().front()->uuid, project->getStorepoints().front()->uuid);
  }
}

TEST(ProjectFile, OldCompressedTextIsConvertedFromWindows1252) {
  // The title "café" in the XML, its é as the one windows-1252 byte.
  const std::string plain = fileBytes(*smallProject("caf\xE9"), false);
  struct Case {
    const char* version;
    std::string title;
  };
  // The border lies between 2.9 and 3.0. Before it the byte E9 is converted to C3 A9; from 3.0 on
  // the text is taken as it stands, even where a single E9 is not valid UTF-8.
  const std::vector<Case> cases = {{"2.9", "caf\xC3\xA9"}, {"0.53", "caf\xC3\xA9"}, {"3.0", "caf\xE9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const auto read = parseProjectFile(base::silentProgress(), withHeader(c.version, true, plain));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->title, c.title);
  }
  // A plain file is UTF-8 whatever its header says.
  const auto read = parseProjectFile(base::silentProgress(), withHeader("2.9", false, plain));
  EXPECT_EQ(read->title, "caf\xE9");
}

TEST(ProjectFile, ReportsElevenStepsInOrderAndTimesEachPhase) {
  const ScratchFile file(fileBytes(*smallProject(), true));
  LogCapture log;
  const ReadSteps read = readFromPath(file.path);
  ASSERT_NE(read.project, nullptr);
  // The first text is there twice because the reading of the file makes two reports. The list is
  // compared whole, so a missing, additional or swapped step fails the test.
  const std::vector<std::string> expected = {
      "Reading file",        "Reading file",        "Decompressing file", "Parsing file",
      "Loading Storepoints", "Loading Layouts",     "Loading Settings",   "Loading Activity Filters",
      "Loading Graphs",      "Loading CPM Checker", "Loading Update Mode"};
  EXPECT_EQ(read.steps, expected);
  for (const char* line :
       {"Time to read file into memory: ", "Time to parse xml ", "Time to create project from xml "}) {
    SCOPED_TRACE(line);
    // Counted rather than just looked for, so that a phase timed twice is noticed too.
    EXPECT_EQ(log.count(google::GLOG_INFO, line), 1);
  }
}

TEST(ProjectFile, TheStepsAreCountedOfElevenAndAParseInMemoryStartsAtTheThird) {
  const std::string bytes = fileBytes(*smallProject(), true);
  const ScratchFile file(bytes);
  const CountingObserver fromPath;
  ASSERT_NE(loadProjectFromPath(file.path, fromPath), nullptr);
  ASSERT_EQ(fromPath.reports.size(), 11u);
  for (std::size_t i = 0; i < fromPath.reports.size(); ++i) {
    SCOPED_TRACE(fromPath.reports[i].text);
    // Steps are counted from one: the first report says 1 of 11 and the last one 11 of 11.
    EXPECT_EQ(fromPath.reports[i].done, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(fromPath.reports[i].total, 11);
  }
  const CountingObserver inMemory;
  ASSERT_NE(parseProjectFile(inMemory, bytes), nullptr);
  // The two steps for reading the file fall away, which leaves 11 - 2 = 9 reports. The numbering
  // does not move up: the first report still says 3 and the last one 11, so the same step has the
  // same number on both ways.
  ASSERT_EQ(inMemory.reports.size(), 9u);
  EXPECT_EQ(inMemory.reports.front(), (CountingObserver::Report{"Decompressing file", 3, 11}));
  EXPECT_EQ(inMemory.reports.back(), (CountingObserver::Report{"Loading Update Mode", 11, 11}));
}

TEST(ProjectFile, AReadStopsBeforeItsNextStepWhenTheObserverAsks) {
  const ScratchFile file(fileBytes(*smallProject(), true));
  struct Case {
    const char* stopAfter;
    std::size_t reports;
  };
  // The number of reports is the place of the text in the order of steps: Parsing file is the
  // fourth and Loading Layouts the sixth. Reading file is reported twice, but the observer asks to
  // stop at the first of the two, so that read ends with one report.
  const Case cases[] = {{"Reading file", 1}, {"Parsing file", 4}, {"Loading Layouts", 6}, {"Loading CPM Checker", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAfter);
    const CountingObserver observer(c.stopAfter);
    LogCapture log;
    // A stopped read throws instead of returning null, so it cannot be mistaken for a file that
    // could not be opened.
    EXPECT_THROW(loadProjectFromPath(file.path, observer), base::operation_cancelled);
    ASSERT_EQ(observer.reports.size(), c.reports);
    EXPECT_EQ(observer.reports.back().text, c.stopAfter);
    // Nothing after the stop: no project was finished.
    EXPECT_EQ(log.count(google::GLOG_INFO, "Time to create project from xml "), 0);
  }
}

TEST(ProjectFile, ARefusalCarriesTheLineTheReaderStoppedAt) {
  struct Case {
    const char* name;
    std::string data;
    base::FileLocation location;
  };
  const std::vector<Case> cases = {
      {"an attribute without quotes", paddedXml("<project version=\"4.6\">\n<a/>\n<b c=1/>\n</project>"), {.line = 3}},
      {"a root without a version",
       paddedXml("\n\n<project>\n</project>"),
       {.line = 3, .record = "project", .field = "version"}},
      {"no storepoint", paddedXml("<project version=\"4.6\"/>"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseProjectFile(base::silentProgress(), c.data);
      ADD_FAILURE() << "no refusal";
    } catch (const deserialization_user_error& refusal) {
      EXPECT_EQ(refusal.location(), c.location);
    }
  }
}

// A value that does not convert, in any section, reaches the caller as the
// file's conversion error naming the element, its line and, where the reader
// knows it, the attribute.
TEST(ProjectFile, AValueThatDoesNotConvertNamesItsElementAndLine) {
  auto project = smallProject();
  // One case spoils an activity's date, and for that there has to be an activity.
  project->getActiveActivityManager()->addActivity(schedule::Activity("A1", schedule::BaseUnit::Days));
  struct Case {
    const char* name;
    std::string path;
    const char* attribute;
    const char* value;
    // The attribute, when the reader names it.
    const char* field;
  };
  // For the ID increment the expected field is empty: the failure names the storepoint and its
  // line, but not the attribute. The other cases expect the attribute that is spoiled.
  const std::vector<Case> cases = {
      {"a storepoint's start", "storepoints/storepoint", "start", "soon", "start"},
      {"a storepoint's ID increment", "storepoints/storepoint", "id_increment", "many", ""},
      {"an activity's date", "storepoints/storepoint/activities/activity", "current_start", "soon", "current_start"},
      {"a CPM checker limit", "cpm_checker/parameters", "open_starts", "one", "open_starts"},
      {"a filter's comparison", "filters/filter/criteria", "equality", "is like", "equality"},
      {"a filter's number", "filters/filter/criteria", "value1", "5x", "value1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string record;
    const std::string bytes = converttest::editedBytesOnLines(*project, [&](tinyxml2::XMLElement* root) {
      // The filter is added in every case with values that can be read, so that the two filter
      // cases have something to spoil and the others differ only in the one value set at the end.
      tinyxml2::XMLElement* filter = root->FirstChildElement("filters")->InsertNewChildElement("filter");
      filter->SetAttribute("name", "Late");
      tinyxml2::XMLElement* criteria = filter->InsertNewChildElement("criteria");
      criteria->SetAttribute("type", "Number");
      criteria->SetAttribute("field", "Total Float");
      criteria->SetAttribute("equality", "Less Than");
      criteria->SetAttribute("value1", "5");
      tinyxml2::XMLElement* element = root;
      std::string path = c.path;
      // Goes down one name at a time: storepoints/storepoint gives first storepoints, then
      // storepoint. At the last name no slash is found, the whole rest is taken and the path
      // becomes empty, which ends the loop. The record then holds the last name, the one the
      // failure has to give.
      while (!path.empty()) {
        record = path.substr(0, path.find('/'));
        path.erase(0, std::min(path.size(), record.size() + 1));
        element = element->FirstChildElement(record.c_str());
        // An assertion in the lambda leaves only the lambda, not the test.
        ASSERT_NE(element, nullptr) << record;
      }
      element->SetAttribute(c.attribute, c.value);
    });
    try {
      parseProjectFile(base::silentProgress(), bytes);
      ADD_FAILURE() << "no failure";
    } catch (const conversion_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.value), std::string::npos) << failure.what();
      EXPECT_EQ(failure.location().record, record);
      EXPECT_EQ(failure.location().field, c.field);
      // The line is worked out from the spoiled value in the finished text, so the test does not
      // depend on how many lines the writer puts in front of it.
      EXPECT_EQ(failure.location().line, converttest::lineOf(bytes, std::string(c.attribute) + "=\"" + c.value + "\""));
    }
  }
}

// A large file's activities and relationships are carved out and streamed
// apart from the rest of the document; a failure anywhere after them, or in
// them, still names its line in the file.
TEST(ProjectFile, AFailureAfterOrInCarvedSectionsNamesItsLineInTheFile) {
  auto project = smallProject();
  // With a second storepoint there are activities and relationships in front of other content, so
  // a line count that forgot the carved text would come out too low.
  project->createStorepoint("Baseline", true);
  for (const auto& storepoint : project->getStorepoints()) {
    schedule::ActivityManager& schedule = *storepoint->activityManager;
    std::vector<schedule::Activity*> added;
    for (const char* id : {"A1", "A2", "A3", "A4"}) {
      added.push_back(schedule.addActivity(schedule::Activity(id, schedule::BaseUnit::Days)));
      ASSERT_NE(added.back(), nullptr);
    }
    // Links each activity to the one before it, so the loop starts at 1: A1 to A2, A2 to A3 and A3
    // to A4. Both kinds of carved section then have content in each storepoint.
    for (std::size_t at = 1; at < added.size(); ++at) {
      schedule::Relationship relationship(added[at - 1], added[at]);
      relationship.setType(schedule::Relationship::FS);
      ASSERT_EQ(schedule.addRelationship(relationship, true), schedule::RelationshipStatus::RelationshipAdded);
    }
  }
  struct Case {
    const char* name;
    // The element's path from the root, the n-th of its name at each step (1 first).
    std::vector<std::pair<const char*, int>> path;
    const char* attribute;
    const char* value;
  };
  // The first three values lie outside the carved sections but behind at least one of them, so
  // their lines are right only if the carved text is counted in. The other three lie inside: at
  // the start of a section, further on in it, and in the second storepoint, where everything in
  // front has to be counted as well.
  const std::vector<Case> cases = {
      {"the second storepoint, after the first one's sections",
       {{"storepoints", 1}, {"storepoint", 2}},
       "start",
       "soon"},
      {"a filter, after every carved section", {{"filters", 1}, {"filter", 1}, {"criteria", 1}}, "value1", "5x"},
      {"a CPM checker limit, after every carved section",
       {{"cpm_checker", 1}, {"parameters", 1}},
       "open_starts",
       "one"},
      {"the first activity of the first section",
       {{"storepoints", 1}, {"storepoint", 1}, {"activities", 1}, {"activity", 1}},
       "current_start",
       "soon"},
      {"a later piece of the first section",
       {{"storepoints", 1}, {"storepoint", 1}, {"activities", 1}, {"activity", 3}},
       "current_start",
       "soon"},
      {"an activity of the second storepoint",
       {{"storepoints", 1}, {"storepoint", 2}, {"activities", 1}, {"activity", 4}},
       "current_start",
       "soon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Parse copies the text into the document, so the temporary string may go at the end of the
    // statement.
    ASSERT_EQ(document.Parse(fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = document.RootElement();
    tinyxml2::XMLElement* filter = root->FirstChildElement("filters")->InsertNewChildElement("filter");
    filter->SetAttribute("name", "Late");
    tinyxml2::XMLElement* criteria = filter->InsertNewChildElement("criteria");
    for (const auto& [name, value] :
         {std::pair{"type", "Number"}, {"field", "Total Float"}, {"equality", "Less Than"}, {"value1", "5"}}) {
      criteria->SetAttribute(name, value);
    }
    tinyxml2::XMLElement* element = root;
    for (const auto& [name, nth] : c.path) {
      element = element->FirstChildElement(name);
      // Starts at the first element of the name and moves on n - 1 times: for 1 the loop does
      // nothing, for 3 it takes two steps. It stops at a null element, which the assertion then
      // reports.
      for (int skip = 1; skip < nth && element != nullptr; ++skip) element = element->NextSiblingElement(name);
      ASSERT_NE(element, nullptr) << name << " " << nth;
    }
    element->SetAttribute(c.attribute, c.value);
    // One element a line, as a hand-edited file has them.
    tinyxml2::XMLPrinter printer(nullptr, false);
    document.RootElement()->Accept(&printer);
    // Only the root was printed, so the declaration is put in front by hand and takes the first
    // line.
    const std::string text = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n" + printer.CStr();
    {
      // The reading in pieces does carve this file.
      tinyxml2::XMLDocument rest(true, tinyxml2::PRESERVE_WHITESPACE);
      // If the file were not carved, the test could pass by way of the ordinary reading and say
      // nothing about lines behind carved text. The reading below is given the same 1.
      CarvedSections carved(1);
      ASSERT_TRUE(carved.parse(rest, text));
    }
    // The value's line, counted by hand: the element holds its attributes on its own line.
    const std::string written = std::string(c.attribute) + "=\"" + c.value + "\"";
    // Only one value is spoiled in each case, so the first place where this text is found is the
    // right one.
    const std::size_t at = text.find(written);
    ASSERT_NE(at, std::string::npos);
    const std::int64_t line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    try {
      parseProjectFileInPieces(base::silentProgress(), text, 1);
      ADD_FAILURE() << "no failure";
    } catch (const conversion_error& failure) {
      EXPECT_EQ(failure.location().line, line) << failure.location();
      EXPECT_EQ(failure.location().record, c.path.back().first);
    }
  }
}

// An activity date outside the years the schedule works in refuses the file
// with the sentence every importer gives, at the activity's line.
TEST(ProjectFile, AnActivityDateOutsideTheSchedulingYearsIsRefusedAtItsLine) {
  auto project = smallProject();
  project->getActiveActivityManager()->addActivity(schedule::Activity("A1", schedule::BaseUnit::Days));
  struct Case {
    const char* name;
    const char* attribute;  // of the activity; empty: a constraint's date
    const char* value;
    const char* date;
  };
  // The years 1900 and 2200 are the outermost ones allowed, so 2201 is the first year too late.
  // The date column is what the message shows: the day without its time, so 1400-01-01T00:00:00 is
  // named as 1400-01-01.
  const Case cases[] = {
      {"a current start in 9999", "current_start", "9999-12-20T00:00:00", "9999-12-20"},
      {"a late finish in 1400", "late_finish", "1400-01-01T00:00:00", "1400-01-01"},
      {"a constraint in 2201", "", "2201-01-02", "2201-01-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = converttest::editedBytesOnLines(*project, [&](tinyxml2::XMLElement* root) {
      tinyxml2::XMLElement* activity = root->FirstChildElement("storepoints")
                                           ->FirstChildElement("storepoint")
                                           ->FirstChildElement("activities")
                                           ->FirstChildElement("activity");
      ASSERT_NE(activity, nullptr);
      // The date goes either into the activity itself or into a constraint below it. The return
      // keeps the constraint out of the first kind, so each case holds a single bad date.
      if (*c.attribute != '\0') {
        activity->SetAttribute(c.attribute, c.value);
        return;
      }
      tinyxml2::XMLElement* constraint = activity->InsertNewChildElement("constraint");
      constraint->SetAttribute("type", "MustStartOn");
      constraint->SetAttribute("datetime", c.value);
    });
    try {
      parseProjectFile(base::silentProgress(), bytes);
      ADD_FAILURE() << "no failure";
    } catch (const deserialization_user_error& failure) {
      EXPECT_EQ(std::string(failure.what()), std::string("Activity A1 has the date ") + c.date +
                                                 ", outside the years 1900 to 2200 that can be scheduled.");
      EXPECT_EQ(failure.location().record, "activity");
      // For the constraint the expected field is empty, matching the empty attribute of the case,
      // and the record is the activity all the same.
      EXPECT_EQ(failure.location().field, c.attribute);
      // The line is that of the activity's id. For the constraint this is the line of the activity
      // around it, not the constraint's own.
      EXPECT_EQ(failure.location().line, converttest::lineOf(bytes, "id=\"A1\""));
    }
  }
}

TEST(ProjectFile, AProjectWithoutLayoutsGetsTheDefaultLayoutActive) {
  const auto read = parseProjectFile(base::silentProgress(), fileBytes(*smallProject(), false));
  ASSERT_EQ(read->getLayouts().size(), 1u);
  EXPECT_EQ(read->getLayouts().front()->getName(), "Default Layout");
  ASSERT_NE(read->getActiveActivityManager(), nullptr);
  // The file holds a single storepoint, and that one must be active after the read without further
  // calls.
  EXPECT_EQ(read->getActiveStorepoint()->uuid, read->getStorepoints().front()->uuid);
}

TEST(ProjectFile, ReadsAFileThatArrivesInPieces) {
  // Each read of a sequenced-packet socket returns one packet: the reader
  // meets many short reads before the end.
  const std::string bytes = fileBytes(*smallProject(), true);
  // Both ends belong to this one thread. All packets are written before the reading starts, so
  // they have to wait in the socket until then, which limits how large the file may be.
  auto sockets = platform::packetSocketPair();
  ASSERT_TRUE(sockets);
  for (std::size_t at = 0; at < bytes.size(); at += 100) {
    // The last packet takes what is left: 250 bytes would go out as 100, 100 and 50.
    const std::size_t size = std::min<std::size_t>(100, bytes.size() - at);
    ASSERT_EQ(platform::writeSome(sockets->second.get(), bytes.data() + at, size), static_cast<std::ptrdiff_t>(size));
  }
  // Closing the writing end gives the reader its end of file; with it open, the read after the
  // last packet would wait for ever.
  sockets->second.close();
  const auto read = loadProjectFromHandle(sockets->first.get(), base::silentProgress());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->title, "Plan");
}

// ---- Round trips ----

TEST(ProjectFile, RoundTripsASmallProjectPlainAndCompressed) {
  const auto project = smallProject("Round trip");
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    const std::string bytes = fileBytes(*project, compress);
    const ScratchFile file(bytes);
    const ReadSteps read = readFromPath(file.path);
    ASSERT_NE(read.project, nullptr);
    EXPECT_EQ(read.project->title, "Round trip");
    EXPECT_EQ(read.project->compressFile, compress);
    ASSERT_EQ(read.project->getStorepoints().size(), 1u);
    // Single values are compared before the whole bytes, so that a difference is reported by the
    // name of what went wrong.
    const schedule::Storepoint& written = *project->getStorepoints().front();
    const schedule::Storepoint& back = *read.project->getStorepoints().front();
    EXPECT_EQ(back.name, written.name);
    EXPECT_EQ(back.uuid, written.uuid);
    EXPECT_EQ(back.creationTime, written.creationTime);
    EXPECT_EQ(back.activityManager->getCalendars().size(), written.activityManager->getCalendars().size());
    EXPECT_EQ(read.project->getLayouts().size(), 1u);
    // What was read writes the very file it was read from.
    EXPECT_EQ(fileBytes(*read.project, compress), bytes);
  }
}

TEST(ProjectFile, AStorepointThatCannotBeReadIsNamedInTheLoadReport) {
  auto project = smallProject();
  project->createStorepoint("Baseline", true);
  std::string bytes = fileBytes(*project, false);
  // The second storepoint loses its cost accounts section.
  const std::size_t baseline = bytes.find("name=\"Baseline\"");
  ASSERT_NE(baseline, std::string::npos);
  const std::size_t section = bytes.find("<cost_accounts", baseline);
  ASSERT_NE(section, std::string::npos);
  bytes.replace(section, std::string("<cost_accounts").size(), "<cost_accountz");
  const std::size_t closing = bytes.find("</cost_accounts>", section);
  // The closing tag is renamed along with the opening one. Otherwise the XML would be malformed,
  // and the whole file would be refused instead of one storepoint. A section written as a single
  // empty element has no closing tag to rename.
  if (closing != std::string::npos) bytes.replace(closing, std::string("</cost_accounts>").size(), "</cost_accountz>");

  LoadReport report;
  LogCapture log;
  const auto loaded = parseProjectFile(base::silentProgress(), bytes, {}, &report);
  ASSERT_NE(loaded, nullptr);
  // One unreadable storepoint does not refuse the file: the other one is kept, and the caller
  // learns of the loss through the report. A caller that passes no report has only the log to go
  // by.
  EXPECT_EQ(loaded->getStorepoints().size(), 1u);
  EXPECT_EQ(report.droppedStorepoints, std::vector<std::string>{"Baseline"});
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Storepoint 'Baseline' could not be read"));
  EXPECT_NE(loaded->getActiveActivityManager(), nullptr);
}
