#pragma once
// The report service of the report dialogs' tests: a loopback TLS server that
// keeps every upload and answers with the status the test chooses, reached
// through a network thread of the test's own and trusted through the test
// certificate authority.
//
//   reporttest::ReportDialogsService service;
//   auto report = orvanto::OrvantoDebugReport::create(service.poster(), autoSaves);
//   ... send it ...
//   service.lastArchive();   // the zip's entries, as the server received them

#include "../reportzip.h"
#include "app/reportposter.h"
#include "ground/net/networkservice.h"
#include "ground/orvantodebugreport.h"
#include "loopbackserver.h"
#include "testcertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace reporttest {

class ReportDialogsService {
 public:
  ReportDialogsService() { answerWith(200); }
  ReportDialogsService(const ReportDialogsService&) = delete;
  ReportDialogsService& operator=(const ReportDialogsService&) = delete;

  std::string address() const { return server_->url("/submit"); }

  // Posts to the server as it answers now.
  orvanto::ReportPoster poster() const {
    return orvanto::reportPoster(address(), {nettest::TestCertificates::get().authorityFile(), network_});
  }

  // The status the uploads from now on get; the server before it goes.
  void answerWith(int status) {
    if (server_) earlier_ += static_cast<int>(requests().size());
    server_ = std::make_unique<nettest::LoopbackServer>(
        nettest::LoopbackServer::Options{.reply = nettest::httpReply(status, "")});
  }

  int received() const { return earlier_ + static_cast<int>(requests().size()); }

  // The last upload's request up to its empty line.
  std::string lastHead() const {
    const std::vector<std::string> all = requests();
    if (all.empty()) return {};
    return all.back().substr(0, all.back().find("\r\n\r\n") + 4);
  }

  // The entries of the last upload's archive; none, after a failure, when its
  // body was not the one part of a report.
  ReportZipEntries lastArchive() const {
    const std::vector<std::string> all = requests();
    if (all.empty()) return {};
    const std::string& request = all.back();
    const std::size_t headEnd = request.find("\r\n\r\n");
    const std::string head = request.substr(0, headEnd);
    const std::string marker = "\r\nContent-Type: ";
    const std::size_t type = head.find(marker);
    if (headEnd == std::string::npos || type == std::string::npos) {
      ADD_FAILURE() << "not a report upload: " << head;
      return {};
    }
    const std::size_t typeEnd = head.find("\r\n", type + marker.size());
    const std::string contentType = head.substr(type + marker.size(), typeEnd - type - marker.size());
    const auto archive = reportArchiveOf(std::string_view(request).substr(headEnd + 4), contentType);
    EXPECT_TRUE(archive.has_value()) << "not a report upload";
    return archive ? unzipReport(*archive) : ReportZipEntries{};
  }

 private:
  std::vector<std::string> requests() const { return server_->waitForRequests(0, std::chrono::milliseconds(0)); }

  std::shared_ptr<orvanto::net::NetworkService> network_ = std::make_shared<orvanto::net::NetworkService>();
  std::unique_ptr<nettest::LoopbackServer> server_;
  int earlier_ = 0;
};

}  // namespace reporttest
