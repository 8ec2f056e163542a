#pragma once
// Reading the native project file (".ovx"): an optional header line, then the
// XML text, zlib-compressed as a whole when the header says so. Every refusal
// raises deserialization_user_error with the sentence the user is shown; a
// value that does not convert inside a section raises the reader's own
// exception (conversion_error or a library's), also derived from std::exception.
//
//   auto project = loadProjectFromPath("plan.ovx", [&](const std::string& step) { status.setText(step); });
//   if (!project) ...   // could not be opened (logged)
//
// The reader reports eleven steps ("Reading file" twice, "Decompressing file",
// "Parsing file", "Loading Storepoints", ... "Loading Update Mode").

#include "native/formatversion.h"
#include "native/loadtables.h"
#include "projectmanager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// Called before each step with its text; must be callable.
using ReadProgress = std::function<void(const std::string& step)>;

// A new project without storepoints or layouts: where the reader and every
// importer start.
std::unique_ptr<schedule::ProjectManager> makeEmptyProject();

// ---- The header line ----

// "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO\n" (or "no").
std::string serializeProjectHeader(bool compress);
// Starts with "OVX!!!!" and ends with "!!!!XVO", exactly.
bool hasProjectHeader(std::string_view headerLine);
// The first "VERSION=<d>.<d>|"; without one, logged, 0.0.
FormatVersion parseHeaderVersion(std::string_view headerLine);
// The first "COMPRESSION=yes|" or "COMPRESSION=no|"; without one, logged, true.
bool parseHeaderCompression(std::string_view headerLine);

// ---- Reading ----

// What a load could not take and the user should hear of: the names of the
// storepoints dropped as unreadable (each also logged), in file order.
struct LoadReport {
  std::vector<std::string> droppedStorepoints;
};

// The project the file's bytes make. The data need not end in a zero byte:
// parsing stops at the first one or at the end. `activityUuidsById` seeds the
// load's activity ID table; `report`, when given, receives what the load
// dropped. A compressed file sets the project's compressFile.
// Versions up to 0.24 and after 4.6 are refused, and so is a file without a
// storepoint; a project whose file names no active layout shows its first
// layout, or the default layout when it has none.
std::unique_ptr<schedule::ProjectManager> parseProjectFile(
    const ReadProgress& progress, std::string_view data,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);
// Reads the whole open file (from its start, until a read returns nothing)
// and parses it; a failed read raises "Could not read file".
std::unique_ptr<schedule::ProjectManager> loadProjectFromHandle(
    int fileDescriptor, const ReadProgress& progress,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);
// Null, logged, when the file cannot be opened; otherwise as loadProjectFromHandle.
std::unique_ptr<schedule::ProjectManager> loadProjectFromPath(
    const std::filesystem::path& path, const ReadProgress& progress,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);

}  // namespace prj_convert
