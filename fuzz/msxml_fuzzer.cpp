// Arbitrary bytes as a Microsoft Project XML document: the reader must fill the
// record or refuse with a format error, never crash, hang, leak, invoke
// undefined behaviour or expand entities.
#include "fuzzlogging.h"
#include "projectxmlfuzzentry.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mpp::fuzzProjectXmlInput(data, size);
}
