// A second program that opens a project file as a document does, for the
// tests of what happens between two programs:
//
//   lockholder <project> <folder> <name> <rounds>
//
// In each round N from 1: it waits for <folder>/goN, opens the project (held
// for writing, with its lock file, when it can), writes <folder>/<name>.resultN
// ("read-write mine", "read-write foreign", "read-only" or "failed"; "mine"
// when the lock file is the one it made), waits for <folder>/endN, lets go of
// the lock file and the project and writes <folder>/<name>.releasedN. After
// the last round it exits 0.

#include "filelocks.h"
#include "lockfile.h"
#include "projectfileopening.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

void waitFor(const fs::path& path) {
  while (!platform::nameIsTaken(path)) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Written beside and renamed, so that a reader finds all of it or nothing.
void put(const fs::path& path, const std::string& text) {
  std::error_code error;
  const fs::path partial = path.string() + ".partial";
  platform::FileDescriptor file = platform::createNewFile(partial, error);
  platform::writeAll(file.get(), text);
  file.close();
  platform::renameReplacing(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const fs::path project = argv[1];
  const fs::path folder = argv[2];
  const std::string name = argv[3];
  const int rounds = std::stoi(argv[4]);
  for (int round = 1; round <= rounds; ++round) {
    const std::string number = std::to_string(round);
    waitFor(folder / ("go" + number));
    editing::ProjectFileOpening opening = editing::openProjectFile(project, false, false);
    platform::FileDescriptor lock;
    std::string result = "failed";
    if (opening.file && opening.readOnly) {
      result = "read-only";
    } else if (opening.file) {
      lock = editing::createLockFile(project);
      const bool mine = lock && platform::isSameFile(editing::lockPathOf(project), lock.get());
      result = mine ? "read-write mine" : "read-write foreign";
    }
    put(folder / (name + ".result" + number), result);
    waitFor(folder / ("end" + number));
    editing::releaseLockFile(project, lock);
    opening.file.close();
    put(folder / (name + ".released" + number), "");
  }
  return 0;
}
