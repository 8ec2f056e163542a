// Writes a generated, compared project of the size given (generateComparedProject)
// as a native file, for measuring the program's open by hand:
//   writegeneratedproject 100000 /tmp/generated-100k.ovx
#include "generatedschedule.h"
#include "native/projectwriter.h"

#include <glog/logging.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  google::InitGoogleLogging(argv[0]);
  // The generator's own complaints are the benchmarks' business, not this file's.
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  if (argc != 3) {
    std::cerr << "usage: writegeneratedproject <activities> <file.ovx>\n";
    return 2;
  }
  const auto project = generateComparedProject(std::atoi(argv[1]));
  const auto bytes = prj_convert::printProjectFile(*project, project->compressFile, {"Orvanto Project Manager", {}});
  if (!bytes) return 1;
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  file.close();
  return file ? 0 : 1;
}
