/*
 * Keeps the glog lines sent while the object lives and answers questions about them. Construction
 * registers the sink and destruction removes it; a mutex guards the lines in between, since other
 * threads may log while a test reads.
 */
#include "logcapture.h"

LogCapture::LogCapture() { google::AddLogSink(this); }

LogCapture::~LogCapture() { google::RemoveLogSink(this); }

void LogCapture::send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*,
                      const char* message, size_t messageLen) {
  std::lock_guard lock(mutex_);
  // The message comes with its length and need not end in a null character.
  lines_.push_back({severity, std::string(message, messageLen)});
}

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::texts(google::LogSeverity atLeast) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& l : lines_)
    if (l.severity >= atLeast) texts.push_back(l.text);
  return texts;
}

int LogCapture::count(google::LogSeverity severity, const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_)
    if (l.severity == severity && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}
