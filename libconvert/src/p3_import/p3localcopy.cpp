/*
 * Gives the import a private copy of a project's files when a test says their folder needs one,
 * and removes that copy when the object dies. Two flags carry the state from constructor to
 * destructor: copied_ sends the import to the local folder, while created_ alone permits the
 * removal.
 */
#include "p3_import/p3localcopy.h"

#include "networkfolders.h"
#include "p3_import/p3projectfiles.h"

#include <glog/logging.h>

#include <random>

namespace prj_convert {

namespace fs = std::filesystem;

namespace {

// "%%%%-%%%%-%%%%-%%%%", each "%" a random hexadecimal digit.
std::string uniqueFolderName() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device entropy;
  // The cast comes before the shift because shifting a 32-bit value by 32 is undefined; the two
  // draws together fill the 64-bit seed.
  std::mt19937_64 random((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  std::uniform_int_distribution<int> digit(0, 15);
  std::string name;
  for (int group = 0; group < 4; ++group) {
    if (group > 0) name.push_back('-');
    for (int i = 0; i < 4; ++i) name.push_back(kDigits[digit(random)]);
  }
  return name;
}

}  // namespace

// When the system gives no answer, the folder counts as local and is read in place.
bool isP3NetworkFolder(const fs::path& folder) { return platform::isOnNetworkFileSystem(folder).value_or(false); }

LocalP3Copy::LocalP3Copy(const fs::path& folder, const std::string& name, const P3NetworkFolderTest& isNetworkFolder) {
  try {
    // An empty test function means no copy; calling it would throw std::bad_function_call.
    if (!isNetworkFolder || !isNetworkFolder(folder)) return;
    // Set before any file is touched, so isCopied() stays true even if the copying ends early.
    copied_ = true;
    LOG(INFO) << folder.string()
              << " is on a btrieve inaccessible path. Copying to local filesystem so btreive can access it.";
    const fs::path temporary = fs::temp_directory_path();
    // A name that is taken is never reused: the folder removed later must be
    // the one made here.
    do {
      local_ = temporary / uniqueFolderName();
      LOG(INFO) << "- Creating directory \"" << local_.string() << "\"";
    } while (!fs::create_directory(local_));
    // create_directory returns false for a folder that already exists, so this is reached only
    // with a new one.
    created_ = true;
    for (const fs::path& file : listP3ProjectFiles(folder, name)) {
      LOG(INFO) << "- Copying \"" << file.string() << "\" to local temp directory";
      fs::copy_file(file, local_ / file.filename(), fs::copy_options::none);
    }
  } catch (const fs::filesystem_error& failure) {
    LOG(ERROR) << "Could not copy P3/Suretrak from inaccessible path: " << failure.what();
  }
}

LocalP3Copy::~LocalP3Copy() {
  if (!created_ || local_.empty()) return;
  // A destructor is noexcept by default, so an exception leaving it would end the program.
  try {
    fs::remove_all(local_);
  } catch (const fs::filesystem_error& failure) {
    LOG(ERROR) << "Could delete temporary directory created for P3/Suretrak import from network drive: "
               << failure.what();
  }
}

}  // namespace prj_convert
