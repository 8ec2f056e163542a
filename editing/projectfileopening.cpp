/*
 * Decides how a project file is opened and what the user is told about it. A read-only choice goes
 * straight to a reading descriptor; otherwise a write hold is tried, and its outcome either hands
 * over the held descriptor or falls back to readOnly() with a fitting notice.
 */
#include "projectfileopening.h"

#include <glog/logging.h>

namespace editing {

namespace {

const char* const kCannotWrite = "Cannot open file for writing. Project will be opened Read-Only.";

ProjectFileOpening readOnly(const std::filesystem::path& path, std::string notice) {
  // The error is dropped; the caller learns of a failed open from `file` alone.
  std::error_code ignored;
  return {platform::openForReading(path, ignored), true, std::move(notice)};
}

}  // namespace

ProjectFileOpening openProjectFile(const std::filesystem::path& path, bool readOnlyChosen, bool lockRemoved,
                                   const platform::OpenCall& open) {
  if (readOnlyChosen) {
    // The probe only picks the notice; the file is opened for reading whatever it answers.
    const bool denied = platform::probeWriting(path, open) == platform::HoldOutcome::AccessDenied;
    return readOnly(path, denied ? kCannotWrite : "");
  }
  platform::HeldFile held = platform::holdForWriting(path, open);
  switch (held.outcome) {
    case platform::HoldOutcome::Held:
      return {std::move(held.descriptor), false, ""};
    case platform::HoldOutcome::HeldWithoutLocking:
      LOG(WARNING) << "File locking is not available for '" << path.string() << "'; only the lock file guards it";
      return {std::move(held.descriptor), false, ""};
    case platform::HoldOutcome::HeldElsewhere:
      return readOnly(path, lockRemoved ? "File Lock was removed but the operating system reports the file is "
                                          "currently open elsewhere. Project will be opened Read-Only."
                                        : "File is currently open elsewhere. Project will be opened Read-Only.");
    case platform::HoldOutcome::AccessDenied:
      return readOnly(path, kCannotWrite);
    case platform::HoldOutcome::Failed:
      break;
  }
  // A failed hold ends here with no file, `readOnly` false and an empty notice, so callers must
  // test `file` first.
  return {};
}

}  // namespace editing
