#pragma once
// The files of one P3 or SureTrak project: the project's four-character name
// followed by a fixed file name, all in one folder.
//
//   if (!isValidP3ProjectName(name)) refuse();
//   const std::filesystem::path act = p3FilePath(folder, name, P3File::Activities);   // folder/ABCDACT.P3
//   findP3FilePath(folder, "efgh", P3File::Directory);    // folder/efghdir.p3, as a copy from Windows left it

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace prj_convert {

enum class P3File { Directory, Activities, Relationships, Titles, Structure, WbsAssignments, Holidays };

// "DIR.P3", "ACT.P3", "REL.P3", "TTL.P3", "STR.P3", "WBS.P3", "HOL.P3".
std::string_view p3FileSuffix(P3File file);
// The length of that file's records (statistics aside).
std::size_t p3RecordLength(P3File file);

// Exactly four characters, none of them a path separator or a NUL, and no "..":
// a name that can only name a file inside its folder.
bool isValidP3ProjectName(std::string_view name);

// The folder joined with the name and the file's suffix. Throws
// btrieve_exception with status 11 (bad file name) for a name that is not
// valid.
std::filesystem::path p3FilePath(const std::filesystem::path& folder, std::string_view name, P3File file);

// The regular file `name` + `fileName` directly in the folder: the exact
// spelling first, else one whose name differs only in ASCII letter case
// (Windows copies leave "efghdir.p3" beside "EFGHACT.P3"). None when there is
// no such file, the folder cannot be read or the name is not valid. Symbolic
// links are not followed.
std::optional<std::filesystem::path> findP3ProjectFile(const std::filesystem::path& folder, std::string_view name,
                                                       std::string_view fileName);

// The project's file as the folder holds it (findP3ProjectFile), or
// p3FilePath when the folder holds none, so that the record manager answers
// for a missing file itself. Throws as p3FilePath does.
std::filesystem::path findP3FilePath(const std::filesystem::path& folder, std::string_view name, P3File file);

}  // namespace prj_convert
