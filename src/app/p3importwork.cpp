/*
 * Converts P3 projects one after the other on the thread that calls runP3Import. For each name,
 * importOne has convert pick a converter and pass its progress to the sink, then builds a file
 * name with p3ProjectFileName. The project is handed back to be opened or, in bulk mode, written
 * to the path bulkImportPath finds. An exception on the way is caught per name and becomes a
 * failed row, and setFinished comes after the last name.
 */
#include "app/p3importwork.h"

#include "ground/projectserializer.h"
#include "p3_import/p3import.h"
#include "p3_import/p3projectfiles.h"
#include "progressfunctions.h"
#include "projectmanager.h"
#include "utf8.h"

#include <glog/logging.h>

#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

namespace orvanto {

namespace fs = std::filesystem;
using prj_convert::P3ImportResult;
using prj_convert::P3ImportStatus;

namespace {

constexpr std::string_view kExtension = ".ovx";
constexpr std::size_t kLongestFileName = 100;
constexpr std::size_t kKeptOfLongFileName = kLongestFileName - kExtension.size();

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isRefusedInFileNames(char32_t c) {
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '|':
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
      return true;
    default:
      return isControl(c);
  }
}

// The text's characters that may stand in a file name, at most `limit` of them.
std::string keptCharacters(std::string_view text, std::size_t limit = std::string::npos) {
  std::string kept;
  std::size_t count = 0;
  // The limit counts characters kept, not bytes or characters read. The position moves on before
  // the refusal test, since skipping a character without moving would loop forever.
  for (std::size_t at = 0; at < text.size() && count < limit;) {
    const base::DecodedCodePoint c = base::decodeCodePoint(text, at);
    at += c.length;
    if (isRefusedInFileNames(c.codePoint)) continue;
    base::appendUtf8(kept, c.codePoint);
    ++count;
  }
  return kept;
}

bool nameIsTaken(const fs::path& path) {
  std::error_code error;
  // A link counts even when it leads nowhere: the write would refuse it.
  const fs::file_status status = fs::symlink_status(path, error);
  // A status that cannot be read counts as free. That ends the numbering loop in bulkImportPath
  // and leaves the verdict to the write.
  return !error && fs::exists(status);
}

std::string unexpectedErrorText(const std::string& what) { return "An unexpected error occurred: " + what; }

P3ImportResult convert(const P3ImportJob& job, const P3ImportConverters& converters, const std::string& name,
                       P3ImportSink& sink) {
  // Without a conversion service the local converter answers for itself,
  // which without the engine is "could not be loaded".
  const bool local = job.btrieveAvailable || !converters.server;
  const P3Converter& converter = local ? converters.local : converters.server;
  if (!converter) {
    P3ImportResult missing;
    missing.status = P3ImportStatus::UnexpectedError;
    missing.message = "This program cannot read P3 databases.";
    return missing;
  }
  if (local) {
    const base::StepCountProgress steps = [&](std::int32_t step, std::int32_t count, const std::string& text) {
      if (!p3StepIsShown(step, count)) return;
      // The cast comes before the division, since whole numbers would give 0 until the last step:
      // step 36 of 120 is 30 percent. A count of zero or less reports 0 instead of dividing by it.
      const double percent = count > 0 ? static_cast<double>(step) / count * 100.0 : 0.0;
      sink.setProgress(name, text, percent);
    };
    return converter(name, job.projectsFolder, job.options, steps);
  }
  const base::FractionProgress fractions = [&](double fraction, const std::string& text) {
    sink.setProgress(name, text, fraction * 100.0);
  };
  return converter(name, job.projectsFolder, job.options, fractions);
}

bool writeProject(const P3ImportConverters& converters, const schedule::ProjectManager& project, const fs::path& path) {
  if (converters.write) return converters.write(project, path);
  return serializeProjectToPath(project, path, false);
}

// Converts one project and settles its row; answers the project to open, if any.
std::optional<P3ImportedProject> importOne(const P3ImportJob& job, const P3ImportConverters& converters,
                                           const std::string& name, P3ImportSink& sink) {
  P3ImportResult result = convert(job, converters, name, sink);
  // Both must hold: a project that comes with another status is dropped, and an Ok without a
  // project fails with the unknown-error text.
  if (!result.project || result.status != P3ImportStatus::Ok) {
    sink.setFailure(name, p3ImportStatusText(result.status, result.message));
    return std::nullopt;
  }
  std::optional<std::string> title;
  if (converters.readTitle) title = converters.readTitle(name, job.projectsFolder);
  const std::string fileName = p3ProjectFileName(name, title);
  // Outside bulk mode nothing is written here: the path is only a proposed place in the projects
  // folder, not checked for an existing file.
  if (!job.bulk) {
    sink.setSuccess(name);
    return P3ImportedProject(job.projectsFolder / fs::path(fileName), std::move(result.project));
  }
  const std::optional<fs::path> path = bulkImportPath(job.saveFolder, fileName);
  // The row says success only for a file that is really there.
  if (!path || !writeProject(converters, *result.project, *path)) {
    // bulkImportPath gives no path for an empty folder or a name it refuses; the message then
    // shows the plain join of folder and file name.
    const fs::path tried = path.value_or(job.saveFolder / fs::path(fileName));
    LOG(ERROR) << "Could not write imported P3 project " << name << " to " << tried.string();
    sink.setFailure(name, "Could not write file: " + tried.string());
    return std::nullopt;
  }
  sink.setSuccess(name);
  return std::nullopt;
}

}  // namespace

// These members are defined here because destroying or replacing the unique_ptr's project needs
// the complete ProjectManager, which the header only declares.
P3ImportedProject::P3ImportedProject(fs::path where, std::unique_ptr<schedule::ProjectManager> converted)
    : path(std::move(where)), project(std::move(converted)) {}
P3ImportedProject::P3ImportedProject(P3ImportedProject&&) noexcept = default;
P3ImportedProject& P3ImportedProject::operator=(P3ImportedProject&&) noexcept = default;
P3ImportedProject::~P3ImportedProject() = default;

std::vector<P3ImportedProject> runP3Import(const P3ImportJob& job, const P3ImportConverters& converters,
                                           P3ImportSink& sink) {
  std::vector<P3ImportedProject> opened;
  for (const std::string& name : job.names) {
    // One project's fault must neither stop the others nor leave the window
    // waiting for a last row that never comes.
    try {
      // The guard covers the title reader, the writer and the sink calls as well as the converter.
      // A failed or bulk-written name adds nothing, so the list can be shorter than the names but
      // keeps their order.
      if (auto project = importOne(job, converters, name, sink)) opened.push_back(std::move(*project));
    } catch (const std::exception& error) {
      LOG(ERROR) << "Importing P3 project " << name << " failed: " << error.what();
      sink.setFailure(name, unexpectedErrorText(error.what()));
    } catch (...) {
      LOG(ERROR) << "Importing P3 project " << name << " failed with an unknown exception";
      sink.setFailure(name, unexpectedErrorText("Unknown Exception"));
    }
  }
  sink.setFinished();
  return opened;
}

// With server and write left empty, convert takes the local converter whatever btrieveAvailable
// says, and writeProject falls back to serializeProjectToPath.
P3ImportConverters localP3ImportConverters() {
  P3ImportConverters converters;
  converters.local = [](const std::string& name, const fs::path& folder, const prj_convert::P3ImportOptions& options,
                        const base::Progress& progress) {
    return prj_convert::importP3Project(folder, options, name,
                                        [&progress](std::int32_t step, std::int32_t count, const std::string& text) {
                                          progress.reportSteps(text, step, count);
                                        });
  };
  converters.readTitle = [](const std::string& name, const fs::path& folder) {
    return prj_convert::readP3ProjectTitle(name, folder);
  };
  return converters;
}

std::string p3ImportStatusText(P3ImportStatus status, const std::string& message) {
  switch (status) {
    case P3ImportStatus::EngineNotLoaded:
      return "Database engine could not be loaded.";
    case P3ImportStatus::FilesNotFound:
      return "Database engine could not find database files.";
    case P3ImportStatus::EngineError:
      return "Database engine returned an error: " + message;
    case P3ImportStatus::UnsupportedCalendar:
      return "The project you are importing is not using daily calendar types. Only projects with daily calendar "
             "types are supported.";
    case P3ImportStatus::DatabaseNotFound:
      return "Database not found.";
    case P3ImportStatus::TableNotFound:
      return "Database table not found.";
    case P3ImportStatus::UnexpectedError:
      return unexpectedErrorText(message);
    // importOne comes here with Ok only when the project is absent. A value outside the listed
    // ones also ends at the log line below.
    case P3ImportStatus::Ok:
      break;
  }
  LOG(ERROR) << "Invalid P3 import error state";
  return "An unknown error occurred";
}

std::string p3ProjectFileName(const std::string& name, const std::optional<std::string>& title) {
  const std::string kept = title ? keptCharacters(base::repairUtf8(*title)) : std::string();
  std::string fileName = keptCharacters(base::repairUtf8(name));
  if (!kept.empty()) fileName += " - " + kept;
  fileName += kExtension;
  // Counted in code points, so the cut does not split a UTF-8 sequence. "ABCD" with a title of 200
  // kept characters makes 211; the first 96 hold "ABCD - " and 89 characters of the title, and the
  // extension brings the name to 100.
  if (base::codePointCount(fileName) > kLongestFileName) {
    fileName = keptCharacters(fileName, kKeptOfLongFileName);
    fileName += kExtension;
  }
  return fileName;
}

std::optional<fs::path> bulkImportPath(const fs::path& saveFolder, const std::string& fileName) {
  if (saveFolder.empty()) return std::nullopt;
  // The folder without a trailing separator, as parent_path gives it back.
  const fs::path folder = (saveFolder / "").lexically_normal().parent_path();
  const fs::path name(fileName);
  const fs::path first = folder / name;
  // A name with a folder part, a root, "." or ".." would put the file elsewhere.
  if (name.empty() || name.has_parent_path() || name.has_root_path() || name == "." || name == ".." ||
      first.parent_path() != folder) {
    return std::nullopt;
  }
  if (!nameIsTaken(first)) return first;
  // The split is at the last dot, so "A.B.ovx" is retried as "A.B (1).ovx", then "A.B (2).ovx",
  // until a name is free.
  const std::string stem = name.stem().string();
  const std::string extension = name.extension().string();
  for (std::uint64_t n = 1;; ++n) {
    const fs::path numbered = folder / fs::path(stem + " (" + std::to_string(n) + ")" + extension);
    if (!nameIsTaken(numbered)) return numbered;
  }
}

// A count of 120 gives a tenth of 12, so steps 0, 12, 24 and so on are shown; 95 gives 9, so the
// last one shown is 90. Under ten the tenth is 0, and the first test keeps it from being used as a
// divisor.
bool p3StepIsShown(std::int32_t step, std::int32_t count) {
  const std::int32_t tenth = count / 10;
  return tenth <= 0 || step % tenth == 0;
}

}  // namespace orvanto
