#include "app/streamtext.h"

#include <ios>
#include <sstream>

namespace orvanto {

std::string readStreamIntoString(std::istream& in) {
  std::ostringstream out;
  // Copying from a stream with nothing left sets failbit on `out`: an empty
  // file is reported the same way as a failed read.
  out << in.rdbuf();
  if (out.fail() || out.bad()) throw std::ios_base::failure("error", std::io_errc::stream);
  return std::move(out).str();
}

}  // namespace orvanto
