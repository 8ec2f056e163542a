// The built program, started as a user would start it: under the test's
// display, with a home of its own, stopped with SIGTERM.
#include "../temporaryhome.h"
#include "ground/serviceaddresses.h"
#include "helptesting.h"
#include "processtesting.h"
#include "projectfiletesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using coretest::TemporaryHome;

namespace {

// How long a start or an exit may take before the test calls it a hang. The
// program under the sanitizers starts in seconds on an idle machine and in
// tens of seconds beside the other GUI suites on a loaded one; only a hang
// should fail.
constexpr std::chrono::seconds kHangLimit(180);

// One run of the program; its standard error, where every log line also
// goes, is kept in a file.
class RunningProgram {
 public:
  RunningProgram(const fs::path& errors, const std::vector<std::string>& arguments)
      : errors_(errors), program_(commandLine(arguments), errors) {}

  platform::ProcessId pid() const { return program_.id(); }

  // The logged sentences so far, without glog's prefix, in order.
  std::vector<std::string> logged() const {
    static const std::regex prefix(R"(^[IWEF]\d{8} [0-9:.]+ +\d+ [^\]]+\] (.*)$)");
    std::vector<std::string> sentences;
    std::istringstream text(filetest::contentsOf(errors_));
    std::smatch match;
    for (std::string line; std::getline(text, line);) {
      if (std::regex_match(line, match, prefix)) sentences.push_back(match[1]);
    }
    return sentences;
  }

  bool hasLogged(const std::string& fragment) const {
    for (const std::string& sentence : logged()) {
      if (sentence.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  // Waits until the fragment is logged; a start-up that hangs fails instead
  // of stopping the tests.
  bool waitFor(const std::string& fragment) const {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!hasLogged(fragment)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // SIGTERM, then the exit code; -1 when it did not end normally in time.
  int terminate() {
    program_.askToEnd();
    return program_.waitForExit(kHangLimit).value_or(-1);
  }

 private:
  static std::vector<std::string> commandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {ORVANTO_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
  }

  fs::path errors_;
  // Killed and waited for when the test ends before it does.
  platform::ChildProcess program_;
};

}  // namespace

TEST(OrvantoApp, StartsAndClosesCleanlyOnSigterm) {
  TemporaryHome home;
  // A run that crashed before left its marker.
  const std::string crashed = "running." + std::to_string(platform::idOfAnEndedProcess());
  fs::create_directories(home.userData());
  filetest::putFile(home.userData() / crashed, "");

  // Without a report address the crash is not offered for a report.
  const helptest::ScopedVariable noReportAddress(orvanto::kReportVariable, "");

  RunningProgram program(home.root() / "stderr.txt", {});
  ASSERT_TRUE(program.waitFor("Finished application initialization"))
      << filetest::contentsOf(home.root() / "stderr.txt");
  EXPECT_TRUE(fs::exists(home.userData() / ("running." + std::to_string(program.pid()))));
  EXPECT_FALSE(fs::exists(home.userData() / crashed));
  EXPECT_TRUE(program.hasLogged("Previous run ended abnormally (" + crashed + ")"));
  EXPECT_TRUE(program.hasLogged("No report address: no crash report is offered"));
  EXPECT_TRUE(program.hasLogged("First execution of Orvanto detected."));
  EXPECT_TRUE(fs::is_symlink(home.documents() / "My Schedules" / "Samples"));
  EXPECT_TRUE(program.hasLogged("Orvanto version: 4.6.0.0"));
  EXPECT_FALSE(program.hasLogged("No help book"));

  EXPECT_EQ(program.terminate(), 0);
  const std::vector<std::string> logged = program.logged();
  ASSERT_GE(logged.size(), 2u);
  EXPECT_EQ(logged[logged.size() - 2], "Main frame closed");
  EXPECT_EQ(logged.back(), "Application exit complete");
  EXPECT_FALSE(fs::exists(home.userData() / ("running." + std::to_string(program.pid()))));
  // glog wrote its files into the user data folder.
  EXPECT_FALSE(fs::is_empty(home.userData() / "logs"));
  // The start window offered the installed samples, through the file history.
  const std::string config = filetest::contentsOf(home.configFile());
  const fs::path samples = fs::path(ORVANTO_PROGRAM).parent_path() / "Samples";
  for (const char* sample : {"Office building.ovx", "Small plan.ovx"}) {
    EXPECT_NE(config.find((samples / sample).string()), std::string::npos) << sample << " in\n" << config;
  }
}

TEST(OrvantoApp, OpensTheFirstProjectNamedOnTheCommandLine) {
  TemporaryHome home;
  const fs::path file = home.root() / "bridge.ovx";
  filetest::putFile(file, projectfiletest::fileBytes(*projectfiletest::smallProject("Bridge over the Wye"), true));

  RunningProgram program(home.root() / "stderr.txt", {file.string(), (home.root() / "ignored.ovx").string()});
  ASSERT_TRUE(program.waitFor("Finished application initialization"))
      << filetest::contentsOf(home.root() / "stderr.txt");
  EXPECT_TRUE(program.hasLogged("Opening file '" + file.string() + "'"));
  EXPECT_TRUE(program.hasLogged("Time to load project: "));
  EXPECT_FALSE(program.hasLogged("ignored.ovx"));
  EXPECT_EQ(program.terminate(), 0);
  EXPECT_EQ(program.logged().back(), "Application exit complete");
  // The file history went into the configuration at exit.
  EXPECT_NE(filetest::contentsOf(home.configFile()).find(file.string()), std::string::npos);
}

TEST(OrvantoApp, AsksForACrashReportBeforeGoingOnWhenAReportAddressIsSet) {
  TemporaryHome home;
  fs::create_directories(home.userData());
  filetest::putFile(home.userData() / ("running." + std::to_string(platform::idOfAnEndedProcess())), "");
  const helptest::ScopedVariable reportAddress(orvanto::kReportVariable, "https://reports.test/submit");

  RunningProgram program(home.root() / "stderr.txt", {});
  ASSERT_TRUE(program.waitFor("Offering a crash report")) << filetest::contentsOf(home.root() / "stderr.txt");
  // The "Fatal Error" dialog waits for its answer; start-up goes on after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(program.hasLogged("Finished application initialization"));
  EXPECT_FALSE(program.hasLogged("Sending report"));
}
