// Writes the sample plan the program ships (officeplan.h) to the path given:
//   sampleplan "data/Samples/Office building.ovx"
// Uncompressed, as a plain XML text anyone can read.
#include "native/projectwriter.h"
#include "officeplan.h"

#include <glog/logging.h>

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  google::InitGoogleLogging(argv[0]);
  FLAGS_logtostderr = true;
  if (argc != 2) {
    std::cerr << "usage: sampleplan <file.ovx>\n";
    return 2;
  }
  const auto project = sampleplan::makeOfficePlan();
  const auto bytes = prj_convert::printProjectFile(*project, false, {"Orvanto Project Manager", {}});
  if (!bytes) return 1;
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  file.close();
  if (!file) {
    std::cerr << "could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
