// The main of the benchmark programs that open windows (orvanto_benchmark's
// WINDOWED): the toolkit is started before the benchmarks run and cleaned up
// after them, which needs a display: run them under xvfb-run.
#include "quietbenchmarks.h"

#include <wx/app.h>
#include <wx/init.h>

#include <iostream>

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  // The benchmark flags are the library's: the toolkit sees none of them.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
    std::cerr << "The toolkit did not start: run under xvfb-run\n";
    return 1;
  }
  const int result = runBenchmarksQuietly(argc, argv);
  wxEntryCleanup();
  return result;
}
