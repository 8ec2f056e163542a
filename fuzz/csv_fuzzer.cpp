// Arbitrary bytes as a CSV file of activities: the import and the value
// parsers must take or refuse them, never crash, hang, leak or invoke
// undefined behaviour.
#include "csv_import/csvfuzzentry.h"
#include "fuzzlogging.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  logFatalOnly((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prj_convert::readCsvBytes(data, size);
}
