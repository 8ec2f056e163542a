#pragma once
// The multipart upload of files that the conversion service takes:
//
//   const std::string boundary = makeMultipartBoundary();   // "-----...orvbounds123456789987654321"
//   net::Reply reply = postMultipartFiles(url, {{"X-Orvanto-P3-CodeNaming", "ShortCodes"}},
//                                         [](double f) { ... }, {"/p3/ABCD.P3", "/p3/ABCDDIR.P3"});
//
// The body, byte for byte, per file i (from 1):
//   "--<boundary>\r\n"
//   "Content-Disposition: form-data; name=\"file<i>\"; filename=\"<name>\"\r\n"
//   "Content-Type: application/octet-stream\r\n\r\n"
//   <the file's bytes> "\r\n"
// then "--<boundary>--\r\n". The headers: Host, "User-Agent", the caller's in
// their order, "Content-Type: multipart/form-data; boundary=<boundary>",
// "Content-Length".

#include "ground/net/exchange.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvanto::net {

class NetworkService;

// 27 hyphens, "orvbounds" and two numbers each drawn uniformly from
// 100000000 to 999999999 by an MT19937 seeded from std::random_device afresh.
std::string makeMultipartBoundary();

// The body above for `files`, in their order. Throws std::runtime_error
// "Could not read file: <path>" for a file that cannot be read, and
// "invalid file name <name>" for a name holding a double quote, a backslash
// or any control character (it would break or inject header lines).
std::string multipartBody(const std::string& boundary, const std::vector<std::filesystem::path>& files);

struct MultipartOptions {
  std::string userAgent;
  std::filesystem::path caFile;             // tests: trusted in place of the system store
  Limits limits;                            // the conversion service's, by default
  std::shared_ptr<NetworkService> network;  // null: the application's
};

// The conversion service's limits: 30 s to connect, 10 min for the whole
// exchange, a reply body up to 512 MiB.
Limits conversionServiceLimits();

// POSTs `files` to `url` and waits for the whole reply; for worker threads.
// Reports `progress` 0.1 just before sending and 1.0 when the reply is in.
// Throws what multipartBody throws (nothing is sent then), std::runtime_error
// for an address it refuses, and boost::system::system_error for a network,
// TLS, time-limit or HTTP error.
Reply postMultipartFiles(const std::string& url, const HeaderList& headers, const std::function<void(double)>& progress,
                         const std::vector<std::filesystem::path>& files, const MultipartOptions& options = {});

}  // namespace orvanto::net
