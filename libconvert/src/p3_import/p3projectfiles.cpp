/*
 * Looks up a project's files in its folder by name and picks the title out of the raw bytes of its
 * directory file. The listing narrows the folder's entries by name before it asks for a file's
 * status. The title reader gives up with no value at the first step that fails, so a caller sees
 * either a whole title field or none.
 */
#include "p3_import/p3projectfiles.h"

#include "asciicase.h"
#include "p3_import/p3codepieces.h"
#include "p3bridge/p3files.h"
#include "windows1252.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace prj_convert {

namespace fs = std::filesystem;

namespace {

constexpr std::streamoff kTitleOffset = 3188;
constexpr std::size_t kTitleLength = 24;

bool isRegularFileEntry(const fs::directory_entry& entry) {
  // symlink_status describes a link itself and not its target, so a link to a regular file fails
  // the test, as does an entry whose status cannot be read.
  std::error_code error;
  const fs::file_status status = entry.symlink_status(error);
  return !error && fs::is_regular_file(status);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The length test comes first, as the subtraction would wrap around for a text shorter than the
  // suffix.
  return text.size() >= suffix.size() &&
         base::equalsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && base::equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Walks the folder's entries without throwing; a folder that cannot be read
// has none.
template <typename Visit>
void forEachEntry(const fs::path& folder, Visit visit) {
  // An error during the walk ends it quietly; entries visited before that stay with the caller.
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) return;
    if (!visit(*entries)) return;
  }
}

// Takes the byte unsigned, so that letters from 0x80 up are kept and do not count as negative
// values below 0x20.
bool isControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::vector<fs::path> listP3ProjectFiles(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> files;
  if (!isValidP3ProjectName(name)) return files;
  forEachEntry(folder, [&](const fs::directory_entry& entry) {
    const std::string entryName = entry.path().filename().string();
    if (startsWithIgnoringCase(entryName, name) && endsWithIgnoringCase(entryName, ".P3") && isRegularFileEntry(entry))
      files.push_back(entry.path());
    return true;
  });
  return files;
}

std::optional<std::string> readP3ProjectTitle(const std::string& name, const fs::path& folder) {
  const std::optional<fs::path> path = findP3ProjectFile(folder, name, p3FileSuffix(P3File::Directory));
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file || !file.seekg(kTitleOffset)) return std::nullopt;
  std::array<char, kTitleLength> bytes{};
  // A seek past the end can succeed, so it is this read that finds a short file: fewer than 3188 +
  // 24 = 3212 bytes give no title.
  if (!file.read(bytes.data(), bytes.size())) return std::nullopt;
  std::string kept;
  for (const char c : bytes)
    if (!isControlByte(static_cast<unsigned char>(c))) kept.push_back(c);
  return std::string(trimmedP3Text(base::windows1252ToUtf8(kept)));
}

}  // namespace prj_convert
