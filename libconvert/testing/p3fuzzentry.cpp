#include "p3fuzzentry.h"

#include "btrieve/btrieveengine.h"
#include "fakerecordmanager.h"
#include "filetesting.h"
#include "p3_import/p3import.h"
#include "p3_import/p3projectfiles.h"
#include "p3bridge/p3files.h"
#include "p3fuzzinput.h"
#include "projectmanager.h"
#include "scopedrecordmanager.h"
#include "utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace prj_convert {

namespace {

// The fake serves this folder from memory; nothing is read from the disk.
const std::filesystem::path kServedFolder = "/fuzz";
constexpr char kName[] = "ABCD";
// Where the title sits in a DIR.P3 file, and how long it is.
constexpr std::size_t kTitleEnd = 3188 + 24;

[[noreturn]] void broken(const char* promise) {
  std::fprintf(stderr, "The P3 import broke its promise: %s\n", promise);
  std::abort();
}

bool isReadOperation(std::uint16_t operation) {
  switch (operation) {
    case kBtrieveOpen:
    case kBtrieveClose:
    case kBtrieveGetEqual:
    case kBtrieveGetNext:
    case kBtrieveGetFirst:
    case kBtrieveStat:
    case kBtrieveStop:
    case kBtrieveVersion:
      return true;
    default:
      return false;
  }
}

void importServedProject(const std::uint8_t* data, std::size_t size) {
  auto fake = std::make_shared<FakeRecordManager>();
  serveP3FuzzInput(*fake, kServedFolder, kName, data, size);
  // The choices change how codes are named and shown; the size picks them so
  // that every input stays one case.
  P3ImportOptions options;
  options.organizeByWbs = static_cast<std::int32_t>(size % 3);
  options.useDescriptions = static_cast<std::int32_t>(size / 3 % 2);
  std::optional<std::int32_t> total;
  const auto progress = [&total](std::int32_t current, std::int32_t reportedTotal, const std::string&) {
    if (total && *total != reportedTotal) broken("the progress total changed");
    total = reportedTotal;
    if (current < 0 || current > reportedTotal) broken("the progress went outside its total");
  };
  {
    const ScopedRecordManager engine(fake);
    const P3ImportResult result =
        importP3Project(kServedFolder, options, kName, progress, [](const std::filesystem::path&) { return false; });
    if ((result.status == P3ImportStatus::Ok) != (result.project != nullptr))
      broken("a project without Ok, or Ok without a project");
    if (result.status == P3ImportStatus::EngineError && result.engineStatus == 0)
      broken("an engine error without the engine's status");
  }
  if (fake->openFileCount() != 0) broken("a file left open");
  if (btrieveUseCount() != 0) broken("an engine handle left alive");
  if (!std::all_of(fake->calls().begin(), fake->calls().end(),
                   [](const FakeCall& call) { return isReadOperation(call.operation); }))
    broken("an operation that writes");
}

// One folder of the process's own for the title reads, removed at its end:
// made and removed for every input, it would cost more than the reading.
class TitleFolder {
 public:
  TitleFolder() {
    std::error_code error;
    path_ = platform::createUniqueFolder(std::filesystem::temp_directory_path() / "orvanto_p3fuzz_", error);
    if (error) path_.clear();
  }
  ~TitleFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TitleFolder(const TitleFolder&) = delete;
  TitleFolder& operator=(const TitleFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The title is read from the file itself, without the engine.
void readTitleOfBytes(const std::uint8_t* data, std::size_t size) {
  static const TitleFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  if (folder.empty()) return;
  {
    std::ofstream file(p3FilePath(folder, kName, P3File::Directory), std::ios::binary | std::ios::trunc);
    if (size > 0) file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::optional<std::string> title = readP3ProjectTitle(kName, folder);
  if (title.has_value() != (size >= kTitleEnd)) broken("a title read from outside the file, or none inside it");
  if (!title) return;
  if (!base::isValidUtf8(*title)) broken("a title that is no UTF-8");
  if (std::any_of(title->begin(), title->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    broken("a title with a control character");
}

}  // namespace

int importP3Bytes(const std::uint8_t* data, std::size_t size) {
  importServedProject(data, size);
  readTitleOfBytes(data, size);
  return 0;
}

}  // namespace prj_convert
