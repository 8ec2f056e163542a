// The report upload through the network client to a loopback TLS server: the
// request's exact head, and how each kind of answer, or none, ends.
// Asio first: its "schedule" trait must not meet the model's namespace.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "app/reportposter.h"

#include "ground/net/networkservice.h"
#include "ground/programversion.h"
#include "logcapture.h"
#include "loopbackserver.h"
#include "reportzip.h"
#include "testcertificates.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace {

using nettest::LoopbackServer;
using orvanto::OrvantoDebugReport;

// A loopback port nothing listens on (bound, then released).
std::uint16_t reportPosterClosedPort() {
  // Port 0 lets the system pick a free port. The acceptor is closed when the function returns, so
  // a later connection to that number is refused unless another program takes the port meanwhile.
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

class ReportPoster : public ::testing::Test {
 protected:
  // A report of one text file and the version, posted to `address`.
  bool send(const std::string& address) {
    // The poster shares the fixture's network service, so a test that shuts network_ down before
    // calling send makes this upload fail too.
    auto report = OrvantoDebugReport::create(
        orvanto::reportPoster(address, {nettest::TestCertificates::get().authorityFile(), network_}), {});
    EXPECT_NE(report, nullptr);
    if (!report) return false;
    report->addText("feedback.txt", "Bars overlap", "feedback");
    report->addVersionInfo();
    // Cleared first so that the name from an earlier send cannot pass for this one. The new name
    // is read after process(), whether or not the sending succeeded.
    archiveName_ = "";
    const bool sent = report->process();
    archiveName_ = report->archive().filename().string();
    return sent;
  }

  std::shared_ptr<orvanto::net::NetworkService> network_ = std::make_shared<orvanto::net::NetworkService>();
  // File name of the last report's archive, which has to appear as the filename in the multipart
  // header.
  std::string archiveName_;
};

TEST_F(ReportPoster, PostsTheHeadAndTheOneZipPartByteForByte) {
  LoopbackServer server({});
  ASSERT_TRUE(send(server.url("/submit")));
  const std::vector<std::string> requests = server.waitForRequests(1);
  ASSERT_EQ(requests.size(), 1u);
  const std::string& request = requests[0];
  // The first empty line ends the head. Its four bytes stay with the head, so the body starts at
  // the first boundary line.
  const std::size_t headEnd = request.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  const std::string head = request.substr(0, headEnd + 4);
  const std::string body = request.substr(headEnd + 4);

  const orvanto::ProgramVersion& running = orvanto::ProgramVersion::running();
  // The expression has to match the whole head, so an extra, missing or reordered header fails.
  // The dots of the version are escaped, since an unescaped dot would match any character. Group 1
  // is the boundary, group 2 the content length.
  const std::regex expected("POST /submit HTTP/1\\.1\r\nHost: localhost:" + std::to_string(server.port()) +
                            "\r\nUser-Agent: " + running.appTitle() + "/" +
                            std::regex_replace(running.versionString(), std::regex("\\."), "\\.") +
                            "\r\nAccept: \\*/\\*\r\nContent-Type: multipart/form-data; boundary=([0-9a-f]{32})\r\n"
                            "Content-Length: ([0-9]+)\r\n\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(head, match, expected)) << head;
  // The length counts every byte of the body, and nothing follows it.
  EXPECT_EQ(match[2].str(), std::to_string(body.size()));
  const std::string boundary = match[1];
  // PK are the first two bytes of a zip file's signature, so the archive starts directly after the
  // empty line that closes the part's headers.
  EXPECT_TRUE(body.starts_with("--" + boundary + "\r\nContent-Disposition: form-data; name=\"report\"; filename=\"" +
                               archiveName_ + "\"\r\nContent-Type: application/x-zip-compressed\r\n\r\nPK"));
  EXPECT_TRUE(body.ends_with("\r\n--" + boundary + "--\r\n"));
  const auto archive = reporttest::reportArchiveOf(body, "multipart/form-data; boundary=" + boundary);
  ASSERT_TRUE(archive.has_value());
  const reporttest::ReportZipEntries entries = reporttest::unzipReport(*archive);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.at("feedback.txt").bytes, "Bars overlap");
  EXPECT_EQ(entries.at("version.txt").bytes, running.versionString());
}

// Each case must fail with one error line. The last member tells whether a request gets through: a
// certificate the client rejects ends the TLS handshake before any request is sent.
TEST_F(ReportPoster, EveryOtherEndFailsWithItsLogLine) {
  const auto& certificates = nettest::TestCertificates::get();
  struct Case {
    const char* name;
    std::optional<LoopbackServer::Options> server;  // none: the address below
    std::string address;
    const char* logged;
    bool reachesTheServer;
  };
  const Case cases[] = {
      {"302", LoopbackServer::Options{.reply = nettest::httpReply(302, "")}, "/submit",
       "Unexpected response on crash report submission. Status code: 302", true},
      {"not HTTP", LoopbackServer::Options{.reply = "FTP/1.0 200 OK\r\n\r\n"}, "/submit",
       "Invalid response on crash report submission", true},
      {"a stranger's certificate", LoopbackServer::Options{.identity = &certificates.stranger()}, "/submit",
       "Exception during crash report submission: ", false},
      {"nobody listening", std::nullopt, "https://localhost:" + std::to_string(reportPosterClosedPort()) + "/submit",
       "Exception during crash report submission: ", false},
      {"plain http to another machine", std::nullopt, "http://reports.example.com/submit",
       "Exception during crash report submission: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the condition because the server has to live until the checks after send.
    // With a server, c.address is only the path; without one it is the whole address.
    std::unique_ptr<LoopbackServer> server;
    std::string address = c.address;
    if (c.server) {
      server = std::make_unique<LoopbackServer>(*c.server);
      address = server->url(c.address);
    }
    // A new capture for each case keeps the count of 1 to this send alone.
    const LogCapture log;
    EXPECT_FALSE(send(address));
    EXPECT_EQ(log.count(google::GLOG_ERROR, c.logged), 1);
    if (server && c.reachesTheServer) {
      EXPECT_EQ(server->waitForRequests(1).size(), 1u);
    } else if (server) {
      // No waiting is needed here, because send has already returned with its failure.
      EXPECT_TRUE(server->waitForRequests(0, std::chrono::milliseconds(0)).empty());
    }
  }
}

TEST_F(ReportPoster, WithoutANetworkNothingIsSent) {
  LoopbackServer server({});
  network_->shutdown();
  const LogCapture log;
  EXPECT_FALSE(send(server.url("/submit")));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Exception during crash report submission: "), 1);
  // Connections are counted rather than requests, so that even a handshake without a request would
  // show.
  EXPECT_EQ(server.connections(), 0);
}

}  // namespace
