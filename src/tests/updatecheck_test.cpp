/*
 * Runs the update check against a TLS server on the loopback interface and checks the request
 * sent, the flags and strings left in UpdateCheckResult, and the log. The fixture's tests start a
 * LoopbackServer with a canned reply, point a setup at it with setupFor and let checkForUpdates
 * fill the result. Version comparison and the program's own setup are tested without a server. An
 * update sets updateAvailable and finished, an error sets failed, and being up to date sets none
 * of the three.
 */
#include "ground/updatecheck.h"

#include "ground/net/networkservice.h"
#include "ground/serviceaddresses.h"
#include "logcapture.h"
#include "loopbackserver.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <chrono>
#include <regex>
#include <thread>

using namespace orvanto;
using nettest::LoopbackServer;

namespace {

constexpr ProductVersion kRunning{4, 0, 5, 120};

std::string stableReply(const std::string& version, bool withBlog = true, bool withUrl = true,
                        const std::string& url = "https://downloads.example.com/orvanto.deb") {
  std::string body = "Windows:\n  stable:\n    version: 9.9.9.9\nLinux:\n  stable:\n    version: " + version +
                     "\n    filename: orvanto-" + version + ".deb\n";
  if (withBlog) body += "    blog: https://example.com/notes/" + version + "\n";
  if (withUrl) body += "    url: " + url + "\n";
  return body;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckSetup setupFor(const LoopbackServer& server) const {
    UpdateCheckSetup setup;
    setup.address = server.url("");
    setup.running = kRunning;
    setup.platform = programUpdateCheckSetup().platform;
    setup.caFile = nettest::TestCertificates::get().authorityFile();
    setup.network = network_;
    return setup;
  }

  std::shared_ptr<net::NetworkService> network_ = std::make_shared<net::NetworkService>();
};

}  // namespace

TEST(UpdateCheckVersion, ANewerVersionIsGreaterPartByPartAsNumbers) {
  struct Case {
    const char* running;
    const char* offered;
    bool newer;
  };
  const std::vector<Case> cases = {
      {"4.0.5.120", "4.0.5.121", true},     {"4.0.5.120", "4.0.10.1", true},   {"4.0.5.120", "5.0.0.0", true},
      {"4.1.0.0", "4.0.9.9", false},        {"4.0.5.120", "4.0.5.120", false}, {"4.0.5.120", "4.1", false},
      {"4.0.5.120", "4.1.0.0-beta", false}, {"4.0.5.120", "", false},          {nullptr, "9.0.0.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running ? c.running : "none") + " / " + c.offered);
    const auto running = c.running ? parseVersionString(c.running) : std::nullopt;
    EXPECT_EQ(isNewerVersion(c.offered, running), c.newer);
  }
}

TEST_F(UpdateCheckTest, TheRequestIsExactlyTheServicesInsideTls) {
  LoopbackServer server({.reply = nettest::httpReply(200, stableReply("4.0.5.120"))});
  UpdateCheckResult result;
  checkForUpdates(result, setupFor(server));

  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  // The expected header is built from this machine's kernel release cut down to two numbers, so
  // the test holds on any Linux kernel.
  const std::string kernel = kernelVersion(system.release);
  ASSERT_TRUE(std::regex_match(kernel, std::regex("[0-9]+\\.[0-9]+")));
  const auto received = server.waitForRequests(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0],
            "GET /current_versions.php?format=yaml&version=4.0.5.120 HTTP/1.0\r\nHost: localhost\r\nAccept: "
            "*/*\r\nX-PF: Linux " +
                kernel + "\r\nConnection: close\r\n\r\n");
  EXPECT_FALSE(result.failed);
  // The offered version equals the running one, and finished stays false: it marks an update ready
  // to be read, not merely the end of the check.
  EXPECT_FALSE(result.finished);

  // Without version information the request says "0.0.0.0"; a path in the
  // address comes before the service's own.
  LoopbackServer second({.reply = nettest::httpReply(200, stableReply("9.0.0.0"))});
  UpdateCheckSetup setup = setupFor(second);
  setup.running.reset();
  // The slash that ends the address must not be doubled when the service's path is joined to it.
  setup.address = second.url("/svc/");
  UpdateCheckResult none;
  checkForUpdates(none, setup);
  // The first 58 characters run up to and including the space after the target, so the version is
  // compared to its end.
  EXPECT_EQ(second.waitForRequests(1).at(0).substr(0, 58),
            "GET /svc/current_versions.php?format=yaml&version=0.0.0.0 ");
  EXPECT_FALSE(none.updateAvailable);
  EXPECT_FALSE(none.failed);
}

TEST_F(UpdateCheckTest, RepliesGiveAnUpdateNothingOrAFailure) {
  enum Expect { Update, Latest, Failed };
  struct Case {
    const char* what;
    std::string reply;
    Expect expect;
    const char* log;
  };
  const std::string plainUrl = "http://downloads.example.com/orvanto.deb";
  const std::vector<Case> cases = {
      {"revision decides", nettest::httpReply(200, stableReply("4.0.5.121")), Update, "Update 4.0.5.121 is available"},
      {"body to the close", nettest::httpReply(200, stableReply("4.0.10.1"), false), Update,
       "Update 4.0.10.1 is available"},
      {"no blog", nettest::httpReply(200, stableReply("4.0.6.0", false)), Update, "Update 4.0.6.0 is available"},
      {"older", nettest::httpReply(200, stableReply("4.0.4.999")), Latest, "Running latest version"},
      {"not four numbers", nettest::httpReply(200, stableReply("4.1")), Latest, "Running latest version"},
      {"no url", nettest::httpReply(200, stableReply("4.0.6.0", true, false)), Failed, "Exception ("},
      {"download in the clear", nettest::httpReply(200, stableReply("4.0.6.0", true, true, plainUrl)), Failed,
       "Exception ("},
      {"version not a scalar",
       nettest::httpReply(200,
                          "Linux:\n  stable:\n    version: [4]\n    filename: f\n    url: "
                          "https://e.com/\n"),
       Failed, "Exception ("},
      {"number too large", nettest::httpReply(200, stableReply("4.99999999999.0.0")), Failed, "Exception ("},
      {"404", nettest::httpReply(404, stableReply("9.0.0.0")), Failed, "Status not 200 during update check"},
      {"500", nettest::httpReply(500, ""), Failed, "Status not 200 during update check"},
      {"empty body", nettest::httpReply(200, ""), Failed, "Error parsing update check YAML document"},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", Failed, "Invalid response during update check"},
      {"body over 64 KiB", nettest::httpReply(200, stableReply("9.0.0.0") + "#" + std::string(70000, 'x') + "\n"),
       Failed, "Exception ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server({.reply = c.reply});
    LogCapture log;
    UpdateCheckResult result;
    checkForUpdates(result, setupFor(server));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Querying Orvanto website for updates"));
    // Failures must appear at ERROR level and the two ordinary outcomes at INFO.
    EXPECT_TRUE(log.contains(c.expect == Failed ? google::GLOG_ERROR : google::GLOG_INFO, c.log));
    EXPECT_EQ(result.failed.load(), c.expect == Failed);
    EXPECT_EQ(result.updateAvailable.load(), c.expect == Update);
    // finished is the flag to read first: an acquire load that sees a release store also makes the
    // strings written before that store visible to the reading thread.
    EXPECT_EQ(result.finished.load(std::memory_order_acquire), c.expect == Update);
    if (c.expect == Update) {
      const std::string version = std::string(c.log).substr(7, std::string(c.log).find(" is") - 7);
      EXPECT_EQ(result.fileName, "orvanto-" + version + ".deb");
      EXPECT_EQ(result.downloadUrl, "https://downloads.example.com/orvanto.deb");
      // The blog line is optional, and without it the notes address stays empty while the update
      // still counts.
      EXPECT_EQ(result.notesUrl,
                c.reply.find("blog") != std::string::npos ? "https://example.com/notes/" + version : "");
    } else {
      // No partial result may remain, even where the reply held a file name but its download
      // address was missing or refused.
      EXPECT_TRUE(result.fileName.empty() && result.notesUrl.empty() && result.downloadUrl.empty());
    }
  }
}

TEST_F(UpdateCheckTest, NoAddressTurnsTheCheckOffAndAnUntrustedServerFails) {
  LoopbackServer server({.reply = nettest::httpReply(200, stableReply("9.0.0.0"))});
  {
    LogCapture log;
    UpdateCheckSetup setup = setupFor(server);
    // An empty address ends the check before any connection is made, and being turned off is not
    // reported as a failure.
    setup.address.clear();
    UpdateCheckResult result;
    checkForUpdates(result, setup);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "Update check disabled"));
    EXPECT_FALSE(log.contains(google::GLOG_INFO, "Querying"));
    EXPECT_FALSE(result.failed || result.finished || result.updateAvailable);
    EXPECT_EQ(server.connections(), 0);
  }
  struct Case {
    const char* what;
    std::string address;
    std::filesystem::path caFile;
  };
  // The first case leaves the CA file empty, so the test authority is unknown. The second reaches
  // the same server under a name its certificate doesn't cover. The last two have no TLS at all.
  const std::vector<Case> cases = {
      {"test CA not trusted", server.url(""), {}},
      {"wrong host name", "https://127.0.0.1:" + std::to_string(server.port()),
       nettest::TestCertificates::get().authorityFile()},
      {"plain http", "http://localhost:" + std::to_string(server.port()),
       nettest::TestCertificates::get().authorityFile()},
      {"plain http elsewhere", "http://updates.example.com", nettest::TestCertificates::get().authorityFile()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    UpdateCheckSetup setup = setupFor(server);
    setup.address = c.address;
    setup.caFile = c.caFile;
    UpdateCheckResult result;
    checkForUpdates(result, setup);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Exception ("));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, ") during update check"));
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.finished || result.updateAvailable);
  }
  // The connection must be refused before the request is written, so the server has received no
  // request from any of these cases.
  EXPECT_TRUE(server.waitForRequests(0).empty());
}

TEST_F(UpdateCheckTest, ASilentServerFailsAfterTheLimitOrAtOnceWhenCancelled) {
  LoopbackServer silent({.behaviour = LoopbackServer::Behaviour::NeverAnswer});
  UpdateCheckSetup setup = setupFor(silent);
  setup.limits.exchange = std::chrono::milliseconds(300);
  {
    LogCapture log;
    UpdateCheckResult result;
    const auto start = std::chrono::steady_clock::now();
    checkForUpdates(result, setup);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Exception ("));
  }
  // With five minutes allowed, only the cancellation can end the second check within the two
  // seconds checked below.
  setup.limits.exchange = std::chrono::minutes(5);
  UpdateCheckResult result;
  std::thread worker([&] { checkForUpdates(result, setup); });
  // The server already holds the first check's request, so waiting for two means the worker's
  // request has arrived and cancel meets an exchange in progress.
  silent.waitForRequests(2);
  const auto start = std::chrono::steady_clock::now();
  result.cancel();
  // The worker uses result and setup by reference, so it must be joined before they go out of
  // scope.
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(result.failed);
}

TEST(UpdateCheckSetupTest, TheProgramAsksItsConfiguredServiceWithItsOwnVersion) {
  const char* saved = std::getenv(kUpdateCheckVariable);
  // Copied because setenv may invalidate the pointer getenv returned. The variable is put back
  // before the checks, so a failing ASSERT can't leave it changed for later tests.
  const std::string before = saved ? saved : "";
  setenv(kUpdateCheckVariable, "https://updates.example.com/orvanto", 1);
  const UpdateCheckSetup setup = programUpdateCheckSetup();
  if (saved)
    setenv(kUpdateCheckVariable, before.c_str(), 1);
  else
    unsetenv(kUpdateCheckVariable);
  EXPECT_EQ(setup.address, "https://updates.example.com/orvanto");
  EXPECT_EQ(setup.running, ProgramVersion::running().version());
  EXPECT_TRUE(std::regex_match(setup.platform, std::regex("Linux [0-9]+\\.[0-9]+")));
  const auto request = updateCheckRequest(setup);
  ASSERT_TRUE(request.has_value());
  // The configured address has no slash at its end, and the join supplies one.
  EXPECT_EQ(request->endpoint.target,
            "/orvanto/current_versions.php?format=yaml&version=" + ProgramVersion::running().versionString());
  EXPECT_EQ(request->limits.connect, std::chrono::seconds(10));
  EXPECT_EQ(request->limits.exchange, std::chrono::seconds(30));
  EXPECT_EQ(request->limits.bodyBytes, 64u * 1024);
}
