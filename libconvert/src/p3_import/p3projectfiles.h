#pragma once
// The files of a P3 or SureTrak project as the folder holds them, read without
// the record manager: a project "ABCD" is the files ABCDDIR.P3, ABCDACT.P3 ...
// beside each other, in whatever letter case the copy that brought them left.
//
//   listP3ProjectFiles("/plans", "ABCD");      // {"/plans/ABCDACT.P3", "/plans/abcdrel.p3", ...}
//   readP3ProjectTitle("ABCD", "/plans");      // "Plant Shutdown", from ABCDDIR.P3

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// The regular files directly in the folder whose names start with the project
// name and end with ".P3", both in any letter case, in the order the folder
// lists them; empty for a name that is no project name or a folder that
// cannot be read. Symbolic links are not followed.
std::vector<std::filesystem::path> listP3ProjectFiles(const std::filesystem::path& folder, const std::string& name);

// The 24 title bytes at offset 3188 of the project's DIR.P3, without control
// characters and surrounding white space, in UTF-8 (the file's windows-1252
// decoded); none when the file is missing or shorter.
std::optional<std::string> readP3ProjectTitle(const std::string& name, const std::filesystem::path& folder);

}  // namespace prj_convert
