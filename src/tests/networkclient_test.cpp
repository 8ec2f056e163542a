#include "ground/net/networkservice.h"

#include "loopbackserver.h"
#include "testcertificates.h"

#include <gtest/gtest.h>
#include <boost/asio/error.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>

#include <chrono>
#include <future>
#include <thread>

using namespace orvanto::net;
using nettest::LoopbackServer;
using nettest::TestCertificates;
using Clock = std::chrono::steady_clock;

namespace {

Request requestTo(const std::string& url, const std::filesystem::path& caFile) {
  Request request;
  request.endpoint = parseUrl(url).value();
  request.endpoint.caFile = caFile;
  request.limits.connect = std::chrono::seconds(5);
  request.limits.exchange = std::chrono::seconds(5);
  return request;
}

}  // namespace

TEST(NetworkEndpoint, AddressesAreTakenApartAndPlainHttpStaysOnLoopback) {
  struct Case {
    const char* url;
    std::optional<Endpoint> expected;
  };
  const std::vector<Case> cases = {
      {"https://updates.example.com", Endpoint{"https", "updates.example.com", 443, "/", {}}},
      {"HTTPS://updates.example.com:8443/v/check?x=1",
       Endpoint{"https", "updates.example.com", 8443, "/v/check?x=1", {}}},
      {"https://example.com?q", Endpoint{"https", "example.com", 443, "/?q", {}}},
      {"http://localhost:39645/p3/orvanto", Endpoint{"http", "localhost", 39645, "/p3/orvanto", {}}},
      {"http://127.0.0.2/x", Endpoint{"http", "127.0.0.2", 80, "/x", {}}},
      {"http://[::1]:8080/", Endpoint{"http", "::1", 8080, "/", {}}},
      {"https://[2001:db8::1]/", Endpoint{"https", "2001:db8::1", 443, "/", {}}},
      {"http://example.com/", std::nullopt},
      {"http://10.0.0.1/", std::nullopt},
      {"http://localhost.example.com/", std::nullopt},
      {"ftp://localhost/", std::nullopt},
      {"https://user:secret@example.com/", std::nullopt},
      {"https://example.com:0/", std::nullopt},
      {"https://example.com:65536/", std::nullopt},
      {"https://example.com:44a/", std::nullopt},
      {"https://example.com/#top", std::nullopt},
      {"https:///path", std::nullopt},
      {"example.com/path", std::nullopt},
      {"https://example.com/a b", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    const auto endpoint = parseUrl(c.url, &why);
    EXPECT_EQ(endpoint, c.expected);
    EXPECT_EQ(why.empty(), endpoint.has_value());
  }
  EXPECT_EQ(parseUrl("https://example.com:443/").value().hostHeader(), "example.com");
  EXPECT_EQ(parseUrl("https://example.com:8443/").value().hostHeader(), "example.com:8443");
  EXPECT_EQ(parseUrl("http://[::1]:81/").value().hostHeader(), "[::1]:81");
}

TEST(NetworkClient, RequestGoesOutByteForByteAndTheReplyComesBackWhole) {
  LoopbackServer server({.reply = "HTTP/1.1 201 Created\r\nX-Kind: test\r\nContent-Length: 5\r\n\r\nhello"});
  NetworkService network;
  Request request = requestTo(server.url("/submit?a=1"), TestCertificates::get().authorityFile());
  request.method = "POST";
  request.headers = {{"User-Agent", "tester"}, {"X-Empty", ""}};
  request.body = std::string("bo\0dy", 5);

  const Outcome outcome = network.send(request).get();

  ASSERT_TRUE(outcome.ok()) << outcome.failure;
  EXPECT_EQ(outcome.reply->status, 201u);
  EXPECT_EQ(outcome.reply->reason, "Created");
  EXPECT_EQ(outcome.reply->header("x-kind"), "test");
  EXPECT_EQ(outcome.reply->header("X-Missing"), std::nullopt);
  EXPECT_EQ(outcome.reply->body, "hello");
  const std::string expected = "POST /submit?a=1 HTTP/1.1\r\nHost: localhost:" + std::to_string(server.port()) +
                               "\r\nUser-Agent: tester\r\nX-Empty: \r\nContent-Length: 5\r\n\r\n" +
                               std::string("bo\0dy", 5);
  const auto received = server.waitForRequests(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], expected);
  EXPECT_EQ(serializeRequest(request), expected);
}

TEST(NetworkClient, OnlyTrustedCertificatesForTheRightHostAreAccepted) {
  const auto& certificates = TestCertificates::get();
  struct Case {
    const char* what;
    const nettest::TlsIdentity* identity;
    const char* host;
    bool trustTestAuthority;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"signed by the trusted test CA", &certificates.localhost(), "localhost", true, true},
      {"self-signed stranger", &certificates.stranger(), "localhost", true, false},
      {"name is localhost, address asked for", &certificates.localhost(), "127.0.0.1", true, false},
      {"test CA not in the system store", &certificates.localhost(), "localhost", false, false},
  };
  NetworkService network;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server({.identity = c.identity, .reply = nettest::httpReply(200, "ok")});
    const std::string url = "https://" + std::string(c.host) + ":" + std::to_string(server.port()) + "/";
    const Outcome outcome =
        network.send(requestTo(url, c.trustTestAuthority ? certificates.authorityFile() : "")).get();
    EXPECT_EQ(outcome.ok(), c.accepted) << outcome.failure;
    if (c.accepted) {
      EXPECT_EQ(outcome.reply->body, "ok");
    } else {
      EXPECT_TRUE(outcome.error);
      EXPECT_NE(outcome.failure.find("TLS"), std::string::npos) << outcome.failure;
      EXPECT_TRUE(server.waitForRequests(0).empty()) << "a request went to an untrusted server";
    }
  }
}

TEST(NetworkClient, PlainHttpServesLoopbackAndReadsABodyThatRunsToTheClose) {
  LoopbackServer server({.tls = false, .reply = nettest::httpReply(200, "until the end", /*withLength=*/false)});
  NetworkService network;
  const Outcome outcome = network.send(requestTo(server.url("/plain"), {})).get();
  ASSERT_TRUE(outcome.ok()) << outcome.failure;
  EXPECT_EQ(outcome.reply->body, "until the end");
  EXPECT_EQ(server.waitForRequests(1).at(0).substr(0, 22), "GET /plain HTTP/1.1\r\nH");
}

TEST(NetworkClient, EndpointsMadeByHandAreHeldToTheSameRules) {
  NetworkService network;
  struct Case {
    Endpoint endpoint;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {Endpoint{"http", "example.com", 80, "/", {}}, "plain http is allowed only to loopback addresses"},
      {Endpoint{"http", "10.0.0.1", 80, "/", {}}, "plain http is allowed only to loopback addresses"},
      {Endpoint{"ftp", "localhost", 21, "/", {}}, "unsupported scheme \"ftp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint.host);
    Request request;
    request.endpoint = c.endpoint;
    const Outcome outcome = network.send(request).get();
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.failure.substr(0, std::string(c.failure).size()), c.failure);
  }
}

TEST(NetworkClient, HeaderAndBodyAreCappedAndTheBodyCanBeLeftUnread) {
  const std::string body(2000, 'x');
  LoopbackServer server({.reply = nettest::httpReply(200, body)});
  LoopbackServer bigHeader(
      {.reply = "HTTP/1.1 200 OK\r\nX-Long: " + std::string(3000, 'h') + "\r\nContent-Length: 0\r\n\r\n"});
  NetworkService network;
  const auto ca = TestCertificates::get().authorityFile();
  struct Case {
    const char* what;
    const LoopbackServer& server;
    std::uint32_t headerBytes;
    std::uint64_t bodyBytes;
    bool readBody;
    boost::system::error_code error;
  };
  const std::vector<Case> cases = {
      {"body within its cap", server, 1024, 2000, true, {}},
      {"body over its cap", server, 1024, 1999, true, boost::beast::http::error::body_limit},
      {"body over its cap but not read", server, 1024, 10, false, {}},
      {"header over its cap", bigHeader, 1024, 10, true, boost::beast::http::error::header_limit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Request request = requestTo(c.server.url(), ca);
    request.limits.headerBytes = c.headerBytes;
    request.limits.bodyBytes = c.bodyBytes;
    request.readBody = c.readBody;
    const Outcome outcome = network.send(request).get();
    EXPECT_EQ(outcome.error, c.error) << outcome.failure;
    if (!c.error) {
      ASSERT_TRUE(outcome.ok());
      EXPECT_EQ(outcome.reply->status, 200u);
      EXPECT_EQ(outcome.reply->body, c.readBody ? body : "");
    }
  }
}

TEST(NetworkClient, SilentServerAndClosedPortFailWithinTheirLimits) {
  LoopbackServer silent({.behaviour = LoopbackServer::Behaviour::NeverAnswer});
  NetworkService network;
  const auto ca = TestCertificates::get().authorityFile();

  Request request = requestTo(silent.url(), ca);
  request.limits.exchange = std::chrono::milliseconds(300);
  const auto start = Clock::now();
  const Outcome timedOut = network.send(request).get();
  const auto elapsed = Clock::now() - start;
  EXPECT_EQ(timedOut.error, boost::beast::error::timeout) << timedOut.failure;
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
  EXPECT_LT(elapsed, std::chrono::seconds(4));
  EXPECT_EQ(silent.waitForRequests(1).size(), 1u);

  // An idle limit ends a stalled exchange before the exchange limit would.
  request.limits.exchange = std::chrono::seconds(20);
  request.limits.idle = std::chrono::milliseconds(200);
  const auto idleStart = Clock::now();
  EXPECT_EQ(network.send(request).get().error, boost::beast::error::timeout);
  EXPECT_LT(Clock::now() - idleStart, std::chrono::seconds(4));

  const Outcome refused =
      network.send(requestTo("https://127.0.0.1:" + std::to_string(nettest::unusedLoopbackPort()) + "/", ca)).get();
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error, boost::asio::error::connection_refused) << refused.failure;
  EXPECT_EQ(refused.failure, refused.error.message());
}

TEST(NetworkClient, ShutdownAndCancelEndPendingExchangesAtOnce) {
  LoopbackServer silent({.behaviour = LoopbackServer::Behaviour::NeverAnswer});
  const auto ca = TestCertificates::get().authorityFile();
  Request request = requestTo(silent.url(), ca);
  request.limits.exchange = std::chrono::minutes(5);

  {
    NetworkService network;
    auto token = std::make_shared<CancelToken>();
    Request cancellable = request;
    cancellable.cancel = token;
    auto pending = network.send(cancellable);
    silent.waitForRequests(1);
    const auto start = Clock::now();
    token->cancel();
    const Outcome outcome = pending.get();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(outcome.error, boost::asio::error::operation_aborted) << outcome.failure;
    // A token once cancelled ends later exchanges before they start.
    EXPECT_EQ(network.send(cancellable).get().error, boost::asio::error::operation_aborted);
  }

  NetworkService network;
  auto first = network.send(request);
  auto second = network.send(request);
  silent.waitForRequests(3);
  const auto start = Clock::now();
  network.shutdown();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  for (auto* pending : {&first, &second}) {
    ASSERT_EQ(pending->wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(pending->get().error, boost::asio::error::operation_aborted);
  }
  EXPECT_FALSE(network.running());
  const Outcome late = network.send(request).get();
  EXPECT_FALSE(late.ok());
  EXPECT_EQ(late.failure, "Network is not running");
  EXPECT_EQ(silent.connections(), 3);
}

TEST(NetworkClient, TheApplicationServiceComesAndGoes) {
  ASSERT_EQ(applicationNetwork(), nullptr);
  EXPECT_EQ(sendAndWait(Request{}).failure, "Network is not running");
  LoopbackServer server({.reply = nettest::httpReply(200, "app")});
  startApplicationNetwork();
  const auto network = applicationNetwork();
  ASSERT_NE(network, nullptr);
  const Outcome outcome = sendAndWait(requestTo(server.url(), TestCertificates::get().authorityFile()));
  ASSERT_TRUE(outcome.ok()) << outcome.failure;
  EXPECT_EQ(outcome.reply->body, "app");

  // Exit with a worker waiting on a server that never answers: the join
  // returns at once and the worker gets its failure.
  LoopbackServer silent({.behaviour = LoopbackServer::Behaviour::NeverAnswer});
  Request stalled = requestTo(silent.url(), TestCertificates::get().authorityFile());
  stalled.limits.exchange = std::chrono::minutes(5);
  auto worker = std::async(std::launch::async, [stalled] { return sendAndWait(stalled); });
  silent.waitForRequests(1);
  const auto start = Clock::now();
  stopApplicationNetwork();
  const auto joined = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  RecordProperty("shutdown_join_microseconds", static_cast<int>(joined.count()));
  EXPECT_LT(joined, std::chrono::seconds(2));
  EXPECT_EQ(applicationNetwork(), nullptr);
  EXPECT_FALSE(network->running());
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_EQ(worker.get().error, boost::asio::error::operation_aborted);
}
