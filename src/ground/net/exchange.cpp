/*
 * Holds the parts of an exchange that need no connection: cancellation, header lookup and turning
 * a Request into a Beast message. beastRequest is the one place that adds the Host and
 * Content-Length headers, and serializeRequest prints what it builds.
 */
#include "ground/net/exchange.h"

#include "ground/net/cancelstate.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <strings.h>
#include <sstream>

namespace orvanto::net {

namespace http = boost::beast::http;

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}
CancelToken::~CancelToken() = default;

void CancelToken::cancel() {
  // Taking the hooks out under the lock and running them after it lets a hook use the token again
  // without deadlock, and a second cancel finds none left to run.
  std::vector<std::function<void()>> hooks;
  {
    const std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    hooks.swap(state_->hooks);
  }
  for (auto& hook : hooks) hook();
}

bool CancelToken::cancelled() const {
  const std::lock_guard lock(state_->mutex);
  return state_->cancelled;
}

bool CancelToken::State::attach(std::function<void()> hook) {
  const std::lock_guard lock(mutex);
  // Checked under the mutex that cancel holds, so a hook is either stored in time to be run or
  // refused; on false the caller must act itself.
  if (cancelled) return false;
  hooks.push_back(std::move(hook));
  return true;
}

std::optional<std::string> Reply::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  return std::nullopt;
}

namespace {

bool hasHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& header : headers)
    if (header.first.size() == name.size() && strncasecmp(header.first.data(), name.data(), name.size()) == 0)
      return true;
  return false;
}

}  // namespace

http::request<http::string_body> beastRequest(const Request& request, std::string body) {
  http::request<http::string_body> message;
  message.method_string(request.method);
  message.target(request.endpoint.target);
  message.version(static_cast<int>(request.version));
  if (!hasHeader(request.headers, "Host")) message.insert("Host", request.endpoint.hostHeader());
  for (const auto& [name, value] : request.headers) message.insert(name, value);
  const bool needsLength = !body.empty() || request.method == "POST" || request.method == "PUT";
  // A POST with an empty body sends "Content-Length: 0", a GET with none sends no length. The size
  // is read before the body is moved away below.
  if (needsLength && !hasHeader(request.headers, "Content-Length"))
    message.insert("Content-Length", std::to_string(body.size()));
  message.body() = std::move(body);
  return message;
}

std::string serializeRequest(const Request& request) {
  std::ostringstream bytes;
  bytes << beastRequest(request, request.body);
  return bytes.str();
}

}  // namespace orvanto::net
