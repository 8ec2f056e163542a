/*
 * Takes a URL apart into an Endpoint and writes the Host header value back out of one. parseUrl
 * cuts from the left, first the scheme, then path and query, then host and port, and every failed
 * check returns through refuse, so a caller gets a complete Endpoint or none with a reason.
 * Whether plain http is allowed is decided last, by isLoopbackHost, from the host's text alone and
 * without resolving it.
 */
#include "ground/net/endpoint.h"

#include <boost/asio/ip/address.hpp>

#include <charconv>

namespace orvanto::net {

namespace {

std::uint16_t defaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

std::optional<Endpoint> refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// Folds only ASCII letters, so the result does not depend on the locale.
std::string lowered(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

}  // namespace

std::string Endpoint::hostHeader() const {
  // parseUrl cuts an unbracketed host at its first colon, so a colon left in a parsed host means
  // IPv6: "::1" with port 8080 gives "[::1]:8080".
  std::string value = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != defaultPort(scheme)) value += ":" + std::to_string(port);
  return value;
}

bool isLoopbackHost(std::string_view host) {
  if (lowered(host) == "localhost") return true;
  boost::system::error_code error;
  // With the error_code overload a name that is no address sets `error` instead of throwing, and
  // so counts as not loopback.
  const auto address = boost::asio::ip::make_address(std::string(host), error);
  return !error && address.is_loopback();
}

std::optional<Endpoint> parseUrl(std::string_view url, std::string* why) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return refuse(why, "no scheme in address \"" + std::string(url) + "\"");
  Endpoint endpoint;
  endpoint.scheme = lowered(url.substr(0, schemeEnd));
  if (endpoint.scheme != "https" && endpoint.scheme != "http")
    return refuse(why, "unsupported scheme \"" + endpoint.scheme + "\"");
  std::string_view rest = url.substr(schemeEnd + 3);
  if (rest.find('#') != std::string_view::npos) return refuse(why, "fragment in address");
  const auto pathStart = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, pathStart);
  if (pathStart != std::string_view::npos) {
    endpoint.target = std::string(rest.substr(pathStart));
    if (endpoint.target.front() == '?') endpoint.target.insert(0, "/");
  }
  // The target is copied into the request line, where a blank would end it early and a line break
  // would start a new header line.
  for (const char c : endpoint.target)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return refuse(why, "blank or control character in path");
  if (authority.find('@') != std::string_view::npos) return refuse(why, "user information in address");
  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return refuse(why, "unclosed \"[\" in address");
    endpoint.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return refuse(why, "bad address after \"]\"");
      portText = after.substr(1);
      if (portText.empty()) return refuse(why, "empty port");
    }
  } else {
    // IPv6 without brackets fails here: "::1" is cut at its first colon, which leaves an empty
    // host, refused below.
    const auto colon = authority.find(':');
    endpoint.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return refuse(why, "empty port");
    }
  }
  if (endpoint.host.empty()) return refuse(why, "no host in address");
  for (const char c : endpoint.host)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '/' || c == '\\')
      return refuse(why, "bad character in host");
  endpoint.port = defaultPort(endpoint.scheme);
  if (!portText.empty()) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The `end` check refuses trailing text such as "80x", and the range check keeps the cast to
    // 16 bits from losing digits.
    if (error != std::errc() || end != portText.data() + portText.size() || value < 1 || value > 65535)
      return refuse(why, "bad port \"" + std::string(portText) + "\"");
    endpoint.port = static_cast<std::uint16_t>(value);
  }
  if (!endpoint.secure() && !isLoopbackHost(endpoint.host))
    return refuse(why, "plain http is allowed only to loopback addresses, not to \"" + endpoint.host + "\"");
  return endpoint;
}

}  // namespace orvanto::net
