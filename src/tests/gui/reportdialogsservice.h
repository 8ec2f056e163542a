#pragma once
// The report service of the report dialogs' tests: it keeps what each upload
// carried and answers with the status line the test chooses, from a thread of
// its own as the network's would.
//
//   reporttest::ReportDialogsService service;
//   auto report = orvanto::OrvantoDebugReport::create(service.poster(), autoSaves);
//   ... send it ...
//   service.lastArchive();   // the zip's entries

#include "../reportzip.h"
#include "app/orvantodebugreport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace reporttest {

class ReportDialogsService {
 public:
  ReportDialogsService() = default;
  ~ReportDialogsService() {
    for (std::thread& answering : answering_) answering.join();
  }
  ReportDialogsService(const ReportDialogsService&) = delete;
  ReportDialogsService& operator=(const ReportDialogsService&) = delete;

  std::string address() const { return "https://reports.test/submit"; }

  orvanto::ReportPoster poster() {
    return [this](orvanto::ReportPost post, std::function<void(orvanto::ReportPostResult)> done) {
      std::string statusLine;
      {
        const std::lock_guard lock(mutex_);
        posts_.push_back(std::move(post));
        statusLine = statusLine_;
      }
      answering_.emplace_back([done = std::move(done), statusLine] { done({statusLine, {}}); });
    };
  }

  void setStatusLine(std::string line) {
    const std::lock_guard lock(mutex_);
    statusLine_ = std::move(line);
  }

  int received() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(posts_.size());
  }

  // The entries of the last upload's archive; none, after a failure, when its
  // body was not the one part of a report.
  ReportZipEntries lastArchive() const {
    const std::lock_guard lock(mutex_);
    if (posts_.empty()) return {};
    const orvanto::ReportPost& post = posts_.back();
    const auto archive = reportArchiveOf(post.body, post.contentType);
    EXPECT_TRUE(archive.has_value()) << "not a report upload";
    return archive ? unzipReport(*archive) : ReportZipEntries{};
  }

 private:
  mutable std::mutex mutex_;
  std::vector<orvanto::ReportPost> posts_;
  std::string statusLine_ = "HTTP/1.1 200 OK";
  std::vector<std::thread> answering_;
};

}  // namespace reporttest
