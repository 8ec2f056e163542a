/*
 * Converts an XER file into an SQLite database by way of a temporary file. The text is read and
 * converted to UTF-8 first, then loaded into a staging database, which is closed and renamed onto
 * the target. Each step reports failure by throwing; the outermost function turns that into the
 * failure to show, while the staging object's destructor clears up what was half built.
 */
#include "app/xertosqlite.h"

#include "app/streamtext.h"
#include "ground/atomicfilewrite.h"
#include "ground/wxconversions.h"
#include "progress.h"
#include "windows1252.h"
#include "xer/xerdatabase.h"

#include <glog/logging.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

constexpr const char* kXerImportErrorTitle = "XER import error";

// The files SQLite may keep beside a database.
void removeDatabaseFiles(const fs::path& database) {
  // Errors are dropped because this runs from a destructor, which must not throw, and a side file
  // that was never created is normal.
  for (const char* suffix : {"", "-journal", "-wal"}) {
    std::error_code ignored;
    fs::remove(database.string() + suffix, ignored);
  }
}

std::string readXerText(const fs::path& xer) {
  std::ifstream file(xer, std::ios::binary);
  if (!file.is_open()) throw std::runtime_error("Could not open the XER file.");
  // An empty file is no failure to read: the staging says what is wrong with it.
  if (file.peek() == std::ifstream::traits_type::eof()) return {};
  return base::windows1252ToUtf8(readStreamIntoString(file));
}

// Owns a temporary database path until moveOnto hands the file over. An empty path_ means there is
// nothing left to delete; copying is barred because two owners would delete the same files.
class StagingFile {
 public:
  explicit StagingFile(const fs::path& target) {
    std::optional<TemporaryFile> temporary = createTemporaryBeside(target);
    if (!temporary) throw std::runtime_error("Could not create the database file.");
    path_ = std::move(temporary->path);
  }
  ~StagingFile() {
    if (!path_.empty()) removeDatabaseFiles(path_);
  }
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;

  const fs::path& path() const { return path_; }

  void moveOnto(const fs::path& target) {
    // A journal left beside the target would be played back into the new
    // database the next time it is opened.
    for (const char* suffix : {"-journal", "-wal"}) {
      std::error_code error;
      // A missing file is not an error for remove, so only a side file that exists and cannot be
      // deleted stops the move.
      fs::remove(target.string() + suffix, error);
      if (error) throw std::system_error(error, "Could not remove '" + target.string() + suffix + "'");
    }
    if (const std::error_code error = platform::renameReplacing(path_, target)) {
      throw std::system_error(error, "Could not write '" + target.string() + "'");
    }
    // Disarms the destructor. If the rename throws instead, path_ is still set and the staging
    // files are removed.
    path_.clear();
  }

 private:
  fs::path path_;
};

void stageXerFile(const fs::path& xer, const fs::path& target) {
  const std::string text = readXerText(xer);
  // Created after the text is read, so an unreadable XER file leaves nothing to clean up, and
  // before the database, so that the database object is destroyed first when loading throws.
  StagingFile staging(target);
  prj_convert::SqliteDatabase database =
      prj_convert::loadXerIntoDatabase(text, staging.path().string(), true, base::silentProgress());
  // Closed before the move, so that the file is complete and no longer open when it is renamed.
  database.close();
  staging.moveOnto(target);
}

}  // namespace

fs::path xerDatabaseProposal(const fs::path& xer) { return xer.parent_path() / (xer.stem().string() + ".sqlite3"); }

std::optional<ImportFailure> convertXerToSqlite(const fs::path& xer, const fs::path& chosen) {
  const fs::path target = ensureExtension(chosen.string(), ".sqlite3");
  try {
    stageXerFile(xer, target);
    LOG(INFO) << "Staged '" << xer.string() << "' into '" << target.string() << "'";
    return std::nullopt;
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not stage '" << xer.string() << "' into '" << target.string() << "': " << error.what();
    return ImportFailure{error.what(), kXerImportErrorTitle};
  }
}

}  // namespace orvanto
