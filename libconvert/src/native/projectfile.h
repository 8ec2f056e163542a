#pragma once
// Reading the native project file (".ovx"): an optional header line, then the
// XML text, zlib-compressed as a whole when the header says so. Every refusal
// raises deserialization_user_error with the sentence the user is shown (a
// compressed body that does not inflate among them); a value that does not
// convert inside a section raises conversion_error: both base::file_error,
// with the line (and element and attribute) where the reader knew them.
//
//   const ReadProgress shown = [&](const std::string& step) { status.setText(step); };
//   auto project = loadProjectFromPath("plan.ovx", shown);
//   if (!project) ...   // could not be opened (logged)
//
// The reader reports eleven steps, counted k of 11: "Reading file" twice,
// "Decompressing file", "Parsing file", "Loading Storepoints", "Loading
// Layouts", "Loading Settings", "Loading Activity Filters", "Loading Graphs",
// "Loading CPM Checker", "Loading Update Mode". Before each it asks the
// observer whether to stop; a stop throws base::operation_cancelled and drops
// everything read.

#include "native/formatversion.h"
#include "native/loadtables.h"
#include "native/zlibstream.h"
#include "progress.h"
#include "progressfunctions.h"
#include "projectmanager.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// The form the reader's callers have always given: a callable taking the
// step's text, called before each step.
using ReadProgress = base::StepTextProgress;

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

// The text of a compressed body (what follows the header line). A stream that
// is damaged, ends early or inflates past the limit raises
// deserialization_user_error "There was an error loading the file. File may be
// corrupt.", the decompressor's own account logged at ERROR.
InflatedBytes inflateProjectBody(std::string_view body, const InflateLimits& limits = {});

// What a load could not take and the user should hear of: the names of the
// storepoints dropped as unreadable (each also logged), in file order.
struct LoadReport {
  std::vector<std::string> droppedStorepoints;
};

// The project the file's bytes make. The data need not end in a zero byte:
// parsing stops at the first one or at the end; its steps are the read's from
// the third ("Decompressing file", 3 of 11). `activityUuidsById` seeds the
// load's activity ID table; `report`, when given, receives what the load
// dropped. A compressed file sets the project's compressFile.
// Versions up to 0.24 and after 4.6 are refused, and so is a file without a
// storepoint; a project whose file names no active layout shows its first
// layout, or the default layout when it has none.
std::unique_ptr<schedule::ProjectManager> parseProjectFile(
    const base::Progress& progress, std::string_view data,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);
// The same, with the activities and relationships cut into pieces of
// `smallestPiece` bytes or more whatever the file's size, as a large file's
// are: a small file then takes the path a large one takes.
std::unique_ptr<schedule::ProjectManager> parseProjectFileInPieces(
    const base::Progress& progress, std::string_view data, std::size_t smallestPiece,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);
// Reads the whole open file (from its start, until a read returns nothing)
// and parses it; a failed read raises "Could not read file".
std::unique_ptr<schedule::ProjectManager> loadProjectFromHandle(
    int fileDescriptor, const base::Progress& progress,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);
// Null, logged, when the file cannot be opened; otherwise as loadProjectFromHandle.
std::unique_ptr<schedule::ProjectManager> loadProjectFromPath(
    const std::filesystem::path& path, const base::Progress& progress,
    const std::map<std::string, schedule::Uuid>& activityUuidsById = {}, LoadReport* report = nullptr);

}  // namespace prj_convert
