#pragma once
// Where a request goes. Addresses are written as URLs and taken apart once:
//
//   std::string why;
//   const std::optional<Endpoint> where = parseUrl("https://reports.example.com/submit", &why);
//   // {"https", "reports.example.com", 443, "/submit"}
//   parseUrl("http://127.0.0.1:39645/p3/orvanto", &why);   // plain http: loopback addresses only
//   parseUrl("http://example.com/", &why);                 // none; why says plain http needs loopback
//
// Only "https" and "http" are known; a plain "http" endpoint names a loopback
// host ("localhost", 127.0.0.0/8 or [::1]), since anything else would go in
// the clear through other people's networks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvanto::net {

struct Endpoint {
  std::string scheme;  // "https" or "http"
  std::string host;    // a name or an address; IPv6 without brackets
  std::uint16_t port = 0;
  std::string target = "/";  // the path and query, starting with "/"
  // Trusted in place of the system's certificate store when not empty (tests).
  std::filesystem::path caFile;

  bool secure() const { return scheme == "https"; }
  // The Host header's value: the host (bracketed when IPv6) and ":<port>"
  // unless the port is the scheme's own.
  std::string hostHeader() const;

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// "localhost", an IPv4 address of 127.0.0.0/8 or the IPv6 "::1".
bool isLoopbackHost(std::string_view host);

// `url` taken apart: scheme, host ("[...]" for IPv6), optional ":port"
// (1 to 65535; else the scheme's 443 or 80), path and query ("/" when none).
// None, with the reason in `why` when given, for another scheme, a missing
// host, a bad port, a fragment or user information, or plain http to a host
// that is not loopback.
std::optional<Endpoint> parseUrl(std::string_view url, std::string* why = nullptr);

}  // namespace orvanto::net
