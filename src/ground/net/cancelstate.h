#pragma once
// The shared part of a CancelToken and what the network thread builds on it.

#include "ground/net/exchange.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <functional>
#include <mutex>
#include <vector>

namespace orvanto::net {

struct CancelToken::State {
  std::mutex mutex;
  bool cancelled = false;
  std::vector<std::function<void()>> hooks;

  // Runs `hook` on cancel; false, without keeping it, when already cancelled.
  bool attach(std::function<void()> hook);
};

// The request as Beast writes it, with the fields in the order
// serializeRequest documents and `body` (the request's own, moved or copied).
boost::beast::http::request<boost::beast::http::string_body> beastRequest(const Request& request, std::string body);

}  // namespace orvanto::net
