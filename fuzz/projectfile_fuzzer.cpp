// Arbitrary bytes as a native project file: the reader must refuse or read
// them, never crash, hang, leak or invoke undefined behaviour.
#include "projectfuzzentry.h"

#include <glog/logging.h>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  // The reader logs every refusal; at millions of inputs that is only noise.
  FLAGS_logtostderr = true;
  FLAGS_minloglevel = google::GLOG_FATAL;
  google::InitGoogleLogging((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::readProjectBytes(data, size);
}
