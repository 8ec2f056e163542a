#pragma once
// A small HTTP(S) server on 127.0.0.1 for tests and benchmarks: it keeps the
// exact bytes of every request it receives (the header, and a body of
// Content-Length bytes), then answers a canned reply and closes, or never
// answers at all. It runs on a thread of its own and stops when destroyed.
//
//   nettest::LoopbackServer server({.reply = nettest::httpReply(200, "Linux: ...")});
//   request.endpoint = *parseUrl(server.url("/current_versions.php"));
//   request.endpoint.caFile = nettest::TestCertificates::get().authorityFile();
//   ... send ...
//   EXPECT_EQ(server.waitForRequests(1).at(0), "GET /current_versions.php HTTP/1.0\r\n...");

#include "testcertificates.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nettest {

// "HTTP/1.1 <status> <reason>\r\nContent-Length: <n>\r\nConnection: close\r\n\r\n<body>";
// without a length the reply is HTTP/1.0 and its body runs to the close.
std::string httpReply(int status, std::string_view body, bool withLength = true);

// A loopback port that nothing listens on: bound, then let go.
std::uint16_t unusedLoopbackPort();

class LoopbackServer {
 public:
  enum class Behaviour {
    Answer,       // the reply, then a TLS close and the connection's end
    NeverAnswer,  // reads the request and keeps the connection open, silent
  };
  struct Options {
    bool tls = true;
    const TlsIdentity* identity = nullptr;  // null: TestCertificates' localhost
    std::string reply = httpReply(200, "");
    Behaviour behaviour = Behaviour::Answer;
    // False: requests are counted but their bytes not kept (large uploads).
    bool keepRequests = true;
  };

  explicit LoopbackServer(Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::uint16_t port() const;
  // "https://localhost:<port><path>" (http without TLS).
  std::string url(std::string_view path = "/") const;

  // The complete requests received so far, in the order they ended, after
  // waiting up to `wait` for at least `count` of them.
  std::vector<std::string> waitForRequests(std::size_t count,
                                           std::chrono::milliseconds wait = std::chrono::seconds(10)) const;
  // How many connections were accepted.
  int connections() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace nettest
