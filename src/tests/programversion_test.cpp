#include "ground/programversion.h"

#include "logcapture.h"
#include "systemidentity.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <vector>

using namespace orvanto;

// Text that is not exactly four dotted runs of digits gives nullopt; spaces are not trimmed and a
// sign is not accepted.
TEST(ProgramVersion, VersionStringsAreFourWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<ProductVersion> version;
  };
  const std::vector<Case> cases = {
      {"4.6.12.3", ProductVersion{4, 6, 12, 3}},
      {"0.0.0.0", ProductVersion{}},
      {"2147483647.0.0.1", ProductVersion{2147483647, 0, 0, 1}},
      {"4.6.1", std::nullopt},
      {" 4.6.0.0", std::nullopt},
      {"4.6.0.0 ", std::nullopt},
      {"4.6.0.0.1", std::nullopt},
      {"4..0.0", std::nullopt},
      {"-4.6.0.0", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseVersionString(c.text), c.version);
  }
  // The shape is right here but the last number does not fit, so the call throws instead of
  // returning nullopt. Callers have to expect both outcomes.
  EXPECT_THROW(parseVersionString("4.6.0.99999999999"), boost::bad_lexical_cast);
}

TEST(ProgramVersion, VersionsCompareMajorFirst) {
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_LT((ProductVersion{4, 5, 9, 9}), (ProductVersion{4, 6, 0, 0}));
  EXPECT_LT((ProductVersion{4, 6, 0, 0}), (ProductVersion{4, 6, 0, 1}));
  EXPECT_GT((ProductVersion{5, 0, 0, 0}), (ProductVersion{4, 99, 99, 99}));
}

TEST(ProgramVersion, TextsOfAProgramWithAndWithoutVersionInformation) {
  struct Case {
    const char* name;
    std::optional<ProductVersion> version;
    const char* versionString;
    const char* title;
    const char* userAgent;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"4.6.0.0", ProductVersion{4, 6, 0, 0}, "4.6.0.0", "Orvanto Project Manager 4",
       "Orvanto/4.6 (PC; Linux 6.1 x86_64) OrvantoProjectManager4/4.6.0.0", false},
      {"12.3.45.6", ProductVersion{12, 3, 45, 6}, "12.3.45.6", "Orvanto Project Manager 12",
       "Orvanto/12.3 (PC; Linux 6.1 x86_64) OrvantoProjectManager12/12.3.45.6", false},
      {"no version information", std::nullopt, "0.0.0.0", "Orvanto Project Manager",
       "Orvanto/0.0 (PC; Linux 6.1 x86_64) OrvantoProjectManager/0.0.0.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramVersion program(c.version);
    // The capture begins after the object is built, so the error expected for a missing version
    // has to come from the calls below and not from the constructor.
    LogCapture log;
    EXPECT_EQ(program.hasVersionInfo(), c.version.has_value());
    EXPECT_EQ(program.versionString(), c.versionString);
    EXPECT_EQ(program.appTitle(), c.title);
    EXPECT_EQ(program.userAgent("Linux 6.1 x86_64"), c.userAgent);
    EXPECT_EQ(program.productName(), "Orvanto");
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Could not retrieve version"), c.logged);
  }
}

TEST(ProgramVersion, FilesRecordTheVersionOnlyWhenItIsKnown) {
  const prj_convert::ProgramIdentity known = ProgramVersion(ProductVersion{4, 6, 0, 0}).identity();
  EXPECT_EQ(known.name, "Orvanto Project Manager");
  EXPECT_EQ(known.version, "4.6.0.0");
  const prj_convert::ProgramIdentity unknown = ProgramVersion(std::nullopt).identity();
  EXPECT_EQ(unknown.name, "Orvanto Project Manager");
  EXPECT_EQ(unknown.version, std::nullopt);
}

TEST(ProgramVersion, TheRunningProgramIsTheVersionItWasBuiltAs) {
  const ProgramVersion& running = ProgramVersion::running();
  // Stops here if the version is unknown, as the texts below would then be compared with the
  // fallback.
  ASSERT_TRUE(running.hasVersionInfo());
  EXPECT_EQ(running.versionString(), ORVANTO_VERSION_TEXT);
  EXPECT_EQ(currentProgramIdentity().version, running.versionString());
  EXPECT_EQ(currentProgramIdentity().name, "Orvanto Project Manager");
}

TEST(ProgramVersion, PlatformNamesTheKernelAndMachine) {
  const std::string os = osName();
  EXPECT_TRUE(os.starts_with("Linux ")) << os;
  // Two spaces mean three parts, as in "Linux 6.1 x86_64": a machine name or release containing a
  // space would break the format.
  EXPECT_EQ(std::count(os.begin(), os.end(), ' '), 2) << os;
  const std::optional<platform::SystemIdentity> system = platform::systemIdentity();
  ASSERT_TRUE(system);
  EXPECT_EQ(os, "Linux " + kernelVersion(system->release) + " " + system->machine);
  EXPECT_TRUE(ProgramVersion::running().userAgent().find("(PC; " + os + ") ") != std::string::npos);
}

// Both numbers and the dot between them are required, and whatever follows the minor number is
// dropped: "10.0-rc1" gives "10.0". A release that does not start this way, such as "6.", gives an
// empty string and not a partial version.
TEST(ProgramVersion, KernelVersionIsMajorAndMinorOfTheRelease) {
  struct Case {
    const char* release;
    const char* version;
  };
  const std::vector<Case> cases = {
      {"6.1.0-18-amd64", "6.1"},
      {"6.1", "6.1"},
      {"5.15.0", "5.15"},
      {"10.0-rc1", "10.0"},
      {"6", ""},
      {"6.", ""},
      {"-6.1", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    EXPECT_EQ(kernelVersion(c.release), c.version);
  }
}

TEST(ProgramVersion, TitleShowsEveryEditionButTheStandardOne) {
  EXPECT_EQ(titleWithEdition("Orvanto Project Manager 4", "Standard"), "Orvanto Project Manager 4");
  EXPECT_EQ(titleWithEdition("Orvanto Project Manager 4", "Professional"), "Orvanto Project Manager 4 [Professional]");
  // An empty edition is not treated as the standard one, so the brackets appear with nothing
  // between them.
  EXPECT_EQ(titleWithEdition("Orvanto Project Manager", ""), "Orvanto Project Manager []");
}
