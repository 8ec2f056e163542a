#pragma once
// Captures what the code under test logs through glog, so that a test can check
// the sentence a refusal or a fault writes.
//
//   LogCapture log;
//   calendar.addWorkingTime(t, span);
//   EXPECT_TRUE(log.contains(google::GLOG_ERROR, "has no working time"));

#include <glog/logging.h>

#include <mutex>
#include <string>
#include <vector>

class LogCapture : public google::LogSink {
 public:
  struct Line {
    google::LogSeverity severity;
    std::string text;
  };

  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void send(google::LogSeverity severity, const char* fullFilename, const char* baseFilename, int line,
            const struct ::tm* tmTime, const char* message, size_t messageLen) override;

  std::vector<Line> lines() const;
  // The texts of the lines of the severity or a graver one, in order: a test
  // that expects none shows them all when it fails.
  std::vector<std::string> texts(google::LogSeverity atLeast) const;
  // Number of lines of the severity whose text contains the fragment.
  int count(google::LogSeverity severity, const std::string& fragment) const;
  bool contains(google::LogSeverity severity, const std::string& fragment) const {
    return count(severity, fragment) > 0;
  }
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};
