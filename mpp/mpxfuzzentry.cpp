#include "mpxfuzzentry.h"

#include "formaterror.h"
#include "mpxprojectdata.h"
#include "mpxreader.h"

#include <ios>
#include <istream>
#include <streambuf>

namespace mpp {

namespace {

// The bytes as a stream without copying them.
class ByteStreamBuffer : public std::streambuf {
 public:
  ByteStreamBuffer(const std::uint8_t* data, std::size_t size) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

}  // namespace

int fuzzMpxInput(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t nothing = 0;
  ByteStreamBuffer buffer(size == 0 ? &nothing : data, size);
  std::istream in(&buffer);
  MpxProjectData record;
  try {
    readMpx(in, record);
  } catch (const format_error&) {
    // A refusal is the expected outcome for most inputs.
  } catch (const std::ios_base::failure&) {
  }
  return 0;
}

}  // namespace mpp
