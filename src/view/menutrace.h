#pragma once
// The trace of one menu command: "Entering <menu path>" when the handler
// starts and "Leaving <menu path>" on every way out of it.
//
//   const MenuTrace trace("Edit > Select All");

#include <glog/logging.h>

#include <string>
#include <utility>

namespace orvanto {

class MenuTrace {
 public:
  explicit MenuTrace(std::string path) : path_(std::move(path)) { LOG(INFO) << "Entering " << path_; }
  // A command whose leaving line names it otherwise than its entering line.
  MenuTrace(const std::string& entering, std::string leaving) : path_(std::move(leaving)) {
    LOG(INFO) << "Entering " << entering;
  }
  MenuTrace(const MenuTrace&) = delete;
  MenuTrace& operator=(const MenuTrace&) = delete;
  ~MenuTrace() { LOG(INFO) << "Leaving " << path_; }

 private:
  std::string path_;
};

}  // namespace orvanto
