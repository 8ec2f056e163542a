// Arbitrary bytes as a native project file: the reader must refuse or read
// them, never crash, hang, leak or invoke undefined behaviour.
#include "fuzzlogging.h"
#include "native/projectfuzzentry.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::readProjectBytes(data, size);
}
