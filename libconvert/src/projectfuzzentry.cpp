#include "projectfuzzentry.h"

#include "projectfile.h"

#include <exception>
#include <string>
#include <string_view>

namespace prj_convert {

int readProjectBytes(const std::uint8_t* data, std::size_t size) {
  const ReadProgress ignoreProgress = [](const std::string&) {};
  try {
    parseProjectFile(ignoreProgress, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    // A refusal is the expected outcome for most inputs.
  }
  return 0;
}

}  // namespace prj_convert
