#include "native/projectfile.h"

#include "decimaltext.h"
#include "deserializationerror.h"
#include "files.h"
#include "native/carvedsections.h"
#include "native/cpmcheckerxml.h"
#include "native/elementlocation.h"
#include "native/filtersgraphsxml.h"
#include "native/layoutsxml.h"
#include "native/settingsxml.h"
#include "native/storepointsxml.h"
#include "native/zlibstream.h"
#include "stopwatch.h"
#include "windows1252.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <algorithm>
#include <iomanip>
#include <optional>
#include <system_error>

namespace prj_convert {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr std::string_view kOpeningMagic = "OVX!!!!";
constexpr std::string_view kClosingMagic = "!!!!XVO";
// Smaller than any file this program writes: the header alone takes 44 bytes
// and an empty project's XML far more.
constexpr std::size_t kSmallestFile = 128;

constexpr const char* kTooSmall =
    "File is too small to be a valid project. Check for a backup file or in Help > Auto-Saves for a valid version "
    "of this project.";
constexpr const char* kUnsupported =
    "This file was saved using a version of Orvanto Project Manager which is no longer supported.";
constexpr const char* kFuture =
    "This file was saved using a version of Orvanto Project Manager which is newer than the version currently in "
    "use. Please upgrade to open this file.";
constexpr const char* kMissingEssentialData = "File is missing essential data. File may be corrupt.";
constexpr const char* kCorrupt = "There was an error loading the file. File may be corrupt.";

// Two reading steps, two for the body and seven sections.
constexpr std::int32_t kReadSteps = 11;
// The steps a parse of bytes already in memory starts after.
constexpr std::int32_t kReadingSteps = 2;

// The read's steps, counted as they begin. The observer may stop the read
// before each: nothing is half made then, as the project is dropped on the
// way out.
class ReadSteps {
 public:
  ReadSteps(const base::Progress& observer, std::int32_t done) : observer_(observer), done_(done) {}
  void begin(const std::string& text) {
    observer_.stopIfRequested();
    observer_.reportSteps(text, ++done_, kReadSteps);
  }

 private:
  const base::Progress& observer_;
  std::int32_t done_;
};

// The decimal number at the front of `text`, with the count of its digits;
// none without a digit or when it does not fit 32 bits.
std::optional<std::int32_t> leadingNumber(std::string_view text, std::size_t& digits) {
  digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return base::readInteger<std::int32_t>(text.substr(0, digits), {.signs = base::Signs::None});
}

// "<major>.<minor>|" at the front of `text`.
std::optional<FormatVersion> versionField(std::string_view text) {
  std::size_t used = 0;
  const auto major = leadingNumber(text, used);
  if (!major || used >= text.size() || text[used] != '.') return std::nullopt;
  text.remove_prefix(used + 1);
  const auto minor = leadingNumber(text, used);
  if (!minor || used >= text.size() || text[used] != '|') return std::nullopt;
  return FormatVersion{*major, *minor};
}

// The unsupported rule: nothing up to the newest version of the releases no
// longer supported is read, the missing version 0.0 included.
void refuseUnreadableVersion(FormatVersion version) {
  if (version <= kNewestUnsupportedVersion) {
    LOG(ERROR) << "Unsupported version of file format while loading";
    throw deserialization_user_error(kUnsupported);
  }
  if (version > kCurrentFormatVersion) {
    LOG(ERROR) << "Future version of file format while loading";
    throw deserialization_user_error(kFuture);
  }
}

// The XML text runs up to the first zero byte; the data need not have one.
std::string_view upToFirstZero(std::string_view data) { return data.substr(0, std::min(data.find('\0'), data.size())); }

// A compressed body, and its UTF-8 form when it was written in windows-1252.
struct InflatedBody {
  InflatedBytes bytes;
  std::string converted;
};

// The XML text of the file: what is left once its header line is taken off,
// inflated (and converted) into `inflated` when the header says so.
std::string_view bodyText(std::string_view data, ReadSteps& steps, schedule::ProjectManager& project,
                          InflatedBody& inflated) {
  const std::size_t lineFeed = data.substr(0, kSmallestFile).find('\n');
  const std::string_view candidate =
      lineFeed == std::string_view::npos ? data.substr(0, kSmallestFile - 1) : data.substr(0, lineFeed);
  std::string_view body = data;
  if (hasProjectHeader(candidate)) {
    const FormatVersion version = parseHeaderVersion(candidate);
    refuseUnreadableVersion(version);
    body.remove_prefix(candidate.size() + (lineFeed == std::string_view::npos ? 0 : 1));
    if (parseHeaderCompression(candidate)) {
      project.compressFile = true;
      steps.begin("Decompressing file");
      inflated.bytes = inflateProjectBody(body);
      std::string_view text = inflated.bytes.view();
      // Releases before 3.0 compressed their windows-1252 text as it was.
      if (version.major < 3) {
        inflated.converted = base::windows1252ToUtf8(text);
        text = inflated.converted;
      }
      steps.begin("Parsing file");
      return upToFirstZero(text);
    }
  }
  steps.begin("Decompressing file");
  steps.begin("Parsing file");
  return upToFirstZero(body);
}

void parseXml(XMLDocument& document, std::string_view text) {
  if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return;
  LOG(ERROR) << "Doc parser error. Tinyxml2 error code: " << static_cast<int>(document.ErrorID());
  // This parser gives one detail text, with the line where it stopped.
  if (const char* detail = document.ErrorStr(); detail != nullptr && *detail != '\0') {
    LOG(ERROR) << "  Error string 1: " << detail;
  }
  base::FileLocation where;
  if (document.ErrorLineNum() > 0) where.line = document.ErrorLineNum();
  throw deserialization_user_error(kCorrupt, where);
}

FormatVersion rootVersion(const XMLElement& root) {
  const FormatVersion version = parseVersionText(root.Attribute("version"));
  if (version == kNoVersion) {
    LOG(ERROR) << "File is missing version information.";
    throw deserialization_user_error("File has no version identifier. File may be corrupt.",
                                     elementLocation(root, "version"));
  }
  refuseUnreadableVersion(version);
  return version;
}

// ---- The sections that describe how the project is viewed and checked ----
//
// Their results are not used: a section that was not read leaves that part of
// the project as an empty project has it.

void readLayoutsSection(const XMLElement& root, schedule::ProjectManager& project, FormatVersion version) {
  deserializeLayouts(&root, project, version);
}
void readFiltersSection(const XMLElement& root, schedule::ProjectManager& project, FormatVersion) {
  deserializeFilters(&root, project);
}
void readGraphsSection(const XMLElement& root, schedule::ProjectManager& project, FormatVersion) {
  deserializeGraphs(&root, project);
}
void readCpmCheckerSection(const XMLElement& root, schedule::ProjectManager& project, FormatVersion version) {
  deserializeCpmChecker(&root, project, version);
}

// Every later step works on the active schedule: a project needs a storepoint
// and an active layout showing one. A file without layouts gets the default
// layout; one whose active layout is missing shows its first layout.
void settleActiveLayout(schedule::ProjectManager& project) {
  if (project.getStorepoints().empty()) {
    LOG(ERROR) << "Could not find any storepoint in file";
    throw deserialization_user_error(kMissingEssentialData);
  }
  if (project.getLayouts().empty()) {
    project.addDefaultLayout();
  } else if (!project.hasLayout(project.getActiveLayoutUuid())) {
    project.setActiveLayout(project.getLayouts().front()->getUuid());
  }
}

void loadSections(const XMLElement& root, schedule::ProjectManager& project, FormatVersion version, ReadSteps& steps,
                  const std::map<std::string, schedule::Uuid>& activityUuidsById, const CarvedSections* carved,
                  LoadReport* report) {
  LoadTables tables;
  tables.activityUuidsById = activityUuidsById;
  tables.carvedSections = carved;
  steps.begin("Loading Storepoints");
  deserializeStorepoints(&root, project, tables, version);
  steps.begin("Loading Layouts");
  readLayoutsSection(root, project, version);
  settleActiveLayout(project);
  steps.begin("Loading Settings");
  deserializeProjectSettings(&root, project, version);
  steps.begin("Loading Activity Filters");
  readFiltersSection(root, project, version);
  steps.begin("Loading Graphs");
  readGraphsSection(root, project, version);
  steps.begin("Loading CPM Checker");
  readCpmCheckerSection(root, project, version);
  steps.begin("Loading Update Mode");
  deserializeUpdateMode(&root, project, tables, version);
  if (report != nullptr) report->droppedStorepoints = std::move(tables.droppedStorepoints);
}

}  // namespace

std::unique_ptr<schedule::ProjectManager> makeEmptyProject() { return std::make_unique<schedule::ProjectManager>(); }

std::string serializeProjectHeader(bool compress) {
  std::string header(kOpeningMagic);
  header += "|VERSION=";
  header += kCurrentFormatVersion.text();
  header += compress ? "|COMPRESSION=yes|" : "|COMPRESSION=no|";
  header += kClosingMagic;
  header += '\n';
  return header;
}

bool hasProjectHeader(std::string_view headerLine) {
  return headerLine.starts_with(kOpeningMagic) && headerLine.ends_with(kClosingMagic);
}

FormatVersion parseHeaderVersion(std::string_view headerLine) {
  constexpr std::string_view kField = "VERSION=";
  for (std::size_t at = headerLine.find(kField); at != std::string_view::npos; at = headerLine.find(kField, at + 1)) {
    if (const auto version = versionField(headerLine.substr(at + kField.size()))) return *version;
  }
  LOG(ERROR) << "Couldn't extract version from header string";
  return kNoVersion;
}

bool parseHeaderCompression(std::string_view headerLine) {
  constexpr std::string_view kField = "COMPRESSION=";
  for (std::size_t at = headerLine.find(kField); at != std::string_view::npos; at = headerLine.find(kField, at + 1)) {
    const std::string_view value = headerLine.substr(at + kField.size());
    if (value.starts_with("yes|")) return true;
    if (value.starts_with("no|")) return false;
  }
  LOG(ERROR) << "Couldn't extract compression from header string";
  return true;
}

InflatedBytes inflateProjectBody(std::string_view body, const InflateLimits& limits) {
  // Whatever zlib found wrong, the user has a damaged file; what it was goes to the log.
  try {
    return inflateToBuffer(body, limits);
  } catch (const zlib_error& failure) {
    LOG(ERROR) << "Could not decompress the file: " << failure.what();
    throw deserialization_user_error(kCorrupt);
  }
}

namespace {

// Fills `project` from the parsed document; `carved`, when given, holds the
// activities and relationships that were carved out of it.
void loadDocument(const XMLDocument& document, schedule::ProjectManager& project, ReadSteps& steps,
                  const std::map<std::string, schedule::Uuid>& activityUuidsById, const CarvedSections* carved,
                  LoadReport* report) {
  const XMLElement* root = document.FirstChildElement("project");
  if (root == nullptr) {
    LOG(ERROR) << "Could not find <project> element in file";
    throw deserialization_user_error(kMissingEssentialData);
  }
  loadSections(*root, project, rootVersion(*root), steps, activityUuidsById, carved, report);
}

// Fills `project` with the carved pieces streamed into it. False when a piece
// cannot be streamed: what was filled is to be dropped and the file read
// whole, as it would have been had the piece shown its fault at once. A load
// that fails with every piece sound fails as it would whole.
bool loadCarved(const XMLDocument& document, const CarvedSections& carved, schedule::ProjectManager& project,
                ReadSteps& steps, const std::map<std::string, schedule::Uuid>& activityUuidsById, LoadReport* report) {
  try {
    loadDocument(document, project, steps, activityUuidsById, &carved, report);
  } catch (const CarvedPieceRefused&) {
    return false;
  } catch (const base::operation_cancelled&) {
    throw;
  } catch (...) {
    if (carved.allPiecesStreamable()) throw;
    return false;
  }
  return carved.allPiecesStreamable();
}

// The project the bytes make. `owner`, when given, holds the bytes and lets
// them go once a parsed document holds copies of its own, so that the project
// is built in the room the bytes leave. Carved pieces are streamed from the
// bytes, which stay until the project is built.
std::unique_ptr<schedule::ProjectManager> parseBytes(const base::Progress& progress, std::string_view data,
                                                     platform::FileBytes* owner,
                                                     const std::map<std::string, schedule::Uuid>& activityUuidsById,
                                                     LoadReport* report,
                                                     std::size_t smallestPiece = CarvedSections::kDefaultPieceSize) {
  ReadSteps steps(progress, kReadingSteps);
  base::Stopwatch watch;
  if (data.size() < kSmallestFile) {
    LOG(ERROR) << "File too small to be valid.";
    throw deserialization_user_error(kTooSmall);
  }
  auto project = makeEmptyProject();
  InflatedBody inflated;
  const std::string_view text = bodyText(data, steps, *project, inflated);
  const ReadSteps parsedSteps = steps;
  {
    XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    CarvedSections carved(smallestPiece);
    if (carved.parse(document, text)) {
      LOG(INFO) << "Time to parse xml " << watch.milliseconds() << "ms";
      watch.restart();
      if (loadCarved(document, carved, *project, steps, activityUuidsById, report)) {
        LOG(INFO) << "Time to create project from xml " << watch.milliseconds() << "ms";
        return project;
      }
      LOG(WARNING) << "Reading the file again as one document: its activities or relationships could not be read "
                      "apart from it";
      const bool compressed = project->compressFile;
      project = makeEmptyProject();
      project->compressFile = compressed;
      watch.restart();
    }
  }
  XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  parseXml(document, text);
  inflated = InflatedBody();
  if (owner != nullptr) *owner = platform::FileBytes();
  LOG(INFO) << "Time to parse xml " << watch.milliseconds() << "ms";
  watch.restart();
  ReadSteps wholeSteps = parsedSteps;
  loadDocument(document, *project, wholeSteps, activityUuidsById, nullptr, report);
  LOG(INFO) << "Time to create project from xml " << watch.milliseconds() << "ms";
  return project;
}

}  // namespace

std::unique_ptr<schedule::ProjectManager> parseProjectFile(
    const base::Progress& progress, std::string_view data,
    const std::map<std::string, schedule::Uuid>& activityUuidsById, LoadReport* report) {
  return parseBytes(progress, data, nullptr, activityUuidsById, report);
}

std::unique_ptr<schedule::ProjectManager> parseProjectFileInPieces(
    const base::Progress& progress, std::string_view data, std::size_t smallestPiece,
    const std::map<std::string, schedule::Uuid>& activityUuidsById, LoadReport* report) {
  return parseBytes(progress, data, nullptr, activityUuidsById, report, smallestPiece);
}

std::unique_ptr<schedule::ProjectManager> loadProjectFromHandle(
    int fileDescriptor, const base::Progress& progress, const std::map<std::string, schedule::Uuid>& activityUuidsById,
    LoadReport* report) {
  base::Stopwatch watch;
  ReadSteps steps(progress, 0);
  steps.begin("Reading file");
  // A pipe has no position to rewind; it is read from where it stands.
  platform::rewind(fileDescriptor);
  steps.begin("Reading file");

  std::error_code error;
  platform::FileBytes data = platform::readAll(fileDescriptor, error);
  if (error) {
    LOG(ERROR) << "File read error using ReadFile().";
    throw deserialization_user_error("Could not read file");
  }
  LOG(INFO) << "Time to read file into memory: " << watch.milliseconds() << "ms";
  // The zero byte after the bytes belongs to what is parsed.
  return parseBytes(progress, data.viewWithZero(), &data, activityUuidsById, report);
}

std::unique_ptr<schedule::ProjectManager> loadProjectFromPath(
    const std::filesystem::path& path, const base::Progress& progress,
    const std::map<std::string, schedule::Uuid>& activityUuidsById, LoadReport* report) {
  std::error_code error;
  const platform::FileDescriptor file = platform::openForReading(path, error);
  if (!file) {
    LOG(ERROR) << "Could not CreateFile() while deserializing '" << std::quoted(path.string(), '"', '&') << "'";
    LOG(ERROR) << "CreateFile failed. Error: " << error.message() << "(" << error.value() << ")";
    return nullptr;
  }
  return loadProjectFromHandle(file.get(), progress, activityUuidsById, report);
}

}  // namespace prj_convert
