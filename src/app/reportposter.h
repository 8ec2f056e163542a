#pragma once
// The report upload over the network client: "POST <path> HTTP/1.1" to the
// report service's address with the report's User-Agent, "Accept: */*",
// Content-Type and Content-Length, then the body; only the reply's status
// line is read. Up to 10 s to connect, 30 s for any read or write that makes
// no progress.
//
//   OrvantoDebugReport::create(reportPoster("https://reports.example/submit"), autoSaves);

#include "ground/orvantodebugreport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvanto {

namespace net {
class NetworkService;
}

struct ReportPosterOptions {
  // Trusted in place of the system's certificate store when not empty (tests).
  std::filesystem::path caFile;
  // Null: the application's network thread.
  std::shared_ptr<net::NetworkService> network;
};

// Posts to `address`. An address the client refuses (plain http to another
// machine, say), or no running network, fails with the reason; a reply the
// client cannot read as HTTP gives no status line.
ReportPoster reportPoster(std::string address, ReportPosterOptions options = {});

}  // namespace orvanto
