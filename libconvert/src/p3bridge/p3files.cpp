/*
 * Names and finds the files of a P3 project. Each lookup first checks the project name, then joins
 * it with the suffix of the wanted file. p3FilePath builds the path without touching the disk,
 * findP3ProjectFile searches the folder, and findP3FilePath puts the two together.
 */
#include "p3bridge/p3files.h"

#include "asciicase.h"
#include "btrieve/btrieveexception.h"
#include "btrieve/recordmanager.h"

#include <string>
#include <system_error>

namespace prj_convert {

namespace fs = std::filesystem;

std::string_view p3FileSuffix(P3File file) {
  switch (file) {
    case P3File::Directory:
      return "DIR.P3";
    case P3File::Activities:
      return "ACT.P3";
    case P3File::Relationships:
      return "REL.P3";
    case P3File::Titles:
      return "TTL.P3";
    case P3File::Structure:
      return "STR.P3";
    case P3File::WbsAssignments:
      return "WBS.P3";
    case P3File::Holidays:
      return "HOL.P3";
  }
  return "";
}

// These lengths equal the sizes of the record structs in p3records.h, so a change to one needs the
// other.
std::size_t p3RecordLength(P3File file) {
  switch (file) {
    case P3File::Directory:
      return 504;
    case P3File::Activities:
      return 244;
    case P3File::Relationships:
      return 29;
    case P3File::Titles:
      return 65;
    case P3File::Structure:
      return 104;
    case P3File::WbsAssignments:
      return 61;
    case P3File::Holidays:
      return 10;
  }
  return 0;
}

bool isValidP3ProjectName(std::string_view name) {
  int characters = 0;
  for (const char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
    // UTF-8 continuation bytes belong to the character before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  // Characters are counted, not bytes: "ÄBCD" is valid though it takes five bytes in UTF-8.
  return characters == 4 && name.find("..") == std::string_view::npos;
}

std::filesystem::path p3FilePath(const std::filesystem::path& folder, std::string_view name, P3File file) {
  if (!isValidP3ProjectName(name)) throw btrieve_exception(kBtrieveStatusBadFileName);
  std::string fileName(name);
  fileName += p3FileSuffix(file);
  return folder / fileName;
}

std::optional<fs::path> findP3ProjectFile(const fs::path& folder, std::string_view name, std::string_view fileName) {
  if (!isValidP3ProjectName(name)) return std::nullopt;
  const std::string wanted = std::string(name) + std::string(fileName);
  std::optional<fs::path> found;
  std::error_code error;
  // With an error code, an unreadable folder becomes an empty answer instead of an exception.
  fs::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) return found;
    const std::string entryName = entries->path().filename().string();
    if (!base::equalsIgnoringAsciiCase(entryName, wanted)) continue;
    std::error_code statusError;
    // symlink_status looks at the link itself, so a link to a regular file is passed over.
    if (!fs::is_regular_file(entries->symlink_status(statusError)) || statusError) continue;
    if (entryName == wanted) return entries->path();
    // The search goes on, since the exact spelling may still come. Among several other spellings
    // the first one listed wins, and directory order is not specified.
    if (!found) found = entries->path();
  }
  return found;
}

fs::path findP3FilePath(const fs::path& folder, std::string_view name, P3File file) {
  fs::path exact = p3FilePath(folder, name, file);
  // p3FilePath has already thrown for an invalid name, so an empty result here means that no file
  // was found.
  return findP3ProjectFile(folder, name, p3FileSuffix(file)).value_or(std::move(exact));
}

}  // namespace prj_convert
