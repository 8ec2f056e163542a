/*
 * Copies the bytes, zero bytes included, into a binary string stream and runs the reader over it
 * with a new record, so no call sees an earlier one's data.
 */
#include "projectxmlfuzzentry.h"

#include "formaterror.h"
#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <ios>
#include <sstream>
#include <string>

namespace mpp {

int fuzzProjectXmlInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  MpxProjectData record;
  try {
    readProjectXml(stream, record);
  } catch (const format_error&) {
    // The expected refusal of most inputs.
  } catch (const std::ios_base::failure&) {
  }
  return 0;
}

}  // namespace mpp
