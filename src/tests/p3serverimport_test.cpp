/*
 * Sends a project's P3 files to a conversion service as one multipart request and reads the reply
 * back as a project. The first two tests check the parts that need no server: boundary, body,
 * address and headers. The fixture's tests run whole imports against servers on the loopback
 * interface. Settings and project files have to be in place before import() is called; afterwards
 * the result, the steps, the log and the captured requests are compared. The recorded steps add up
 * over the imports of one test.
 */
#include "app/p3serverimport.h"

#include "ground/net/multipartpost.h"
#include "ground/net/networkservice.h"
#include "ground/settingsstore.h"
#include "logcapture.h"
#include "loopbackserver.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <regex>

using namespace orvanto;
using filetest::ScratchFolder;
using nettest::LoopbackServer;
using prj_convert::P3ImportStatus;

namespace {

struct Step {
  double fraction;
  std::string text;
  friend bool operator==(const Step&, const Step&) = default;
};

// The header and the body of a captured request.
std::pair<std::string, std::string> splitRequest(const std::string& request) {
  const auto end = request.find("\r\n\r\n");
  // Without a blank line the whole text counts as header, so a broken request shows up in the
  // comparison.
  if (end == std::string::npos) return {request, ""};
  // The header keeps the line break of its last line, so that each header line ends alike. The
  // blank line after it belongs to neither half.
  return {request.substr(0, end + 2), request.substr(end + 4)};
}

class P3ServerImportTest : public ::testing::Test {
 protected:
  P3ServerImportTest() : settings_(userFolder_.path(), applicationFolder_.path(), [] { return false; }) {
    // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be used
    // in a constructor.
    EXPECT_TRUE(settings_.loadSettings());
  }

  // The ordinary service at `address`, on `port`.
  void useService(const std::string& address, std::uint16_t port) {
    settings_.setStringSetting("convertserver.address", address);
    settings_.setStringSetting("convertserver.port", std::to_string(port));
  }

  void writeFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps line ends as given, and the temporary stream closes the file before an
    // import can read it.
    std::ofstream(projects_ / name, std::ios::binary) << bytes;
  }

  prj_convert::P3ImportResult import(const std::string& name, prj_convert::P3ImportOptions options = {}) {
    P3ServerAccess access;
    access.userAgent = "OrvantoTest/1.0";
    // The loopback servers use the tests' own certificates, so the authority behind them has to be
    // named for the TLS connection to be accepted.
    access.caFile = nettest::TestCertificates::get().authorityFile();
    access.network = network_;
    // Counted and not just noted, so a test can tell one call from several.
    access.onServerMissing = [this] { ++serverMissing_; };
    access.limits = limits_;
    return importP3ThroughServer(
        settings_, name, projects_.path(), options,
        [this](double fraction, const std::string& text) {
          steps_.push_back({fraction, text});
        },
        access);
  }

  // The folders are declared ahead of the settings because members are built in this order: the
  // settings' constructor needs both paths, and the folders must outlive it.
  ScratchFolder userFolder_;
  ScratchFolder applicationFolder_;
  ScratchFolder projects_;
  SettingsStore settings_;
  std::shared_ptr<net::NetworkService> network_ = std::make_shared<net::NetworkService>();
  // Empty unless a test wants shorter time limits.
  std::optional<net::Limits> limits_;
  std::vector<Step> steps_;
  int serverMissing_ = 0;
};

}  // namespace

TEST(MultipartUpload, BoundariesAreFreshAndTheBodyIsExact) {
  // Twenty-seven dashes, the fixed word and two numbers of nine digits each, neither of which may
  // start with a zero.
  const std::regex pattern("^-{27}orvbounds[1-9][0-9]{8}[1-9][0-9]{8}$");
  const std::string first = net::makeMultipartBoundary();
  const std::string second = net::makeMultipartBoundary();
  EXPECT_TRUE(std::regex_match(first, pattern)) << first;
  EXPECT_TRUE(std::regex_match(second, pattern)) << second;
  EXPECT_NE(first, second);

  ScratchFolder folder;
  // The explicit length keeps the NUL, and binary mode the line break, so the body has to carry
  // bytes that look like its own separators.
  std::ofstream(folder / "a.P3", std::ios::binary) << std::string("A\0\r\n", 4);
  std::ofstream(folder / "b.P3", std::ios::binary) << "bee";
  // Opened and closed without a write, which leaves an empty file.
  std::ofstream(folder / "empty.P3", std::ios::binary);
  // Writes out the expected part by hand. The field names count from 1: file1, file2, file3.
  const auto part = [](int index, const std::string& name, const std::string& bytes) {
    return "--B\r\nContent-Disposition: form-data; name=\"file" + std::to_string(index) + "\"; filename=\"" + name +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n";
  };
  // An empty file still gets its part, and the parts follow the order of the list.
  EXPECT_EQ(
      net::multipartBody("B", {folder / "a.P3", folder / "b.P3", folder / "empty.P3"}),
      part(1, "a.P3", std::string("A\0\r\n", 4)) + part(2, "b.P3", "bee") + part(3, "empty.P3", "") + "--B--\r\n");
  // With no files only the closing line is left.
  EXPECT_EQ(net::multipartBody("B", {}), "--B--\r\n");

  struct Refusal {
    std::filesystem::path file;
    std::string text;
  };
  // A quote, a backslash or a control character would break out of the quoted file name in the
  // part's header; the third one would even add a header line. None of these files exists, yet the
  // message speaks of the name, so names are checked before the files are read.
  const std::vector<Refusal> refusals = {
      {folder / "missing.P3", "Could not read file: " + (folder / "missing.P3").string()},
      {folder / "qu\"ote.P3", "invalid file name qu\"ote.P3"},
      {folder / "back\\slash.P3", "invalid file name back\\slash.P3"},
      {folder / "line\r\nX-Injected: 1.P3", "invalid file name line\r\nX-Injected: 1.P3"},
      {folder / "tab\t.P3", "invalid file name tab\t.P3"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.file.string());
    try {
      // A good file comes first, so one bad name refuses the whole body and not just its own part.
      net::multipartBody("B", {folder / "a.P3", r.file});
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), r.text);
    }
  }
}

TEST(P3ServerAddress, SettingsGiveTheServiceUrlAndTheOptionsItsHeaders) {
  ScratchFolder user, application;
  SettingsStore settings(user.path(), application.path(), [] { return false; });
  ASSERT_TRUE(settings.loadSettings());
  struct Case {
    const char* address;
    const char* port;
    bool developer;
    std::optional<std::string> url;
  };
  const std::vector<Case> cases = {
      {"convert.example.com", "80", false, "https://convert.example.com:443/p3/orvanto"},
      {"convert.example.com", "8443", false, "https://convert.example.com:8443/p3/orvanto"},
      {"https://convert.example.com/", "9000", false, "https://convert.example.com:9000/p3/orvanto"},
      {"http://convert.example.com", "80", false, "http://convert.example.com:80/p3/orvanto"},
      {"127.0.0.1", "39645", true, "http://127.0.0.1:39645/p3/orvanto"},
      {"localhost", "80", true, "http://localhost:80/p3/orvanto"},
      {"[::1]", "39645", true, "http://[::1]:39645/p3/orvanto"},
      {"", "80", false, std::nullopt},
      {"convert.example.com", "", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string prefix = c.developer ? "developer.convertserver." : "convertserver.";
    // The store is shared by the cases, so each one sets the switch and both addresses anew.
    settings.setBoolSetting("developer.convertserver.use", c.developer);
    settings.setStringSetting(prefix + "address", c.address);
    settings.setStringSetting(prefix + "port", c.port);
    // The other address is never the one taken.
    const std::string other = c.developer ? "convertserver." : "developer.convertserver.";
    settings.setStringSetting(other + "address", "other.example.com");
    settings.setStringSetting(other + "port", "1");
    EXPECT_EQ(p3ConversionServiceUrl(settings), c.url);
  }
  // An http address elsewhere than loopback is refused when used.
  EXPECT_FALSE(net::parseUrl("http://convert.example.com:80/p3/orvanto"));

  struct Headers {
    std::int32_t wbs;
    std::int32_t descriptions;
    const char* organization;
    const char* naming;
  };
  // Only the value 1 selects WBS or descriptions. The last case shows that 2 and -1 fall back to
  // the same headers as 0.
  for (const Headers& h :
       {Headers{0, 0, "ActivityCodes", "ShortCodes"}, Headers{1, 1, "WBS", "DescriptionsWhenAvailable"},
        Headers{2, -1, "ActivityCodes", "ShortCodes"}}) {
    const net::HeaderList expected = {{"X-Orvanto-P3-DefaultOrganization", h.organization},
                                      {"X-Orvanto-P3-CodeNaming", h.naming}};
    EXPECT_EQ(p3ConversionHeaders({h.wbs, h.descriptions}), expected);
  }
}

TEST_F(P3ServerImportTest, TheProjectsFilesGoUpAndTheConvertedProjectComesBack) {
  const std::string converted = projectfiletest::fileBytes(*projectfiletest::smallProject("Converted"), false);
  LoopbackServer server({.reply = nettest::httpReply(200, converted)});
  useService("https://localhost", server.port());
  writeFile("ABCDDIR.P3", "dir");
  // Lies in the same folder but starts with another project's name, so it must not go up.
  writeFile("OTHERACT.P3", "not this project");

  // The options ask for WBS but not for descriptions, which gives the WBS and ShortCodes headers
  // below.
  const auto result = import("ABCD", {1, 0});

  ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
  ASSERT_NE(result.project, nullptr);
  // The title comes from the reply, not from the name that was asked for.
  EXPECT_EQ(result.project->title, "Converted");
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.engineStatus, 0);
  const auto received = server.waitForRequests(1);
  ASSERT_EQ(received.size(), 1u);
  const auto [header, body] = splitRequest(received[0]);
  std::smatch boundary;
  // The boundary is random, so its form is checked here and its value taken over into the expected
  // header and body.
  ASSERT_TRUE(std::regex_search(header, boundary, std::regex("boundary=(-{27}orvbounds[0-9]{18})\r\n")));
  // The whole header is compared, so an extra header or another order fails too. Content-Length
  // has to match the bytes that really arrived.
  EXPECT_EQ(header, "POST /p3/orvanto HTTP/1.1\r\nHost: localhost:" + std::to_string(server.port()) +
                        "\r\nUser-Agent: OrvantoTest/1.0\r\nX-Orvanto-P3-DefaultOrganization: WBS\r\n"
                        "X-Orvanto-P3-CodeNaming: ShortCodes\r\nContent-Type: multipart/form-data; boundary=" +
                        boundary[1].str() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n");
  EXPECT_EQ(body, "--" + boundary[1].str() +
                      "\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"ABCDDIR.P3\"\r\n"
                      "Content-Type: application/octet-stream\r\n\r\ndir\r\n--" +
                      boundary[1].str() + "--\r\n");
  // Guards the iterators below, and asks for at least one step from loading the reply after the
  // four fixed ones.
  ASSERT_GE(steps_.size(), 5u);
  const std::vector<Step> upload = {{0.05, "Uploading..."},
                                    {0.05, "Uploading..."},
                                    {0.5, "Uploading..."},
                                    {0.5, "Loading project from server response..."}};
  EXPECT_EQ(std::vector<Step>(steps_.begin(), steps_.begin() + 4), upload);
  // The later steps come from loading the project. Their number and wording are left open, but the
  // fraction stays at 0.75.
  for (auto step = steps_.begin() + 4; step != steps_.end(); ++step) {
    EXPECT_EQ(step->fraction, 0.75);
    EXPECT_FALSE(step->text.empty());
  }
}

TEST_F(P3ServerImportTest, FailuresBecomeResultsWithoutAProject) {
  const std::string converted = projectfiletest::fileBytes(*projectfiletest::smallProject(), false);
  LoopbackServer notFound({.reply = nettest::httpReply(404, "nope")});
  // Carries a valid project, so only the status can make it fail: 201 is not accepted in place of
  // 200.
  LoopbackServer created({.reply = nettest::httpReply(201, converted)});
  LoopbackServer garbage({.reply = nettest::httpReply(200, "not a project")});
  LoopbackServer silent({.behaviour = LoopbackServer::Behaviour::NeverAnswer});
  writeFile("ABCDDIR.P3", "dir");
  struct Case {
    const char* what;
    std::string address;
    std::uint16_t port;
    std::string project = "ABCD";
    P3ImportStatus status = P3ImportStatus::UnexpectedError;
    std::string messageStart;
    const char* log;
  };
  // For a refused status the reply's body becomes the message, as "nope" does. Network errors
  // start with "System Error: ", the others with "Runtime Error: ". A missing address is not an
  // unexpected error but an engine error with an empty message.
  const std::vector<Case> cases = {
      {"status 404", "https://localhost", notFound.port(), "ABCD", P3ImportStatus::UnexpectedError,
       "Runtime Error: nope", "std::runtime_error: nope"},
      {"status 201 with a project", "https://localhost", created.port(), "ABCD", P3ImportStatus::UnexpectedError,
       "Runtime Error: ", "std::runtime_error"},
      {"not a project file", "https://localhost", garbage.port(), "ABCD", P3ImportStatus::UnexpectedError,
       "Runtime Error: ", "std::runtime_error"},
      {"closed port", "localhost", nettest::unusedLoopbackPort(), "ABCD", P3ImportStatus::UnexpectedError,
       "System Error: Connection refused", "boost::system::system_error: Connection refused(system:111)"},
      {"silent server", "https://localhost", silent.port(), "ABCD", P3ImportStatus::UnexpectedError,
       "System Error: The socket was closed due to a timeout", "boost::system::system_error"},
      {"plain http elsewhere", "http://convert.example.com", 80, "ABCD", P3ImportStatus::UnexpectedError,
       "Runtime Error: plain http", "std::runtime_error"},
      {"no address", "", 80, "ABCD", P3ImportStatus::EngineError, "",
       "Could not get convertserver address or port from settings"},
  };
  // Starts from the service's own limits and shortens only the exchange, so the silent server
  // costs 300 milliseconds and not a full wait.
  limits_ = net::conversionServiceLimits();
  limits_->exchange = std::chrono::milliseconds(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useService(c.address, c.port);
    // The fixture lives through all the cases, so the count has to start again for each.
    serverMissing_ = 0;
    LogCapture log;
    const auto result = import(c.project);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.project, nullptr);
    EXPECT_EQ(result.message.substr(0, c.messageStart.size()), c.messageStart) << result.message;
    // An empty start matches whatever the message is, so this case needs a comparison of the whole
    // text.
    if (c.messageStart.empty()) {
      EXPECT_EQ(result.message, "");
    }
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.log));
    // The callback reports just the missing address. A server that refuses, fails or stays silent
    // does not trigger it.
    EXPECT_EQ(serverMissing_, c.status == P3ImportStatus::EngineError ? 1 : 0);
  }
}

TEST_F(P3ServerImportTest, TheDeveloperServerIsTakenWhenAskedForAndBadNamesSendNothing) {
  const std::string converted = projectfiletest::fileBytes(*projectfiletest::smallProject("Local"), false);
  // Plain http is accepted here because the address is loopback.
  LoopbackServer developer({.tls = false, .reply = nettest::httpReply(200, converted)});
  LoopbackServer ordinary({.reply = nettest::httpReply(200, converted)});
  // The ordinary service is set up and would answer correctly too, so only the developer switch
  // decides between them.
  useService("https://localhost", ordinary.port());
  settings_.setBoolSetting("developer.convertserver.use", true);
  settings_.setStringSetting("developer.convertserver.address", "127.0.0.1");
  settings_.setStringSetting("developer.convertserver.port", std::to_string(developer.port()));
  writeFile("ABCDACT.P3", "act");

  const auto result = import("ABCD");
  ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
  EXPECT_EQ(result.project->title, "Local");
  EXPECT_EQ(developer.waitForRequests(1).size(), 1u);
  // Connections are counted, not requests, so even an unused connection to the ordinary service
  // would fail.
  EXPECT_EQ(ordinary.connections(), 0);

  // Starts with the project's name, so it joins ABCDACT.P3 in the upload and spoils it with its
  // quote.
  writeFile("ABCD\"X.P3", "quoted");
  const auto refused = import("ABCD");
  EXPECT_EQ(refused.status, P3ImportStatus::UnexpectedError);
  EXPECT_EQ(refused.message, "Runtime Error: invalid file name ABCD\"X.P3");
  // Still the one connection of the first import: the bad name was refused before the server was
  // contacted.
  EXPECT_EQ(developer.connections(), 1);
}
