#pragma once
// The files of one P3 or SureTrak project: the project's four-character name
// followed by a fixed file name, all in one folder.
//
//   if (!isValidP3ProjectName(name)) refuse();
//   const std::filesystem::path act = p3FilePath(folder, name, P3File::Activities);   // folder/ABCDACT.P3

#include <filesystem>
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

}  // namespace prj_convert
