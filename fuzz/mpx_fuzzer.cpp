// Arbitrary bytes as a Microsoft Project MPX file: the reader must fill the
// record or refuse with a format error, never crash, hang, leak or invoke
// undefined behaviour.
#include "mpxfuzzentry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return mpp::fuzzMpxInput(data, size);
}
