#pragma once
// The readers log every refusal and every table they meet; at millions of
// inputs that is only noise, so a fuzz program logs nothing below FATAL.
//
//   extern "C" int LLVMFuzzerInitialize(int*, char*** argv) { logFatalOnly((*argv)[0]); return 0; }

#include <glog/logging.h>

inline void logFatalOnly(const char* program) {
  FLAGS_logtostderr = true;
  FLAGS_minloglevel = google::GLOG_FATAL;
  google::InitGoogleLogging(program);
}
