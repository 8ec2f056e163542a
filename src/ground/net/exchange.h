#pragma once
// One HTTP exchange: the request the network thread sends and what comes back.
//
//   Request request;
//   request.endpoint = *parseUrl(address);
//   request.method = "POST";
//   request.headers = {{"Content-Type", "application/zip"}};
//   request.body = std::move(zipBytes);           // Content-Length is set from it
//   request.limits.idle = std::chrono::seconds(30);
//   Outcome outcome = network.send(std::move(request)).get();
//   if (!outcome.ok()) LOG(ERROR) << outcome.failure;
//
// The request's bytes are exactly: "<method> <target> HTTP/1.<version>", the
// Host header (unless the caller gives one), the caller's headers in their
// order, "Content-Length" when there is a body or the method is POST or PUT
// and the caller gave none, the empty line, the body. Nothing else is added.

#include <boost/system/error_code.hpp>

#include "ground/net/endpoint.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanto::net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Every step is bounded, so that a server that accepts and never answers
// cannot keep a worker, or the program's exit, waiting.
struct Limits {
  // Resolving the host, connecting and the TLS handshake, together.
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  // Writing the request and reading the whole reply, together.
  std::chrono::milliseconds exchange{std::chrono::seconds(30)};
  // When not zero: the most any single read or write may go without
  // progress; the exchange limit still bounds the whole.
  std::chrono::milliseconds idle{0};
  std::uint32_t headerBytes = 16 * 1024;
  std::uint64_t bodyBytes = 1024 * 1024;
};

// Cancels the exchanges it was given to, from any thread; those still
// pending end at once with "Operation canceled".
class CancelToken {
 public:
  CancelToken();
  ~CancelToken();
  CancelToken(const CancelToken&) = delete;
  CancelToken& operator=(const CancelToken&) = delete;

  void cancel();
  bool cancelled() const;

  struct State;
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

struct Request {
  Endpoint endpoint;
  std::string method = "GET";
  unsigned version = 11;  // 10 for HTTP/1.0, 11 for HTTP/1.1
  HeaderList headers;
  std::string body;
  Limits limits;
  // False: only the status line and the header are read, the body never.
  bool readBody = true;
  std::shared_ptr<CancelToken> cancel;  // may be null
};

struct Reply {
  unsigned status = 0;
  std::string reason;
  HeaderList headers;  // in the order received
  std::string body;

  // The first header of that name (case ignored); none when absent.
  std::optional<std::string> header(std::string_view name) const;
};

struct Outcome {
  std::optional<Reply> reply;  // set when the exchange completed
  // The network's, TLS's or HTTP parser's error; empty when the failure is
  // this client's own refusal (a bad address, say) or there is none.
  boost::system::error_code error;
  std::string failure;  // why it failed, for people; empty on success

  bool ok() const { return reply.has_value(); }
};

// The request's exact bytes as they go out (inside TLS for https).
std::string serializeRequest(const Request& request);

}  // namespace orvanto::net
