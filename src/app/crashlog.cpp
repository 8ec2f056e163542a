#include "app/crashlog.h"

#include "files.h"
#include "signalsafeoutput.h"

#include <glog/logging.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace orvanto {

namespace {

// Everything the writer touches is set up before any crash: a signal handler
// may only call what is safe inside one (open and write, no allocation).
char infoLogLink[4096] = {};
int infoLog = -1;
bool infoLogOpened = false;

void writeCrash(const char* data, std::size_t size) {
  platform::writeToStandardError(data, size);
  if (infoLogLink[0] == '\0') return;
  if (!infoLogOpened) {
    infoLogOpened = true;
    // The lines logged before the crash come first; glog flushes them only
    // after the stack otherwise.
    google::FlushLogFilesUnsafe(google::GLOG_INFO);
    infoLog = platform::openForAppending(infoLogLink);
  }
  if (infoLog >= 0) platform::writeSome(infoLog, data, size);
}

}  // namespace

void installCrashHandler(const std::filesystem::path& logFolder, std::string_view programName) {
  const std::string program = std::filesystem::path(programName).filename().string();
  const std::string link = (logFolder / (program + ".INFO")).string();
  if (!logFolder.empty() && !program.empty() && link.size() < sizeof infoLogLink) {
    google::SetLogSymlink(google::GLOG_INFO, program.c_str());
    link.copy(infoLogLink, link.size());
    infoLogLink[link.size()] = '\0';
  }
  google::InstallFailureSignalHandler();
  google::InstallFailureWriter(&writeCrash);
}

void crashDeliberately() {
  LOG(ERROR) << "Crashing on purpose";
  google::FlushLogFiles(google::GLOG_INFO);
  std::raise(SIGSEGV);
  // Only when something caught the signal and returned.
  std::abort();
}

}  // namespace orvanto
