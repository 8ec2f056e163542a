// Arbitrary bytes as copied activities on the clipboard: the reader must
// refuse or read them, never crash, hang, leak or invoke undefined behaviour.
#include "clipboard/bundlefuzzentry.h"
#include "fuzzlogging.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::readBundleBytes(data, size);
}
