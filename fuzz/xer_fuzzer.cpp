// Arbitrary bytes as a Primavera XER file: the staging and the import must
// refuse or take them, never crash, hang, leak, invoke undefined behaviour or
// run SQL that the file brought.
#include "fuzzlogging.h"
#include "xer/xerfuzzentry.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::readXerBytes(data, size);
}
