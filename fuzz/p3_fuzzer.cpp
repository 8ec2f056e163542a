// Arbitrary bytes as the record files of a Primavera P3 project: the import
// must give a status and change nothing, never crash, hang, leak or invoke
// undefined behaviour, whatever the records hold.
#include "fuzzlogging.h"
#include "p3fuzzentry.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::importP3Bytes(data, size);
}
